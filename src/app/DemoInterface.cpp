#include "app/DemoInterface.h"

#include "kit/ui/NonDrawingGraphic.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/host/FrameLoop.h"
#include "platform/localization/Format.h"
#include "platform/localization/Localization.h"
#include "platform/render/Shape.h"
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

namespace brindlemoor::app {
namespace {

constexpr core::Vec2 ButtonSize{440, 140};
constexpr core::Vec2 ToggleBoxSize{96, 96};
constexpr core::Vec2 ListSize{300, 760};
constexpr int ListRows = 12;
constexpr float ListInset = 24;  // the frame's shadow and border
constexpr core::Vec2 RowBody{ListSize.x - 2 * ListInset - 12, 84};
constexpr float Shadow = 12;  // room around a body for its shadow, on every side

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
                             const localization::Localization& localization)
    : loop(frameLoop),
      texts(localization),
      renderer(frameEngine, frameLoop.Renders(), {frameLoop.Sprites(), frameLoop.Texts()}) {
    render::SpriteLibrary& sprites = loop.Sprites();
    sprites.Register("ui/button", Panel(ButtonSize, 44, ButtonTop, ButtonBottom));
    sprites.Register("ui/toggle", Panel(ToggleBoxSize, 26, {0.96f, 0.95f, 1, 1}, {0.80f, 0.80f, 0.92f, 1}));
    sprites.Register("ui/check", Panel({60, 60}, 16, {0.45f, 0.92f, 0.60f, 1}, {0.18f, 0.70f, 0.45f, 1}));
    sprites.Register("ui/list",
                     Panel(ListSize, 36, {0.08f, 0.09f, 0.20f, 0.80f}, {0.12f, 0.08f, 0.22f, 0.80f}, 3));
    sprites.Register("ui/row", Panel(RowBody, 22, {0.36f, 0.42f, 0.78f, 1}, {0.26f, 0.30f, 0.62f, 1}));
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

}  // namespace brindlemoor::app
