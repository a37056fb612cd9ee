#include "app/DemoInterface.h"

#include "app/DemoPopup.h"
#include "app/DemoRewardedVideo.h"

#include "kit/ui/NonDrawingGraphic.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/host/FrameLoop.h"
#include "platform/localization/Format.h"
#include "platform/localization/Localization.h"
#include "platform/render/Shape.h"
#include "platform/runtime/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/Signals.h"
#include "platform/views/View.h"

namespace brindlemoor::app {
namespace {

constexpr core::Vec2 ButtonSize{440, 140};
constexpr core::Vec2 ToggleBoxSize{96, 96};
constexpr core::Vec2 ListSize{300, 760};
constexpr int ListRows = 12;
constexpr float ListInset = 24;  // the frame's shadow and border
constexpr core::Vec2 RowBody{ListSize.x - 2 * ListInset - 12, 84};
constexpr float Shadow = 12;  // room around a body for its shadow, on every side
constexpr core::Vec2 VideoButtonSize{380, 130};
constexpr core::Vec2 PanelSize{820, 640};
constexpr core::Vec2 WatchButtonSize{560, 140};
constexpr core::Vec2 CloseButtonSize{360, 110};

// The signals of the views, made once and kept by the current runtime's project container.
views::Signals& ProjectSignals() {
    di::Container& project = runtime::Runtime::Current()->Project();
    if (views::Signals* signals = project.TryResolve<views::Signals>()) {
        return *signals;
    }
    auto signals = std::make_shared<views::Signals>();
    project.BindInstance(signals);
    return *signals;
}

// A rounded body with a soft shadow, in an image with room for the shadow.
render::SpriteArt Panel(core::Vec2 body, float radius, core::Color top, core::Color bottom,
                        float outline = 0) {
    const core::Vec2 size{body.x + 2 * Shadow, body.y + 2 * Shadow};
    return {size,
            {render::Shape{.centre = size * 0.5f,
                           .size = body,
                           .cornerRadius = radius,
                           .fillTop = top,
                           .fillBottom = bottom,
                           .outlineWidth = outline,
                           .outlineColor = {1, 1, 1, 0.85f},
                           .shadowBlur = Shadow * 0.75f,
                           .shadowOffset = {0, 4}}},
            100};
}

// An object of the canvas at a screen point (from the top left), sized in reference pixels.
ui::RectTransform& Place(engine::GameObject& object, core::Vec2 screenCentre, core::Vec2 size) {
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({screenCentre.x, core::LogicalScreenSize.y - screenCentre.y});
    return rect;
}

// A sprite image the size of its art, shadow included.
ui::Image& SpriteImage(engine::GameObject& object, const std::string& sprite, core::Vec2 body) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(ui::Sprite{sprite, {body.x + 2 * Shadow, body.y + 2 * Shadow}});
    image.SetNativeSize();
    return image;
}

ui::Text& Label(engine::GameObject& parent, const std::string& name, const std::string& value, int size,
                core::Color color = core::Color::White()) {
    auto& object = parent.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& text = object.AddComponent<ui::Text>();
    text.SetValue(value);
    text.SetFontSize(size);
    text.SetColor(color);
    return text;
}

}  // namespace

DemoClickCounter::DemoClickCounter(engine::Handle<engine::Component> countLabel, std::string countFormat)
    : label(countLabel), format(std::move(countFormat)) {}

void DemoClickCounter::Awake() {
    if (auto* button = GetComponent<ui::Button>()) {
        subscription = button->OnClick().Subscribe([this](const rx::Unit&) {
            ++clicks;
            Show();
        });
    }
    Show();
}

void DemoClickCounter::Show() {
    if (auto* text = dynamic_cast<ui::Text*>(label.Get())) {
        text->SetValue(localization::Format(format, {std::to_string(clicks)}));
    }
}

DemoInterface::DemoInterface(host::FrameLoop& frameLoop, engine::Engine& frameEngine,
                             const localization::Localization& localization,
                             std::chrono::milliseconds adAnswerDelay)
    : loop(frameLoop),
      texts(localization),
      renderer(frameEngine, frameLoop.Renders(), {frameLoop.Sprites(), frameLoop.Texts()}),
      signals(ProjectSignals()),
      adSdk(adAnswerDelay) {
    render::SpriteLibrary& sprites = loop.Sprites();
    sprites.Register("ui/button", Panel(ButtonSize, 44, ButtonTop, ButtonBottom));
    sprites.Register("ui/toggle", Panel(ToggleBoxSize, 26, {0.96f, 0.95f, 1, 1}, {0.80f, 0.80f, 0.92f, 1}));
    sprites.Register("ui/check", Panel({60, 60}, 16, {0.45f, 0.92f, 0.60f, 1}, {0.18f, 0.70f, 0.45f, 1}));
    sprites.Register("ui/list",
                     Panel(ListSize, 36, {0.08f, 0.09f, 0.20f, 0.80f}, {0.12f, 0.08f, 0.22f, 0.80f}, 3));
    sprites.Register("ui/row", Panel(RowBody, 22, {0.36f, 0.42f, 0.78f, 1}, {0.26f, 0.30f, 0.62f, 1}));
    sprites.Register("ui/video", Panel(VideoButtonSize, 40, {0.50f, 0.78f, 1, 1}, {0.30f, 0.48f, 0.92f, 1}));
    sprites.Register("ui/popup", Panel(PanelSize, 48, {0.98f, 0.96f, 1, 1}, {0.84f, 0.82f, 0.95f, 1}));
    sprites.Register("ui/watch",
                     Panel(WatchButtonSize, 44, {0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1}));
    sprites.Register("ui/close",
                     Panel(CloseButtonSize, 36, {0.62f, 0.62f, 0.74f, 1}, {0.44f, 0.44f, 0.58f, 1}));
}

