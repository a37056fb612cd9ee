/*
 * Builds the shop's object tree in code: a canvas, a hidden view on it, and in the view the
 * backdrop, the header, two tab pages of cards and the tabs. Small helpers place objects, images
 * and labels; AddCard, AddPage and AddTab put them together, and BuildShopScreen calls these in
 * turn. Pages are built before the tabs because a tab is given the page it switches. The cards,
 * tabs and answer label then go to ScreenShop, while ShopShower gets the coins label and the
 * backdrop.
 */
#include "shop/ShopScreen.h"

#include <string>
#include <vector>

#include "kit/ui/LocalizedText.h"
#include "kit/ui/NonDrawingGraphic.h"
#include "level/GlassSkin.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/AnimationPlayer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TabToggle.h"
#include "platform/ui/ToggleGroup.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "shop/BackgroundArt.h"
#include "shop/ScreenShop.h"
#include "shop/ShopArt.h"
#include "shop/ShopItem.h"
#include "shop/ShopShower.h"
#include "shop/ShopTabPage.h"
#include "shop/SkinCardLayout.h"

namespace brindlemoor::shop {
namespace {

// Over the main screen, under the launch picture.
constexpr int ShopCanvasOrder = 60;
constexpr double ShowSeconds = 0.2;
// Half of a card's turn, so the whole flip takes 0.4 seconds.
constexpr float FlipHalfSeconds = 0.2f;
constexpr core::Color LabelInk{0.28f, 0.18f, 0.36f, 1};
constexpr core::Color LabelCream{1, 0.96f, 0.88f, 1};
// The tabs' pages, from the top of the screen's centre line (reference pixels, y up).
constexpr float PagesTop = 580;
constexpr float PageWidth = 1000;

// Anchors on the parent's corners and no size of its own make the child cover the parent, whatever
// size that has.
engine::GameObject& FullScreen(engine::GameObject& parent, const std::string& name) {
    engine::GameObject& object = parent.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    return object;
}

// Both anchors sit on the parent's centre, so `size` is the object's own size and `at` its offset
// from that centre, y up.
engine::GameObject& Placed(engine::GameObject& parent, const std::string& name, core::Vec2 size,
                           core::Vec2 at) {
    engine::GameObject& object = parent.AddChild(name);
    auto& rect = ui::RectTransformOf(object);
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(at);
    return object;
}

ui::Image& AddImage(engine::GameObject& object, const std::string& sprite, core::Vec2 size) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetSprite(ui::Sprite{sprite, size});
    return image;
}

kit::LocalizedText& AddLabel(engine::GameObject& parent, const std::string& term, int fontSize,
                             core::Color color, std::vector<std::string> arguments = {}) {
    engine::GameObject& object = FullScreen(parent, "Label");
    ui::MakeDecorative(object);
    auto& label = object.AddComponent<kit::LocalizedText>();
    label.SetTerm(term, std::move(arguments));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    return label;
}

// `name` is both the object's name and its signal under "Shop", so renaming a button also changes
// what listeners must wait for.
engine::GameObject& AddButton(engine::GameObject& parent, views::Signals& signals, const std::string& name,
                              const std::string& sprite, core::Vec2 size, core::Vec2 at) {
    engine::GameObject& object = Placed(parent, name, size, at);
    AddImage(object, sprite, size);
    object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, "Shop", name);
    return object;
}

// `target` names a child of the animated object, and an empty one means the object itself. A key's
// scale fills x and y, while z stays 1.
render::AnimationTrack ScaleTrack(const std::string& target, std::vector<std::pair<float, core::Vec2>> keys) {
    render::AnimationTrack track{target, render::AnimatedProperty::LocalScale, {}, {}};
    for (const auto& [time, scale] : keys) {
        track.keys.push_back({time, {scale.x, scale.y, 1, 0}});
    }
    return track;
}

