#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "level/LiquidSymbolArt.h"
#include "level/LiquidSymbols.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::level {

// The liquid of a bottle: up to four layers from its material's "color_{n}", "emission_{n}" and
// "Y_{n}" (n = 1 to 4; Y.x from 0 to 2 is a layer's fullness), inside the bottle's interior, a
// rounded rectangle in the object's local units. Liquid keeps its level in the world: however the
// bottle turns, each layer is the interior cut by two horizontal lines, placed so that the layer
// keeps the area it has when the bottle stands upright.
//
// The animation clips move the liquid through the vector "_flow" without touching the layers'
// fullness: x is how many layers (fractions too) have drained from the top, y how many layers are
// rising above the full ones, in the colours already written to the empty layers above them.
//
// With symbols set, each band also shows its liquid's symbol, upright, in the middle of the band and
// cut to it, sized to the band: it rises, drains and slides with the liquid as the bottle turns.
class GlassLiquid : public render::SpriteRenderer {
public:
    static constexpr const char* FlowProperty = "_flow";

    void SetInterior(core::Vec2 centre, core::Vec2 extent, float radius);

    // One band of liquid to draw, bottom first, in layers (1 is a full layer).
    struct Band {
        float amount = 0;
        core::Color color;
        core::Color emission;
    };
    // What the material shows now, "_flow" applied.
    std::vector<Band> Bands() const;

    // The interior's outline in world x and y, as of the object's current placement.
    std::vector<core::Vec2> WorldInterior();
    // The world heights of the layer boundaries: the surface of each band, bottom first.
    std::vector<float> Surfaces();

    // The symbols to show on the bands; none hides them.
    void SetSymbols(std::shared_ptr<const LiquidSymbols> value) { symbols = std::move(value); }
    const LiquidSymbols* Symbols() const { return symbols.get(); }

    // Where one band's symbol is drawn: a square of `size` world units around `centre`.
    struct SymbolPlacement {
        int symbol = 0;
        SymbolInk ink = SymbolInk::Dark;
        core::Vec2 centre;
        float size = 0;
    };
    // The symbols drawn now, bottom first; a band whose liquid has no symbol, or too thin to hold
    // one, has none.
    std::vector<SymbolPlacement> SymbolPlacements();

    void Emit(render::DrawEmitter& emitter) override;

private:
    // The symbol of `band` in its cut-out `polygon`, or none.
    std::optional<SymbolPlacement> PlaceSymbol(const Band& band,
                                               const std::vector<core::Vec2>& polygon) const;

    float LayerArea();  // the area of one full layer, in world units

    core::Vec2 interiorCentre;
    core::Vec2 interiorSize{4, 8};
    float interiorRadius = 1;
    std::vector<core::Vec2> localInterior;
    render::WorldMatrixCache worldMatrix;
    // Reused every frame so drawing allocates nothing once warm.
    std::vector<core::Vec2> world;
    std::vector<core::Vec2> cut;
    std::vector<core::Vec2> scratch;
    std::vector<render::Vertex> layer;
    std::shared_ptr<const LiquidSymbols> symbols;
};

}  // namespace brindlemoor::level
