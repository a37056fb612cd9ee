/*
 * Builds the ad objects of a scene in code. BuildAds makes the "Ads" object with its placements
 * and components, and BuildSimulatedScreen makes a separate canvas with two hidden covers, one for
 * the video and one for the consent question. The small helpers above them place rects and add
 * texts, buttons and covers. The parts are handed on as references to components that live on
 * scene objects, so they are good only as long as those objects are.
 */
#include "ads/AdsScene.h"

#include <string>

#include "ads/AdsManager.h"
#include "ads/AppodealSimplifierStarter.h"
#include "ads/PlacementButton.h"
#include "ads/SimulatedAdView.h"
#include "kit/ui/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"

namespace brindlemoor::ads {
namespace {

// Above the main screen and the launch picture.
constexpr int AdsCanvasOrder = 1000;
constexpr core::Vec2 ButtonSize{360, 110};
constexpr core::Vec2 PanelSize{860, 760};

// Uses one point for both anchors, so the rect keeps `size` whatever the size of its parent, and
// `offset` is counted from that point.
ui::RectTransform& Place(engine::GameObject& object, core::Vec2 anchor, core::Vec2 offset, core::Vec2 size) {
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(offset);
    return rect;
}

// Adds a text stretched over `parent`. With a term it is a LocalizedText, which is itself a
// ui::Text; an empty term gives a plain text whose content is left to the caller, as for the
// countdown.
ui::Text& AddText(engine::GameObject& parent, const std::string& name, const std::string& term, int size,
                  core::Color color) {
    auto& object = parent.AddChild(name);
    ui::StretchOverParent(object);
    ui::Text* text = nullptr;
    if (term.empty()) {
        text = &object.AddComponent<ui::Text>();
    } else {
        auto& localized = object.AddComponent<kit::LocalizedText>();
        localized.SetTerm(term);
        text = &localized;
    }
    text->SetFontSize(size);
    text->SetColor(color);
    text->SetWraps(true);
    text->SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    ui::MakeDecorative(object);
    return *text;
}

// `name` serves both as the object's name and as the signal's name in the category "Ads", so
// renaming a button also changes what listeners of the signal stream see.
ui::Button& AddButton(engine::GameObject& parent, views::Signals& signals, const std::string& name,
                      const std::string& term, core::Vec2 offset) {
    auto& object = parent.AddChild(name);
    Place(object, {0.5f, 0.5f}, offset, ButtonSize);
    object.AddComponent<ui::Image>().SetColor({0.35f, 0.35f, 0.5f, 1});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, "Ads", name);
    AddText(object, "Label", term, 44, core::Color::White());
    return button;
}

// A full-screen view of its own, built hidden; its backdrop takes every press beneath.
engine::GameObject& AddCover(engine::GameObject& canvas, views::Signals& signals, const std::string& name,
                             core::Color color) {
    auto& root = canvas.AddChild(name);
    // Switched off before the image and the view are added, so that neither is active while the
    // cover is half built.
    root.SetActive(false);
    ui::StretchOverParent(root);
    root.AddComponent<ui::Image>().SetColor(color);
    auto& view = root.AddComponent<views::View>(signals, "Ads", name);
    // Keeps the view off the scaled game clock, so a slowed or stopped game does not hold it up.
    view.SetUnscaledTime(true);
    return root;
}

SimulatedAdView::Parts BuildSimulatedScreen(engine::Scene& scene, views::Signals& signals) {
    auto& canvasObject = scene.CreateObject("Ads Canvas");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>().SetSortingOrder(AdsCanvasOrder);

    engine::GameObject& video = AddCover(canvasObject, signals, "Video", {0.03f, 0.03f, 0.05f, 1});
    auto& title = video.AddChild("Title");
    Place(title, {0.5f, 0.5f}, {0, 300}, {900, 160});
    AddText(title, "Text", "Ads/videoTitle", 72, {1, 0.95f, 0.85f, 1});
    auto& count = video.AddChild("Countdown");
    Place(count, {0.5f, 0.5f}, {0, 0}, {400, 300});
    ui::Text& countdown = AddText(count, "Text", "", 220, core::Color::White());
    ui::Button& close = AddButton(video, signals, "Close", "Ads/close", {0, -420});

    // The alpha of 0.85 lets the game show through behind the question, while the video's backdrop
    // is opaque.
    engine::GameObject& consent = AddCover(canvasObject, signals, "Consent", {0.02f, 0.02f, 0.06f, 0.85f});
    auto& panel = consent.AddChild("Panel");
    Place(panel, {0.5f, 0.5f}, {0, 0}, PanelSize);
    panel.AddComponent<ui::Image>().SetColor({0.95f, 0.93f, 1, 1});
    auto& heading = panel.AddChild("Title");
    Place(heading, {0.5f, 0.5f}, {0, 270}, {780, 120});
    AddText(heading, "Text", "Ads/consentTitle", 60, {0.2f, 0.14f, 0.3f, 1});
    auto& body = panel.AddChild("Body");
    Place(body, {0.5f, 0.5f}, {0, 60}, {760, 280});
    AddText(body, "Text", "Ads/consentBody", 40, {0.2f, 0.14f, 0.3f, 1});
    // The two buttons sit 400 apart and are 360 wide, which leaves a gap of 40 between them. A
    // wider ButtonSize needs wider offsets here.
    ui::Button& allow = AddButton(panel, signals, "Allow", "Ads/allow", {-200, -260});
    ui::Button& deny = AddButton(panel, signals, "Deny", "Ads/deny", {200, -260});

    // The values are matched to Parts by position. GetComponent can be dereferenced because
    // AddCover has just put a View on both objects.
    return {*video.GetComponent<views::View>(),   countdown, close,
            *consent.GetComponent<views::View>(), allow,     deny};
}

AppodealShowerRewardedVideo& AddPlacement(engine::GameObject& ads, const std::string& name, Reward reward) {
    auto& placement = ads.AddChild(name).AddComponent<AppodealShowerRewardedVideo>();
    placement.SetReward(std::move(reward));
    return placement;
}

}  // namespace

AdsParts BuildAds(engine::Scene& scene, views::Signals& signals, const RewardAmounts& amounts) {
    auto& ads = scene.CreateObject("Ads");
    ads.AddComponent<AppodealSimplifierStarter>();
    // A braced list is evaluated from left to right, so the children are created in this order.
    // The bottle's amount of 1 is not read by AdsManager, which adds one bottle for each reward;
    // the other three amounts are what it credits.
    AdsParts parts{AddPlacement(ads, "Extra Bottle", {1, "bottle"}),
                   AddPlacement(ads, "Coins", {amounts.coins, "coins"}),
                   AddPlacement(ads, "Undos", {amounts.undos, "undos"}),
                   AddPlacement(ads, "Hints", {amounts.hints, "hints"})};
    // All four placements have the same type and are matched by position, so a swapped pair would
    // still compile and credit the wrong counter.
    ads.AddComponent<AdsManager>().SetPlacements({parts.extraBottle, parts.coins, parts.undos, parts.hints});
    // The coins placement keeps a reference to `signals` in its onNoAds callback below, so
    // `signals` must outlive the placement.
    ads.AddComponent<PlacementButton>(CoinsVideoCategory, "Video", parts.coins);
    // The coins offer is on the main screen, in another scene: its "no video" line hears this.
    parts.coins.onNoAds = [&signals] { signals.Send(CoinsVideoCategory, CoinsNoVideoSignal); };
    ads.AddComponent<SimulatedAdView>(BuildSimulatedScreen(scene, signals));
    return parts;
}

}  // namespace brindlemoor::ads
