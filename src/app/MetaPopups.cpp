/*
 * Builds the settings, new bottle skin, coins video and import question pop-ups on one canvas, and
 * registers panel, button, switch and choice art for them. The builders share a pattern: a frame
 * with a panel sprite chosen by size, contents placed on the panel, then view and pop-up
 * components on the root. Controls report through `signals` by category and name, while the screen
 * components get direct references to the toggles, texts and buttons they work with. The settings
 * are built first because the import question needs the ProgressTransfer created there.
 */
#include "app/MetaPopups.h"

#include <string>
#include <vector>

#include "ads/AdsScene.h"
#include "app/InterfaceParts.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "level/GlassSkin.h"
#include "merge/MergeManager.h"
#include "merge/MergeUnitTemplates.h"
#include "platform/engine/GameObject.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/DisableOnStart.h"
#include "screens/LeftHandedMirror.h"
#include "screens/LostNoticeSwitch.h"
#include "screens/NoVideoPlacement.h"
#include "screens/OfferPopUp.h"
#include "screens/PopupSettings.h"
#include "screens/ProgressTransfer.h"
#include "screens/ScreenNewBottleSkin.h"
#include "screens/SymbolsSwitch.h"

// Named apart, so the app compiles as one unity file with the other scenes' helpers.
namespace brindlemoor::app::meta_popups {
namespace {

// A panel size has to appear in the list in RegisterSprites too, since the frame refers to its
// sprite by a name made from the size.
constexpr core::Vec2 SettingsPanelSize{900, 1640};
constexpr core::Vec2 SkinPanelSize{860, 1100};
constexpr core::Vec2 OfferPanelSize{860, 760};
constexpr core::Vec2 WideSize{600, 130};
constexpr core::Vec2 CloseSize{360, 110};
constexpr float SkinHeight = 460;

// One panel sprite per panel size, so the corners keep their round.
std::string PanelSprite(core::Vec2 size) {
    // The name uses the height alone: 900 by 1640 gives "main/panel_1640". Two panels of equal
    // height and different width would share one sprite name, so the heights must stay distinct.
    return "main/panel_" + std::to_string(static_cast<int>(size.y));
}

// `name` is both the object's name and the signal's name, so renaming the object also changes what
// listeners receive. The button comes back without a position: `size` goes to the sprite, and the
// caller still has to place the object.
ui::Button& AddButton(engine::GameObject& parent, views::Signals& signals, const std::string& category,
                      const std::string& name, const std::string& sprite, core::Vec2 size,
                      const std::string& term) {
    auto& object = parent.AddChild(name);
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{sprite, size});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, category, name);
    auto& label = object.AddChild("Label");
    ui::StretchOverParent(label);
    AddText(label, term, 46, core::Color::White());
    return button;
}

// The pop-ups of the main screen: the game's frame with a panel sprite of their size.
PopupFrame AddMainPopupFrame(engine::GameObject& canvas, const std::string& name, core::Vec2 size) {
    return AddPopupFrame(canvas, name, size, PanelSprite(size));
}

// The settings are a column of compact rows, each its name on the left and its control on the right:
// a row is one call below, and the column stacks them from the title down. The panel has room for
// eleven rows.
constexpr float RowHeight = 104;
// Eleven rows take 11 * 104 + 10 * 6 = 1204 units, so from RowsTop they end at 1374. The Close
// button's top edge is at 1640 - 170 = 1470 from the panel's top. A twelfth row would end at 1484
// and run into it, and BuildSettings already fills all eleven.
constexpr float RowSpacing = 6;
constexpr float RowsTop = 170;
constexpr float RowsSide = 50;
// The width shared by the row buttons, the choice groups and the pair of transfer buttons, so
// their left edges line up. The switches are narrower and line up on the right.
constexpr float ControlWidth = 372;
constexpr core::Vec2 SwitchSize{200, 96};
constexpr core::Vec2 RowButtonSize{ControlWidth, 96};
constexpr float ChoiceSpacing = 10;
// Two of these with the spacing between them fill the control width: 181 + 10 + 181 = 372.
constexpr core::Vec2 TransferSize{(ControlWidth - ChoiceSpacing) / 2, 96};
constexpr float ChoiceHeight = 90;

