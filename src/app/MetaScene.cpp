#include "app/MetaScene.h"

#include <string>
#include <vector>

#include "app/InterfaceParts.h"
#include "app/MainBoardButtons.h"
#include "app/MetaPopups.h"
#include "app/SharedCamera.h"
#include "app/StatisticsPanel.h"
#include "data/UserDataLifecycle.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "merge/MergeBoard.h"
#include "merge/MergeManager.h"
#include "merge/MergeShower.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/UiFlow.h"
#include "platform/views/View.h"
#include "screens/AudioInstaller.h"
#include "screens/BackgroundShower.h"
#include "screens/CoinsShower.h"
#include "screens/MetaSounds.h"
#include "screens/ScreenMain.h"
#include "shop/BackgroundArt.h"
#include "shop/ShopArt.h"
#include "shop/ShopScreen.h"

// Named apart, so the app compiles as one unity file with the other scenes' helpers.
namespace brindlemoor::app::meta_scene {
namespace {

constexpr core::Vec2 PlaySize{560, 200};
constexpr core::Vec2 ShopSize{420, 140};
constexpr core::Vec2 CoinsBarSize{380, 110};
constexpr core::Vec2 CoinsVideoSize{90, 90};
constexpr core::Vec2 CoinSize{76, 76};
constexpr core::Vec2 SettingsSize{120, 120};
constexpr float TopBarY = -110;  // from the top edge
// Over the level's interface, under the launch picture.
constexpr int MainCanvasOrder = 50;

// From the screen's centre; the merge board fills the middle, from 110 px below the centre to 390 px above.
ui::RectTransform& Place(engine::GameObject& object, core::Vec2 size, float fromCentre) {
    return PlaceAnchored(object, {0.5f, 0.5f}, {0, fromCentre}, size);
}

ui::Button& AddButton(engine::GameObject& parent, views::Signals& signals, const std::string& name,
                      const std::string& sprite, core::Vec2 size) {
    auto& object = parent.AddChild(name);
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{sprite, size});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, "Main", name);
    return button;
}

ui::Text& AddLabel(engine::GameObject& parent, const std::string& term, int size, core::Color color) {
    auto& label = parent.AddChild("Label");
    ui::StretchOverParent(label);
    auto& text = label.AddComponent<kit::LocalizedText>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    text.SetTerm(term);
    return text;
}

// The chosen background, on a canvas behind the world: behind the merge board and the level alike.
void BuildBackground(engine::Scene& scene) {
    auto& canvasObject = scene.CreateObject("Background");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>().SetBehindWorld(true);
    auto& image = canvasObject.AddChild("Image");
    Place(image, core::LogicalScreenSize, 0);
    image.AddComponent<ui::Image>();
    ui::MakeDecorative(image);
    auto& shower = image.AddComponent<screens::BackgroundShower>();
    std::vector<ui::Sprite> backgrounds;
    for (int index = 0; index < shop::BackgroundCount; ++index) {
        backgrounds.push_back(ui::Sprite{shop::BackgroundSpriteName(index), core::LogicalScreenSize});
    }
    shower.SetBackgrounds(std::move(backgrounds));
    shower.SetOversize({8, 8});
}

// The top bar: the coins with the video button that offers more on the left, the settings on the right.
void AddTopBar(engine::GameObject& screen, views::Signals& signals) {
    auto& bar = screen.AddChild("Coins");
    PlaceAnchored(bar, {0, 1}, {40 + CoinsBarSize.x / 2, TopBarY}, CoinsBarSize);
    bar.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/coins_bar", CoinsBarSize});
    auto& coin = bar.AddChild("Coin");
    PlaceAnchored(coin, {0, 0.5f}, {16 + CoinSize.x / 2, 0}, CoinSize);
    coin.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/coin", CoinSize});
    auto& count = bar.AddChild("Count");
    auto& countRect = ui::RectTransformOf(count);
    countRect.SetAnchors({0, 0}, {1, 1});
    countRect.SetOffsetMin({30 + CoinSize.x, 0});
    countRect.SetOffsetMax({-(CoinsVideoSize.x + 24), 0});
    auto& countText = count.AddComponent<ui::Text>();
    countText.SetFontSize(60);
    countText.SetColor(Cream);
    countText.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    count.AddComponent<screens::CoinsShower>();
    ui::MakeDecorative(coin);
    ui::MakeDecorative(count);
    ui::Button& video = AddButton(bar, signals, "CoinsVideo", "main/coins_video", CoinsVideoSize);
    PlaceAnchored(video.GameObject(), {1, 0.5f}, {-(10 + CoinsVideoSize.x / 2), 0}, CoinsVideoSize);

    ui::Button& settings = AddButton(screen, signals, "Settings", "main/settings", SettingsSize);
    PlaceAnchored(settings.GameObject(), {1, 1}, {-(40 + SettingsSize.x / 2), TopBarY}, SettingsSize);
}

