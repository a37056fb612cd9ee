/*
 * Puts together the scene in which a level is played. RegisterSprites stores the art under names;
 * Build then creates the camera installer, the level data, the board with its controller, and the
 * interface, and joins them through setters. Helpers in the unnamed namespace each build one kind
 * of part: offers and notices both start from AddPopup and take their buttons from AddButton, as
 * the game buttons do. A tap leaves such a button as a signal with a category and a name, so
 * names, sprite keys and text terms have to match wherever they are used.
 */
#include "app/GameScene.h"

#include <string>

#include "ads/AdsScene.h"
#include "app/InterfaceParts.h"
#include "app/SharedCamera.h"
#include "kit/ui/LocalizedText.h"
#include "kit/ui/NonDrawingGraphic.h"
#include "kit/ui/UIReactiveAcceptButton.h"
#include "level/ArtShapes.h"
#include "level/BoardKeeper.h"
#include "level/BoardSymbols.h"
#include "level/ColorSortInstaller.h"
#include "level/GlassSkin.h"
#include "level/GlassTemplate.h"
#include "level/LevelManager.h"
#include "level/LiquidSymbolArt.h"
#include "level/SolveTally.h"
#include "level/WinnabilityCheck.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/Shape.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TweenAnimation.h"
#include "platform/views/SignalButton.h"
#include "platform/views/View.h"
#include "screens/AutoPlayView.h"
#include "screens/CompletedView.h"
#include "screens/CounterShowers.h"
#include "screens/DataInstaller.h"
#include "screens/GameLostView.h"
#include "screens/GameTutorial.h"
#include "screens/LeftHandedMirror.h"
#include "screens/NoVideoPlacement.h"
#include "screens/OfferPopUp.h"
#include "screens/ScreenGame.h"
#include "screens/ScreenGameButtons.h"
#include "screens/UndoSkipChip.h"