// The card turns over on its vertical axis: the back narrows to nothing, then the face widens
// from nothing, the card lifting a little on the way. At once: the face, as the turn ends.
void AddTurns(engine::GameObject& card) {
    auto& animator = card.AddComponent<engine::Animator>();
    // Declared here, not when the player wakes, so a card on a tab never shown yet takes them.
    animator.AddParameter(ShopItem::FlipTrigger, engine::AnimatorParameterKind::Trigger);
    animator.AddParameter(ShopItem::InstaFlipTrigger, engine::AnimatorParameterKind::Trigger);
    // The clips are filed under the trigger names that ShopItem::Open sets, and their tracks find
    // the children "Back" and "Face" by name, so these names must change together.
    auto& player = card.AddComponent<render::AnimationPlayer>();
    const float half = FlipHalfSeconds;
    // With a half of 0.2 seconds the back narrows from 1 to 0 by 0.2; the face is held at 0 until
    // then and is full width at 0.4. The card itself swells to 1.08 at 0.2 and is back at 1 by
    // 0.4.
    player.AddClip(ShopItem::FlipTrigger,
                   {"Flip",
                    {ScaleTrack("Back", {{0, {1, 1}}, {half, {0, 1}}}),
                     ScaleTrack("Face", {{0, {0, 1}}, {half, {0, 1}}, {2 * half, {1, 1}}}),
                     ScaleTrack("", {{0, {1, 1}}, {half, {1.08f, 1.08f}}, {2 * half, {1, 1}}})}});
    // One key at time 0 for each target the flip moves, with the flip's closing values, so both
    // ways of opening leave the card in the same state.
    player.AddClip(ShopItem::InstaFlipTrigger,
                   {"InstaFlip",
                    {ScaleTrack("Back", {{0, {0, 1}}}), ScaleTrack("Face", {{0, {1, 1}}}),
                     ScaleTrack("", {{0, {1, 1}}})}});
}

// A card: its back, its face (turned away) holding `fillFace`'s art, and its mark, which starts
// hidden; the card is the choose button `category`/`signal` named `name`.
ShopItem& AddCard(engine::GameObject& grid, views::Signals& signals, const std::string& signal,
                  const std::string& name, core::Vec2 size, const char* face, const char* back,
                  const char* mark, const std::function<void(engine::GameObject&)>& fillFace) {
    // The card's name tells which card was pressed, since the cards of a grid share one signal.
    engine::GameObject& card = grid.AddChild(name);
    ui::RectTransformOf(card).SetSizeDelta(size);
    card.AddComponent<ui::Button>();
    card.AddComponent<views::SignalButton>(signals, "Shop", signal);
    AddImage(FullScreen(card, "Back"), back, size);
    engine::GameObject& faceObject = FullScreen(card, "Face");
    // No width at first, as in the flip's first key for the face, so the card shows its back until
    // it is opened.
    faceObject.Transform().SetLocalScale({0, 1, 1});
    AddImage(faceObject, face, size);
    fillFace(faceObject);
    engine::GameObject& markObject = FullScreen(card, "Selected");
    ui::MakeDecorative(markObject);
    AddImage(markObject, mark, size);
    // Scaled to nothing as well as switched off: ShopItem::SetSelected switches the mark on and
    // scales it from where it stands, so the first choice grows it from zero.
    markObject.Transform().SetLocalScale({0, 0, 1});
    markObject.SetActive(false);
    AddTurns(card);
    auto& item = card.AddComponent<ShopItem>();
    item.SetSelectedMark(markObject);
    return item;
}

void FillBackgroundFace(engine::GameObject& face, int index) {
    // Leaves 18 pixels of the card's face on every side: 290 by 516 becomes 254 by 480.
    const core::Vec2 size = BackgroundCardSize - core::Vec2{36, 36};
    engine::GameObject& miniature = Placed(face, "Miniature", size, {0, 0});
    ui::MakeDecorative(miniature);
    AddImage(miniature, BackgroundSpriteName(index), size);
}

void FillSkinFace(engine::GameObject& face, int index) {
    // The bottle's places are measured from the card's centre, which is also the centre of
    // "Bottle", as that covers the face. The liquid is added between the two glass pictures so
    // that it appears inside the bottle.
    const SkinCardBottle bottle = SkinCardBottleOf(index);
    engine::GameObject& glass = FullScreen(face, "Bottle");
    ui::MakeDecorative(glass);
    AddImage(Placed(glass, "GlassBack", bottle.glassSize, bottle.glassCentre), level::GlassBackSprite(index),
             bottle.glassSize);
    AddImage(Placed(glass, "Liquid", bottle.liquidSize, bottle.liquidCentre), SkinCardLiquidSprite(index),
             bottle.liquidSize);
    AddImage(Placed(glass, "GlassFront", bottle.glassSize, bottle.glassCentre),
             level::GlassFrontSprite(index), bottle.glassSize);
}

// What AddPage hands back: references to objects that belong to the scene, the page for its tab
// and the grid for its cards.
struct Page {
    engine::GameObject& page;
    engine::GameObject& grid;  // the scroll view's content
};

