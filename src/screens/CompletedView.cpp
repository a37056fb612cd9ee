/*
 * Builds the level-completed screen in code, in two halves tied together by sprite names.
 * RegisterCompletedSprites draws the cards and the seal under names such as "completed/panel", and
 * the builders ask for the same names at the same sizes. BuildCompletedView lays out the object
 * tree through the small Add helpers, each of which returns what it made. The parts that change
 * with each solve are then handed to CompletedResult, and the title to ScreenGameCompleted.
 */
#include "screens/CompletedView.h"

#include <string>

#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/BestLineReplay.h"
#include "screens/CompletedCodeLine.h"
#include "screens/CompletedResult.h"
#include "screens/CompletionCelebration.h"
#include "screens/ScreenGameCompleted.h"

namespace brindlemoor::screens {
namespace {

// Each size serves both the registered sprite and the rect that shows it. Changing one here keeps
// the two equal, but the positions further down are plain numbers and need checking by hand.
constexpr core::Vec2 PanelSize{880, 780};
constexpr core::Vec2 ButtonSize{340, 150};
constexpr core::Vec2 WatchSize{660, 120};
constexpr float MarkSize = 170;
constexpr core::Color InkColor{0.22f, 0.14f, 0.32f, 1};
// The buttons come in once the title has had its moment.
constexpr double ButtonsDelaySeconds = 0.7;

engine::GameObject& FullScreen(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    // Anchors in opposite corners with no extra size make the object exactly as large as its
    // parent, whatever size that has.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

// The label fills its parent, so on a button the text has the whole face to sit in.
kit::LocalizedText& AddLabel(engine::GameObject& parent, const std::string& term, int fontSize,
                             core::Color color) {
    engine::GameObject& object = FullScreen(parent, "Label");
    auto& label = object.AddComponent<kit::LocalizedText>();
    label.SetTerm(term);
    label.SetFontSize(fontSize);
    label.SetColor(color);
    return label;
}

// A button "GameCompleted"/`name` centred `position` from the panel's bottom, which grows in after
// the panel, with its label.
engine::GameObject& AddButton(engine::GameObject& panel, views::Signals& signals, tween::TweenManager& tweens,
                              const std::string& name, core::Vec2 position, core::Vec2 size,
                              const std::string& sprite) {
    engine::GameObject& object = panel.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    // Both anchors sit at the middle of the panel's bottom edge, so x counts from the centre line
    // and y upwards from the bottom.
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{sprite, size});
    object.AddComponent<ui::Button>();
    // The signal carries the object's own name, so renaming a button also changes what its
    // listeners have to match.
    object.AddComponent<views::SignalButton>(signals, "GameCompleted", name);
    // OutBack runs a little past full size before it settles. The button is at rest 1.0 second
    // after its animation starts: 0.7 of delay and 0.3 of growth.
    object.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0, 0, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.3,
                                             .ease = tween::Ease::OutBack,
                                             .delay = ButtonsDelaySeconds});
    return object;
}

// A band of text across the panel, `height` tall at `y` from its top, wrapped and centred.
kit::LocalizedText& AddBand(engine::GameObject& panel, const std::string& name, float y, float height,
                            int fontSize) {
    engine::GameObject& object = panel.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    // Anchored along the panel's top edge with the pivot at its own top, so `y` is the distance
    // down to the band's upper edge, negated because y grows upwards. The width is relative to the
    // panel: 880 - 90 = 790, which leaves 45 on each side.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({-90, height});
    rect.SetAnchoredPosition({0, -y});
    auto& text = object.AddComponent<kit::LocalizedText>();
    text.SetFontSize(fontSize);
    text.SetColor(InkColor);
    text.SetWraps(true);
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    return text;
}

// "Watch the best solution", between the lines and the two buttons; it comes in with them.
engine::GameObject& AddWatchBest(engine::GameObject& panel, views::Signals& signals,
                                 tween::TweenManager& tweens) {
    // With a height of 120 around y 305 the button covers 245 to 365 from the panel's bottom. The
    // two buttons below end at 205, and the record line above stops at 443.
    engine::GameObject& object =
        AddButton(panel, signals, tweens, "WatchBest", {0, 305}, WatchSize, "completed/watch");
    AddLabel(object, "GameCompleted/watchBest", 44, core::Color::White());
    return object;
}