namespace brindlemoor::app {
namespace {

// Five buttons with gaps of 12 take 5 * 196 + 4 * 12 = 1028 units across the bottom of the canvas.
// The same constants size the placed button and its registered sprite, so a change here reaches
// both.
constexpr float ButtonWidth = 196;
constexpr float ButtonHeight = 150;
constexpr float BadgeSize = 70;
constexpr core::Vec2 HomeSize{190, 110};
constexpr core::Vec2 PopupPanelSize{860, 760};
constexpr core::Vec2 LoadingSize{520, 200};
constexpr core::Vec2 WideButtonSize{600, 140};
constexpr core::Vec2 CloseSize{360, 110};

// A label of the game's texts filling its parent.
kit::LocalizedText& AddLabel(engine::GameObject& parent, const std::string& term, int size,
                             core::Color color = Ink, const std::string& name = "Label") {
    // The text sits on a child object of its own, so a caller can inset or recolour it through the
    // returned reference without touching the parent's image.
    auto& object = parent.AddChild(name);
    ui::StretchOverParent(object);
    return AddText(object, term, size, color);
}

ui::Button& AddButton(engine::GameObject& parent, views::Signals& signals, const std::string& category,
                      const std::string& name, const std::string& sprite, core::Vec2 size) {
    // `name` serves twice, as the object's name and as the second half of the signal, so renaming
    // a button also changes what it sends. `size` only sizes the sprite; the caller must still
    // place the button.
    auto& object = parent.AddChild(name);
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{sprite, size});
    auto& button = object.AddComponent<ui::Button>();
    object.AddComponent<views::SignalButton>(signals, category, name);
    return button;
}

// One of the bottom bar's five game buttons, at `slot` 0 to 4, with its caption.
ui::Button& AddGameButton(engine::GameObject& canvas, views::Signals& signals, const std::string& name,
                          const std::string& term, int slot) {
    ui::Button& button = AddButton(canvas, signals, "Game", name, "button", {ButtonWidth, ButtonHeight});
    // Slot 2 is the middle. With a step of 196 + 12 = 208, slot 1 sits at -208 and slot 4 at 416
    // from the centre. Slot 0, at -416, belongs to Restart, which AddRestartButton places itself.
    PlaceAnchored(button.GameObject(), {0.5f, 0}, {(static_cast<float>(slot) - 2) * (ButtonWidth + 12), 120},
                  {ButtonWidth, ButtonHeight});
    AddLabel(button.GameObject(), term, 36).GetComponent<ui::RectTransform>()->SetOffsetMin({8, 0});
    return button;
}

// The counter on a game button: a round badge at its top right with the number (or "+").
template <typename Shower>
void AddCounterBadge(ui::Button& button) {
    auto& badge = button.GameObject().AddChild("Counter");
    PlaceAnchored(badge, {1, 1}, {-14, -14}, {BadgeSize, BadgeSize});
    badge.AddComponent<ui::Image>().SetSprite(ui::Sprite{"ui/badge", {BadgeSize, BadgeSize}});
    auto& value = badge.AddChild("Value");
    ui::StretchOverParent(value);
    auto& text = value.AddComponent<ui::Text>();
    text.SetFontSize(38);
    text.SetColor(core::Color::White());
    text.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    // The shower is handed no text to write to; it goes on the same object as the Text, and after
    // it. Keep the two together when changing the badge.
    value.AddComponent<Shower>();
    ui::MakeDecorative(badge);
}

// A pop-up of the game screen, hidden until its view "Popup"/`name` shows it.
struct PopupParts {
    // These refer to objects that belong to the scene, so the struct serves for wiring during the
    // build and must not be used after the scene is gone.
    engine::GameObject& root;
    engine::GameObject& panel;
    views::View& view;
};

PopupParts AddPopup(engine::GameObject& canvas, views::Signals& signals, const std::string& name,
                    core::Vec2 size, double appearDelay = 0) {
    const PopupFrame frame = AddPopupFrame(canvas, name, size, "ui/panel", appearDelay);
    // The root is switched off before the view joins it, so a pop-up starts hidden. Callers go on
    // to fill the panel while it is off.
    frame.root.SetActive(false);
    auto& view = frame.root.AddComponent<views::View>(signals, "Popup", name);
    return {frame.root, frame.panel, view};
}

// A notice pop-up: the title and body terms "`terms`/title" and "`terms`/body", and one button
// "`name`"/"`buttonName`" captioned `buttonTerm` at its foot.
struct NoticeParts {
    // The button is returned because callers finish it differently: the no-solution notice moves
    // it and hands it to an OfferPopUp, while the level-failed notice leaves it to send its
    // signal.
    PopupParts popup;
    ui::Button& button;
};

NoticeParts AddNotice(engine::GameObject& canvas, views::Signals& signals, const std::string& name,
                      const std::string& terms, const std::string& buttonName,
                      const std::string& buttonTerm) {
    PopupParts popup = AddPopup(canvas, signals, name, PopupPanelSize);
    // `terms` is only the prefix of the text keys, while `name` is the view's name and the
    // category of the button's signal. The two may differ: "NoPossibleSolution" shows the text
    // "NoSolution/title".
    PanelText(popup.panel, "Title", terms + "/title", 60, 120, 64);
    PanelText(popup.panel, "Body", terms + "/body", 220, 220, 44);
    ui::Button& button = AddButton(popup.panel, signals, name, buttonName, "ui/close", CloseSize);
    PlaceAnchored(button.GameObject(), {0.5f, 0}, {0, 130}, CloseSize);
    AddLabel(button.GameObject(), buttonTerm, 44, core::Color::White());
    return {popup, button};
}

// Shows `notice`'s line whenever `video` has no video to show.
void TellNoVideo(ads::AppodealShowerBase& video, screens::NoVideoPlacement& notice) {
    // The callback holds a handle instead of a reference, so a call that comes after the notice
    // has been destroyed finds null and does nothing. Assigning replaces an earlier callback, so a
    // placement can serve one notice at a time.
    video.onNoAds = [line = engine::HandleOf(notice)] {
        if (screens::NoVideoPlacement* live = line.Get()) {
            live->Show();
        }
    };
}

// An offer of more undos, hints or skips: a title, what it offers, the video button with the
// line that tells when no video is there, and Close. Without a `video` placement, the button only
// shows that line.
views::View& AddOffer(engine::GameObject& canvas, views::Signals& signals, const std::string& name,
                      const std::string& titleTerm, const std::string& bodyTerm,
                      ads::AppodealShowerRewardedVideo* video = nullptr) {
    PopupParts popup = AddPopup(canvas, signals, name, PopupPanelSize);
    // From the top: the title, the body, the video button, the no-video line, and Close at the foot.
    PanelText(popup.panel, "Title", titleTerm, 40, 110, 64);
    PanelText(popup.panel, "Body", bodyTerm, 160, 130, 42);
    ui::Button& videoButton = AddButton(popup.panel, signals, name, "Video", "ui/watch", WideButtonSize);
    // The offset is that of the button's centre, hence the added half height: 320 + 70 = 390 below
    // the top edge. The button then covers 320 to 460 and leaves 20 before the no-video line at
    // 480.
    PlaceAnchored(videoButton.GameObject(), {0.5f, 1}, {0, -(320 + WideButtonSize.y / 2)}, WideButtonSize);
    AddLabel(videoButton.GameObject(), "Offer/watch", 50, core::Color::White());
    auto& noVideo = PanelText(popup.panel, "No Video", "Offer/noVideo", 480, 60, 38);
    noVideo.SetColor({0.7f, 0.2f, 0.25f, 1});
    auto& notice = popup.panel.AddComponent<screens::NoVideoPlacement>(noVideo);
    ui::Button& close = AddButton(popup.panel, signals, name, "Close", "ui/close", CloseSize);
    // The centre lies 70 + 55 = 125 above the foot, so Close covers 580 to 690 from the top of the
    // 760 high panel, below the no-video line.
    PlaceAnchored(close.GameObject(), {0.5f, 0}, {0, 70 + CloseSize.y / 2}, CloseSize);
    AddLabel(close.GameObject(), "Offer/close", 44, core::Color::White());
    // The notice is a placement too, so the offer never gets a null one. When a video is given it
    // takes the notice's place, and the notice is then reached through the video's onNoAds.
    screens::RewardedPlacement* placement = &notice;
    if (video != nullptr) {
        TellNoVideo(*video, notice);
        placement = video;
    }
    popup.root.AddComponent<screens::OfferPopUp>(close, &videoButton, placement);
    return popup.view;
}

// Restart asks before it acts: its first tap turns it red and asks "Sure?", the second restarts.
// The accept button hears each tap before the button's signal goes out, so the screen knows
// which tap confirmed.
ui::Button& AddRestartButton(engine::GameObject& canvas, views::Signals& signals,
                             kit::UIReactiveAcceptButton*& confirm) {
    auto& object = canvas.AddChild("Restart");
    // This is slot 0 of the row in AddGameButton: -2 * 208 = -416. The gap of 12 and the height of
    // 120 are written in both functions and must change together.
    PlaceAnchored(object, {0.5f, 0}, {-2 * (ButtonWidth + 12), 120}, {ButtonWidth, ButtonHeight});
    object.AddComponent<ui::Image>().SetSprite(ui::Sprite{"button", {ButtonWidth, ButtonHeight}});
    auto& button = object.AddComponent<ui::Button>();
    // The asking image is added before both labels, so they are drawn over it.
    auto& asking = object.AddChild("Asking");
    ui::StretchOverParent(asking);
    auto& askingImage = asking.AddComponent<ui::Image>();
    askingImage.SetSprite(ui::Sprite{"ui/confirm", {ButtonWidth, ButtonHeight}});
    ui::MakeDecorative(asking);
    kit::LocalizedText& normal = AddLabel(object, "Game/restart", 36);
    kit::LocalizedText& sure = AddLabel(object, "Game/restartSure", 36, core::Color::White(), "Sure");
    // The first list holds what the resting button shows, the second what it shows while it asks.
    // This component has to be added before the SignalButton below; in the other order the screen
    // would hear of a tap before the confirmation had taken it in.
    confirm = &object.AddComponent<kit::UIReactiveAcceptButton>(
        std::vector<ui::Graphic*>{&normal}, std::vector<ui::Graphic*>{&askingImage, &sure});
    object.AddComponent<views::SignalButton>(signals, "Game", "Restart");
    return button;
}

// The interface of the level: the view "Screen"/"Game" with the title, Home and the five game
// buttons with their counters, the pop-ups over it, and behind the world a surface that takes the
// taps beside the bottles.
screens::ScreenGame& BuildInterface(engine::Scene& scene, views::Signals& signals, const ads::AdsParts& ads) {
    auto& behind = scene.CreateObject("Board Background");
    behind.AddComponent<ui::CanvasScaler>();
    behind.AddComponent<ui::Canvas>().SetBehindWorld(true);
    auto& surface = behind.AddChild("Surface");
    ui::StretchOverParent(surface);
    // A button needs a graphic to receive taps. This one covers the whole canvas for that purpose
    // and draws nothing, so the background stays visible.
    surface.AddComponent<kit::NonDrawingGraphic>();
    auto& backgroundTap = surface.AddComponent<ui::Button>();

    auto& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::CanvasScaler>();
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<views::View>(signals, "Screen", "Game");
    // The buttons and the pop-ups over the level mirror for a left hand.
    canvasObject.AddComponent<screens::LeftHandedMirror>();

    auto& title = canvasObject.AddChild("Level Title");
    PlaceAnchored(title, {0.5f, 1}, {0, -130}, {640, 140});
    auto& titleText = title.AddComponent<ui::Text>();
    titleText.SetFontSize(76);
    titleText.SetColor(Cream);
    titleText.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);

