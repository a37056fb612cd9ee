/*
 * Draws the sprites of the automatic play's controls and assembles their panel in code.
 * RegisterAutoPlaySprites stores shapes under three names, and BuildAutoPlayView refers to those
 * names when it places the buttons from left to right. Presses leave as signals through the
 * SignalButton on each button. The parts that change later, such as the two toggle images, the
 * step buttons, the speed label and the row's position, are handed to the ScreenGameAutoPlay at
 * the end.
 */
#include "screens/AutoPlayView.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "kit/ui/CanvasMesh.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshFilter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/ScreenGameAutoPlay.h"

namespace brindlemoor::screens {
namespace {

// These sizes set both the registered sprites and the rectangles the buttons occupy, so one change
// here keeps the two matched.
constexpr core::Vec2 ToggleSize{150, 150};
constexpr core::Vec2 SkipSize{300, 130};
constexpr core::Vec2 SmallSize{120, 120};  // step, step back, speed
constexpr float Gap = 20;
constexpr float RowHeight = 330;        // above the in-level buttons, from the bottom of the screen
constexpr float ReplayRowHeight = 120;  // where the in-level buttons are, hidden during a replay
constexpr core::Color IconColor{0.25f, 0.17f, 0.34f, 1};
// The names tie registration to use: a button finds its picture only if RegisterAutoPlaySprites
// registered the same name.
constexpr const char* ToggleSprite = "autoplay_toggle";
constexpr const char* SkipSprite = "autoplay_skip";
constexpr const char* SmallSprite = "autoplay_small";

// Both anchors are the same point of the parent, so the size delta is the full size and the
// position is an offset from that point.
engine::GameObject& AddRect(engine::GameObject& parent, const std::string& name, core::Vec2 anchor,
                            core::Vec2 position, core::Vec2 size) {
    engine::GameObject& object = parent.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// Listeners recognise a button by the category "GameAutoPlay" together with `name`, so a changed
// name must change where the signal is answered too.
ui::Button& AddSignalButton(engine::GameObject& object, views::Signals& signals, const char* sprite,
                            core::Vec2 size, const std::string& name) {
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{sprite, size});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, "GameAutoPlay", name);
    return button;
}

// A triangle pointing right (or left), drawn over its rectangle.
std::shared_ptr<const ui::Mesh> PlayTriangle(bool left = false) {
    // Coordinates are fractions of the rectangle. Both variants cover x from 0 to 0.87; the left
    // one puts its upright edge at 0.87 and its tip at 0.
    auto mesh = std::make_shared<ui::Mesh>();
    mesh->vertices = left ? std::vector<core::Vec3>{{0.87f, 0, 0}, {0.87f, 1, 0}, {0, 0.5f, 0}}
                          : std::vector<core::Vec3>{{0, 0, 0}, {0, 1, 0}, {0.87f, 0.5f, 0}};
    mesh->triangles = {0, 1, 2};
    return mesh;
}

// A step button's icon: a triangle against a bar, "▶|" forward and "|◀" back.
void AddStepIcon(engine::GameObject& button, bool back) {
    // Forward, the triangle spans -28 to 12 and the bar 15 to 27 about the icon's centre, which
    // fits the 56 width with 3 between them. Back mirrors the signs of both offsets.
    engine::GameObject& icon = AddRect(button, "Icon", {0.5f, 0.5f}, {0, 0}, {56, 48});
    engine::GameObject& triangle =
        AddRect(icon, "Triangle", {0.5f, 0.5f}, {back ? 8.0f : -8.0f, 0}, {40, 48});
    triangle.AddComponent<ui::MeshFilter>().SetMesh(PlayTriangle(back));
    triangle.AddComponent<kit::CanvasMesh>().SetColor(IconColor);
    engine::GameObject& bar = AddRect(icon, "Bar", {0.5f, 0.5f}, {back ? -21.0f : 21.0f, 0}, {12, 48});
    bar.AddComponent<ui::Image>().SetColor(IconColor);
    ui::MakeDecorative(icon);
}

// The label stretches over the whole button: its anchors are the parent's corners and its size
// delta is zero. `arguments` fill the term's placeholders, and the caption is returned so that a
// caller can change it later.
kit::LocalizedText& AddCaption(engine::GameObject& button, const std::string& term, int size,
                               std::vector<std::string> arguments = {}) {
    engine::GameObject& label = button.AddChild("Label");
    auto& labelRect = ui::RectTransformOf(label);
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetSizeDelta({0, 0});
    auto& caption = label.AddComponent<kit::LocalizedText>();
    caption.SetFontSize(size);
    caption.SetColor(IconColor);
    caption.SetTerm(term, std::move(arguments));
    ui::MakeDecorative(label);
    return caption;
}

}  // namespace

