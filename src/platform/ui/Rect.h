#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::ui {

// An axis-aligned rectangle: its lower-left corner and its size, y pointing up.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float XMin() const { return x; }
    float YMin() const { return y; }
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    core::Vec2 Min() const { return {x, y}; }
    core::Vec2 Max() const { return {x + width, y + height}; }
    core::Vec2 Size() const { return {width, height}; }

    // Edges count as inside, so two touching rectangles share their border points.
    bool Contains(core::Vec2 point) const {
        return point.x >= x && point.x <= XMax() && point.y >= y && point.y <= YMax();
    }

    // The overlap of two rectangles; empty (zero size) when they do not meet.
    static Rect Intersection(const Rect& a, const Rect& b);

    friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::Intersection(const Rect& a, const Rect& b) {
    const float left = a.x > b.x ? a.x : b.x;
    const float bottom = a.y > b.y ? a.y : b.y;
    const float right = a.XMax() < b.XMax() ? a.XMax() : b.XMax();
    const float top = a.YMax() < b.YMax() ? a.YMax() : b.YMax();
    if (right <= left || top <= bottom) {
        return {left, bottom, 0, 0};
    }
    return {left, bottom, right - left, top - bottom};
}

}  // namespace brindlemoor::ui