// The mark of a solve in the fewest pours possible: a gold seal over the panel's top right corner.
engine::GameObject& AddMark(engine::GameObject& panel, tween::TweenManager& tweens) {
    engine::GameObject& mark = panel.AddChild("Mark");
    auto& rect = ui::RectTransformOf(mark);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta({MarkSize, MarkSize});
    // Measured from the corner to the seal's centre. Half of 170 is 85, so the seal reaches 15
    // past the panel's right edge and 45 above its top.
    rect.SetAnchoredPosition({-70, -40});
    mark.AddComponent<ui::Image>().SetSprite(ui::Sprite{"completed/mark", {MarkSize, MarkSize}});
    // Starts 0.1 seconds after the panel has finished growing (0.35) and ends at 0.8, just after
    // the buttons have begun to come in.
    mark.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0, 0, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.35,
                                             .ease = tween::Ease::OutBack,
                                             .delay = 0.45});
    kit::LocalizedText& label = AddLabel(mark, "GameCompleted/atMinimum", 33, {0.45f, 0.24f, 0.04f, 1});
    label.SetWraps(true);
    label.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    ui::MakeDecorative(mark);
    // Stays hidden until CompletedResult::Show turns it on for a solve at the minimum.
    mark.SetActive(false);
    return mark;
}

// The card is 24 smaller than its sprite each way, which leaves 12 on every side for the outline
// and the shadow. A button of 340 by 150 gets a card of 316 by 126.
render::Shape Card(core::Vec2 size, float radius, core::Color top, core::Color bottom) {
    render::Shape card = level::RoundedRectShape(size * 0.5f, size - core::Vec2{24, 24}, radius, top, bottom);
    card.outlineWidth = 5;
    card.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    card.shadowBlur = 10;
    card.shadowOffset = {0, 6};
    return card;
}

}  // namespace

// The names must match those given to SetSprite in the builders. A new size for a card belongs in
// the constants above, so that its rect follows.
void RegisterCompletedSprites(render::SpriteLibrary& sprites) {
    sprites.Register("completed/panel",
                     {PanelSize, {Card(PanelSize, 60, {1, 0.97f, 0.88f, 1}, {0.98f, 0.84f, 0.66f, 1})}, 100});
    sprites.Register(
        "completed/next",
        {ButtonSize, {Card(ButtonSize, 50, {0.66f, 0.95f, 0.62f, 1}, {0.38f, 0.78f, 0.46f, 1})}, 100});
    sprites.Register("completed/watch",
                     {WatchSize, {Card(WatchSize, 44, {0.56f, 0.78f, 1, 1}, {0.36f, 0.5f, 0.9f, 1})}, 100});
    render::Shape seal = level::RoundedRectShape({MarkSize / 2, MarkSize / 2}, {MarkSize - 16, MarkSize - 16},
                                                 0, {1, 0.9f, 0.45f, 1}, {0.95f, 0.66f, 0.2f, 1});
    // The rounded rectangle supplies the centre, the size and the two colours; changing the kind
    // turns it into an ellipse, a circle here because both sides are 154.
    seal.kind = render::ShapeKind::Ellipse;
    seal.outlineWidth = 6;
    seal.outlineColor = {1, 0.98f, 0.9f, 1};
    seal.shadowBlur = 10;
    seal.shadowOffset = {0, 5};
    sprites.Register("completed/mark", {{MarkSize, MarkSize}, {seal}, 100});
    sprites.Register(
        "completed/home",
        {ButtonSize, {Card(ButtonSize, 50, {1, 0.97f, 0.86f, 1}, {0.95f, 0.78f, 0.55f, 1})}, 100});
}