void RegisterAutoPlaySprites(render::SpriteLibrary& sprites) {
    // The helper supplies place, size and colours; replacing the kind with an ellipse of equal
    // sides makes a circle. It is 134 across, centred at 75, which leaves 8 on each side of the
    // 150 sprite.
    render::Shape round = level::RoundedRectShape(ToggleSize * 0.5f, ToggleSize - core::Vec2{16, 16}, 0,
                                                  {1, 0.97f, 0.86f, 1}, {0.95f, 0.78f, 0.55f, 1});
    round.kind = render::ShapeKind::Ellipse;
    round.outlineWidth = 5;
    round.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    round.shadowBlur = 10;
    round.shadowOffset = {0, 5};
    sprites.Register(ToggleSprite, {ToggleSize, {round}, 100});
    // Copied only after the outline and shadow are set, so both round buttons share one style.
    // Size and centre are then replaced: 104 across, centred at 60, again with 8 to spare on each
    // side.
    render::Shape small = round;
    small.size = SmallSize - core::Vec2{16, 16};
    small.centre = SmallSize * 0.5f;
    sprites.Register(SmallSprite, {SmallSize, {small}, 100});

    render::Shape plate = level::PlateShape(SkipSize, 40, {0.99f, 0.86f, 0.5f, 1}, {0.93f, 0.6f, 0.3f, 1});
    plate.outlineWidth = 5;
    sprites.Register(SkipSprite, {SkipSize, {plate}, 100});
}