// A page of a tab: a scroll view `height` tall below the tabs whose content is a grid of cards.
Page AddPage(engine::GameObject& view, const std::string& name, float height, core::Vec2 cell,
             core::Vec2 spacing) {
    engine::GameObject& page = FullScreen(view, name);
    page.AddComponent<ui::CanvasGroup>();
    page.AddComponent<ShopTabPage>();
    // Stays off until ShopTabPage::ShowPage switches it on.
    page.SetActive(false);
    // The centre is set half the height below PagesTop, so pages of different heights share a top
    // edge: 1140 tall gives a centre at 10 and a bottom at -560, 1040 gives 60 and -460.
    engine::GameObject& viewport = Placed(page, "Viewport", {PageWidth, height}, {0, PagesTop - height / 2});
    viewport.AddComponent<kit::NonDrawingGraphic>();  // a drag between the cards scrolls too
    viewport.AddComponent<ui::RectMask>();
    auto& scroll = viewport.AddComponent<ui::ScrollRect>();
    engine::GameObject& content = viewport.AddChild("Content");
    auto& contentRect = ui::RectTransformOf(content);
    // Tied to the viewport's top edge with the pivot at its own top, so the content keeps its top
    // in place and grows downwards as rows are added.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, height});
    auto& grid = content.AddComponent<ui::GridLayoutGroup>();
    grid.SetCellSize(cell);
    grid.SetSpacing(spacing);
    grid.SetPadding({20, 20, 24, 24});
    grid.SetChildAlignment(ui::GridLayoutGroup::Alignment::UpperCenter);
    // The height set above is a starting value; from here the grid sizes the content to its cards,
    // which gives the scroll view its range.
    grid.SetFitsContent(true);
    scroll.SetContent(contentRect);
    return {page, content};
}

// A tab signals "Shop"/its name when a press switches it on, so the press is heard like a button's.
ui::TabToggle& AddTab(engine::GameObject& tabs, views::Signals& signals, ui::ToggleGroup& group,
                      const std::string& name, const std::string& term, float x, engine::GameObject& page) {
    engine::GameObject& object = Placed(tabs, name, TabSize, {x, 0});
    AddImage(object, sprites::TabOff, TabSize);
    auto& tab = object.AddComponent<ui::TabToggle>();
    engine::GameObject& on = FullScreen(object, "On");
    ui::MakeDecorative(on);
    // The lit picture covers the plain one while the tab is on. The label is added after it so
    // that the text stays readable in both states.
    tab.SetCheckGraphic(AddImage(on, sprites::TabOn, TabSize));
    AddLabel(object, term, 52, LabelInk);
    tab.SetGroup(&group);
    // Switched off quietly, so that building a tab does not turn a page.
    tab.SetIsOnWithoutNotify(false);
    tab.SetPage(page);
    object.AddComponent<views::SignalButton>(signals, "Shop", name);
    return tab;
}

}  // namespace

