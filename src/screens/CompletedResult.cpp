/*
 * Drives the four parts of the result lines from three events: a level starting to load, a solve
 * being recorded and a change of language. Show writes every part from one solve and keeps a copy
 * in `shown`; Clear blanks the same parts and drops the copy. The parts have to be set and the
 * services injected before Start, which clears the lines and makes the subscriptions.
 */
#include "screens/CompletedResult.h"

#include <string>
#include <utility>
#include <vector>

#include "data/SolveRecords.h"
#include "level/LevelManager.h"
#include "level/LevelMinimum.h"
#include "level/SolveTally.h"
#include "platform/di/Container.h"
#include "platform/localization/Localization.h"

namespace brindlemoor::screens {
namespace {

// A label left without a term keeps its last text: an empty line is cleared by hand.
void ClearLine(kit::LocalizedText& text) {
    text.SetTerm("");
    text.SetValue("");
}

}  // namespace

void CompletedResult::SetParts(Parts parts) {
    pours = engine::HandleOf(parts.pours);
    record = engine::HandleOf(parts.record);
    mark = engine::HandleOf(parts.mark);
    watchBest = engine::HandleOf(parts.watchBest);
}

void CompletedResult::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    levelManager = &resolver.Resolve<level::LevelManager>();
    localization = &resolver.Resolve<localization::Localization>();
}

// Clear comes first, so the lines are blank even when the tally is missing. In that case nothing
// is subscribed and they stay blank.
void CompletedResult::Start() {
    Clear();
    const level::SolveTally* tally = levelManager->GetComponent<level::SolveTally>();
    if (tally == nullptr) {
        kit::DebugFormat::LogError<CompletedResult>(this, "The level controller has no SolveTally");
        return;
    }
    // The next level's lines wait for its own solve.
    Subscribe(levelManager->OnLevelLoadingStarted(), [this](const int&) { Clear(); });
    Subscribe(tally->OnSolveRecorded(), [this](const Solve& solve) { Show(solve); });
    // The helped line is joined from words already looked up in one language, so a new language
    // needs the whole Show again, not just a fresh look at the terms.
    Subscribe(localization->OnLanguageChanged(), [this](const std::string&) {
        if (shown.has_value()) {
            Show(*shown);
        }
    });
}

void CompletedResult::Clear() {
    // Without this reset, a change of language during the next level would bring the old solve's
    // lines back.
    shown.reset();
    for (const engine::Handle<kit::LocalizedText>* line : {&pours, &record}) {
        if (kit::LocalizedText* text = line->Get()) {
            ClearLine(*text);
        }
    }
    for (const engine::Handle<engine::GameObject>* part : {&mark, &watchBest}) {
        if (engine::GameObject* object = part->Get()) {
            object->SetActive(false);
        }
    }
}

void CompletedResult::Show(const Solve& solve) {
    // After a change of language `solve` is the value inside `shown` itself, so `shown` must not
    // be reset while this method still reads it.
    shown = solve;
    // A negative fewestPours means the search gave no number; 0 counts as known.
    const bool known = solve.fewestPours >= 0;
    if (kit::LocalizedText* text = pours.Get()) {
        // A skipped level was not poured to its end, so its own pours are left out. If the minimum
        // is unknown too, the line is emptied so that no older text remains.
        if (solve.skips > 0) {
            if (known) {
                text->SetTerm("GameCompleted/fewest", {std::to_string(solve.fewestPours)});
            } else {
                ClearLine(*text);
            }
        } else if (known) {
            text->SetTerm("GameCompleted/poursFewest",
                          {std::to_string(solve.pours), std::to_string(solve.fewestPours)});
        } else {
            text->SetTerm("GameCompleted/pours", {std::to_string(solve.pours)});
        }
    }
    if (kit::LocalizedText* text = record.Get()) {
        if (data::IsCleanSolve(solve)) {
            const data::SolveSummary summary = data::SummariseSolves(*userData->Data());
            text->SetTerm("GameCompleted/clean",
                          {std::to_string(summary.currentStreak), std::to_string(summary.bestStreak)});
        } else {
            // Only what helped, in the player's language: "Undos 2 · Hints 1".
            std::string helped;
            // The order here is the order on screen. With 2 undos, 0 hints and 1 skip the loop
            // adds two parts with one separator between them.
            const std::pair<const char*, int> counts[] = {{"GameCompleted/undos", solve.undos},
                                                          {"GameCompleted/hints", solve.hints},
                                                          {"GameCompleted/extraBottles", solve.extraBottles},
                                                          {"GameCompleted/skips", solve.skips},
                                                          {"GameCompleted/rewinds", solve.rewinds}};
            for (const auto& [term, count] : counts) {
                if (count > 0) {
                    helped +=
                        (helped.empty() ? "" : " · ") + localization->Text(term, {std::to_string(count)});
                }
            }
            text->SetTerm("GameCompleted/helped", {helped});
        }
    }
    if (engine::GameObject* object = mark.Get()) {
        object->SetActive(solve.atMinimum);
    }
    // Depends on the minimum alone, so the offer also appears after a skip.
    if (engine::GameObject* object = watchBest.Get()) {
        object->SetActive(known);
    }
}

}  // namespace brindlemoor::screens