// Divides what the gaps leave: two choices get (372 - 10) / 2 = 181 each, three get (372 - 20) /
// 3, about 117.3. `choices` must be at least 1, as it is the divisor.
float ChoiceWidth(int choices) {
    return (ControlWidth - ChoiceSpacing * static_cast<float>(choices - 1)) / static_cast<float>(choices);
}

// Two choices give "main/choice_on_2" and "main/choice_off_2". The count is part of the name
// because the plates differ in width, and RegisterSprites covers the counts 2 and 3.
std::string ChoiceSprite(int choices, bool on) {
    return std::string("main/choice_") + (on ? "on_" : "off_") + std::to_string(choices);
}

// The column hangs from the panel's top: its pivot is on its upper edge and its height starts at
// 0, so fitting the content makes it grow downwards from RowsTop. The width is the panel's less
// both sides, 900 - 100 = 800.
engine::GameObject& AddSettingsColumn(engine::GameObject& panel) {
    auto& rows = panel.AddChild("Rows");
    auto& rect = ui::RectTransformOf(rows);
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetAnchoredPosition({0, -RowsTop});
    rect.SetSizeDelta({-2 * RowsSide, 0});
    auto& column = rows.AddComponent<ui::LayoutGroup>();
    column.SetSpacing(RowSpacing);
    column.SetFitsContent(true);
    return rows;
}

// One row of the column: its name, left-aligned, beside where its control goes.
engine::GameObject& AddRow(engine::GameObject& rows, const std::string& name, const std::string& term) {
    auto& row = rows.AddChild(name + " Row");
    // Gives the row's height; its place in the column follows from the order in which rows are
    // added.
    ui::RectTransformOf(row).SetSizeDelta({0, RowHeight});
    auto& label = row.AddChild("Label");
    auto& labelRect = ui::RectTransformOf(label);
    labelRect.SetAnchors({0, 0}, {1, 1});
    labelRect.SetOffsetMin({0, 0});
    // Ends the label 392 units before the row's right end, which is the widest control and a gap
    // of 20. In a row 800 wide that leaves 408 for the name, whichever control the row has.
    labelRect.SetOffsetMax({-(ControlWidth + 20), 0});
    AddText(label, term, 46, Ink).SetAlignment(ui::Text::Align::Start, ui::Text::Align::Middle);
    return row;
}

// The control of a row, at its right end, `offset` from it.
engine::GameObject& AddControl(engine::GameObject& row, const std::string& name, core::Vec2 size,
                               float offset = 0) {
    auto& control = row.AddChild(name);
    // The anchor is the middle of the row's right edge, so x is negative, and half the width is
    // taken off because the position is the control's centre. A switch 200 wide with no offset is
    // centred at -100 and ends flush with the row.
    PlaceAnchored(control, {1, 0.5f}, {-offset - size.x / 2, 0}, size);
    return control;
}

// The object itself carries the off picture, and a child of the same size carries the on picture
// over it. The child's image is the check graphic, so the toggle changes state by showing or
// hiding that one picture. `name` is the signal's name; the object has already been named by the
// caller.
ui::Toggle& AddToggle(engine::GameObject& object, views::Signals& signals, const std::string& name,
                      const std::string& offSprite, const std::string& onSprite, core::Vec2 size) {
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{offSprite, size});
    auto& on = object.AddChild("On");
    ui::StretchOverParent(on);
    auto& onImage = on.AddComponent<ui::Image>();
    onImage.SetSprite(ui::Sprite{onSprite, size});
    ui::MakeDecorative(on);
    auto& toggle = object.AddComponent<ui::Toggle>();
    toggle.SetCheckGraphic(onImage);
    toggle.SetIsOnWithoutNotify(true);  // the settings show the stored state once they start
    object.AddComponent<views::SignalButton>(signals, "Settings", name);
    return toggle;
}

// A row with an on/off switch, "Settings"/`name`.
ui::Toggle& AddSwitchRow(engine::GameObject& rows, views::Signals& signals, const std::string& name,
                         const std::string& term) {
    // One `name` serves three purposes: "Sound" makes the object "Sound Row", the control "Sound"
    // inside it and the signal "Settings"/"Sound".
    engine::GameObject& row = AddRow(rows, name, term);
    return AddToggle(AddControl(row, name, SwitchSize), signals, name, "main/switch_off", "main/switch_on",
                     SwitchSize);
}

