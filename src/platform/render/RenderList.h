#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/render/CameraView.h"
#include "platform/render/DrawTypes.h"
#include "platform/render/GraphicsDevice.h"

namespace brindlemoor::render {

class Drawable;
class SortingGroup;
class SpriteLibrary;

// One item of the screen-space interface for this frame: triangles in logical pixels (y downwards),
// optionally textured, optionally clipped to a rectangle, placed among the other screen items by
// its key, over the world or (a background) behind it. The list copies the vertices and indices at
// once.
struct ScreenItem {
    std::span<const Vertex> vertices;
    std::span<const int> indices;  // every three make a triangle
    TextureId texture;             // none: the vertex colours alone
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> clip;
    SortKey key;
    bool behindWorld = false;
};

// A run of triangles that share texture, blending and clip: one call of the graphics device.
struct DrawBatch {
    TextureId texture;
    BlendMode blend = BlendMode::Alpha;
    std::optional<Rect> clip;
    int firstVertex = 0;
    int vertexCount = 0;
    int firstIndex = 0;  // indices count from firstVertex
    int indexCount = 0;
};

// Hook that `RemoveBuildHook` takes back.
struct BuildHookId {
    std::uint64_t value = 0;
};

// What is drawn each frame. The world's drawables join it when they are enabled and leave when
// disabled, and it keeps them sorted by sorting layer, order, then depth (farther first) and the
// order they joined; screen items are submitted each frame and drawn over the world (or, those
// behind it, before it), sorted by their keys and then the order of submission. Build turns both into batches
// for the device. One list per engine; main thread only.
class RenderList {
public:
    // Registers as the engine's list and takes in the drawables already enabled. Throws
    // std::logic_error when the engine has a list already.
    explicit RenderList(engine::Engine& engine);
    ~RenderList();
    RenderList(const RenderList&) = delete;
    RenderList& operator=(const RenderList&) = delete;

    // The engine's list, or nullptr.
    static RenderList* For(const engine::Engine& engine);

    // The images that sprite renderers draw by name; none: sprites draw nothing.
    void SetSprites(SpriteLibrary* library) { sprites = library; }

    // For drawables, as they are enabled and disabled; adding twice or removing a stranger does nothing.
    void Add(Drawable& drawable);
    void Remove(Drawable& drawable);
    int DrawableCount() const { return static_cast<int>(drawables.size()); }
    // For sorting groups, as they are enabled and disabled.
    void JoinGroup(SortingGroup& group);
    void LeaveGroup();

    // A screen item for the frame being built: taken by the next Build, then gone.
    void Submit(const ScreenItem& item);
    // Runs at the start of every Build, in the order added: where an interface submits its items
    // once the frame's layout is known. A hook may remove itself.
    BuildHookId AddBuildHook(std::function<void(RenderList&)> hook);
    void RemoveBuildHook(BuildHookId id);

    // Builds the frame from the screen items submitted since the last Build and the world as
    // `camera` sees it on a screen of `screenSize` logical pixels (no world without a camera): the
    // items behind the world, the world, then the items over it.
    void Build(const engine::Camera* camera, core::Vec2 screenSize);
    // Draws the frame built last into the device's current target.
    void Draw(GraphicsDevice& device) const;

    std::span<const DrawBatch> Batches() const { return batches; }
    std::span<const Vertex> Vertices() const { return vertices; }
    std::span<const int> Indices() const { return indices; }
    // The world's drawables in drawing order, as of the last Build.
    std::vector<const Drawable*> DrawOrder() const;

private:
    friend class DrawEmitter;

    // Where a drawable sorts: first as its group (or itself without one), then as itself.
    struct Place {
        SortKey key;
        float depth;  // world z: farther (larger) draws first
        std::uint64_t sequence;
    };
    struct Entry {
        Drawable* drawable;
        Place outer;
        Place own;
    };
    struct PendingScreenItem {
        bool behindWorld;
        SortKey key;
        std::uint64_t sequence;
        TextureId texture;
        BlendMode blend;
        std::optional<Rect> clip;
        int firstVertex, vertexCount, firstIndex, indexCount;
    };
    struct BuildHook {
        BuildHookId id;
        std::function<void(RenderList&)> run;
        bool removed = false;
    };

    // Appends triangles in screen pixels, joining the last batch when they share its state.
    void Append(std::span<const Vertex> screenVertices, std::span<const int> localIndices, TextureId texture,
                BlendMode blend, const std::optional<Rect>& clip);
    void Locate(Entry& entry) const;
    void SortDrawables();
    void RunBuildHooks();
    void AppendScreenItems(bool behindWorld);

    SpriteLibrary* sprites = nullptr;
    std::vector<Entry> drawables;
    std::uint64_t nextSequence = 0;
    int enabledGroups = 0;

    std::vector<PendingScreenItem> screenItems;
    std::vector<Vertex> screenVertices;
    std::vector<int> screenIndices;
    std::vector<BuildHook> buildHooks;
    std::uint64_t nextHookId = 1;

    std::vector<DrawBatch> batches;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
};

}  // namespace brindlemoor::render
