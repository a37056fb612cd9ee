#include "app/DemoScene.h"

#include <stdexcept>
#include <string>

#include "app/DemoBoard.h"
#include "level/ArtShapes.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteMask.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::app {
namespace {

constexpr const char* FillTrigger = "Receive-4-1";
constexpr float FillSeconds = 3.2f;

render::Shape Ellipse(core::Vec2 centre, core::Vec2 size, core::Color fill) {
    render::Shape shape = level::RoundedRectShape(centre, size, 0, fill, fill);
    shape.kind = render::ShapeKind::Ellipse;
    return shape;
}

// A soft blob: no body, only a shadow that fades out all round, for glows and droplets.
render::Shape SoftBlob(core::Vec2 centre, core::Vec2 size, float blur, core::Color color) {
    render::Shape shape = Ellipse(centre, size, core::Color::Clear());
    shape.shadowBlur = blur;
    shape.shadowColor = color;
    return shape;
}

render::Material LiquidMaterial(const std::vector<puzzle::ColorUnit>& palette) {
    render::Material material(render::Shader::Liquid);
    for (int i = 0; i < 4; ++i) {
        const puzzle::ColorUnit& liquid =
            palette[static_cast<size_t>(DemoScene::LayerLiquids[static_cast<size_t>(i)])];
        const std::string n = std::to_string(i + 1);
        material.SetColor("color_" + n, liquid.color);
        material.SetColor("emission_" + n, liquid.emission);
        // The top layer starts empty: the stream fills it.
        material.SetVector("Y_" + n, {i < 3 ? 2.0f : 0.0f, 0, 0, 0});
    }
    return material;
}

render::SpriteRenderer& AddSprite(engine::GameObject& object, const std::string& sprite, int order,
                                  int layer = render::SortingLayer::Default) {
    auto& renderer = object.AddComponent<render::SpriteRenderer>();
    renderer.SetSpriteName(sprite);
    renderer.SetSortingLayer(layer);
    renderer.SetSortingOrder(order);
    return renderer;
}

// Starts the top layer's fill through the animator, as the game's bottles do when they receive.
class DemoPour : public engine::Component {
public:
    void Start() override {
        if (auto* animator = GetComponent<engine::Animator>()) {
            animator->SetTrigger(FillTrigger);
        }
    }
};

render::AnimationClip FillClip() {
    render::AnimationTrack fill{"Liquid", render::AnimatedProperty::MaterialVector, "Y_4", {}};
    fill.keys = {{0, {0, 0, 0, 0}}, {FillSeconds, {2, 0, 0, 0}}, {FillSeconds + 1.5f, {2, 0, 0, 0}}};
    return {FillTrigger, {fill}, true};
}

// A bubble rising through the whole screen and starting again; `phase` seconds into its rise.
void AddBubble(engine::Scene& scene, int index, float x, float size, float seconds, float phase) {
    auto& bubble = scene.CreateObject("Bubble " + std::to_string(index));
    AddSprite(bubble, "bubble", index, render::SortingLayer::Background + 1);
    bubble.Transform().SetLocalScale({size, size, 1});
    render::AnimationTrack rise{"", render::AnimatedProperty::LocalPosition, "", {}};
    rise.keys = {{0, {x, -10.5f, 0, 0}}, {seconds, {x + 0.6f, 10.5f, 0, 0}}};
    auto& player = bubble.AddComponent<render::AnimationPlayer>();
    player.AddClip("Rise", {"Rise", {rise}, true});
    player.Play("Rise");
    player.Advance(phase);
}

}  // namespace