// The canvas stays active and only the panel below it is hidden. Children are created in their
// order from left to right, because each one takes its place from a running position.
ScreenGameAutoPlay& BuildAutoPlayView(engine::Scene& scene, views::Signals& signals) {
    engine::GameObject& canvas = scene.CreateObject("AutoPlay Canvas");
    canvas.AddComponent<ui::CanvasScaler>();
    canvas.AddComponent<ui::Canvas>();

    // Authored closed; the flow shows it when the automatic play starts. From the left: step back,
    // play/pause, step (the steps only while paused), then the speed and Skip.
    const float width = SmallSize.x * 3 + ToggleSize.x + Gap * 3 + 40 + SkipSize.x;
    engine::GameObject& panel = canvas.AddChild("GameAutoPlay");
    panel.SetActive(false);
    auto& panelRect = ui::RectTransformOf(panel);
    // Anchored to the middle of the screen's bottom edge, so the row stays centred at any screen
    // width and its position is a height above that edge.
    panelRect.SetAnchors({0.5f, 0}, {0.5f, 0});
    panelRect.SetSizeDelta({width, ToggleSize.y});
    panelRect.SetAnchoredPosition({0, RowHeight});
    // RequireCurrent needs a tween manager to be current, which is why this has to run within a
    // frame. OutBack carries the scale a little past 1 before it settles.
    panel.AddComponent<ui::TweenAnimation>(
        tween::TweenManager::RequireCurrent("BuildAutoPlayView"),
        ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                     .from = core::Vec3{0.6f, 0.6f, 1},
                                     .to = core::Vec3{1, 1, 1},
                                     .duration = 0.25,
                                     .ease = tween::Ease::OutBack});
    panel.AddComponent<views::View>(signals, "Screen", "GameAutoPlay");

    float left = 0;
    // Returns the centre of the next button and moves `left` past it and one gap, so each call has
    // a side effect and belongs to exactly one button. Step back gets 60 and leaves 140, the
    // toggle gets 215 and leaves 310, and step gets 370 and leaves 450.
    const auto next = [&left](float size) {
        const float centre = left + size / 2;
        left += size + Gap;
        return centre;
    };
    engine::GameObject& stepBack = AddRect(panel, "StepBack", {0, 0.5f}, {next(SmallSize.x), 0}, SmallSize);
    AddSignalButton(stepBack, signals, SmallSprite, SmallSize, "StepBack");
    AddStepIcon(stepBack, true);

    engine::GameObject& toggle = AddRect(panel, "TogglePlay", {0, 0.5f}, {next(ToggleSize.x), 0}, ToggleSize);
    AddSignalButton(toggle, signals, ToggleSprite, ToggleSize, "TogglePlay");
    engine::GameObject& play = AddRect(toggle, "Play", {0.5f, 0.5f}, {6, 0}, {52, 60});
    play.AddComponent<ui::MeshFilter>().SetMesh(PlayTriangle());
    play.AddComponent<kit::CanvasMesh>().SetColor(IconColor);
    engine::GameObject& pause = AddRect(toggle, "Pause", {0.5f, 0.5f}, {0, 0}, {56, 60});
    for (const float x : {-17.0f, 17.0f}) {
        engine::GameObject& bar = AddRect(pause, "Bar", {0.5f, 0.5f}, {x, 0}, {18, 60});
        bar.AddComponent<ui::Image>().SetColor(IconColor);
    }
    for (engine::GameObject* icon : {&play, &pause}) {
        ui::MakeDecorative(*icon);
    }
    // The panel appears when play starts, so the toggle begins with the pause bars showing and the
    // triangle hidden.
    play.SetActive(false);

    engine::GameObject& step = AddRect(panel, "Step", {0, 0.5f}, {next(SmallSize.x), 0}, SmallSize);
    AddSignalButton(step, signals, SmallSprite, SmallSize, "Step");
    AddStepIcon(step, false);
    // The cursor already includes one gap of 20, so this adds the other 20 of the 40 that
    // separates the step buttons from the speed. Speed then starts at 470 and is centred at 530.
    left += 40 - Gap;

    engine::GameObject& speed = AddRect(panel, "Speed", {0, 0.5f}, {next(SmallSize.x), 0}, SmallSize);
    AddSignalButton(speed, signals, SmallSprite, SmallSize, "Speed");
    // Starts at "1", the normal speed; the label is kept because its argument changes with the
    // speed.
    kit::LocalizedText& speedLabel = AddCaption(speed, "GameAutoPlay/speed", 44, {"1"});

    // Placed from the right edge, not by the cursor. With a width of 910 its centre is at 760, so
    // it starts at 610, one gap after the speed ends at 590. A button added to the row must be
    // added to `width` as well, or these two will overlap.
    engine::GameObject& skip = AddRect(panel, "Skip", {1, 0.5f}, {-SkipSize.x / 2, 0}, SkipSize);
    AddSignalButton(skip, signals, SkipSprite, SkipSize, "Skip");
    AddCaption(skip, "GameAutoPlay/skip", 46);

    // Sits on the canvas and not on the panel, so hiding the panel does not deactivate the
    // component that serves it.
    auto& screen = canvas.AddComponent<ScreenGameAutoPlay>();
    screen.SetImages(play, pause);
    screen.SetStepButtons(step, stepBack);
    screen.SetSpeedLabel(speedLabel);
    // Takes both heights so that the row can move down to the in-level buttons' place during a
    // replay and back up afterwards.
    screen.SetRow(panelRect, RowHeight, ReplayRowHeight);
    return screen;
}

}  // namespace brindlemoor::screens
