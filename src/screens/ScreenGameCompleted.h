#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/tasks/Task.h"
#include "platform/views/Signals.h"

namespace brindlemoor::level {
class LevelManager;
}
namespace brindlemoor::merge {
class MergeManager;
}

namespace brindlemoor::screens {

class BoardChoice;

// The level-completed screen. Each time its view "Screen"/"GameCompleted" shows, it hides the
// board, advances the player to the next level and writes the merge bottle the level earned into
// the record in the same step, saved at once, so the two persist together; a second later the
// merge board shows that bottle. Its title names the level just done. ShowAgain brings the view
// back after a replay of the level without advancing again. A board chosen on the main
// screen (BoardChoice) advances nothing; the daily puzzle updates its own record instead, and its
// fewest possible pours are searched for on a worker and saved when found.
class ScreenGameCompleted : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr int NewBottleDelayMilliseconds = 1000;

    void SetTitle(kit::LocalizedText& label) { title = engine::HandleOf(label); }
    // Shows the view for the win it showed last: the board hides, nothing else changes.
    void ShowAgain();

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    void OnViewGameCompleted(bool showing);
    void Advance(data::UserData::SaveData& record);
    void CompleteChosen(data::UserData::SaveData& record);
    tasks::Task<> SaveDailyMinimum(std::int32_t seed, std::string date);
    tasks::Task<> ShowNewBottle(std::optional<int> positionIndex);

    data::UserData* userData = nullptr;
    merge::MergeManager* mergeManager = nullptr;
    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
    BoardChoice* boardChoice = nullptr;  // none: only the saved level plays
    engine::Handle<kit::LocalizedText> title;
    rx::CompositeSubscription listening;
    bool showingAgain = false;
};

}  // namespace brindlemoor::screens
