/*
 * Adds the daily button, the streak line and the code row to the main screen, and registers the
 * button and field art. Positions are offsets from the screen's centre, and sprites are matched to
 * their images by name, so a name has to change in both functions at once. The two buttons report
 * presses through `signals` under the "Main" category. A single MainBoardEntry on the screen is
 * given the streak label, the code field and the message text as they are built.
 */
#include "app/MainBoardButtons.h"

#include <string>

#include "app/InterfaceParts.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextField.h"
#include "platform/views/SignalButton.h"
#include "screens/MainBoardEntry.h"

namespace brindlemoor::app::board_buttons {
namespace {

// Around DailyPlace this covers x from -380 to -80 and y from -710 to -570.
constexpr core::Vec2 DailySize{300, 140};
// Beside the shop button, under Play.
constexpr core::Vec2 DailyPlace{-230, -640};  // left of the shop's button
// The code row at the bottom: the field and its Go button, the message line under them.
constexpr core::Vec2 FieldSize{640, 110};
// The field spans x from -430 to 210 and the Go button from 230 to 430, so the pair is centred on
// the screen with a gap of 20. Changing one width means moving both centres.
constexpr core::Vec2 FieldPlace{-110, -830};
constexpr core::Vec2 GoSize{200, 110};
constexpr core::Vec2 GoPlace{330, -830};

kit::LocalizedText& AddText(engine::GameObject& parent, const std::string& name, const std::string& term,
                            int size, core::Color color) {
    auto& object = parent.AddChild(name);
    auto& text = object.AddComponent<kit::LocalizedText>();
    text.SetFontSize(size);
    text.SetColor(color);
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    text.SetTerm(term);
    return text;
}

}  // namespace
}  // namespace brindlemoor::app::board_buttons

namespace brindlemoor::app {

void RegisterBoardButtonSprites(render::SpriteLibrary& sprites) {
    using namespace board_buttons;
    sprites.Register("main/daily", {DailySize,
                                    {level::PlateShape(DailySize, 56, {0.70f, 0.95f, 0.92f, 1},
                                                       {0.36f, 0.74f, 0.78f, 1}, level::PlateScale::Large)},
                                    100});
    sprites.Register("main/code_go", {GoSize,
                                      {level::PlateShape(GoSize, 44, {1, 0.93f, 0.62f, 1},
                                                         {0.98f, 0.66f, 0.36f, 1}, level::PlateScale::Large)},
                                      100});
    // Drawn 12 units smaller than the art in both directions, 628 by 98, so 6 units remain on
    // every side for the outline.
    render::Shape field = level::RoundedRectShape(FieldSize * 0.5f, FieldSize - core::Vec2{12, 12}, 40,
                                                  {0.10f, 0.08f, 0.20f, 0.60f}, {0.06f, 0.05f, 0.14f, 0.70f});
    field.outlineWidth = 3;
    field.outlineColor = {1, 0.95f, 0.85f, 0.45f};
    sprites.Register("main/code_field", {FieldSize, {field}, 100});
}

void AddBoardButtons(engine::GameObject& screen, views::Signals& signals) {
    using namespace board_buttons;
    auto& daily = screen.AddChild("Daily");
    PlaceAnchored(daily, {0.5f, 0.5f}, DailyPlace, DailySize);
    daily.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/daily", DailySize});
    daily.AddComponent<ui::Button>();
    daily.AddComponent<views::SignalButton>(signals, "Main", "Daily");
    auto& label = AddText(daily, "Label", "Main/daily", 60, Ink);
    ui::StretchOverParent(label.GameObject());

    // Its band reaches from -712 to -768, just under the daily button's lower edge at -710.
    kit::LocalizedText& streak = AddText(screen, "Daily Streak", "", 36, Cream);
    PlaceAnchored(streak.GameObject(), {0.5f, 0.5f}, {DailyPlace.x, DailyPlace.y - 100}, {360, 56});
    ui::MakeDecorative(streak.GameObject());
    // Created before the code row because the later parts are handed to it as they appear; it sits
    // on the screen object, not on one of the buttons.
    auto& entry = screen.AddComponent<screens::MainBoardEntry>();
    entry.SetStreakLabel(streak);

    auto& field = screen.AddChild("Code Field");
    PlaceAnchored(field, {0.5f, 0.5f}, FieldPlace, FieldSize);
    field.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/code_field", FieldSize});
    auto& typed = field.AddChild("Text");
    ui::StretchOverParent(typed);
    auto& typedText = typed.AddComponent<ui::Text>();
    typedText.SetFontSize(56);
    typedText.SetColor(Cream);
    typedText.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    // The typed text covers the whole field, so it is marked decorative: the field beneath is the
    // part to press.
    ui::MakeDecorative(typed);
    auto& textField = field.AddComponent<ui::TextField>();
    // The field writes into this label, which is why the text is built before the TextField.
    textField.SetLabel(typedText);
    entry.SetCodeField(textField);

    auto& go = screen.AddChild("PlayCode");
    PlaceAnchored(go, {0.5f, 0.5f}, GoPlace, GoSize);
    go.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/code_go", GoSize});
    go.AddComponent<ui::Button>();
    go.AddComponent<views::SignalButton>(signals, "Main", "PlayCode");
    ui::StretchOverParent(AddText(go, "Label", "Main/codePlay", 56, Ink).GameObject());

    kit::LocalizedText& message = AddText(screen, "Code Message", "", 36, {1, 0.6f, 0.5f, 1});
    // Centred at -920 and 56 tall, so its top at -892 clears the field's lower edge at -885 by 7
    // units. Both the field and this line follow FieldPlace.y.
    PlaceAnchored(message.GameObject(), {0.5f, 0.5f}, {0, FieldPlace.y - 90}, {1000, 56});
    ui::MakeDecorative(message.GameObject());
    entry.SetCodeMessage(message);
}

}  // namespace brindlemoor::app