void AddTitle(engine::GameObject& screen) {
    auto& title = screen.AddChild("Title");
    Place(title, {1000, 220}, 640);
    auto& titleText = title.AddComponent<ui::Text>();
    titleText.SetValue("Brindlemoor");
    titleText.SetFontSize(130);
    titleText.SetColor(Cream);
    titleText.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    ui::MakeDecorative(title);
}

render::SpriteArt ButtonArt(core::Vec2 size, float radius, core::Color top, core::Color bottom) {
    return {size, {level::PlateShape(size, radius, top, bottom, level::PlateScale::Large)}, 100};
}

render::Shape Round(core::Vec2 centre, float diameter, core::Color top, core::Color bottom) {
    render::Shape shape = level::RoundedRectShape(centre, {diameter, diameter}, 0, top, bottom);
    shape.kind = render::ShapeKind::Ellipse;
    return shape;
}

void RegisterMainSprites(render::SpriteLibrary& sprites) {
    sprites.Register("play_button", ButtonArt(PlaySize, 80, {1, 0.93f, 0.62f, 1}, {0.98f, 0.66f, 0.36f, 1}));
    sprites.Register("main/shop", ButtonArt(ShopSize, 56, {0.86f, 0.78f, 1, 1}, {0.62f, 0.50f, 0.90f, 1}));
    render::Shape bar = level::RoundedRectShape(CoinsBarSize * 0.5f, CoinsBarSize - core::Vec2{8, 8},
                                                (CoinsBarSize.y - 8) / 2, {0.10f, 0.08f, 0.20f, 0.55f},
                                                {0.06f, 0.05f, 0.14f, 0.65f});
    bar.outlineWidth = 3;
    bar.outlineColor = {1, 0.95f, 0.85f, 0.35f};
    sprites.Register("main/coins_bar", {CoinsBarSize, {bar}, 100});
    render::Shape coin =
        Round(CoinSize * 0.5f, CoinSize.x - 8, {1, 0.88f, 0.40f, 1}, {0.92f, 0.62f, 0.16f, 1});
    coin.outlineWidth = 4;
    coin.outlineColor = {0.72f, 0.46f, 0.12f, 1};
    render::Shape shine =
        Round(CoinSize * 0.5f, CoinSize.x * 0.46f, {1, 0.96f, 0.72f, 1}, {0.98f, 0.78f, 0.30f, 1});
    sprites.Register("main/coin", {CoinSize, {coin, shine}, 100});
    // The video button: green, with a white plus.
    render::Shape disc = Round(CoinsVideoSize * 0.5f, CoinsVideoSize.x - 8, {0.52f, 0.92f, 0.56f, 1},
                               {0.20f, 0.70f, 0.42f, 1});
    disc.outlineWidth = 4;
    disc.outlineColor = {1, 1, 1, 0.9f};
    const core::Vec2 middle = CoinsVideoSize * 0.5f;
    const core::Color white = core::Color::White();
    sprites.Register("main/coins_video", {CoinsVideoSize,
                                          {disc, level::RoundedRectShape(middle, {44, 12}, 6, white, white),
                                           level::RoundedRectShape(middle, {12, 44}, 6, white, white)},
                                          100});
    // The settings button: a round button with three sliders.
    render::Shape round =
        Round(SettingsSize * 0.5f, SettingsSize.x - 12, {0.80f, 0.88f, 1, 1}, {0.55f, 0.66f, 0.92f, 1});
    round.outlineWidth = 5;
    round.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    round.shadowBlur = 10;
    round.shadowOffset = {0, 5};
    std::vector<render::Shape> settings{round};
    const float knobs[] = {0.36f, 0.64f, 0.44f};
    for (int row = 0; row < 3; ++row) {
        const float y = SettingsSize.y * (0.34f + 0.16f * static_cast<float>(row));
        settings.push_back(level::RoundedRectShape({SettingsSize.x / 2, y}, {58, 8}, 4, Ink, Ink));
        settings.push_back(Round({SettingsSize.x * knobs[row], y}, 18, white, white));
        settings.back().outlineWidth = 4;
        settings.back().outlineColor = Ink;
    }
    sprites.Register("main/settings", {SettingsSize, std::move(settings), 100});
}

