#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::physics2d {

// A flat shape on its object that taps can hit. Shapes are in the object's local units, moved by
// `offset`, and follow the object's position, rotation and scale.
class Collider2D : public engine::Component {
public:
    core::Vec2 Offset() const { return offset; }
    void SetOffset(core::Vec2 value) { offset = value; }

    // Whether the world point (x, y) lies inside the shape (edges included).
    bool OverlapPoint(core::Vec2 worldPoint) const;

protected:
    virtual bool ContainsLocal(core::Vec2 localPoint) const = 0;

private:
    core::Vec2 offset;
};

class BoxCollider2D : public Collider2D {
public:
    core::Vec2 Size() const { return size; }
    void SetSize(core::Vec2 value) { size = value; }

protected:
    bool ContainsLocal(core::Vec2 localPoint) const override;

private:
    core::Vec2 size{1, 1};
};

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }

protected:
    bool ContainsLocal(core::Vec2 localPoint) const override;

private:
    float radius = 0.5f;
};

// Any simple polygon, convex or not, in either winding.
class PolygonCollider2D : public Collider2D {
public:
    const std::vector<core::Vec2>& Points() const { return points; }
    void SetPoints(std::vector<core::Vec2> value) { points = std::move(value); }

protected:
    bool ContainsLocal(core::Vec2 localPoint) const override;

private:
    std::vector<core::Vec2> points;
};

}  // namespace brindlemoor::physics2d
