#pragma once

#include "level/GlassLiquid.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/render/Drawable.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace brindlemoor::level {

// The symbol of the liquid a bottle pours, on its stream: drawn upright over the upper part of the
// stream while it runs, whenever the bottle's liquid shows its symbols. On the stream's object, beside
// its ParticleSystem and renderer; `liquid` is the bottle's own.
class StreamSymbol : public engine::Component, public render::Drawable {
public:
    static constexpr float Size = 1.1f;  // world units

    void SetLiquid(GlassLiquid& value) { liquid = engine::HandleOf(value); }

    // Where the symbol is drawn now, or none while no stream shows one.
    std::optional<GlassLiquid::SymbolPlacement> Placement() const;

    const engine::Component& DrawingComponent() const override { return *this; }
    render::SortKey DrawKey() const override;
    void Emit(render::DrawEmitter& emitter) override;

    void OnEnable() override { Join(); }
    void OnDisable() override { Leave(); }

private:
    engine::Handle<GlassLiquid> liquid;
};

}  // namespace brindlemoor::level
