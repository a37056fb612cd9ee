#pragma once

#include <optional>

#include "platform/core/Math.h"
#include "platform/engine/Handle.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/render/Drawable.h"
#include "platform/render/Material.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/WorldMatrixCache.h"

namespace brindlemoor::render {

// A sprite in the world: the image named by its sprite name (or, without a name, a plain rectangle),
// tinted by its colour, drawn through its own material. Sizes are world units; the pivot is the
// point of the sprite at the object's position, (0, 0) bottom-left to (1, 1) top-right.
class SpriteRenderer : public engine::SpriteRenderer, public Drawable {
public:
    // The size it is drawn at; none: the sprite's own size (1 x 1 without a sprite).
    std::optional<core::Vec2> Size() const { return size; }
    void SetSize(std::optional<core::Vec2> value) { size = value; }
    core::Vec2 Pivot() const { return pivot; }
    void SetPivot(core::Vec2 value) { pivot = value; }
    bool FlipX() const { return flipX; }
    void SetFlipX(bool value) { flipX = value; }
    bool FlipY() const { return flipY; }
    void SetFlipY(bool value) { flipY = value; }
    int SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(int layer) { sortingLayer = layer; }

    // This renderer's own material: changes reach no other renderer.
    render::Material& Material() { return material; }
    const render::Material& Material() const { return material; }
    void SetMaterial(const render::Material& value) { material = value; }

    // Draws only inside the mask's shape while the mask lives; an empty handle draws everywhere.
    void SetMask(engine::Handle<SpriteMask> value) { mask = value; }

    const engine::Component& DrawingComponent() const override { return *this; }
    SortKey DrawKey() const override { return {sortingLayer, SortingOrder()}; }
    void Emit(DrawEmitter& emitter) override;

    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    void EmitLiquid(DrawEmitter& emitter, const engine::Affine& toWorld, core::Vec2 min, core::Vec2 max,
                    std::span<const core::Vec2> clip);

    std::optional<core::Vec2> size;
    core::Vec2 pivot{0.5f, 0.5f};
    bool flipX = false;
    bool flipY = false;
    int sortingLayer = render::SortingLayer::Default;
    render::Material material;
    engine::Handle<SpriteMask> mask;
    WorldMatrixCache matrix;
};

}  // namespace brindlemoor::render