// The main screen's canvas: the view "Screen"/"Main" and the pop-ups over it.
void BuildMainScreen(engine::Scene& scene, views::Signals& signals) {
    auto& canvasObject = scene.CreateObject("Main Canvas");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(MainCanvasOrder);
    auto& screen = canvasObject.AddChild("Main");
    ui::StretchOverParent(screen);
    screen.AddComponent<ui::CanvasGroup>();
    screen.AddComponent<ui::TweenAnimation>(
        tween::TweenManager::RequireCurrent("the main scene"),
        ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Fade,
                                     .from = 0.0f,
                                     .to = 1.0f,
                                     .duration = MetaScene::ShowSeconds});
    screen.AddComponent<views::View>(signals, "Screen", "Main");
    screen.AddComponent<screens::ScreenMain>();

    // Around the merge board, which stands in the world in the middle of the screen (shown with
    // the main and the level-completed screens): the coins and settings, the title above it, Play
    // and the shop below.
    AddTopBar(screen, signals);
    AddTitle(screen);
    AddStatisticsPanel(screen);
    ui::Button& play = AddButton(screen, signals, "Play", "play_button", PlaySize);
    Place(play.GameObject(), PlaySize, -420);
    AddLabel(play.GameObject(), "Main/play", 84, Ink);
    ui::Button& shopButton = AddButton(screen, signals, "Shop", "main/shop", ShopSize);
    // Beside the daily puzzle's button, the two centred together.
    PlaceAnchored(shopButton.GameObject(), {0.5f, 0.5f}, {170, -640}, ShopSize);
    AddLabel(shopButton.GameObject(), "Main/shop", 60, Ink);
    AddBoardButtons(screen, signals);
    BuildMetaPopups(canvasObject, signals);
}

}  // namespace
}  // namespace brindlemoor::app::meta_scene

namespace brindlemoor::app {

void MetaScene::RegisterSprites(render::SpriteLibrary& sprites) {
    merge::RegisterMergeSprites(sprites);  // the glass sprites are the level scene's
    shop::RegisterShopSprites(sprites);    // the backgrounds with the shop's cards
    meta_scene::RegisterMainSprites(sprites);
    RegisterBoardButtonSprites(sprites);
    RegisterMetaPopupSprites(sprites);
    RegisterStatisticsSprites(sprites);
}

void MetaScene::Build(engine::Scene& scene, const engine::Engine& engine, views::Signals& signals,
                      const views::Flow& flow, audio::AudioMixer& mixer) {
    SharedCamera::AddInstaller(scene, engine);
    scene.CreateObject("Audio").AddComponent<screens::AudioInstaller>().SetAudioMixer(mixer);
    scene.CreateObject("Save").AddComponent<data::UserDataLifecycle>();
    meta_scene::BuildBackground(scene);

    meta_scene::BuildMainScreen(scene, signals);
    merge::BuildMergeBoard(scene).GameObject().AddComponent<merge::MergeShower>();
    screens::AddMetaSounds(scene);
    shop::BuildShopScreen(scene, signals);
    scene.CreateObject("UI Flow").AddComponent<views::UiFlow>(signals, flow);
}

}  // namespace brindlemoor::app
