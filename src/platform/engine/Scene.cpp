#include "platform/engine/Scene.h"

#include "platform/engine/World.h"

namespace brindlemoor::engine {

Scene::Scene(World& ownerWorld, std::string sceneName, std::uint64_t sceneId)
    : world(ownerWorld), name(std::move(sceneName)), id(sceneId) {}

GameObject& Scene::CreateObject(std::string objectName, Transform* parent) {
    return world.CreateObject(*this, std::move(objectName), parent);
}

GameObject& Scene::Instantiate(const Template& from, Transform* parent) {
    return world.Instantiate(*this, from, parent);
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> live;
    for (GameObject* root : roots) {
        if (!root->IsDestroyed()) {
            live.push_back(root);
        }
    }
    return live;
}

}  // namespace brindlemoor::engine