    ui::Button& home = AddButton(canvasObject, signals, "Game", "Home", "ui/home", HomeSize);
    // The centre at 40 + 95 = 135 leaves a margin of 40 at the left edge, and -130 lines Home up
    // with the title.
    PlaceAnchored(home.GameObject(), {0, 1}, {40 + HomeSize.x / 2, -130}, HomeSize);
    AddLabel(home.GameObject(), "Game/home", 40);

    // AddRestartButton sets this through its reference parameter on every call, so it can be
    // dereferenced when the screen is wired below.
    kit::UIReactiveAcceptButton* confirm = nullptr;
    ui::Button& restart = AddRestartButton(canvasObject, signals, confirm);
    // The signal names differ from the captions: undo sends "StepBack" and skip sends
    // "AutoComplete". Listeners must use the signal names.
    ui::Button& undo = AddGameButton(canvasObject, signals, "StepBack", "Game/undo", 1);
    AddCounterBadge<screens::StepsBackShower>(undo);
    ui::Button& hint = AddGameButton(canvasObject, signals, "Hint", "Game/hint", 2);
    AddCounterBadge<screens::HintsShower>(hint);
    ui::Button& skip = AddGameButton(canvasObject, signals, "AutoComplete", "Game/skip", 3);
    AddCounterBadge<screens::SkipsShower>(skip);
    ui::Button& extra = AddGameButton(canvasObject, signals, "ExtraBottle", "Game/extraBottle", 4);