void BuildCompletedView(engine::Scene& scene, views::Signals& signals) {
    // Fetched before any object is made, since the dimmer, the panel, the mark and the buttons all
    // need it for their animations.
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("the level-completed view");
    // An object of the scene and not of the canvas, because its bursts are placed at the bottles'
    // world positions.
    scene.CreateObject("Celebration").AddComponent<CompletionCelebration>();

    engine::GameObject& canvas = scene.CreateObject("Completed Canvas");
    canvas.AddComponent<ui::CanvasScaler>();
    canvas.AddComponent<ui::Canvas>();
    auto& screen = canvas.AddComponent<ScreenGameCompleted>();  // listens while its view is hidden too

    engine::GameObject& view = FullScreen(canvas, "GameCompleted");
    view.SetActive(false);
    engine::GameObject& dimmer = FullScreen(view, "Dimmer");
    // The colour starts with alpha 0, the same value the fade starts from, and ends at 0.35, so
    // the board stays visible behind the panel.
    dimmer.AddComponent<ui::Image>().SetColor({0.02f, 0.02f, 0.08f, 0});
    dimmer.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{
                    .kind = ui::TweenAnimation::Kind::Fade, .from = 0.0f, .to = 0.35f, .duration = 0.3});

    engine::GameObject& panel = view.AddChild("Panel");
    auto& panelRect = ui::RectTransformOf(panel);
    panelRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    panelRect.SetSizeDelta(PanelSize);
    // The panel's centre lies 500 below the middle of the canvas. At 780 tall it covers -890 to
    // -110, which keeps it wholly in the lower half.
    panelRect.SetAnchoredPosition({0, -500});
    panel.AddComponent<ui::Image>().SetSprite(ui::Sprite{"completed/panel", PanelSize});
    panel.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0.5f, 0.5f, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.35,
                                             .ease = tween::Ease::OutBack});

    engine::GameObject& title = panel.AddChild("Title");
    auto& titleRect = ui::RectTransformOf(title);
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.SetPivot({0.5f, 1});
    titleRect.SetSizeDelta({0, 150});
    // The title's box runs from 50 to 200 below the panel's top. No term is set here: the text is
    // handed to the screen through SetTitle.
    titleRect.SetAnchoredPosition({0, -50});
    auto& titleText = title.AddComponent<kit::LocalizedText>();
    titleText.SetFontSize(80);
    titleText.SetColor(InkColor);
    screen.SetTitle(titleText);
    AddCompletedCodeLine(panel, canvas);

    // How the level was solved, under the title.
    kit::LocalizedText& pours = AddBand(panel, "Pours", 195, 70, 40);
    kit::LocalizedText& record = AddBand(panel, "Record", 265, 72, 28);
    // Replaces the ink colour AddBand has set, so the smaller record line looks quieter than the
    // pours.
    record.SetColor({0.4f, 0.3f, 0.45f, 1});
    // Left active here, unlike the mark; CompletedResult hides it when its Start clears the lines.
    engine::GameObject& watchBest = AddWatchBest(panel, signals, tweens);
    engine::GameObject& mark = AddMark(panel, tweens);

    // Home spans -370 to -30 and Next 30 to 370 around the centre line, which leaves a gap of 60
    // between them and 70 to the panel's edges.
    AddLabel(AddButton(panel, signals, tweens, "Home", {-200, 130}, ButtonSize, "completed/home"),
             "GameCompleted/home", 54, InkColor);
    AddLabel(AddButton(panel, signals, tweens, "Next", {200, 130}, ButtonSize, "completed/next"),
             "GameCompleted/next", 54, InkColor);
    // This category and name are the pair CompletionCelebration compares with, so both places have
    // to change together.
    view.AddComponent<views::View>(signals, "Screen", "GameCompleted");
    // Placed on the canvas and not on the hidden view, so a solve can be recorded and written into
    // the lines before the view shows.
    canvas.AddComponent<CompletedResult>().SetParts({pours, record, mark, watchBest});
    canvas.AddComponent<BestLineReplay>().SetCompletedScreen(screen);
}

}  // namespace brindlemoor::screens
