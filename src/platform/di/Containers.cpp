#include "platform/di/Containers.h"

#include <functional>

namespace brindlemoor::di {
namespace {

void RunInstallers(engine::GameObject& root, Container& container) {
    for (engine::Component* component : root.Components()) {
        if (auto* installer = dynamic_cast<Installer*>(component)) {
            installer->InstallBindings(container);
        }
    }
    engine::Transform& transform = root.Transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        RunInstallers(transform.Child(i).GameObject(), container);
    }
}

void CollectComponents(engine::GameObject& root, std::vector<engine::Component*>& found) {
    for (engine::Component* component : root.Components()) {
        found.push_back(component);
    }
    engine::Transform& transform = root.Transform();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        CollectComponents(transform.Child(i).GameObject(), found);
    }
}

}  // namespace

Containers::Containers(engine::Engine& ownerEngine)
    : engine(ownerEngine), project(ownerEngine, nullptr, nullptr) {
    engine.Scenes().SetSceneSetUpHook([this](engine::Scene& scene) { SetUp(scene); });
    engine.Scenes().SetSceneClosedHook([this](engine::Scene& scene) { sceneContainers.erase(scene.Id()); });
    engine.World().SetInjector(
        [this](engine::Component& component, engine::Scene& scene) { Inject(component, scene); });
}

Containers::~Containers() {
    engine.Scenes().SetSceneSetUpHook({});
    engine.Scenes().SetSceneClosedHook({});
    engine.World().SetInjector({});
    engine.DestroyAllObjects();
}

Container* Containers::ForScene(const engine::Scene& scene) {
    auto found = sceneContainers.find(scene.Id());
    return found == sceneContainers.end() ? nullptr : found->second.get();
}

void Containers::SetUp(engine::Scene& scene) {
    auto owned = std::make_unique<Container>(engine, &project, &scene);
    Container& container = *owned;
    for (engine::GameObject* root : scene.RootObjects()) {
        RunInstallers(*root, container);
    }
    // Collected before the first Inject: from here on the scene has its container, so what an
    // Inject adds is injected as it is added, and nothing twice. Should an Inject fail, the
    // container goes with the scene the failed load removes.
    std::vector<engine::Component*> found;
    for (engine::GameObject* root : scene.RootObjects()) {
        CollectComponents(*root, found);
    }
    sceneContainers[scene.Id()] = std::move(owned);
    for (engine::Component* component : found) {
        if (!component->IsDestroyed()) {
            container.Inject(*component);
        }
    }
}

void Containers::Inject(engine::Component& component, engine::Scene& scene) {
    if (Container* container = ForScene(scene)) {
        container->Inject(component);
    } else if (scene.CurrentState() != engine::Scene::State::Loading) {
        // Survivors of scene loads, and scenes made before this, resolve from the project. A scene
        // still being built is left out: its set-up injects everything in it.
        project.Inject(component);
    }
}

}  // namespace brindlemoor::di
