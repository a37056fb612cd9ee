#include "app/MetaScene.h"

#include "app/SharedCamera.h"
#include "data/UserDataLifecycle.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "merge/MergeBoard.h"
#include "merge/MergeManager.h"
#include "merge/MergeShower.h"
#include "merge/MergeUnitTemplates.h"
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
#include "screens/MetaSounds.h"
#include "screens/ScreenMain.h"
#include "shop/ShopArt.h"
#include "shop/ShopScreen.h"

namespace brindlemoor::app {
namespace {

constexpr core::Vec2 PlaySize{560, 200};
// Over the level's interface, under the launch picture.
constexpr int MainCanvasOrder = 50;

ui::RectTransform& Place(engine::GameObject& object, core::Vec2 size, float fromCentre) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, fromCentre});
    return rect;
}

void AddPlayButton(engine::GameObject& screen, views::Signals& signals) {
    auto& play = screen.AddChild("Play");
    Place(play, PlaySize, -420);
    play.AddComponent<ui::Image>().SetSprite(ui::Sprite{"play_button", PlaySize});
    play.AddComponent<ui::Button>();
    play.AddComponent<views::SignalButton>(signals, "Main", "Play");
    auto& label = play.AddChild("Label");
    auto& rect = label.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& text = label.AddComponent<kit::LocalizedText>();
    text.SetFontSize(84);
    text.SetColor({0.2f, 0.14f, 0.3f, 1});
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    text.SetTerm("Main/play");
}

}  // namespace

void MetaScene::RegisterSprites(render::SpriteLibrary& sprites) {
    merge::RegisterMergeSprites(sprites);  // the glass sprites are the level scene's
    shop::RegisterShopSprites(sprites);
    render::Shape button = level::RoundedRectShape(PlaySize * 0.5f, PlaySize - core::Vec2{20, 24}, 80,
                                                   {1, 0.93f, 0.62f, 1}, {0.98f, 0.66f, 0.36f, 1});
    button.outlineWidth = 6;
    button.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    button.shadowBlur = 12;
    button.shadowOffset = {0, 6};
    sprites.Register("play_button", {PlaySize, {button}, 100});
}

void MetaScene::Build(engine::Scene& scene, const engine::Engine& engine, views::Signals& signals,
                      const views::Flow& flow, audio::AudioMixer& mixer) {
    SharedCamera::AddInstaller(scene, engine);
    scene.CreateObject("Audio").AddComponent<screens::AudioInstaller>().SetAudioMixer(mixer);
    scene.CreateObject("Save").AddComponent<data::UserDataLifecycle>();

    auto& canvasObject = scene.CreateObject("Main Canvas");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(MainCanvasOrder);
    // Over the level scene's backdrop; the board is hidden while the main screen shows.
    auto& screen = canvasObject.AddChild("Main");
    auto& screenRect = screen.AddComponent<ui::RectTransform>();
    screenRect.SetAnchors({0, 0}, {1, 1});
    screenRect.SetSizeDelta({0, 0});
    screen.AddComponent<ui::CanvasGroup>();
    screen.AddComponent<ui::TweenAnimation>(
        tween::TweenManager::RequireCurrent("the main scene"),
        ui::TweenAnimation::Settings{
            .kind = ui::TweenAnimation::Kind::Fade, .from = 0.0f, .to = 1.0f, .duration = ShowSeconds});
    screen.AddComponent<views::View>(signals, "Screen", "Main");
    screen.AddComponent<screens::ScreenMain>();

    auto& title = screen.AddChild("Title");
    Place(title, {1000, 220}, 640);
    auto& titleText = title.AddComponent<ui::Text>();
    titleText.SetValue("Brindlemoor");
    titleText.SetFontSize(130);
    titleText.SetColor({1, 0.95f, 0.85f, 1});
    titleText.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    AddPlayButton(screen, signals);
    auto& shopButton = screen.AddChild("Shop");
    Place(shopButton, {420, 150}, -640);
    shopButton.AddComponent<ui::Image>().SetSprite(ui::Sprite{"play_button", {420, 150}});
    shopButton.AddComponent<ui::Button>();
    shopButton.AddComponent<views::SignalButton>(signals, "Main", "Shop");
    auto& shopLabel = shopButton.AddChild("Label");
    Place(shopLabel, {420, 150}, 0);
    shopLabel.AddComponent<kit::LocalizedText>().SetTerm("Shop/title");
    // The merge board stands in the world behind the main screen, shown with it and with the
    // level-completed screen; the coins, the shop and the settings pop-up (with their Main/...
    // buttons) join the main screen beside it.
    merge::BuildMergeBoard(scene).GameObject().AddComponent<merge::MergeShower>();
    screens::AddMetaSounds(scene);

    shop::BuildShopScreen(scene, signals);
    scene.CreateObject("UI Flow").AddComponent<views::UiFlow>(signals, flow);
}

}  // namespace brindlemoor::app