// A row of two or three choices, one of them on: each is "Settings"/`name` + the choice's name, with
// its text, and they are returned in the order given.
struct Choice {
    // Appended to the row's name to form the control's name: "Pace" and "Brisk" make "PaceBrisk".
    std::string name;
    std::string term;
};
std::vector<ui::Toggle*> AddChoiceRow(engine::GameObject& rows, views::Signals& signals,
                                      const std::string& name, const std::string& term,
                                      const std::vector<Choice>& choices) {
    engine::GameObject& row = AddRow(rows, name, term);
    auto& group = row.AddComponent<ui::ToggleGroup>();
    const int count = static_cast<int>(choices.size());
    const core::Vec2 size{ChoiceWidth(count), ChoiceHeight};
    // Plain pointers to components that their objects own; the vector just keeps the order for the
    // caller.
    std::vector<ui::Toggle*> toggles;
    for (int i = 0; i < count; ++i) {
        const Choice& choice = choices[static_cast<size_t>(i)];
        // Offsets count from the right end, so the index is reversed to put the first choice on
        // the left. With three choices the offsets are about 254.7, 127.3 and 0; with two they are
        // 191 and 0.
        const float offset = static_cast<float>(count - 1 - i) * (size.x + ChoiceSpacing);
        engine::GameObject& object = AddControl(row, name + choice.name, size, offset);
        ui::Toggle& toggle = AddToggle(object, signals, name + choice.name, ChoiceSprite(count, false),
                                       ChoiceSprite(count, true), size);
        // The group ties the toggles of this row together as alternatives; without it they would
        // switch independently.
        toggle.SetGroup(&group);
        // Added after AddToggle has made the on picture, so the text stays readable over both
        // states.
        auto& label = object.AddChild("Label");
        ui::StretchOverParent(label);
        AddText(label, choice.term, 40, Ink);
        ui::MakeDecorative(label);
        toggles.push_back(&toggle);
    }
    return toggles;
}

// A row with a button, "Settings"/`name`, whose own text is `buttonTerm`.
ui::Button& AddButtonRow(engine::GameObject& rows, views::Signals& signals, const std::string& name,
                         const std::string& term, const std::string& buttonTerm) {
    // `term` names the row on the left and `buttonTerm` is written on the button, so the two texts
    // can differ while `name` stays the signal.
    engine::GameObject& row = AddRow(rows, name, term);
    engine::GameObject& object = AddControl(row, name, RowButtonSize);
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/row_button", RowButtonSize});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, "Settings", name);
    auto& label = object.AddChild("Label");
    ui::StretchOverParent(label);
    AddText(label, buttonTerm, 42, core::Color::White());
    ui::MakeDecorative(label);
    return button;
}

// The row that moves progress to another device, "Settings"/"ExportProgress" and "ImportProgress",
// with a line under it that says how the last export or import went.
screens::ProgressTransfer& AddProgressRows(engine::GameObject& rows, views::Signals& signals) {
    engine::GameObject& row = AddRow(rows, "Progress", "Settings/progress");
    // Captures by reference, which is fine because the lambda is used only inside this call. Both
    // buttons share the row's control area, set apart by `offset`.
    auto addButton = [&](const std::string& name, const std::string& term, float offset) -> ui::Button& {
        engine::GameObject& object = AddControl(row, name, TransferSize, offset);
        object.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/transfer", TransferSize});
        auto& button = object.AddComponent<ui::Button>();
        object.AddComponent<views::SignalButton>(signals, "Settings", name);
        auto& label = object.AddChild("Label");
        ui::StretchOverParent(label);
        AddText(label, term, 34, core::Color::White());
        ui::MakeDecorative(label);
        return button;
    };
    // Offset 0 puts the import button at the right end, and 181 + 10 = 191 puts the export button
    // to its left. SetButtons below takes them the other way round, export first.
    ui::Button& importing = addButton("ImportProgress", "Settings/importProgress", 0);
    ui::Button& exporting =
        addButton("ExportProgress", "Settings/exportProgress", TransferSize.x + ChoiceSpacing);
    // The status line is a full row of the column without a control, so it uses up one of the
    // eleven places.
    auto& line = rows.AddChild("Progress Status");
    ui::RectTransformOf(line).SetSizeDelta({0, RowHeight});
    kit::LocalizedText& status = AddText(line, "Progress/hint", 32, Ink);
    // Sits on the column because it serves both the buttons' row and the line under it. The
    // reference is returned so that the import question can be connected once that pop-up exists.
    auto& transfer = rows.AddComponent<screens::ProgressTransfer>();
    transfer.SetButtons(exporting, importing);
    transfer.SetStatus(status);
    return transfer;
}

