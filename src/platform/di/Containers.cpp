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

}  // namespace

Containers::Containers(engine::Engine& ownerEngine)
    : engine(ownerEngine), project(ownerEngine, nullptr, nullptr) {
    engine.Scenes().SetSceneSetUpHook([this](engine::Scene& scene) { SetUp(scene); });
    engine.Scenes().SetSceneClosedHook([this](engine::Scene& scene) { sceneContainers.erase(scene.Id()); });
}

Containers::~Containers() {
    engine.Scenes().SetSceneSetUpHook({});
    engine.Scenes().SetSceneClosedHook({});
    engine.DestroyAllObjects();
}

Container* Containers::ForScene(const engine::Scene& scene) {
    auto found = sceneContainers.find(scene.Id());
    return found == sceneContainers.end() ? nullptr : found->second.get();
}

void Containers::SetUp(engine::Scene& scene) {
    auto container = std::make_unique<Container>(engine, &project, &scene);
    const std::vector<engine::GameObject*> roots = scene.RootObjects();
    for (engine::GameObject* root : roots) {
        RunInstallers(*root, *container);
    }
    for (engine::GameObject* root : roots) {
        container->InjectTree(*root);
    }
    sceneContainers[scene.Id()] = std::move(container);
}

}  // namespace brindlemoor::di
