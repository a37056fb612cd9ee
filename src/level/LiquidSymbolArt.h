#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/DrawEmitter.h"
#include "platform/render/Shape.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::level {

// The symbols that tell the liquids apart without their colours: symbol i belongs to palette entry i.
// Circle, triangle, square, star, diamond, cross, heart, moon, drop, leaf, bolt, ring, then pause,
// arrow, hourglass and club for larger palettes.
inline constexpr int SymbolCount = 16;

// A symbol is drawn in one ink over a halo of the other, so it reads on any liquid: dark ink on a
// light liquid, light ink on a dark one.
enum class SymbolInk { Dark, Light };

// The ink whose contrast with `liquid` is the higher (by relative luminance).
SymbolInk InkFor(core::Color liquid);

// The symbol in an image of `pixels` square: every piece, grown by the halo's width, in the halo's
// colour, then every piece in the ink. Throws std::out_of_range outside 0 to SymbolCount - 1.
render::SpriteArt SymbolArt(int symbol, SymbolInk ink, float pixels);

// The sizes the symbols are drawn at, smallest first: a symbol on the screen takes the smallest that
// is not much smaller than itself, so it is never blown up nor shrunk far.
inline constexpr int SymbolSpritePixels[] = {24, 48, 96};
std::string SymbolSprite(int symbol, SymbolInk ink, int pixels);
void RegisterSymbolSprites(render::SpriteLibrary& sprites);

// Draws the symbol upright, a square of `size` world units around `centre`, cut to the convex world
// polygon `mask` unless it is empty, in the sprite of the size nearest its size on the screen.
void EmitSymbol(render::DrawEmitter& emitter, int symbol, SymbolInk ink, core::Vec2 centre, float size,
                float alpha, std::span<const core::Vec2> mask = {});

}  // namespace brindlemoor::level