void DemoScene::RegisterSprites(render::SpriteLibrary& sprites) {
    const core::Color clear = core::Color::Clear();
    sprites.Register("backdrop",
                     {core::LogicalScreenSize,
                      {level::RoundedRectShape(core::LogicalScreenSize * 0.5f, core::LogicalScreenSize, 0,
                                               {0.09f, 0.12f, 0.24f, 1}, {0.25f, 0.12f, 0.32f, 1})},
                      DemoBoard::PixelsPerUnit});

    render::Shape bubble = Ellipse({40, 40}, {64, 64}, {1, 1, 1, 0.07f});
    bubble.outlineWidth = 3;
    bubble.outlineColor = {1, 1, 1, 0.3f};
    sprites.Register(
        "bubble",
        {{80, 80}, {bubble, Ellipse({28, 26}, {14, 10}, {1, 1, 1, 0.45f})}, DemoBoard::PixelsPerUnit});

    render::Shape shelf =
        level::RoundedRectShape({380, 50}, {720, 56}, 28, {0.55f, 0.42f, 0.62f, 1}, {0.33f, 0.22f, 0.40f, 1});
    shelf.shadowBlur = 18;
    shelf.shadowOffset = {0, 14};
    shelf.shadowColor = {0, 0, 0, 0.45f};
    sprites.Register(
        "shelf",
        {{760, 110},
         {shelf, level::RoundedRectShape({380, 32}, {660, 8}, 4, {1, 1, 1, 0.25f}, {1, 1, 1, 0.05f})},
         DemoBoard::PixelsPerUnit});

    sprites.Register(
        "bottle_shadow",
        {{360, 90}, {SoftBlob({180, 45}, {240, 24}, 22, {0, 0, 0, 0.5f})}, DemoBoard::PixelsPerUnit});
    sprites.Register(
        "glow",
        {{520, 860}, {SoftBlob({260, 430}, {250, 620}, 120, {1, 1, 1, 0.55f})}, DemoBoard::PixelsPerUnit});
    sprites.Register(
        "droplet", {{40, 40}, {SoftBlob({20, 20}, {16, 16}, 10, {1, 1, 1, 0.9f})}, DemoBoard::PixelsPerUnit});

    // The glass: a dark, see-through back behind the liquid, then the rim and its highlights over it.
    sprites.Register("glass_back",
                     {{260, 700},
                      {level::RoundedRectShape({130, 350}, {232, 640}, 68, {0.10f, 0.12f, 0.25f, 0.55f},
                                               {0.04f, 0.05f, 0.12f, 0.7f})},
                      DemoBoard::PixelsPerUnit});
    render::Shape glass =
        level::RoundedRectShape({130, 356}, {236, 644}, 70, {1, 1, 1, 0.04f}, {1, 1, 1, 0.12f});
    glass.outlineWidth = 7;
    glass.outlineColor = {0.92f, 0.96f, 1, 0.85f};
    render::Shape lip =
        level::RoundedRectShape({130, 36}, {266, 30}, 15, {1, 1, 1, 0.95f}, {0.80f, 0.86f, 0.95f, 0.95f});
    sprites.Register(
        "glass",
        {{260, 700},
         {glass, level::RoundedRectShape({64, 360}, {16, 460}, 8, {1, 1, 1, 0.42f}, {1, 1, 1, 0.12f}),
          level::RoundedRectShape({200, 300}, {9, 190}, 4.5f, {1, 1, 1, 0.22f}, {1, 1, 1, 0.05f}), lip,
          level::RoundedRectShape({130, 30}, {230, 6}, 3, {1, 1, 1, 0.6f}, clear)},
         DemoBoard::PixelsPerUnit});

    render::Shape spout =
        level::RoundedRectShape({60, 90}, {84, 150}, 22, {0.78f, 0.80f, 0.88f, 1}, {0.45f, 0.48f, 0.58f, 1});
    spout.outlineWidth = 4;
    spout.outlineColor = {0.30f, 0.32f, 0.42f, 1};
    spout.shadowBlur = 12;
    spout.shadowOffset = {0, 8};
    sprites.Register(
        "spout", {{120, 190},
                  {spout, level::RoundedRectShape({42, 80}, {10, 110}, 5, {1, 1, 1, 0.5f}, {1, 1, 1, 0.1f})},
                  DemoBoard::PixelsPerUnit});
    DemoBoard::RegisterSprites(sprites);
}

