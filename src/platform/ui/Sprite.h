#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

namespace brindlemoor::ui {

// A picture an image shows: a sprite of the game's sprite library by name and the part of it to
// show, with its size in pixels (the image's native size).
struct Sprite {
    std::string texture;  // the sprite's name in the library
    core::Vec2 size;
    Rect uv{0, 0, 1, 1};  // top-left origin, as textures are stored

    bool IsEmpty() const { return texture.empty(); }
    friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace brindlemoor::ui
