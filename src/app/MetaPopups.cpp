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
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/DisableOnStart.h"
#include "screens/NoVideoPlacement.h"
#include "screens/OfferPopUp.h"
#include "screens/PopupSettings.h"
#include "screens/ProgressTransfer.h"
#include "screens/ScreenNewBottleSkin.h"

// Named apart, so the app compiles as one unity file with the other scenes' helpers.
namespace brindlemoor::app::meta_popups {
namespace {

constexpr core::Vec2 SettingsPanelSize{860, 1180};
constexpr core::Vec2 SkinPanelSize{860, 1100};
constexpr core::Vec2 OfferPanelSize{860, 760};
constexpr core::Vec2 SwitchSize{220, 110};
constexpr core::Vec2 WideSize{600, 130};
constexpr core::Vec2 CloseSize{360, 110};
constexpr core::Vec2 TransferSize{380, 110};
constexpr float SkinHeight = 460;

// One panel sprite per panel size, so the corners keep their round.
std::string PanelSprite(core::Vec2 size) {
    return "main/panel_" + std::to_string(static_cast<int>(size.y));
}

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

// A row of the settings: its name on the left, a switch on the right.
ui::Toggle& AddSwitchRow(engine::GameObject& panel, views::Signals& signals, const std::string& name,
                         const std::string& term, float y) {
    auto& label = panel.AddChild(name + " Label");
    PlaceAnchored(label, {0.5f, 1}, {-150, -y}, {420, SwitchSize.y});
    AddText(label, term, 56, Ink).SetAlignment(ui::Text::Align::Start, ui::Text::Align::Middle);
    auto& object = panel.AddChild(name);
    PlaceAnchored(object, {0.5f, 1}, {230, -y}, SwitchSize);
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{"main/switch_off", SwitchSize});
    auto& on = object.AddChild("On");
    ui::StretchOverParent(on);
    auto& onImage = on.AddComponent<ui::Image>();
    onImage.SetSprite(ui::Sprite{"main/switch_on", SwitchSize});
    ui::MakeDecorative(on);
    auto& toggle = object.AddComponent<ui::Toggle>();
    toggle.SetCheckGraphic(onImage);
    toggle.SetIsOnWithoutNotify(true);  // the settings show the stored state once they start
    object.AddComponent<views::SignalButton>(signals, "Settings", name);
    return toggle;
}

// The settings' row that moves progress to another device, with its status line below.
screens::ProgressTransfer& AddProgressRow(engine::GameObject& panel, views::Signals& signals, float y) {
    // Two buttons side by side: their labels are smaller, so the longer languages fit on two lines.
    auto addButton = [&](const std::string& name, const std::string& term, float x) -> ui::Button& {
        ui::Button& button = AddButton(panel, signals, "Settings", name, "main/transfer", TransferSize, term);
        PlaceAnchored(button.GameObject(), {0.5f, 1}, {x, -y}, TransferSize);
        for (ui::Text* label : button.GameObject().GetComponentsInChildren<ui::Text>()) {
            label->SetFontSize(34);
        }
        return button;
    };
    ui::Button& exporting = addButton("ExportProgress", "Settings/exportProgress", -200);
    ui::Button& importing = addButton("ImportProgress", "Settings/importProgress", 200);
    auto& status = PanelText(panel, "Progress Status", "Progress/hint", y + 70, 90, 34);
    auto& transfer = panel.AddComponent<screens::ProgressTransfer>();
    transfer.SetButtons(exporting, importing);
    transfer.SetStatus(status);
    return transfer;
}

// Asks before an imported record replaces the player's own.
void BuildImportProgress(engine::GameObject& canvas, views::Signals& signals,
                         screens::ProgressTransfer& transfer) {
    PopupFrame popup = AddMainPopupFrame(canvas, "ImportProgress", OfferPanelSize);
    popup.root.SetActive(false);
    PanelText(popup.panel, "Title", "ImportProgress/title", 40, 110, 64);
    kit::LocalizedText& question =
        PanelText(popup.panel, "Question", "ImportProgress/question", 190, 200, 46);
    question.SetArguments({"1", "0"});
    ui::Button& replace = AddButton(popup.panel, signals, "ImportProgress", "Replace", "main/watch",
                                    CloseSize, "ImportProgress/replace");
    PlaceAnchored(replace.GameObject(), {0.5f, 0}, {195, 70 + CloseSize.y / 2}, CloseSize);
    ui::Button& keep = AddButton(popup.panel, signals, "ImportProgress", "Keep", "main/close", CloseSize,
                                 "ImportProgress/keep");
    PlaceAnchored(keep.GameObject(), {0.5f, 0}, {-195, 70 + CloseSize.y / 2}, CloseSize);
    auto& view = popup.root.AddComponent<views::View>(signals, "Popup", "ImportProgress");
    popup.root.AddComponent<screens::OfferPopUp>(keep);
    transfer.SetConfirmation(view, question, replace);
}

screens::ProgressTransfer& BuildSettings(engine::GameObject& canvas, views::Signals& signals) {
    PopupFrame popup = AddMainPopupFrame(canvas, "Settings", SettingsPanelSize);
    // Before the view and the pop-up, whose starts hide the object: its own start applies the
    // stored volumes.
    auto& settings = popup.root.AddComponent<screens::PopupSettings>();
    popup.root.AddComponent<screens::DisableOnStart>();
    popup.root.AddComponent<views::View>(signals, "Popup", "Settings");

    PanelText(popup.panel, "Title", "Settings/title", 60, 120, 72);
    ui::Toggle& sound = AddSwitchRow(popup.panel, signals, "Sound", "Settings/sound", 300);
    ui::Toggle& music = AddSwitchRow(popup.panel, signals, "Music", "Settings/music", 460);
    settings.SetToggles(sound, music);
    ui::Button& contact =
        AddButton(popup.panel, signals, "Settings", "Contact", "main/contact", WideSize, "Settings/contact");
    PlaceAnchored(contact.GameObject(), {0.5f, 1}, {0, -640}, WideSize);
    settings.SetContactButton(contact);
    screens::ProgressTransfer& transfer = AddProgressRow(popup.panel, signals, 800);
    ui::Button& close =
        AddButton(popup.panel, signals, "Settings", "Close", "main/close", CloseSize, "Settings/close");
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {0, 70 + CloseSize.y / 2}, CloseSize);
    popup.root.AddComponent<screens::OfferPopUp>(close);
    return transfer;
}

