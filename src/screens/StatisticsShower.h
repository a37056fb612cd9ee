#pragma once

#include "kit/BaseScenelet.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/ui/Text.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// The main screen's statistics of the player's solves (data::SummariseSolves): levels completed,
// solves in the fewest pours, and the current and best streak of clean solves, each a number in its
// own label. Shown once the record is loaded and again each time "Screen"/"Main" shows.
class StatisticsShower : public kit::BaseScenelet, public di::Injectable {
public:
    struct Values {
        ui::Text& levels;
        ui::Text& atMinimum;
        ui::Text& currentStreak;
        ui::Text& bestStreak;
    };
    void SetValues(Values values);

    void Inject(di::Resolver& resolver) override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    void Show();

    engine::Handle<ui::Text> levels;
    engine::Handle<ui::Text> atMinimum;
    engine::Handle<ui::Text> currentStreak;
    engine::Handle<ui::Text> bestStreak;
    data::UserData* userData = nullptr;
    views::Signals* signals = nullptr;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::screens
