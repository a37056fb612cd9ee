#include "platform/engine/Transform.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/World.h"

namespace brindlemoor::engine {
namespace {

bool TurnsOnlyAboutZ(core::Vec3 euler) {
    return NormalizeDegrees(euler.x) == 0 && NormalizeDegrees(euler.y) == 0;
}

core::Vec3 Divide(core::Vec3 a, core::Vec3 b) {
    auto safe = [](float x, float y) { return y == 0 ? 0.0f : x / y; };
    return {safe(a.x, b.x), safe(a.y, b.y), safe(a.z, b.z)};
}

}  // namespace

Transform::Transform(engine::GameObject& ownerObject) : owner(ownerObject) {}

Affine Transform::LocalMatrix() const {
    return Affine::Translation(localPosition) * Affine::Rotation(localEulerAngles) *
           Affine::Scale(localScale);
}

Affine Transform::LocalToWorld() const {
    return parent == nullptr ? LocalMatrix() : parent->LocalToWorld() * LocalMatrix();
}

core::Vec3 Transform::Position() const {
    return parent == nullptr ? localPosition : parent->TransformPoint(localPosition);
}

void Transform::SetPosition(core::Vec3 position) {
    localPosition = parent == nullptr ? position : parent->InverseTransformPoint(position);
}

core::Vec3 Transform::TransformPoint(core::Vec3 localPoint) const {
    return LocalToWorld().TransformPoint(localPoint);
}

core::Vec3 Transform::InverseTransformPoint(core::Vec3 worldPoint) const {
    return LocalToWorld().Inverse().TransformPoint(worldPoint);
}

bool Transform::IsPlanar() const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (!TurnsOnlyAboutZ(at->localEulerAngles)) {
            return false;
        }
    }
    return true;
}

core::Vec3 Transform::EulerAngles() const {
    if (IsPlanar()) {
        float z = 0;
        for (const Transform* at = this; at != nullptr; at = at->parent) {
            z += at->localEulerAngles.z;
        }
        return {0, 0, NormalizeDegrees(z)};
    }
    Affine rotation = Affine::Rotation(localEulerAngles);
    for (const Transform* at = parent; at != nullptr; at = at->parent) {
        rotation = Affine::Rotation(at->localEulerAngles) * rotation;
    }
    return rotation.EulerDegrees();
}

void Transform::SetEulerAngles(core::Vec3 degrees) {
    if (parent == nullptr) {
        localEulerAngles = degrees;
        return;
    }
    if (parent->IsPlanar() && TurnsOnlyAboutZ(degrees)) {
        localEulerAngles = {0, 0, degrees.z - parent->EulerAngles().z};
        return;
    }
    // local = inverse(parent rotation) * world; a rotation's inverse is its transpose.
    Affine parentRotation = Affine::Rotation(parent->localEulerAngles);
    for (const Transform* at = parent->parent; at != nullptr; at = at->parent) {
        parentRotation = Affine::Rotation(at->localEulerAngles) * parentRotation;
    }
    Affine transposed;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            transposed.m[i][j] = parentRotation.m[j][i];
        }
    }
    localEulerAngles = (transposed * Affine::Rotation(degrees)).EulerDegrees();
}

core::Vec3 Transform::LossyScale() const {
    core::Vec3 scale = localScale;
    for (const Transform* at = parent; at != nullptr; at = at->parent) {
        scale = {scale.x * at->localScale.x, scale.y * at->localScale.y, scale.z * at->localScale.z};
    }
    return scale;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    if (newParent != nullptr && newParent->IsChildOf(*this)) {
        throw std::invalid_argument("Cannot move '" + owner.Name() + "' under its own descendant '" +
                                    newParent->owner.Name() + "'");
    }
    if (owner.IsDestroyed() || (newParent != nullptr && newParent->owner.IsDestroyed())) {
        throw std::logic_error("Cannot reparent a destroyed object ('" + owner.Name() + "')");
    }
    const core::Vec3 worldPosition = Position();
    const core::Vec3 worldEuler = EulerAngles();
    const core::Vec3 worldScale = LossyScale();

    owner.world.Reparent(owner, newParent);

    if (worldPositionStays) {
        localScale = newParent == nullptr ? worldScale : Divide(worldScale, newParent->LossyScale());
        SetEulerAngles(worldEuler);
        SetPosition(worldPosition);
    }
}

Transform& Transform::Child(int index) const {
    if (index < 0 || index >= ChildCount()) {
        throw std::out_of_range("Child index " + std::to_string(index) + " out of range for '" +
                                owner.Name() + "'");
    }
    return *children[static_cast<size_t>(index)];
}

int Transform::SiblingIndex() const {
    if (parent != nullptr) {
        auto at = std::find(parent->children.begin(), parent->children.end(), this);
        return static_cast<int>(at - parent->children.begin());
    }
    const auto roots = owner.Scene().RootObjects();
    auto at = std::find(roots.begin(), roots.end(), &owner);
    return static_cast<int>(at - roots.begin());
}

Transform& Transform::Root() {
    Transform* root = this;
    while (root->parent != nullptr) {
        root = root->parent;
    }
    return *root;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

Transform* Transform::FindChild(std::string_view childName) const {
    for (Transform* child : children) {
        if (!child->owner.IsDestroyed() && child->owner.Name() == childName) {
            return child;
        }
    }
    return nullptr;
}

}  // namespace brindlemoor::engine