void BuildNewBottleSkin(engine::GameObject& canvas, views::Signals& signals) {
    PopupFrame popup = AddMainPopupFrame(canvas, "NewBottleSkin", SkinPanelSize);
    popup.root.SetActive(false);
    PanelText(popup.panel, "Title", "NewBottleSkin/title", 60, 120, 72);

    // The bottle grows in after the panel, over a soft light.
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("the new bottle skin");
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
    PlaceAnchored(skin, {0.5f, 0.5f}, {0, 80}, {SkinHeight / 2, SkinHeight});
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
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {-200, 60 + CloseSize.y / 2}, CloseSize);
    // Straight to the shop's bottles, where the new skin can be chosen.
    ui::Button& toShop = AddButton(popup.panel, signals, "ShopOutside", "ChangeSkin", "main/contact",
                                   CloseSize, "NewBottleSkin/choose");
    PlaceAnchored(toShop.GameObject(), {0.5f, 0}, {200, 60 + CloseSize.y / 2}, CloseSize);

    auto& screen = popup.root.AddComponent<screens::ScreenNewBottleSkin>();
    screen.SetSkinImage(skinImage);
    std::vector<ui::Sprite> skins;
    for (int level = 0; level < merge::MergeManager::maxSkins; ++level) {
        const core::Vec2 size = level::GlassPortraitArt(level, core::Color::White(), 0).size;
        skins.push_back(ui::Sprite{merge::MergeBottleSprite(level), size});
    }
    screen.SetSkins(std::move(skins));
    popup.root.AddComponent<views::View>(signals, "Popup", "NewBottleSkin");
    popup.root.AddComponent<screens::OfferPopUp>(close);
}

