#pragma once

#include <array>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/SpriteLibrary.h"

namespace brindlemoor::level {

// The look of one bottle skin, in world units of the bottle (its object at scale 1). The body is a
// rounded rectangle standing on y = BodyBottom; the neck sits on top of it, centred, with a lip.
struct GlassSkin {
    std::string name;
    float bodyWidth = 4.6f;
    float bodyHeight = 8.4f;
    float bodyRadius = 1.2f;
    float neckWidth = 2.2f;
    float neckHeight = 1.6f;
    float lipWidth = 2.7f;
    core::Color tint{0.85f, 0.92f, 1, 1};  // the glass's colour: outline, lip and highlights
    core::Color backTop{0.10f, 0.12f, 0.25f, 0.45f};
    core::Color backBottom{0.04f, 0.05f, 0.12f, 0.65f};
    float outlineWidth = 0.09f;
    int highlightStyle = 0;  // 0: one long streak, 1: two streaks, 2: streak and a spot, 3: a wide sheen

    static constexpr float BodyBottom = -5.2f;
    static constexpr float Wall = 0.2f;  // from the body's outer edge to the liquid

    float BodyTop() const { return BodyBottom + bodyHeight; }
    float NeckTop() const { return BodyTop() + neckHeight; }
    // The liquid's space: the inside of the body.
    core::Vec2 InteriorSize() const { return {bodyWidth - 2 * Wall, bodyHeight - 2 * Wall}; }
    core::Vec2 InteriorCentre() const { return {0, BodyBottom + bodyHeight / 2}; }
    float InteriorRadius() const { return bodyRadius - Wall; }
};

inline constexpr int SkinCount = 16;

// The sixteen skins, by skin index (0 to 15).
const std::array<GlassSkin, SkinCount>& GlassSkins();
// Throws std::out_of_range for an index outside 0 to 15.
const GlassSkin& SkinAt(int skinIndex);

// The names of a skin's two sprites: the glass behind the liquid and the glass in front of it.
std::string GlassBackSprite(int skinIndex);
// The outline that marks a bottle while a hint names it.
inline constexpr const char* GlassHintMarkSprite = "glass_hint_mark";
std::string GlassFrontSprite(int skinIndex);
// Where the two sprites' centres sit relative to the bottle's origin.
core::Vec2 GlassSpriteCentre(const GlassSkin& skin);
// Their size in the bottle's world units, for showing them elsewhere (an interface card).
core::Vec2 GlassSpriteSize(const GlassSkin& skin);
// The whole bottle of a skin in one picture, for the interface: the glass with `liquid` standing
// `fillShare` of the way up inside it.
render::SpriteArt GlassPortraitArt(int skinIndex, core::Color liquid, float fillShare);
// Registers both sprites of every skin, plus the bottle's shadow, the stream's droplet and the hint
// pointer ("glass_shadow", "glass_droplet", "hint_pointer").
void RegisterGlassSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::level
