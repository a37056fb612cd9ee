/*
 * Draws the lost-board notice and assembles its objects in code. RegisterGameLostSprites stores
 * two shapes under the names that BuildGameLostView later puts on its images, so both halves share
 * the name and size constants at the top. The builder nests text and button in a plate on its own
 * canvas, connects view and button to the same signals object, and leaves showing and hiding to
 * the notice component it adds at the end.
 */
#include "screens/GameLostView.h"

#include <string>

#include "kit/ui/LocalizedText.h"
#include "kit/ui/UiParts.h"
#include "level/ArtShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/GameLostNotice.h"

namespace brindlemoor::screens {
namespace {

constexpr core::Vec2 PlateSize{960, 190};
constexpr core::Vec2 RewindSize{300, 130};
// With a plate 190 high, a centre at 360 makes it cover heights 265 to 455.
constexpr float PlateHeight = 360;  // the plate's centre above the bottom of the screen
constexpr core::Color TextColor{0.2f, 0.14f, 0.3f, 1};
constexpr const char* PlateSprite = "lost/plate";
constexpr const char* RewindSprite = "lost/rewind";

// A child of `parent` placed as kit::PlaceAnchored places it.
engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name, core::Vec2 anchor,
                            core::Vec2 position, core::Vec2 size) {
    engine::GameObject& object = parent.AddChild(name);
    kit::PlaceAnchored(object, anchor, position, size);
    return object;
}

}  // namespace

void RegisterGameLostSprites(render::SpriteLibrary& sprites) {
    // A frosted plate, lighter than the pop-ups' panels: it tells, it does not stop the game.
    render::Shape plate =
        level::PlateShape(PlateSize, 44, {0.98f, 0.96f, 1, 0.86f}, {0.88f, 0.86f, 0.97f, 0.86f});
    // Only the alpha of the outline changes, its colour stays as PlateShape chose it; the edge is
    // then fainter than the fill, whose alpha is 0.86.
    plate.outlineColor.a = 0.6f;
    plate.shadowBlur = 14;
    sprites.Register(PlateSprite, {PlateSize, {plate}, 100});
    sprites.Register(RewindSprite,
                     {RewindSize,
                      {level::PlateShape(RewindSize, 40, {0.62f, 0.74f, 1, 1}, {0.40f, 0.50f, 0.88f, 1})},
                      100});
}

GameLostNotice& BuildGameLostView(engine::Scene& scene, views::Signals& signals) {
    // Fetched before the first object is created, so a failure here leaves no half-built canvas in
    // the scene.
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("BuildGameLostView");
    engine::GameObject& canvas = scene.CreateObject("GameLost Canvas");
    canvas.AddComponent<ui::CanvasScaler>();
    canvas.AddComponent<ui::Canvas>().SetSortingOrder(-1);  // under the game's interface and its pop-ups

    // Authored closed; the notice shows it when the board is lost.
    engine::GameObject& plate = AddRect(canvas, "GameLost", {0.5f, 0}, {0, PlateHeight}, PlateSize);
    plate.SetActive(false);
    plate.AddComponent<ui::Image>().SetSprite(ui::Sprite{PlateSprite, PlateSize});
    // This fade and the scaling below share the duration 0.35, so the plate turns opaque just as
    // it reaches full size. Change both together.
    plate.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{
                    .kind = ui::TweenAnimation::Kind::Fade, .from = 0.0f, .to = 1.0f, .duration = 0.35});
    plate.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0.94f, 0.94f, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.35,
                                             .ease = tween::Ease::OutCubic});
    auto& view = plate.AddComponent<views::View>(signals, "Screen", "GameLost");

    // Positions are centres: half of the width 580 is 290, so the text runs from 40 to 620 across
    // the plate.
    engine::GameObject& text = AddRect(plate, "Text", {0, 0.5f}, {40 + 290, 0}, {580, PlateSize.y - 30});
    kit::AddText(text, "GameLost/text", 44, TextColor);
    // Measured from the right edge: the centre lies 30 + 150 = 180 inside it, so the button covers
    // 630 to 930 of the plate's 960 and stays 10 clear of the text.
    engine::GameObject& rewind = AddRect(plate, "Rewind", {1, 0.5f}, {-30 - RewindSize.x / 2, 0}, RewindSize);
    rewind.AddComponent<ui::Image>().SetSprite(ui::Sprite{RewindSprite, RewindSize});
    rewind.AddComponent<ui::Button>();
    rewind.AddComponent<views::SignalButton>(signals, "GameLost", "Rewind");
    engine::GameObject& label = rewind.AddChild("Label");
    ui::StretchOverParent(label);
    kit::AddText(label, "GameLost/rewind", 46, core::Color::White());
    // Everything but the button lets presses through to the board: pouring goes on under the notice.
    ui::MakeDecorative(text);
    ui::MakeDecorative(label);
    plate.GetComponent<ui::Image>()->SetRaycastTarget(false);

    // The notice sits on the canvas and not on the plate, because the plate starts inactive and is
    // switched on and off. From the canvas it can start and listen while the plate is hidden.
    auto& notice = canvas.AddComponent<GameLostNotice>();
    notice.SetView(view);
    return notice;
}

}  // namespace brindlemoor::screens