    // The extra bottle has no offer pop-up, so its no-video line stands on the screen itself. The
    // buttons reach up to 120 + 75 = 195 and their badges to 195 - 14 + 35 = 216; this line, 70
    // high around 270, begins at 235 and clears both.
    auto& noVideoObject = canvasObject.AddChild("No Video");
    PlaceAnchored(noVideoObject, {0.5f, 0}, {0, 270}, {900, 70});
    auto& noVideo = noVideoObject.AddComponent<kit::LocalizedText>();
    noVideo.SetTerm("Offer/noVideo");
    noVideo.SetFontSize(40);
    noVideo.SetColor(Cream);
    noVideo.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    ui::MakeDecorative(noVideoObject);
    TellNoVideo(ads.extraBottle, canvasObject.AddComponent<screens::NoVideoPlacement>(noVideo));

    // Pop-ups last, so they cover the screen.
    views::View& undos =
        AddOffer(canvasObject, signals, "GameUndos", "Offer/undosTitle", "Offer/undosBody", &ads.undos);
    views::View& hints =
        AddOffer(canvasObject, signals, "GameHints", "Offer/hintsTitle", "Offer/hintsBody", &ads.hints);
    // No video is passed here, so the button of this offer goes straight to the no-video line.
    views::View& skips = AddOffer(canvasObject, signals, "GameSkips", "Offer/skipsTitle", "Offer/skipsBody");
    NoticeParts noSolution =
        AddNotice(canvasObject, signals, "NoPossibleSolution", "NoSolution", "Close", "Offer/close");
    noSolution.popup.root.AddComponent<screens::OfferPopUp>(noSolution.button);
    // The board is lost: Rewind beside Close takes it back to where it can be won (the flow hides the
    // pop-up).
    noSolution.button.GameObject().GetComponent<ui::RectTransform>()->SetAnchoredPosition({-200, 130});
    ui::Button& rewind =
        AddButton(noSolution.popup.panel, signals, "NoPossibleSolution", "Rewind", "ui/watch", CloseSize);
    PlaceAnchored(rewind.GameObject(), {0.5f, 0}, {200, 130}, CloseSize);
    AddLabel(rewind.GameObject(), "GameLost/rewind", 44, core::Color::White());
    // A level that cannot be built: the flow takes Home (or the back key) to the main screen.
    const NoticeParts levelFailed =
        AddNotice(canvasObject, signals, "LevelFailed", "LevelFailed", "Home", "Game/home");
    // Shown for every load and search, it appears only when one takes a while; its dimmer takes the
    // taps from the start.
    PopupParts loading = AddPopup(canvasObject, signals, "Loading", LoadingSize, 0.3);
    PanelText(loading.panel, "Text", "Loading/text", 50, 100, 52);

