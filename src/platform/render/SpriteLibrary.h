#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawTypes.h"
#include "platform/render/Shape.h"
#include "platform/render/ShapeRaster.h"

namespace brindlemoor::core {
class ThreadPool;
}

namespace brindlemoor::render {

class ShapeCache;

// A sprite's art: shapes drawn in order into an image of `size` pixels; `pixelsPerUnit` of them make
// one world unit when a renderer shows the sprite at its natural size.
struct SpriteArt {
    core::Vec2 size{64, 64};
    std::vector<Shape> shapes;
    float pixelsPerUnit = 100;
};

// The same art drawn at `factor` of its pixels: for a sprite the screen shows smaller than drawn.
SpriteArt ScaledArt(SpriteArt art, float factor);

// A sprite ready to draw.
struct SpriteImage {
    TextureId texture;
    core::Vec2 pixelSize;
    float pixelsPerUnit = 100;

    core::Vec2 WorldSize() const { return pixelSize * (1 / pixelsPerUnit); }
};

// The game's sprites by name. Art is registered at start; its image is drawn the first time the
// sprite is needed and kept, unless it was prepared before: drawn on worker threads
// (PrepareAllAsync), so that the main thread only uploads the pixels. Main thread only.
class SpriteLibrary {
public:
    explicit SpriteLibrary(ShapeCache& shapes);
    ~SpriteLibrary();  // preparation still under way finishes unseen
    SpriteLibrary(const SpriteLibrary&) = delete;
    SpriteLibrary& operator=(const SpriteLibrary&) = delete;

    // Replaces the art of a name that exists (its image is drawn again when next needed).
    void Register(const std::string& name, SpriteArt art);
    bool Contains(const std::string& name) const { return arts.contains(name); }
    int Count() const { return static_cast<int>(arts.size()); }
    // The names whose image has not been drawn yet.
    std::vector<std::string> Undrawn() const;
    // nullptr for an unknown name, logged as an error once per name. A sprite whose prepared pixels
    // are not ready is drawn at once (or, while a worker draws it, when the worker is done).
    const SpriteImage* Find(const std::string& name);

    // Starts drawing the pixels of every sprite not drawn yet on `pool`; they are uploaded by
    // UploadPrepared or by the sprite's first Find.
    void PrepareAllAsync(core::ThreadPool& pool);
    // Draws and uploads every sprite not drawn yet, at once on this thread.
    void PrepareAll();
    // Uploads up to `limit` sprites whose prepared pixels are ready; returns how many it uploaded.
    int UploadPrepared(int limit);
    // Waits until the workers have drawn every prepared sprite, then uploads them all.
    void FinishPreparation();
    // Prepared pixels are being drawn or wait for their upload.
    bool IsPreparing() const;

private:
    struct Entry {
        SpriteArt art;
        SpriteImage image;
        bool drawn = false;
        std::uint64_t version = 0;  // which registration of the name
    };
    struct Preparation;

    void Draw(const std::string& name, Entry& entry);
    void Keep(Entry& entry, TextureId texture);
    static void DrawOnWorker(const std::shared_ptr<Preparation>& state, const std::string& name,
                             std::uint64_t version, const SpriteArt& art);

    ShapeCache& shapes;
    std::map<std::string, Entry, std::less<>> arts;
    std::set<std::string, std::less<>> reportedMissing;
    std::uint64_t registrations = 0;
    // Shared with the workers, which may finish after the library is gone.
    std::shared_ptr<Preparation> preparation;
};

}  // namespace brindlemoor::render