// Asks before an imported record replaces the player's own.
void BuildImportProgress(engine::GameObject& canvas, views::Signals& signals,
                         screens::ProgressTransfer& transfer) {
    PopupFrame popup = AddMainPopupFrame(canvas, "ImportProgress", OfferPanelSize);
    // Authored inactive, so the pop-up is closed until its view shows it.
    popup.root.SetActive(false);
    PanelText(popup.panel, "Title", "ImportProgress/title", 40, 110, 64);
    kit::LocalizedText& question =
        PanelText(popup.panel, "Question", "ImportProgress/question", 190, 200, 46);
    // Gives the question values for its two arguments from the beginning; the same text is passed
    // to the transfer below.
    question.SetArguments({"1", "0"});
    ui::Button& replace = AddButton(popup.panel, signals, "ImportProgress", "Replace", "main/watch",
                                    CloseSize, "ImportProgress/replace");
    // The buttons are 360 wide and centred 195 to either side, which leaves 30 units between them.
    // Their lower edges are 70 above the panel's bottom.
    PlaceAnchored(replace.GameObject(), {0.5f, 0}, {195, 70 + CloseSize.y / 2}, CloseSize);
    ui::Button& keep = AddButton(popup.panel, signals, "ImportProgress", "Keep", "main/close", CloseSize,
                                 "ImportProgress/keep");
    PlaceAnchored(keep.GameObject(), {0.5f, 0}, {-195, 70 + CloseSize.y / 2}, CloseSize);
    auto& view = popup.root.AddComponent<views::View>(signals, "Popup", "ImportProgress");
    // Keep takes the place that the Close button has in the other pop-ups, so leaving the question
    // this way keeps the player's own record.
    popup.root.AddComponent<screens::OfferPopUp>(keep);
    // Only Replace is handed over as the consent; the view and the question go along so that the
    // transfer can open the pop-up and fill in its text.
    transfer.SetConfirmation(view, question, replace);
}

// Builds the settings pop-up and returns the transfer component made in its column, which
// BuildImportProgress must still complete. Rows appear in the order of the calls, so moving a call
// moves its row.
screens::ProgressTransfer& BuildSettings(engine::GameObject& canvas, views::Signals& signals) {
    PopupFrame popup = AddMainPopupFrame(canvas, "Settings", SettingsPanelSize);
    // Before the view and the pop-up, whose starts hide the object: its own start applies the
    // stored volumes.
    auto& settings = popup.root.AddComponent<screens::PopupSettings>();
    // Used in place of the SetActive(false) found in the other builders: this root has to be
    // active at first, or PopupSettings would not get its start. It is added after PopupSettings
    // so that hiding comes second.
    popup.root.AddComponent<screens::DisableOnStart>();
    popup.root.AddComponent<views::View>(signals, "Popup", "Settings");
    popup.root.AddComponent<screens::LeftHandedMirror>();

    PanelText(popup.panel, "Title", "Settings/title", 50, 110, 68);
    engine::GameObject& rows = AddSettingsColumn(popup.panel);
    ui::Toggle& sound = AddSwitchRow(rows, signals, "Sound", "Settings/sound");
    ui::Toggle& music = AddSwitchRow(rows, signals, "Music", "Settings/music");
    settings.SetToggles(sound, music);
    // The order of the choices matters beyond their place on screen: the toggles are read back by
    // index when they are passed to SetComfortRows.
    const std::vector<ui::Toggle*> pace =
        AddChoiceRow(rows, signals, "Pace", "Settings/pace",
                     {{"Designed", "Settings/paceDesigned"}, {"Brisk", "Settings/paceBrisk"}});
    const std::vector<ui::Toggle*> speed =
        AddChoiceRow(rows, signals, "AutoPlaySpeed", "Settings/autoPlaySpeed",
                     {{"1", "Settings/speed1"}, {"2", "Settings/speed2"}, {"4", "Settings/speed4"}});
    ui::Toggle& reducedMotion = AddSwitchRow(rows, signals, "ReducedMotion", "Settings/reducedMotion");
    ui::Toggle& leftHanded = AddSwitchRow(rows, signals, "LeftHanded", "Settings/leftHanded");
    // This row and the next bring their own component, placed on the toggle's object, so they are
    // not passed to PopupSettings like the switches above.
    AddSwitchRow(rows, signals, "LostNotice", "Settings/lostNotice")
        .GameObject()
        .AddComponent<screens::LostNoticeSwitch>();
    AddSwitchRow(rows, signals, "Symbols", "Settings/symbols")
        .GameObject()
        .AddComponent<screens::SymbolsSwitch>();
    // The indices follow the choice lists above: pace[0] is Designed, and speed[0] to speed[2] are
    // the choices "1", "2" and "4". Shortening a list without changing this would read past the
    // end of its vector.
    settings.SetComfortRows({.pace = {pace[0], pace[1]},
                             .autoPlaySpeed = {speed[0], speed[1], speed[2]},
                             .reducedMotion = &reducedMotion,
                             .leftHanded = &leftHanded});
    screens::ProgressTransfer& transfer = AddProgressRows(rows, signals);
    settings.SetContactButton(
        AddButtonRow(rows, signals, "Contact", "Settings/contactRow", "Settings/contact"));

    ui::Button& close =
        AddButton(popup.panel, signals, "Settings", "Close", "main/close", CloseSize, "Settings/close");
    // The lower edge is 60 above the panel's bottom and the upper edge 170, which is the limit for
    // the column of rows.
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {0, 60 + CloseSize.y / 2}, CloseSize);
    popup.root.AddComponent<screens::OfferPopUp>(close);
    return transfer;
}