void DemoInterface::Build(engine::Scene& scene) {
    engine::GameObject& events = scene.CreateObject("EventSystem");
    // Where no element is hit, a press goes to the world through the raycaster on the demo's camera.
    events.AddComponent<ui::EventSystem>(loop.Input());

    engine::GameObject& canvasObject = scene.CreateObject("Interface");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>();
    BuildButton(canvasObject);
    BuildToggle(canvasObject);
    BuildList(canvasObject);
    BuildPopup(scene, canvasObject);  // last: over everything else
}

void DemoInterface::BuildButton(engine::GameObject& canvas) {
    engine::GameObject& counter = canvas.AddChild("Clicks");
    Place(counter, {ButtonCentre.x, ButtonCentre.y - 130}, {600, 80});
    ui::Text& count = Label(counter, "Text", "", 52);

    engine::GameObject& object = canvas.AddChild("Button");
    Place(object, ButtonCentre, ButtonSize);
    SpriteImage(object, "ui/button", ButtonSize);
    object.AddComponent<ui::Button>();
    Label(object, "Text", texts.Text("Demo/button"), 56);
    object.AddComponent<DemoClickCounter>(engine::Handle<engine::Component>(count),
                                          texts.Text("Demo/clicks"));
}

void DemoInterface::BuildToggle(engine::GameObject& canvas) {
    engine::GameObject& object = canvas.AddChild("Toggle");
    Place(object, ToggleCentre, ToggleBoxSize);
    SpriteImage(object, "ui/toggle", ToggleBoxSize);
    auto& toggle = object.AddComponent<ui::Toggle>();
    engine::GameObject& check = object.AddChild("Check");
    ui::RectTransformOf(check);
    auto& checkImage = SpriteImage(check, "ui/check", {60, 60});
    checkImage.SetRaycastTarget(false);
    toggle.SetCheckGraphic(checkImage);
    toggle.SetIsOnWithoutNotify(true);

    engine::GameObject& caption = object.AddChild("Caption");
    auto& rect = ui::RectTransformOf(caption);
    rect.SetAnchors({1, 0.5f}, {1, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetSizeDelta({220, 80});
    rect.SetAnchoredPosition({20, 0});
    auto& text = caption.AddComponent<ui::Text>();
    text.SetValue(texts.Text("Demo/toggle"));
    text.SetFontSize(46);
    text.SetAlignment(ui::Text::Align::Start, ui::Text::Align::Middle);
}

void DemoInterface::BuildList(engine::GameObject& canvas) {
    engine::GameObject& frame = canvas.AddChild("List");
    Place(frame, ListCentre, ListSize);
    SpriteImage(frame, "ui/list", ListSize);
    // The rows scroll inside the frame's border; the whole viewport takes drags, between rows too.
    engine::GameObject& viewport = frame.AddChild("Viewport");
    auto& viewportRect = ui::RectTransformOf(viewport);
    viewportRect.SetAnchors({0, 0}, {1, 1});
    viewportRect.SetSizeDelta({-2 * ListInset, -2 * ListInset});
    viewport.AddComponent<kit::NonDrawingGraphic>();
    viewport.AddComponent<ui::RectMask>();
    auto& scroll = viewport.AddComponent<ui::ScrollRect>();

    engine::GameObject& contentObject = viewport.AddChild("Content");
    auto& content = ui::RectTransformOf(contentObject);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    auto& layout = contentObject.AddComponent<ui::LayoutGroup>();
    layout.SetPadding({.left = 6 - Shadow, .right = 6 - Shadow, .top = 10 - Shadow, .bottom = 10 - Shadow});
    layout.SetSpacing(14 - 2 * Shadow);
    layout.SetFitsContent(true);
    const core::Vec2 rowBody = RowBody;
    for (int i = 1; i <= ListRows; ++i) {
        engine::GameObject& row = contentObject.AddChild("Row " + std::to_string(i));
        ui::RectTransformOf(row).SetSizeDelta(rowBody + core::Vec2{2 * Shadow, 2 * Shadow});
        row.AddComponent<ui::Image>().SetSprite(
            ui::Sprite{"ui/row", rowBody + core::Vec2{2 * Shadow, 2 * Shadow}});
        Label(row, "Text", texts.Text("Demo/item", {std::to_string(i)}), 40);
    }
    scroll.SetContent(content);
}

void DemoInterface::BuildPopup(engine::Scene& scene, engine::GameObject& canvas) {
    auto& video = scene.CreateObject("Rewarded Video").AddComponent<DemoRewardedVideo>(adSdk);
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("the demo's pop-up");

    // The button that opens the pop-up comes first, so the pop-up's dimmer covers it.
    engine::GameObject& opener = canvas.AddChild("Video");
    Place(opener, VideoButtonCentre, VideoButtonSize);
    SpriteImage(opener, "ui/video", VideoButtonSize);
    opener.AddComponent<ui::Button>();
    Label(opener, "Text", texts.Text("Demo/video"), 52);

    // The pop-up is authored closed; its view shows and hides it.
    engine::GameObject& popup = canvas.AddChild("Popup");
    popup.SetActive(false);
    auto& popupRect = ui::RectTransformOf(popup);
    popupRect.SetAnchors({0, 0}, {1, 1});
    popupRect.SetSizeDelta({0, 0});

    // The dimmer covers the screen and takes every press that misses the panel.
    engine::GameObject& dimmer = popup.AddChild("Dimmer");
    auto& dimmerRect = ui::RectTransformOf(dimmer);
    dimmerRect.SetAnchors({0, 0}, {1, 1});
    dimmerRect.SetSizeDelta({0, 0});
    dimmer.AddComponent<ui::Image>().SetColor({0.02f, 0.02f, 0.06f, 0});
    dimmer.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{
                    .kind = ui::TweenAnimation::Kind::Fade, .from = 0.0f, .to = 0.65f, .duration = 0.25});

    engine::GameObject& panel = popup.AddChild("Panel");
    Place(panel, {540, 1000}, PanelSize);
    SpriteImage(panel, "ui/popup", PanelSize);
    panel.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0.6f, 0.6f, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.3,
                                             .ease = tween::Ease::OutBack});
    engine::GameObject& title = panel.AddChild("Title");
    auto& titleRect = ui::RectTransformOf(title);
    titleRect.SetAnchors({0, 1}, {1, 1});
    titleRect.SetPivot({0.5f, 1});
    titleRect.SetSizeDelta({0, 160});
    titleRect.SetAnchoredPosition({0, -40});
    auto& titleText = title.AddComponent<ui::Text>();
    titleText.SetValue(texts.Text("Demo/popupTitle"));
    titleText.SetFontSize(64);
    titleText.SetColor({0.20f, 0.16f, 0.36f, 1});

    // Places are the screen's; the panel's rectangle starts at its bottom-left corner.
    const core::Vec2 panelCorner{540 - PanelSize.x / 2, 1000 + PanelSize.y / 2};
    const auto onPanel = [&](core::Vec2 screen) {
        return core::Vec2{screen.x - panelCorner.x, panelCorner.y - screen.y};
    };

    engine::GameObject& watch = panel.AddChild("Watch");
    auto& watchRect = ui::RectTransformOf(watch);
    watchRect.SetAnchors({0, 0}, {0, 0});
    watchRect.SetSizeDelta(WatchButtonSize);
    watchRect.SetAnchoredPosition(onPanel(WatchButtonCentre));
    SpriteImage(watch, "ui/watch", WatchButtonSize);
    auto& watchButton = watch.AddComponent<ui::Button>();
    Label(watch, "Text", texts.Text("Demo/watch"), 54);
    // The pulse never ends; the hide stops it.
    watch.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{1, 1, 1},
                                             .to = core::Vec3{1.06f, 1.06f, 1},
                                             .duration = 0.7,
                                             .ease = tween::Ease::InOutSine,
                                             .loops = -1});

    engine::GameObject& close = panel.AddChild("Close");
    auto& closeRect = ui::RectTransformOf(close);
    closeRect.SetAnchors({0, 0}, {0, 0});
    closeRect.SetSizeDelta(CloseButtonSize);
    closeRect.SetAnchoredPosition(onPanel(CloseButtonCentre));
    SpriteImage(close, "ui/close", CloseButtonSize);
    auto& closeButton = close.AddComponent<ui::Button>();
    Label(close, "Text", texts.Text("Demo/close"), 48);

    auto& view = popup.AddComponent<views::View>(signals, "Popup", "Video");
    popup.AddComponent<DemoPopup>(engine::HandleOf(video), engine::HandleOf(watchButton),
                                  engine::HandleOf(closeButton));

    opener.AddComponent<DemoPopupOpener>(engine::HandleOf(view));
}

}  // namespace brindlemoor::app
