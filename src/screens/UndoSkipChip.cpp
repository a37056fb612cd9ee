/*
 * Keeps the board from before a skip for a short while and, on a tap, restores it and gives the
 * skip back. The held snapshot is the state of the offer: Offer fills it and shows the object,
 * while Withdraw empties it and hides the object, whether time ran out, the play stopped or a tap
 * used it. Inject has to run before Awake, which subscribes to the level manager.
 */
#include "screens/UndoSkipChip.h"

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "kit/ui/LocalizedText.h"
#include "level/ArtShapes.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/tasks/Waits.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/views/SignalButton.h"

namespace brindlemoor::screens {
namespace {

constexpr const char* ChipSprite = "ui/undo_skip";
constexpr core::Vec2 ChipSize{460, 110};
constexpr float ChipHeight = 520;  // above the automatic play's controls, from the bottom

}  // namespace

void UndoSkipChip::Inject(di::Resolver& resolver) {
    levelManager = &resolver.Resolve<level::LevelManager>();
    userData = &resolver.Resolve<data::UserData>();
}

void UndoSkipChip::Awake() {
    if (const ui::Button* tap = button.Get()) {
        Subscribe(tap->OnClick(), [this](rx::Unit) { UndoSkip(); });
    }
    // The play ended (a skip of its own, the last pour) or the board went: nothing to take back.
    Subscribe(levelManager->AutoPlaying().AsObservable().Skip(1), [this](const bool& playing) {
        // Skip(1) drops the first value the stream delivers, so only later ones can end an offer.
        if (!playing) {
            Withdraw();
        }
    });
}

void UndoSkipChip::Start() {
    // Follows the snapshot instead of simply hiding, so an offer made before Start stays visible.
    GameObject().SetActive(IsOffered());
}

void UndoSkipChip::Offer(level::BoardSnapshot board) {
    before = std::move(board);
    GameObject().SetActive(true);
    // Each offer gets its own number, which outdates earlier countdowns. With offers at 0 s and 2
    // s, the first countdown wakes at 3 s holding 1 against 2 and does nothing; the second
    // withdraws at 5 s.
    Run(WithdrawLater(++offers));
}

tasks::Task<> UndoSkipChip::WithdrawLater(int offer) {
    co_await tasks::DelayRealtime(OfferMilliseconds);
    if (offer == offers) {
        Withdraw();
    }
}

void UndoSkipChip::Withdraw() {
    // Harmless to repeat: a countdown that wakes after a tap finds nothing left to clear.
    before.reset();
    GameObject().SetActive(false);
}

bool UndoSkipChip::UndoSkip() {
    if (!before.has_value() || !levelManager->AutoPlaying().Value()) {
        return false;
    }
    // Taken out before Withdraw empties the member. The offer is then already closed if restoring
    // the board ends the play and calls Withdraw again.
    const level::BoardSnapshot board = std::move(*before);
    Withdraw();
    if (!levelManager->RestoreBoard(board)) {
        return false;
    }
    // Reached only once the board is back, so a failed restore gives no skip.
    userData->Skips().SetValue(userData->Skips().Value() + 1);
    kit::DebugFormat::Log<UndoSkipChip>(this, "Skip undone");
    return true;
}

UndoSkipChip& BuildUndoSkipChip(engine::Scene& scene, views::Signals& signals) {
    engine::GameObject& canvas = scene.CreateObject("Undo Skip Canvas");
    canvas.AddComponent<ui::CanvasScaler>();
    canvas.AddComponent<ui::Canvas>();
    engine::GameObject& chipObject = canvas.AddChild("UndoSkip");
    auto& rect = ui::RectTransformOf(chipObject);
    rect.SetAnchors({0.5f, 0}, {0.5f, 0});
    rect.SetSizeDelta(ChipSize);
    rect.SetAnchoredPosition({0, ChipHeight});
    chipObject.AddComponent<ui::Image>().SetSprite(ui::Sprite{ChipSprite, ChipSize});
    auto& button = chipObject.AddComponent<ui::Button>();
    chipObject.AddComponent<views::SignalButton>(signals, UndoSkipChip::Category, UndoSkipChip::Name);
    engine::GameObject& label = chipObject.AddChild("Label");
    ui::StretchOverParent(label);
    auto& caption = label.AddComponent<kit::LocalizedText>();
    caption.SetFontSize(46);
    caption.SetColor({0.2f, 0.12f, 0.2f, 1});
    caption.SetAlignment(ui::Text::Align::Middle, ui::Text::Align::Middle);
    caption.SetTerm("GameAutoPlay/undoSkip", {});
    ui::MakeDecorative(label);
    auto& chip = chipObject.AddComponent<UndoSkipChip>();
    chip.SetButton(button);
    return chip;
}

void RegisterUndoSkipSprites(render::SpriteLibrary& sprites) {
    sprites.Register(
        ChipSprite,
        {ChipSize,
         {level::PlateShape(ChipSize, (ChipSize.y - 16) / 2, {1, 0.93f, 0.62f, 1}, {0.96f, 0.74f, 0.34f, 1})},
         100});
}

}  // namespace brindlemoor::screens
