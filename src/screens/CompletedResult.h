#pragma once

#include <optional>

#include "data/UserData.h"
#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Injectable.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::level {
class LevelManager;
}
namespace brindlemoor::localization {
class Localization;
}

namespace brindlemoor::screens {

// The lines of the level-completed view about how the level was solved, from the solve the level's
// level::SolveTally recorded: "Solved in N pours — fewest possible M" (only "Solved in N pours" when
// the search could not tell M; for a skip only the fewest), the mark of a solve at the minimum, the
// record's line (a clean solve's streaks, else what helped) and "Watch the best solution", offered
// when a shortest line is known. Each level's start clears them until its solve is recorded.
class CompletedResult : public kit::BaseScenelet, public di::Injectable {
public:
    struct Parts {
        kit::LocalizedText& pours;
        kit::LocalizedText& record;
        engine::GameObject& mark;
        engine::GameObject& watchBest;
    };
    void SetParts(Parts parts);

    void Inject(di::Resolver& resolver) override;
    void Start() override;

private:
    using Solve = data::UserData::LevelSolveData;
    void Show(const Solve& solve);
    void Clear();

    engine::Handle<kit::LocalizedText> pours;
    engine::Handle<kit::LocalizedText> record;
    engine::Handle<engine::GameObject> mark;
    engine::Handle<engine::GameObject> watchBest;
    data::UserData* userData = nullptr;
    level::LevelManager* levelManager = nullptr;
    localization::Localization* localization = nullptr;
    std::optional<Solve> shown;
};

}  // namespace brindlemoor::screens