ScreenShop& BuildShopScreen(engine::Scene& scene, views::Signals& signals) {
    // Needs a current TweenManager, and asks for it before the first object is created.
    tween::TweenManager& tweens = tween::TweenManager::RequireCurrent("the shop screen");
    engine::GameObject& canvas = scene.CreateObject("Shop Canvas");
    canvas.AddComponent<ui::CanvasScaler>();
    canvas.AddComponent<ui::Canvas>().SetSortingOrder(ShopCanvasOrder);
    auto& screen = canvas.AddComponent<ScreenShop>();  // listens while its view is hidden too
    // Sits on the canvas like the screen, not on the hidden view, so coins and backdrop can be
    // kept up to date before the shop is opened.
    auto& shower = canvas.AddComponent<ShopShower>();

    engine::GameObject& view = FullScreen(canvas, "Shop");
    view.SetActive(false);
    view.AddComponent<ui::CanvasGroup>();
    view.AddComponent<ui::TweenAnimation>(
        tweens,
        ui::TweenAnimation::Settings{
            .kind = ui::TweenAnimation::Kind::Fade, .from = 0.0f, .to = 1.0f, .duration = ShowSeconds});
    // The first background stands in until ShopShower sets the player's chosen one.
    shower.SetBackdrop(AddImage(FullScreen(view, "Backdrop"), BackgroundSpriteName(0), {1080, 1920}));
    // A dark tint at 35 percent over the backdrop, added after it and before the rest so that it
    // dims the picture and not the cards or labels.
    FullScreen(view, "Shade").AddComponent<ui::Image>().SetColor({0.04f, 0.02f, 0.1f, 0.35f});

    AddLabel(Placed(view, "Title", {600, 150}, {0, 820}), "Shop/title", 110, LabelCream);
    engine::GameObject& close =
        AddButton(view, signals, "Close", sprites::CloseButton, CloseButtonSize, {-370, 820});
    AddLabel(close, "Shop/close", 50, LabelInk);
    engine::GameObject& coins = Placed(view, "Coins", {300, 100}, {360, 820});
    AddImage(Placed(coins, "Coin", {64, 64}, {-110, 0}), sprites::Coin, {64, 64});
    // The "0" is a starting text that ShopShower replaces with the player's coins.
    shower.SetCoinsLabel(
        AddLabel(Placed(coins, "Count", {220, 100}, {40, 0}), "Shop/coins", 56, LabelCream, {"0"}));

    // Three cards make a row, 3 * 290 + 2 * 30 = 930 of the 1000 wide page. Six cards make two
    // rows, 2 * 516 + 40 = 1072 tall, which fits the 1140 of the viewport.
    const Page backgroundsPage = AddPage(view, "Backgrounds", 1140, BackgroundCardSize, {30, 40});
    // A card's place in the list is its background's index, counted from 0, while its name counts
    // from 1: index 0 is "Background-1". The skin cards below follow the same rule.
    std::vector<ShopItem*> backgroundCards;
    for (int index = 0; index < BackgroundCount; ++index) {
        backgroundCards.push_back(&AddCard(
            backgroundsPage.grid, signals, "ChooseBackground", "Background-" + std::to_string(index + 1),
            BackgroundCardSize, sprites::BackgroundFace, sprites::BackgroundBack, sprites::BackgroundMark,
            [index](engine::GameObject& face) { FillBackgroundFace(face, index); }));
    }

    // Four cards make a row, 4 * 220 + 3 * 22 = 946 wide. Sixteen make four rows, 4 * 300 + 3 * 26
    // = 1278 tall, so this page scrolls. It ends at -460 to leave room for the answer and the buy
    // button.
    const Page skinsPage = AddPage(view, "Skins", 1040, SkinCardSize, {22, 26});
    std::vector<ShopItem*> skinCards;
    for (int index = 0; index < level::SkinCount; ++index) {
        skinCards.push_back(&AddCard(skinsPage.grid, signals, "ChooseSkin",
                                     "Skin-" + std::to_string(index + 1), SkinCardSize, sprites::SkinFace,
                                     sprites::SkinBack, sprites::SkinMark,
                                     [index](engine::GameObject& face) { FillSkinFace(face, index); }));
    }
    // Lies between the cards and the buy button: 90 tall around -540, it spans -495 to -585, and
    // the button's top is at -635. It starts hidden and without a term, and is handed to the
    // screen.
    engine::GameObject& answer = Placed(skinsPage.page, "Answer", {1000, 90}, {0, -540});
    answer.SetActive(false);
    ui::MakeDecorative(answer);
    auto& answerLabel = answer.AddComponent<kit::LocalizedText>();
    answerLabel.SetFontSize(46);
    answerLabel.SetColor(LabelCream);
    answerLabel.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    screen.SetAnswer(answerLabel);
    engine::GameObject& buy =
        AddButton(skinsPage.page, signals, "BuySkin", sprites::BuyButton, BuyButtonSize, {0, -720});
    // The price comes from the constant in ScreenShop, so the label follows when that changes.
    AddLabel(buy, "Shop/buy", 46, LabelInk, {std::to_string(ScreenShop::SkinPrice)});

    // Centred on 670 and 120 tall, the tabs end at 610, 30 above the pages. At 235 to either side,
    // two tabs 440 wide leave 30 between them.
    engine::GameObject& tabs = Placed(view, "Tabs", {PageWidth, TabSize.y}, {0, 670});
    auto& group = tabs.AddComponent<ui::ToggleGroup>();
    auto& backgroundsTab =
        AddTab(tabs, signals, group, "TabBackgrounds", "Shop/backgrounds", -235, backgroundsPage.page);
    auto& skinsTab = AddTab(tabs, signals, group, "TabSkins", "Shop/skins", 235, skinsPage.page);
    // The lists hold plain pointers to components that belong to the cards' objects, so they are
    // good for as long as those objects live.
    screen.SetCards(backgroundCards, skinCards);
    screen.SetTabs(backgroundsTab, skinsTab);
    view.AddComponent<views::View>(signals, "Screen", "Shop");
    return screen;
}

}  // namespace brindlemoor::shop