// Builds the pop-up that presents a bottle skin. The panel grows from 0 to 0.3 seconds, the light
// from 0.2 to 0.7 and the bottle from 0.3 to 0.75, so each begins while or just as the one before
// it finishes growing.
void BuildNewBottleSkin(engine::GameObject& canvas, views::Signals& signals) {
    PopupFrame popup = AddMainPopupFrame(canvas, "NewBottleSkin", SkinPanelSize);
    popup.root.SetActive(false);
    PanelText(popup.panel, "Title", "NewBottleSkin/title", 60, 120, 72);

    // The bottle grows in after the panel, over a soft light.
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("the new bottle skin");
    // Built before the bottle so that it lies behind it; both are centred 80 above the panel's
    // middle.
    auto& light = popup.panel.AddChild("Light");
    PlaceAnchored(light, {0.5f, 0.5f}, {0, 80}, {560, 560});
    light.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/skin_light", {560, 560}});
    light.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0, 0, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.5,
                                             .ease = tween::Ease::OutCubic,
                                             .delay = 0.2});
    ui::MakeDecorative(light);
    auto& skin = popup.panel.AddChild("Skin");
    // The centre is 470 below the panel's top, so the bottle covers 240 to 700 and the light 190
    // to 750. That fits between the title, which ends at 180, and the body text, which starts at
    // 790.
    PlaceAnchored(skin, {0.5f, 0.5f}, {0, 80}, {SkinHeight / 2, SkinHeight});
    // The image gets no sprite here; ScreenNewBottleSkin receives it together with the list of
    // skins.
    auto& skinImage = skin.AddComponent<ui::Image>();
    skin.AddComponent<ui::TweenAnimation>(
        tweens, ui::TweenAnimation::Settings{.kind = ui::TweenAnimation::Kind::Scale,
                                             .from = core::Vec3{0, 0, 1},
                                             .to = core::Vec3{1, 1, 1},
                                             .duration = 0.45,
                                             .ease = tween::Ease::OutBack,
                                             .delay = 0.3});
    ui::MakeDecorative(skin);
    PanelText(popup.panel, "Body", "NewBottleSkin/body", 790, 130, 40);
    ui::Button& close = AddButton(popup.panel, signals, "NewBottleSkin", "Close", "main/watch", CloseSize,
                                  "NewBottleSkin/close");
    // Centred 200 to the left, with the shop button 200 to the right: at 360 wide they leave 40
    // units between them.
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {-200, 60 + CloseSize.y / 2}, CloseSize);
    // Straight to the shop's bottles, where the new skin can be chosen.
    ui::Button& toShop = AddButton(popup.panel, signals, "ShopOutside", "ChangeSkin", "main/contact",
                                   CloseSize, "NewBottleSkin/choose");
    PlaceAnchored(toShop.GameObject(), {0.5f, 0}, {200, 60 + CloseSize.y / 2}, CloseSize);

    auto& screen = popup.root.AddComponent<screens::ScreenNewBottleSkin>();
    screen.SetSkinImage(skinImage);
    std::vector<ui::Sprite> skins;
    // Fills the list so that a skin's position equals its level; skipping one would shift those
    // after it. The portrait art is made just to read its size, which gives the sprite its own
    // proportions, and is then dropped.
    for (int level = 0; level < merge::MergeManager::maxSkins; ++level) {
        const core::Vec2 size = level::GlassPortraitArt(level, core::Color::White(), 0).size;
        skins.push_back(ui::Sprite{merge::MergeBottleSprite(level), size});
    }
    screen.SetSkins(std::move(skins));
    popup.root.AddComponent<views::View>(signals, "Popup", "NewBottleSkin");
    popup.root.AddComponent<screens::LeftHandedMirror>();
    // Receives Close but not the shop button, whose press goes out under "ShopOutside" instead of
    // this pop-up's category.
    popup.root.AddComponent<screens::OfferPopUp>(close);
}