void DemoScene::Build(engine::Scene& scene, const std::vector<puzzle::ColorUnit>& palette) {
    for (int index : LayerLiquids) {
        if (index < 0 || static_cast<size_t>(index) >= palette.size()) {
            throw std::invalid_argument("The demo needs liquid " + std::to_string(index) +
                                        " of the palette, which has " + std::to_string(palette.size()));
        }
    }
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetOrthographicSize(CameraSize);
    cameraObject.AddComponent<physics2d::Physics2DRaycaster>();

    AddSprite(scene.CreateObject("Backdrop"), "backdrop", 0, render::SortingLayer::Background);
    const float bubbles[][4] = {{-3.8f, 0.9f, 11, 0}, {3.6f, 0.6f, 9, 3},     {-1.9f, 0.45f, 8, 6},
                                {2.2f, 1.1f, 13, 8},  {4.3f, 0.5f, 10, 1.5f}, {-4.5f, 0.7f, 12, 9}};
    int bubbleIndex = 0;
    for (const auto& [x, size, seconds, phase] : bubbles) {
        AddBubble(scene, bubbleIndex++, x, size, seconds, phase);
    }

    auto& shelf = scene.CreateObject("Shelf");
    shelf.Transform().SetPosition(ShelfPosition);
    AddSprite(shelf, "shelf", 0);

    auto& bottle = scene.CreateObject("Bottle");
    bottle.Transform().SetPosition(BottlePosition);
    auto& shadow = bottle.AddChild("Shadow");
    shadow.Transform().SetLocalPosition({0, -3.3f, 0});
    AddSprite(shadow, "bottle_shadow", 1);

    const puzzle::ColorUnit& pouring = palette[static_cast<size_t>(LayerLiquids[3])];
    auto& glow = bottle.AddChild("Glow");
    glow.Transform().SetLocalPosition({0, -0.6f, 0});
    auto& glowRenderer = AddSprite(glow, "glow", 1);
    glowRenderer.SetMaterial(render::Material(render::Shader::Additive));
    glowRenderer.SetColor({pouring.emission.r, pouring.emission.g, pouring.emission.b, 0.55f});

    AddSprite(bottle.AddChild("Glass Back"), "glass_back", 2);

    auto& maskObject = bottle.AddChild("Liquid Mask");
    auto& mask = maskObject.AddComponent<render::SpriteMask>();
    // A little larger than the inside of the glass, so the rim hides the cut edge of the liquid.
    mask.SetSize({2.27f, 6.35f});
    mask.SetCornerRadius(0.66f);

    auto& liquidObject = bottle.AddChild("Liquid");
    liquidObject.Transform().SetLocalPosition({LiquidBottomLeft.x, LiquidBottomLeft.y, 0});
    auto& liquid = AddSprite(liquidObject, "", 4);
    liquid.SetSize(LiquidSize);
    liquid.SetPivot({0, 0});
    liquid.SetMaterial(LiquidMaterial(palette));
    liquid.SetMask(engine::HandleOf(mask));

    auto& glass = bottle.AddChild("Glass");
    // The glass image's body lies 6 pixels below its centre, which puts its middle on the bottle's.
    glass.Transform().SetLocalPosition({0, 0.06f, 0});
    AddSprite(glass, "glass", 5);

    bottle.AddComponent<engine::Animator>();
    bottle.AddComponent<render::AnimationPlayer>().AddClip(FillTrigger, FillClip());
    bottle.AddComponent<DemoPour>();

    // The stream falls from a spout above into the bottle, in the colour of the filling layer.
    auto& spout = scene.CreateObject("Spout");
    spout.Transform().SetPosition({0, 6.55f, 0});
    AddSprite(spout, "spout", 6);
    auto& stream = scene.CreateObject("Stream");
    stream.Transform().SetPosition({0, 5.85f, 0});
    auto& particles = stream.AddComponent<render::ParticleSystem>();
    particles.SetStartColor(pouring.color);
    particles.SetRate(90);
    particles.SetLifetime(0.62f);
    particles.SetStartSize(0.26f);
    particles.SetSpeed(9);
    particles.SetSpread(0.6f);
    particles.SetWidth(0.05f);
    particles.SetGravity(14);
    auto& particleRenderer = stream.AddComponent<render::ParticleSystemRenderer>();
    particleRenderer.SetSpriteName("droplet");
    particleRenderer.SetSortingLayer(render::SortingLayer::Default);
    particleRenderer.SetSortingOrder(3);  // behind the liquid, so the stream sinks into it
    particleRenderer.SetLengthScale(0.035f);
    particleRenderer.Material().SetColor(render::ParticleSystemRenderer::EmissionProperty, pouring.emission);

    DemoBoard::Build(scene);
}

core::Vec3 DemoScene::LayerCentre(int layer) {
    return {BottlePosition.x + LiquidBottomLeft.x + LiquidSize.x / 2,
            BottlePosition.y + LiquidBottomLeft.y + LayerHeight * (static_cast<float>(layer) + 0.5f), 0};
}

}  // namespace brindlemoor::app
