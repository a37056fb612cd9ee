#include "platform/di/Container.h"

namespace brindlemoor::di {
namespace {

std::string Describe(const engine::Component& component) {
    return engine::TypeName(typeid(component)) + " on '" + component.GameObject().Name() + "'";
}

}  // namespace

Container::Container(engine::Engine& ownerEngine, Container* parentContainer, engine::Scene* ownScene)
    : engine(ownerEngine), parent(parentContainer), scene(ownScene) {}

void Container::Add(std::type_index type, std::string typeName, Binding binding) {
    if (!bindings.emplace(type, std::move(binding)).second) {
        throw std::logic_error(typeName + " is already bound in this container");
    }
}

const Container::Binding* Container::Find(std::type_index type) const {
    for (const Container* at = this; at != nullptr; at = at->parent) {
        auto found = at->bindings.find(type);
        if (found != at->bindings.end()) {
            return &found->second;
        }
    }
    return nullptr;
}

void Container::ThrowMissing(const std::string& typeName, std::string_view requester, bool destroyed) {
    std::string message =
        destroyed ? "The bound " + typeName + " was destroyed" : "Missing binding for " + typeName;
    if (!requester.empty()) {
        message += ", needed by " + std::string(requester);
    }
    throw MissingBinding(message);
}

void Container::Inject(engine::Component& component) {
    if (auto* injectable = dynamic_cast<Injectable*>(&component)) {
        Resolver resolver(*this, Describe(component));
        injectable->Inject(resolver);
    }
}

engine::Scene& Container::TargetScene(const engine::Template& from,
                                      engine::Transform* parentTransform) const {
    engine::Scene* target = scene;
    if (parentTransform != nullptr) {
        target = &parentTransform->GameObject().Scene();
    } else if (target == nullptr) {
        target = engine.Scenes().ActiveScene();
    }
    if (target == nullptr) {
        throw std::logic_error("There is no active scene to instantiate '" + from.Name() + "' in");
    }
    return *target;
}

engine::GameObject& Container::Instantiate(const engine::Template& from, engine::Transform* parentTransform) {
    return TargetScene(from, parentTransform).Instantiate(from, parentTransform);
}

}  // namespace brindlemoor::di
