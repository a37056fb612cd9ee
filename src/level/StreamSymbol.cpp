/*
 * Draws a liquid's symbol over the stream being poured. Placement works out afresh, from the live
 * particles, which symbol to show and where; Emit draws it, and DrawKey borrows the stream
 * renderer's key for its place in the drawing order.
 */
#include "level/StreamSymbol.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::level {

std::optional<GlassLiquid::SymbolPlacement> StreamSymbol::Placement() const {
    const GlassLiquid* bottle = liquid.Get();
    const auto* stream = GameObject().GetComponent<render::ParticleSystem>();
    const auto* renderer = GameObject().GetComponent<render::ParticleSystemRenderer>();
    if (bottle == nullptr || bottle->Symbols() == nullptr || stream == nullptr || renderer == nullptr ||
        !stream->IsPlaying()) {
        return std::nullopt;
    }
    // The symbol comes from the stream's own colour and glow, not from the bottle's layers; the
    // bottle only supplies the palette.
    const std::optional<int> symbol = bottle->Symbols()->SymbolOf(
        stream->StartColor(),
        renderer->Material().GetColor(render::ParticleSystemRenderer::EmissionProperty));
    // The young third of the stream: just below the spout, above the bottle it falls into.
    core::Vec2 sum;
    int count = 0;
    // The centre is the mean position of these particles: with a lifetime of 0.9 s, those younger
    // than 0.3 s.
    for (const render::Particle& particle : stream->Particles()) {
        if (particle.age < particle.lifetime / 3) {
            sum = sum + particle.position;
            ++count;
        }
    }
    // No young particles means no centre, and the check also keeps the division below from
    // dividing by zero.
    if (!symbol || count == 0) {
        return std::nullopt;
    }
    return GlassLiquid::SymbolPlacement{*symbol, InkFor(stream->StartColor()),
                                        sum * (1.0f / static_cast<float>(count)), Size};
}

render::SortKey StreamSymbol::DrawKey() const {
    const auto* renderer = GameObject().GetComponent<render::ParticleSystemRenderer>();
    // Without a renderer Placement gives none, so nothing is drawn under the default key.
    return renderer != nullptr ? renderer->DrawKey() : render::SortKey{};
}

void StreamSymbol::Emit(render::DrawEmitter& emitter) {
    if (const std::optional<GlassLiquid::SymbolPlacement> placement = Placement()) {
        EmitSymbol(emitter, placement->symbol, placement->ink, placement->centre, placement->size, 1);
    }
}

}  // namespace brindlemoor::level
