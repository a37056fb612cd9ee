#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Affine.h"
#include "platform/engine/Object.h"

namespace brindlemoor::engine {

class GameObject;

// Where an object is: a position, rotation (Euler degrees, z first, then x, then y) and scale
// relative to its parent, and the parent and children that make the hierarchy. Every object has
// exactly one. World values are computed from the chain of parents on every read.
class Transform : public Object {
public:
    explicit Transform(engine::GameObject& owner);

    engine::GameObject& GameObject() const { return owner; }

    core::Vec3 Position() const;  // world
    void SetPosition(core::Vec3 position);
    core::Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(core::Vec3 position) { localPosition = position; }

    // The local angles are kept as they were set; world angles are read back in [0, 360).
    core::Vec3 LocalEulerAngles() const { return localEulerAngles; }
    void SetLocalEulerAngles(core::Vec3 degrees) { localEulerAngles = degrees; }
    core::Vec3 EulerAngles() const;
    void SetEulerAngles(core::Vec3 degrees);

    core::Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(core::Vec3 scale) { localScale = scale; }
    core::Vec3 LossyScale() const;  // the product of the scales up the chain

    Transform* Parent() const { return parent; }
    // With worldPositionStays the object keeps its world position, rotation and scale; otherwise its
    // local values stay and it moves with the new parent. Moving under one's own descendant throws.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children.size()); }
    Transform& Child(int index) const;  // throws std::out_of_range
    int SiblingIndex() const;
    Transform& Root();
    bool IsChildOf(const Transform& ancestor) const;    // true for the transform itself, as for a parent
    Transform* FindChild(std::string_view name) const;  // direct children only

    core::Vec3 TransformPoint(core::Vec3 localPoint) const;
    core::Vec3 InverseTransformPoint(core::Vec3 worldPoint) const;
    Affine LocalToWorld() const;

private:
    friend class World;

    Affine LocalMatrix() const;
    // True when no transform up the chain, this one included, turns about x or y, so the world
    // rotation is a plain sum of z angles and stays exact.
    bool IsPlanar() const;

    engine::GameObject& owner;
    Transform* parent = nullptr;
    std::vector<Transform*> children;
    core::Vec3 localPosition;
    core::Vec3 localEulerAngles;
    core::Vec3 localScale{1, 1, 1};
};

}  // namespace brindlemoor::engine
