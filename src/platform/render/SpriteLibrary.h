#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"
#include "platform/render/Shape.h"

namespace brindlemoor::render {

class ShapeCache;

// A sprite's art: shapes drawn in order into an image of `size` pixels; `pixelsPerUnit` of them make
// one world unit when a renderer shows the sprite at its natural size.
struct SpriteArt {
    core::Vec2 size{64, 64};
    std::vector<Shape> shapes;
    float pixelsPerUnit = 100;
};

// A sprite ready to draw.
struct SpriteImage {
    TextureId texture;
    core::Vec2 pixelSize;
    float pixelsPerUnit = 100;

    core::Vec2 WorldSize() const { return pixelSize * (1 / pixelsPerUnit); }
};

// The game's sprites by name. Art is registered at start; its image is drawn the first time the
// sprite is needed and kept.
class SpriteLibrary {
public:
    explicit SpriteLibrary(ShapeCache& shapes);

    // Replaces the art of a name that exists (its image is drawn again when next needed).
    void Register(const std::string& name, SpriteArt art);
    bool Contains(const std::string& name) const { return arts.contains(name); }
    int Count() const { return static_cast<int>(arts.size()); }
    // The names whose image has not been drawn yet.
    std::vector<std::string> Undrawn() const;
    // nullptr for an unknown name, logged as an error once per name.
    const SpriteImage* Find(const std::string& name);

private:
    struct Entry {
        SpriteArt art;
        SpriteImage image;
        bool drawn = false;
    };

    ShapeCache& shapes;
    std::map<std::string, Entry, std::less<>> arts;
    std::set<std::string, std::less<>> reportedMissing;
};

}  // namespace brindlemoor::render