void BuildCoinsVideo(engine::GameObject& canvas, views::Signals& signals) {
    PopupFrame popup = AddMainPopupFrame(canvas, "CoinsVideo", OfferPanelSize);
    popup.root.SetActive(false);
    PanelText(popup.panel, "Title", "CoinsVideo/title", 40, 110, 64);
    PanelText(popup.panel, "Body", "CoinsVideo/body", 160, 130, 42);
    ui::Button& video =
        AddButton(popup.panel, signals, "CoinsVideo", "Video", "main/watch", WideSize, "Offer/watch");
    // Anchored to the top edge like the texts, unlike Close, which is measured from the bottom.
    // Half the height is added because the position is the centre: 320 + 65 = 385 down.
    PlaceAnchored(video.GameObject(), {0.5f, 1}, {0, -(320 + WideSize.y / 2)}, WideSize);
    // Has its own band between the video button and Close, so nothing moves when the line is
    // shown.
    auto& noVideo = PanelText(popup.panel, "No Video", "Offer/noVideo", 480, 60, 38);
    noVideo.SetColor({0.7f, 0.2f, 0.25f, 1});
    // The coins video plays from the level scene, with the game's other rewarded videos.
    popup.panel.AddComponent<screens::NoVideoPlacement>(noVideo).ShowOnStreamSignal(
        signals, ads::CoinsVideoCategory, ads::CoinsNoVideoSignal);
    ui::Button& close =
        AddButton(popup.panel, signals, "CoinsVideo", "Close", "main/close", CloseSize, "Offer/close");
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {0, 70 + CloseSize.y / 2}, CloseSize);
    popup.root.AddComponent<views::View>(signals, "Popup", "CoinsVideo");
    popup.root.AddComponent<screens::LeftHandedMirror>();
    popup.root.AddComponent<screens::OfferPopUp>(close);
}

// The art's size is the plate's size, so the callers below pass the size constant of the control
// and its colours.
render::SpriteArt Body(core::Vec2 size, float radius, core::Color top, core::Color bottom) {
    return {size, {level::PlateShape(size, radius, top, bottom)}, 100};
}

// Takes its width from ChoiceWidth, as AddChoiceRow does, so art and control agree. For two
// choices the art is 181 by 90 and the plate 173 by 80; the margin holds the outline. Both states
// have the same shape and differ in colour alone.
render::SpriteArt ChoiceArt(int choices, bool on) {
    const core::Vec2 size{ChoiceWidth(choices), ChoiceHeight};
    render::Shape plate = on ? level::RoundedRectShape(size * 0.5f, size - core::Vec2{8, 10}, 30,
                                                       {0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1})
                             : level::RoundedRectShape(size * 0.5f, size - core::Vec2{8, 10}, 30,
                                                       {0.92f, 0.90f, 0.96f, 1}, {0.78f, 0.76f, 0.86f, 1});
    plate.outlineWidth = 4;
    plate.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    return {size, {plate}, 100};
}