void BuildCoinsVideo(engine::GameObject& canvas, views::Signals& signals) {
    PopupFrame popup = AddMainPopupFrame(canvas, "CoinsVideo", OfferPanelSize);
    popup.root.SetActive(false);
    PanelText(popup.panel, "Title", "CoinsVideo/title", 40, 110, 64);
    PanelText(popup.panel, "Body", "CoinsVideo/body", 160, 130, 42);
    ui::Button& video =
        AddButton(popup.panel, signals, "CoinsVideo", "Video", "main/watch", WideSize, "Offer/watch");
    PlaceAnchored(video.GameObject(), {0.5f, 1}, {0, -(320 + WideSize.y / 2)}, WideSize);
    auto& noVideo = PanelText(popup.panel, "No Video", "Offer/noVideo", 480, 60, 38);
    noVideo.SetColor({0.7f, 0.2f, 0.25f, 1});
    // The coins video plays from the level scene, with the game's other rewarded videos.
    popup.panel.AddComponent<screens::NoVideoPlacement>(noVideo).ShowOnStreamSignal(
        signals, ads::CoinsVideoCategory, ads::CoinsNoVideoSignal);
    ui::Button& close =
        AddButton(popup.panel, signals, "CoinsVideo", "Close", "main/close", CloseSize, "Offer/close");
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {0, 70 + CloseSize.y / 2}, CloseSize);
    popup.root.AddComponent<views::View>(signals, "Popup", "CoinsVideo");
    popup.root.AddComponent<screens::OfferPopUp>(close);
}

render::SpriteArt Body(core::Vec2 size, float radius, core::Color top, core::Color bottom) {
    render::Shape shape =
        level::RoundedRectShape(size * 0.5f, {size.x - 12, size.y - 16}, radius, top, bottom);
    shape.outlineWidth = 4;
    shape.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    shape.shadowBlur = 10;
    shape.shadowOffset = {0, 5};
    return {size, {shape}, 100};
}

render::SpriteArt Switch(core::Color top, core::Color bottom, bool on) {
    const core::Vec2 size = SwitchSize;
    render::Shape track =
        level::RoundedRectShape(size * 0.5f, size - core::Vec2{12, 16}, (size.y - 16) / 2, top, bottom);
    track.outlineWidth = 4;
    track.outlineColor = {0.45f, 0.3f, 0.4f, 1};
    const float knob = size.y - 34;
    const float x = on ? size.x - 14 - knob / 2 - 6 : 14 + knob / 2 + 6;
    render::Shape dot =
        level::RoundedRectShape({x, size.y / 2}, {knob, knob}, 0, {1, 1, 1, 1}, {0.9f, 0.9f, 0.95f, 1});
    dot.kind = render::ShapeKind::Ellipse;
    dot.shadowBlur = 6;
    dot.shadowOffset = {0, 3};
    return {size, {track, dot}, 100};
}

void RegisterSprites(render::SpriteLibrary& sprites) {
    for (const core::Vec2 size : {SettingsPanelSize, SkinPanelSize, OfferPanelSize}) {
        sprites.Register(PanelSprite(size), Body(size, 48, {0.98f, 0.96f, 1, 1}, {0.84f, 0.82f, 0.95f, 1}));
    }
    sprites.Register("main/close", Body(CloseSize, 36, {0.62f, 0.62f, 0.74f, 1}, {0.44f, 0.44f, 0.58f, 1}));
    sprites.Register("main/watch", Body(WideSize, 44, {0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1}));
    sprites.Register("main/contact", Body(WideSize, 44, {0.62f, 0.74f, 1, 1}, {0.40f, 0.50f, 0.88f, 1}));
    sprites.Register("main/transfer", Body(TransferSize, 36, {0.62f, 0.74f, 1, 1}, {0.40f, 0.50f, 0.88f, 1}));
    sprites.Register("main/switch_off", Switch({0.78f, 0.76f, 0.84f, 1}, {0.62f, 0.60f, 0.70f, 1}, false));
    sprites.Register("main/switch_on", Switch({0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1}, true));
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

void BuildMetaPopups(engine::GameObject& canvas, views::Signals& signals) {
    screens::ProgressTransfer& transfer = meta_popups::BuildSettings(canvas, signals);
    meta_popups::BuildNewBottleSkin(canvas, signals);
    meta_popups::BuildCoinsVideo(canvas, signals);
    meta_popups::BuildImportProgress(canvas, signals, transfer);
}

void RegisterMetaPopupSprites(render::SpriteLibrary& sprites) {
    meta_popups::RegisterSprites(sprites);
}

}  // namespace brindlemoor::app
