#pragma once

#include <compare>
#include <cstdint>

#include "platform/core/Math.h"

namespace brindlemoor::render {

// A texture of the graphics device; zero is none (plain colour).
struct TextureId {
    std::uint32_t value = 0;

    bool IsNull() const { return value == 0; }
    friend bool operator==(TextureId, TextureId) = default;
};

// One corner of a triangle: a position (logical pixels for screen items, y downwards), a colour that
// multiplies the texture, and a texture coordinate from (0, 0) top-left to (1, 1) bottom-right.
struct Vertex {
    core::Vec2 position;
    core::Color color = core::Color::White();
    core::Vec2 uv;
};

enum class BlendMode {
    Alpha,     // the usual: over what is drawn, by the colour's alpha
    Additive,  // adds light: glows, sparks
};

// An axis-aligned rectangle in logical pixels: left, top, width, height.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float Right() const { return x + width; }
    float Bottom() const { return y + height; }
    bool Contains(core::Vec2 point) const {
        return point.x >= x && point.x < Right() && point.y >= y && point.y < Bottom();
    }
    friend bool operator==(Rect, Rect) = default;
};

// Where an item is drawn among the others: screen items behind the world (backgrounds), world items
// (the camera's view), then screen items (the interface) over them; within each, by sorting layer,
// then order, then the order of submission.
struct SortKey {
    int layer = 0;
    int order = 0;

    friend auto operator<=>(SortKey, SortKey) = default;
};

}  // namespace brindlemoor::render