    auto& screenObject = scene.CreateObject("Screen Game");
    // The buttons are listed in slot order, left to right. They and the screen's controller sit on
    // a root object of their own, so switching the canvas off does not switch this object off.
    screenObject.AddComponent<screens::ScreenGameButtons>().SetButtons({restart, undo, hint, skip, extra});
    auto& screen = screenObject.AddComponent<screens::ScreenGame>();
    screen.SetTextTitle(titleText);
    screen.SetViews({.gameUndos = undos,
                     .gameHints = hints,
                     .gameAutoComplete = skips,
                     .noPossibleSolution = noSolution.popup.view,
                     .loading = &loading.view,
                     .levelFailed = &levelFailed.popup.view});
    screen.SetAdsExtraBottle(ads.extraBottle);
    screen.SetRestartConfirmation(*confirm);
    screen.SetBackgroundTap(backgroundTap);
    return screen;
}

}  // namespace

void GameScene::RegisterSprites(render::SpriteLibrary& sprites) {
    level::RegisterGlassSprites(sprites);
    level::RegisterSymbolSprites(sprites);
    screens::RegisterCompletedSprites(sprites);
    screens::GameTutorial::RegisterSprites(sprites);
    screens::RegisterAutoPlaySprites(sprites);
    screens::RegisterGameLostSprites(sprites);
    screens::RegisterUndoSkipSprites(sprites);
    // Makes a sprite of a single plate, coloured from `top` to `bottom`. The button sizes passed
    // in are the ones used to place the buttons, so the art and the tappable area agree.
    const auto body = [](core::Vec2 size, float radius, core::Color top, core::Color bottom) {
        return render::SpriteArt{size, {level::PlateShape(size, radius, top, bottom)}, 100};
    };
    sprites.Register("button",
                     body({ButtonWidth, ButtonHeight}, 36, {1, 0.97f, 0.86f, 1}, {0.95f, 0.78f, 0.55f, 1}));
    sprites.Register("ui/home", body(HomeSize, 36, {0.80f, 0.88f, 1, 1}, {0.55f, 0.66f, 0.92f, 1}));
    sprites.Register("ui/panel", body(PopupPanelSize, 48, {0.98f, 0.96f, 1, 1}, {0.84f, 0.82f, 0.95f, 1}));
    sprites.Register("ui/loading", body(LoadingSize, 44, {0.98f, 0.96f, 1, 1}, {0.84f, 0.82f, 0.95f, 1}));
    sprites.Register("ui/watch",
                     body(WideButtonSize, 44, {0.52f, 0.92f, 0.56f, 1}, {0.20f, 0.70f, 0.42f, 1}));
    sprites.Register("ui/close", body(CloseSize, 36, {0.62f, 0.62f, 0.74f, 1}, {0.44f, 0.44f, 0.58f, 1}));
    // Size and corner radius equal those of "button", so the asking image covers the resting one
    // exactly.
    sprites.Register("ui/confirm",
                     body({ButtonWidth, ButtonHeight}, 36, {1, 0.62f, 0.55f, 1}, {0.88f, 0.36f, 0.36f, 1}));
    // The plate is 60 across inside a sprite of 70. That leaves 5 on each side, enough to hold the
    // outline of 4 without cutting it off. Width and height are equal, so the ellipse is a circle.
    render::Shape badge =
        level::RoundedRectShape({BadgeSize / 2, BadgeSize / 2}, {BadgeSize - 10, BadgeSize - 10}, 0,
                                {0.95f, 0.42f, 0.45f, 1}, {0.78f, 0.22f, 0.34f, 1});
    badge.kind = render::ShapeKind::Ellipse;
    badge.outlineWidth = 4;
    badge.outlineColor = {1, 1, 1, 1};
    sprites.Register("ui/badge", {{BadgeSize, BadgeSize}, {badge}, 100});
}

