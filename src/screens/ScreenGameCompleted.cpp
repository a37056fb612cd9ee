/*
 * Handles the showing of the completed view: it hides the board and then, once the record is
 * loaded, either moves the player on or closes a chosen board in its own way. The record is
 * changed in memory first and saved afterwards. The new bottle and the search for the daily
 * minimum run on as tasks after the handler has returned. A showing started by ShowAgain stops
 * once the board is hidden.
 */
#include "screens/ScreenGameCompleted.h"

#include <string>

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "level/LevelManager.h"
#include "merge/MergeManager.h"
#include "platform/di/Container.h"
#include "platform/tasks/Tasks.h"
#include "platform/views/View.h"
#include "screens/BoardChoice.h"
#include "screens/DailyRecord.h"

namespace brindlemoor::screens {
namespace {

constexpr const char* TitleTerm = "GameCompleted/title";

}  // namespace

void ScreenGameCompleted::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    mergeManager = &resolver.Resolve<merge::MergeManager>();
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
    boardChoice = resolver.TryResolve<BoardChoice>();
}

void ScreenGameCompleted::OnEnable() {
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            if (signal.category == "Screen" && signal.name == "GameCompleted") {
                OnViewGameCompleted(views::IsShowing(signal.command));
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

void ScreenGameCompleted::OnViewGameCompleted(bool showing) {
    kit::DebugFormat::Log<ScreenGameCompleted>(
        this, std::string("ScreenGameCompleted.OnViewGameCompleted showing=") + (showing ? "True" : "False"));
    if (!showing) {
        return;
    }
    levelManager->Hide();
    // Going on would count the same win twice and move levelIndex one level too far.
    if (showingAgain) {
        return;
    }
    userData->DoWhenLoaded(
        [screen = engine::HandleOf(*this)](const std::shared_ptr<data::UserData::SaveData>& record) {
            // The record can load after this screen is gone, so it is reached through a handle and
            // not through this.
            if (ScreenGameCompleted* alive = screen.Get()) {
                alive->Advance(*record);
            }
        });
}

void ScreenGameCompleted::ShowAgain() {
    const views::View* view = signals->FindView("Screen", "GameCompleted");
    if (view == nullptr || view->IsVisible()) {
        return;
    }
    // The view's signal is heard within the command.
    showingAgain = true;
    signals->Command("Screen", "GameCompleted", views::ViewCommand::Show);
    // Lowered as soon as the command returns; left up, it would keep the next real win from being
    // counted.
    showingAgain = false;
}

void ScreenGameCompleted::Advance(data::UserData::SaveData& record) {
    if (boardChoice != nullptr && boardChoice->Playing()) {
        CompleteChosen(record);
        return;
    }
    // Taken before the increment, so that the title names the level just done: with levelIndex at
    // 7 the title gets 7 and the record moves to 8.
    const int completed = record.gameplay->levelIndex;
    if (kit::LocalizedText* label = title.Get()) {
        label->SetTerm(TitleTerm, {std::to_string(completed)});
    }
    // The level and the bottle it earned reach the file in one write, or neither does.
    record.gameplay->levelIndex = completed + 1;
    const std::optional<int> earned = mergeManager->RecordNew();
    Run(userData->Save());
    Run(ShowNewBottle(earned));
}

// Advance calls this only after checking that boardChoice exists and is playing a board, so both
// are dereferenced without a test.
void ScreenGameCompleted::CompleteChosen(data::UserData::SaveData& record) {
    const BoardChoice::Board& board = *boardChoice->Playing();
    if (kit::LocalizedText* label = title.Get()) {
        if (board.code.kind == puzzle::LevelCode::Kind::Level) {
            label->SetTerm(TitleTerm, {std::to_string(board.code.LevelNumber())});
        } else {
            label->SetTerm(board.code.kind == puzzle::LevelCode::Kind::Daily ? "Daily/done" : "Code/done");
        }
    }
    // Other chosen boards leave the record untouched, so there is nothing to save.
    if (!board.daily) {
        return;
    }
    // One entry of the history counts as one pour. It is read after the board was hidden, so Hide
    // has to leave the history in place.
    const int pours = static_cast<int>(levelManager->History().queue.size());
    RecordDailyDone(*record.daily, board.code.Date(), pours);
    Run(userData->Save());
    // A minimum above 0 is already known and is not searched for again when the same daily board
    // is won once more.
    if (record.daily->minimumPours <= 0) {
        Run(SaveDailyMinimum(board.seed, record.daily->date));
    }
}

// The date is held by value, because the record's own date may change while the search is awaited.
tasks::Task<> ScreenGameCompleted::SaveDailyMinimum(std::int32_t seed, std::string date) {
    const int minimum = co_await MinimumPoursOfBoard(seed, boardChoice->Palette());
    const std::shared_ptr<data::UserData::SaveData>& record = userData->Data();
    // The record is fetched again after the wait and its date compared, so a result that comes
    // late is not stored under another day. A result of 0 or less is dropped.
    if (minimum > 0 && record != nullptr && record->daily->date == date) {
        record->daily->minimumPours = minimum;
        kit::DebugFormat::Log<ScreenGameCompleted>(
            this, "Daily " + date + " minimum pours " + std::to_string(minimum));
        Run(userData->Save());
    }
}

tasks::Task<> ScreenGameCompleted::ShowNewBottle(std::optional<int> positionIndex) {
    co_await tasks::NextFrame();
    co_await tasks::Delay(NewBottleDelayMilliseconds);
    // The test asks whether there is a position, not whether it is nonzero, so position 0 still
    // shows its bottle. With none earned the task ends without doing anything.
    merge::MergeUnit* unit = positionIndex ? mergeManager->ShowRecorded(*positionIndex, true) : nullptr;
    if (unit != nullptr) {
        merge::MergeUnit::Fire(unit->onNewAdded);
    }
}

}  // namespace brindlemoor::screens
