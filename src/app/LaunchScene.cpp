/*
 * Puts together the first scene: the shared camera, the event system, an object with the launch
 * components, and a canvas with a background, the bottle art, the title and a message line.
 * RegisterSprites must put the art in the library under the name that Build gives to the image.
 * The LaunchScreen on the canvas receives the settings, the message text and a settings error if
 * there is one, and its onHide handler lets presses through and starts the fade. Build returns
 * that screen's status for the caller to keep.
 */
#include "app/LaunchScene.h"

#include "app/SharedCamera.h"
#include "level/ArtShapes.h"
#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenAnimation.h"
#include "screens/IniterCanvas.h"
#include "screens/LaunchIniter.h"
#include "screens/UserDataInstaller.h"

namespace brindlemoor::app {
namespace {

// Used both for the art and for the rect that shows it, so the picture keeps its proportions.
constexpr core::Vec2 ArtSize{600, 420};
// Launch art and main screen sit over everything else while they show.
constexpr int LaunchCanvasOrder = 100;

// Three bottles, each holding layers of liquid, drawn from rounded rectangles.
render::SpriteArt LaunchArt() {
    // Indexed by bottle, then by layer; layer 0 is the one with the largest y.
    const core::Color liquids[3][3] = {
        {{0.93f, 0.36f, 0.42f, 1}, {0.98f, 0.75f, 0.30f, 1}, {0.38f, 0.72f, 0.95f, 1}},
        {{0.38f, 0.72f, 0.95f, 1}, {0.55f, 0.86f, 0.48f, 1}, {0.93f, 0.36f, 0.42f, 1}},
        {{0.98f, 0.75f, 0.30f, 1}, {0.74f, 0.50f, 0.95f, 1}, {0.55f, 0.86f, 0.48f, 1}}};
    render::SpriteArt art{ArtSize, {}, 100};
    for (int bottle = 0; bottle < 3; ++bottle) {
        // The centres fall at 130, 300 and 470, so the row is centred in art that is 600 wide.
        const float x = 130 + 170.0f * static_cast<float>(bottle);
        render::Shape glass = level::RoundedRectShape({x, 220}, {120, 330}, 44, {0.95f, 0.97f, 1, 0.22f},
                                                      {0.85f, 0.9f, 1, 0.12f});
        glass.outlineWidth = 7;
        glass.outlineColor = {0.95f, 0.96f, 1, 0.9f};
        // The glass goes into the list before its own liquids, which are added over it.
        art.shapes.push_back(glass);
        for (int layer = 0; layer < 3; ++layer) {
            const core::Color colour = liquids[bottle][layer];
            // The centres are 336, 262 and 188. Layers are 70 tall and 74 apart, which leaves 4
            // units between them, and layer 0 ends at 371, inside the glass's edge at 385.
            const float y = 336 - 74.0f * static_cast<float>(layer);
            // The second gradient colour is 15% darker, for example 0.93 becomes about 0.79; alpha
            // is left out of the scaling so the liquid stays opaque.
            const core::Color deeper{colour.r * 0.85f, colour.g * 0.85f, colour.b * 0.85f, 1};
            // Layer 0 sits in the glass's rounded end, so its corners are rounder than those of
            // the layers that lie against one another.
            art.shapes.push_back(
                level::RoundedRectShape({x, y}, {94, 70}, layer == 0 ? 30 : 8, colour, deeper));
        }
    }
    return art;
}

// `fromTop` is the distance down from the middle of the parent's top edge, negated because y
// points up. The text wraps inside `size`, which gives a long launch message several lines.
ui::Text& AddLabel(engine::GameObject& parent, const std::string& name, core::Vec2 size, float fromTop,
                   int fontSize, core::Color colour) {
    auto& object = parent.AddChild(name);
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({0, -fromTop});
    auto& text = object.AddComponent<ui::Text>();
    text.SetFontSize(fontSize);
    text.SetColor(colour);
    text.SetWraps(true);
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    return text;
}

}  // namespace

void LaunchScene::RegisterSprites(render::SpriteLibrary& sprites) {
    sprites.Register("launch_art", LaunchArt());
}

std::shared_ptr<const screens::LaunchScreen::Status> LaunchScene::Build(
    engine::Scene& scene, const screens::LaunchScreen::Settings& settings,
    const std::optional<std::string>& settingsError, const input::InputQueue& input) {
    engine::Camera& camera = SharedCamera::Build(scene);
    scene.CreateObject("EventSystem").AddComponent<ui::EventSystem>(input);
    auto& launch = scene.CreateObject("Launch");
    launch.AddComponent<screens::LaunchIniter>();
    launch.AddComponent<screens::UserDataInstaller>();

    auto& canvasObject = scene.CreateObject("Launch Canvas");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(LaunchCanvasOrder);
    canvasObject.AddComponent<screens::IniterCanvas>().SetCamera(camera);
    auto& group = canvasObject.AddComponent<ui::CanvasGroup>();
    // Runs from opaque to clear over FadeSeconds when the onHide handler below plays it forward.
    auto& fade = canvasObject.AddComponent<ui::TweenAnimation>(
        tween::TweenManager::RequireCurrent("the launch scene"),
        ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Fade,
                                     .from = 1.0f,
                                     .to = 0.0f,
                                     .duration = FadeSeconds,
                                     .ease = tween::Ease::InOutQuad});

    // Added before the art and the labels so that it lies beneath them.
    auto& background = canvasObject.AddChild("Background");
    ui::StretchOverParent(background);
    background.AddComponent<ui::Image>().SetColor({0.08f, 0.09f, 0.2f, 1});
    auto& art = canvasObject.AddChild("Art");
    auto& artRect = art.AddComponent<ui::RectTransform>();
    artRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    artRect.SetSizeDelta(ArtSize);
    artRect.SetAnchoredPosition({0, 120});
    art.AddComponent<ui::Image>().SetSprite(ui::Sprite{"launch_art", ArtSize});
    AddLabel(canvasObject, "Title", {1000, 200}, 1180, 120, {1, 0.95f, 0.85f, 1}).SetValue("Brindlemoor");
    ui::Text& message = AddLabel(canvasObject, "Message", {960, 420}, 1380, 40, {1, 0.55f, 0.45f, 1});

    auto& screen = canvasObject.AddComponent<screens::LaunchScreen>();
    screen.SetSettings(settings);
    screen.SetMessageText(message);
    // The settings are handed over in either case; an error comes in addition to them.
    if (settingsError) {
        screen.SetConfigurationError(*settingsError);
    }
    // The game below takes the presses as soon as the picture starts to fade.
    screen.onHide = [fadeOut = engine::HandleOf(fade), blocker = engine::HandleOf(group)] {
        // The handler holds handles and checks both before use, so if the group or the animation
        // is gone by the time it is called, that step is skipped.
        if (ui::CanvasGroup* fading = blocker.Get()) {
            fading->SetBlocksRaycasts(false);
        }
        if (ui::TweenAnimation* animation = fadeOut.Get()) {
            animation->PlayForward();
        }
    };
    return screen.GetStatus();
}

}  // namespace brindlemoor::app