void GameScene::Build(engine::Scene& scene, const engine::Engine& engine,
                      const std::vector<puzzle::ColorUnit>& palette,
                      std::shared_ptr<puzzle::LevelsData> levels, views::Signals& signals) {
    SharedCamera::AddInstaller(scene, engine);
    scene.CreateObject("Levels").AddComponent<screens::DataInstaller>().SetLevelsData(std::move(levels));

    auto& board = scene.CreateObject("Level");
    auto& manager = board.AddComponent<level::LevelManager>();
    // The controller and the symbols are given the same palette, so both look a colour up in one
    // list. Replace it in both or in neither.
    manager.SetColorsPalette(palette);
    auto& symbols = board.AddComponent<level::BoardSymbols>();
    symbols.SetLevelManager(manager);
    symbols.SetPalette(palette);
    auto& glassRoot = board.AddChild("Glasses");
    manager.SetGlassRoot(glassRoot.Transform());
    auto& pointer = board.AddChild("Hint Pointer");
    // The pointer is drawn one sorting layer above the default one and starts switched off. The
    // controller receives its sprite renderer below.
    auto& pointerSprite = pointer.AddComponent<render::SpriteRenderer>();
    pointerSprite.SetSpriteName("hint_pointer");
    pointerSprite.SetSortingLayer(render::SortingLayer::Default + 1);
    pointerSprite.SetSize(core::Vec2{3.6f, 3.6f});
    pointer.SetActive(false);
    manager.SetHintPointer(pointerSprite);
    auto& installer = board.AddComponent<level::ColorSortInstaller>();
    installer.SetGlassUnitPrefabs(level::GlassTemplates());
    installer.SetLevelManager(manager);
    board.AddComponent<level::WinnabilityCheck>();
    board.AddComponent<level::BoardKeeper>().SetLevelManager(manager);
    screens::GameTutorial::AddTo(board);
    level::SolveTally::AddTo(board);

    // The ad placements are built first, as an argument, because the interface connects them to
    // the undo and hint offers and to the extra bottle.
    screens::ScreenGame& screen = BuildInterface(scene, signals, ads::BuildAds(scene, signals));
    screens::BuildGameLostView(scene, signals);
    screens::BuildAutoPlayView(scene, signals);
    // The chip is built only after BuildInterface has returned, so the screen gets it through a
    // setter here and not along with its other parts.
    screen.SetUndoSkipChip(screens::BuildUndoSkipChip(scene, signals));
    screens::BuildCompletedView(scene, signals);
}

}  // namespace brindlemoor::app