// Draws a switch as a track with a round knob. The track is 188 by 80 with a radius of 40, half
// its height, so its ends are full half circles.
render::SpriteArt Switch(core::Color top, core::Color bottom, bool on) {
    const core::Vec2 size = SwitchSize;
    render::Shape track =
        level::RoundedRectShape(size * 0.5f, size - core::Vec2{12, 16}, (size.y - 16) / 2, top, bottom);
    track.outlineWidth = 4;
    track.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    const float knob = size.y - 34;
    // The knob is 62 wide, so its centre is at 200 - 14 - 31 - 6 = 149 when on and at 14 + 31 + 6
    // = 51 when off. These mirror each other about the middle, 14 units from the track's ends at 6
    // and 194.
    const float x = on ? size.x - 14 - knob / 2 - 6 : 14 + knob / 2 + 6;
    render::Shape dot =
        level::RoundedRectShape({x, size.y / 2}, {knob, knob}, 0, {1, 1, 1, 1}, {0.9f, 0.9f, 0.95f, 1});
    // The shape comes from the rounded rectangle helper for its place, size and gradient, and is
    // then turned into an ellipse, so the radius of 0 passed above has no bearing on the knob.
    dot.kind = render::ShapeKind::Ellipse;
    dot.shadowBlur = 6;
    dot.shadowOffset = {0, 3};
    // The track comes first so that the knob lies on top of it.
    return {size, {track, dot}, 100};
}

// Registers the art under the names the builders above use; the two sides meet only through these
// strings, so a name or a size constant must stay the same in both.
void RegisterSprites(render::SpriteLibrary& sprites) {
    for (const core::Vec2 size : {SettingsPanelSize, SkinPanelSize, OfferPanelSize}) {
        sprites.Register(PanelSprite(size), Body(size, 48, {0.98f, 0.96f, 1, 1}, {0.84f, 0.82f, 0.95f, 1}));
    }
    sprites.Register("main/close", Body(CloseSize, 36, {0.62f, 0.62f, 0.74f, 1}, {0.44f, 0.44f, 0.58f, 1}));
    // Shared art: besides the video button it also backs Replace in the import question and Close
    // in the new skin pop-up, so a change of colour shows in all three.
    sprites.Register("main/watch", Body(WideSize, 44, {0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1}));
    sprites.Register("main/contact", Body(WideSize, 44, {0.62f, 0.74f, 1, 1}, {0.40f, 0.50f, 0.88f, 1}));
    sprites.Register("main/transfer", Body(TransferSize, 36, {0.62f, 0.74f, 1, 1}, {0.40f, 0.50f, 0.88f, 1}));
    sprites.Register("main/switch_off", Switch({0.78f, 0.76f, 0.84f, 1}, {0.62f, 0.60f, 0.70f, 1}, false));
    sprites.Register("main/switch_on", Switch({0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1}, true));
    // These are the counts AddChoiceRow can draw. A row with four choices would need 4 added here,
    // as its sprite names end in the count.
    for (const int choices : {2, 3}) {
        sprites.Register(ChoiceSprite(choices, false), ChoiceArt(choices, false));
        sprites.Register(ChoiceSprite(choices, true), ChoiceArt(choices, true));
    }
    sprites.Register("main/row_button",
                     Body(RowButtonSize, 40, {0.62f, 0.74f, 1, 1}, {0.40f, 0.50f, 0.88f, 1}));
    // An ellipse 520 across, centred in art of 560, so 20 units are left around it. The art size
    // matches the rect and sprite in BuildNewBottleSkin.
    render::Shape light =
        level::RoundedRectShape({280, 280}, {520, 520}, 0, {1, 0.92f, 0.6f, 0.55f}, {1, 0.8f, 0.5f, 0.35f});
    light.kind = render::ShapeKind::Ellipse;
    light.shadowBlur = 60;
    light.shadowColor = {1, 0.9f, 0.6f, 0.5f};
    sprites.Register("main/skin_light", {{560, 560}, {light}, 100});
}

}  // namespace
}  // namespace brindlemoor::app::meta_popups

namespace brindlemoor::app {

// The settings go first because they yield the transfer, which lives on their column and is
// completed by the last call. Building the import question last also puts it after the settings on
// the canvas, over the pop-up it is opened from.
void BuildMetaPopups(engine::GameObject& canvas, views::Signals& signals) {
    screens::ProgressTransfer& transfer = meta_popups::BuildSettings(canvas, signals);
    meta_popups::BuildNewBottleSkin(canvas, signals);
    meta_popups::BuildCoinsVideo(canvas, signals);
    meta_popups::BuildImportProgress(canvas, signals, transfer);
}

// Gives callers outside one entry point to the art, as the functions in the inner namespace are
// local to this source.
void RegisterMetaPopupSprites(render::SpriteLibrary& sprites) {
    meta_popups::RegisterSprites(sprites);
}

}  // namespace brindlemoor::app
