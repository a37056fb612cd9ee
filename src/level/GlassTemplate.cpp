/*
 * Builds the object tree of a bottle for each skin, taking positions and sizes from the skin's
 * measurements so that sprites, liquid, stream, hint mark and touch area fit the same silhouette.
 * The moving picture sits under one "Body" child, while the shadow, hint mark, collider and
 * behaviour belong to the root. Each template carries only its skin index and builds the tree when
 * its function is run on a root object.
 */
#include "level/GlassTemplate.h"

#include "level/GlassClips.h"
#include "level/GlassLiquid.h"
#include "level/GlassSkin.h"
#include "level/GlassUnit.h"
#include "level/StreamSymbol.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"

namespace brindlemoor::level {
namespace {

// Returns the renderer so a caller can go on setting it up, as the hint mark does with its size.
render::SpriteRenderer& AddSprite(engine::GameObject& object, std::string sprite, int order) {
    auto& renderer = object.AddComponent<render::SpriteRenderer>();
    renderer.SetSpriteName(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

void BuildGlass(engine::GameObject& root, int skinIndex) {
    // An index out of range throws here, before anything has been added to the root.
    const GlassSkin& skin = SkinAt(skinIndex);
    const core::Vec2 spriteCentre = GlassSpriteCentre(skin);

    auto& shadow = root.AddChild("Shadow");
    shadow.Transform().SetLocalPosition({0, GlassSkin::BodyBottom, 0});
    AddSprite(shadow, "glass_shadow", GlassOrder::Shadow);

    auto& body = root.AddChild("Body");
    auto& back = body.AddChild("Back");
    back.Transform().SetLocalPosition({spriteCentre.x, spriteCentre.y, 0});
    AddSprite(back, GlassBackSprite(skinIndex), GlassOrder::Back);

    // Stays at the body's origin, unlike the back and front sprites, because the interior is
    // already given relative to the bottle's origin; an offset here would be counted twice.
    auto& liquidObject = body.AddChild("Liquid");
    auto& liquid = liquidObject.AddComponent<GlassLiquid>();
    liquid.SetSortingOrder(GlassOrder::Liquid);
    liquid.SetInterior(skin.InteriorCentre(), skin.InteriorSize(), skin.InteriorRadius());

    auto& front = body.AddChild("Front");
    front.Transform().SetLocalPosition({spriteCentre.x, spriteCentre.y, 0});
    AddSprite(front, GlassFrontSprite(skinIndex), GlassOrder::Front);

    auto& streamObject = body.AddChild("Stream");
    streamObject.Transform().SetLocalPosition({0, skin.NeckTop(), 0});
    auto& stream = streamObject.AddComponent<render::ParticleSystem>();
    // A rate of 120 with a lifetime of 0.5 keeps about 60 droplets alive at once; raising either
    // adds to what is drawn.
    stream.SetRate(120);
    stream.SetLifetime(0.5f);
    stream.SetStartSize(0.55f);
    stream.SetSpeed(6);
    stream.SetDirection(-90);
    stream.SetSpread(1);
    stream.SetWidth(0.35f);
    stream.SetGravity(30);
    auto& streamRenderer = streamObject.AddComponent<render::ParticleSystemRenderer>();
    streamRenderer.SetSpriteName("glass_droplet");
    streamRenderer.SetSortingOrder(GlassOrder::Stream);
    streamRenderer.SetLengthScale(0.03f);
    // Takes the liquid of this same bottle, so the liquid has to be created before the stream.
    streamObject.AddComponent<StreamSymbol>().SetLiquid(liquid);

    root.AddChild("ParticleKiller");

    // Shown while a hint names this bottle; around the whole bottle, under its glass.
    auto& mark = root.AddChild(GlassUnit::HintMarkName);
    // The mark reaches 0.6 past the bottle at top and bottom and 0.8 at each side. Classic: from
    // -5.8 to 5.4, so 11.2 high and centred on -0.2, and 6.2 wide.
    const float markBottom = GlassSkin::BodyBottom - 0.6f;
    const float markTop = skin.NeckTop() + 0.6f;
    mark.Transform().SetLocalPosition({0, (markTop + markBottom) / 2, 0});
    AddSprite(mark, GlassHintMarkSprite, GlassOrder::Shadow)
        .SetSize(core::Vec2{skin.bodyWidth + 1.6f, markTop - markBottom});
    mark.SetActive(false);

    // One box over body and neck, 0.3 larger on every side: 5.2 by 10.6 for Classic. It is on the
    // root, so moving or turning only the "Body" child leaves it in place.
    auto& collider = root.AddComponent<physics2d::BoxCollider2D>();
    collider.SetSize({skin.bodyWidth + 0.6f, skin.NeckTop() - GlassSkin::BodyBottom + 0.6f});
    collider.SetOffset({0, (skin.NeckTop() + GlassSkin::BodyBottom) / 2});
    root.AddComponent<ui::Button>();
    root.AddComponent<engine::Animator>();
    AddGlassClips(root.AddComponent<render::AnimationPlayer>(), skin);
    // Added last, when the children and the other components already exist.
    root.AddComponent<GlassUnit>();
}

}  // namespace

std::string GlassTemplateName(int skinIndex) {
    return "Glass-Skin-" + std::to_string(skinIndex);
}

std::vector<engine::Template> GlassTemplates() {
    std::vector<engine::Template> templates;
    for (int i = 0; i < SkinCount; ++i) {
        // Captures `i` by value, since the function can run after the loop has ended, when a
        // reference to `i` would dangle.
        templates.emplace_back(GlassTemplateName(i), [i](engine::GameObject& root) { BuildGlass(root, i); });
    }
    return templates;
}

}  // namespace brindlemoor::level
