/*
 * Fills four labels with figures worked out from the player's record. Start fills them once the
 * record has loaded, and each later showing of the main view, while this is enabled, works them
 * out again, so the figures follow the levels solved in between.
 */
#include "screens/StatisticsShower.h"

#include <string>

#include "data/SolveRecords.h"
#include "data/UserData.h"
#include "platform/di/Container.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

void StatisticsShower::SetValues(Values values) {
    levels = engine::HandleOf(values.levels);
    atMinimum = engine::HandleOf(values.atMinimum);
    currentStreak = engine::HandleOf(values.currentStreak);
    bestStreak = engine::HandleOf(values.bestStreak);
}

void StatisticsShower::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    signals = &resolver.Resolve<views::Signals>();
}

void StatisticsShower::Start() {
    userData->DoWhenLoaded(
        [self = engine::HandleOf(*this)](const std::shared_ptr<data::UserData::SaveData>&) {
            if (StatisticsShower* live = self.Get()) {
                live->Show();
            }
        });
}

void StatisticsShower::OnEnable() {
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            // A showing that comes before the record has loaded is passed over; the callback left
            // by Start fills the labels when it arrives.
            if (signal.category == "Screen" && signal.name == "Main" && views::IsShowing(signal.command) &&
                userData->Loaded()) {
                Show();
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

// Callers must make sure that the record is loaded, since Data() is dereferenced without a check.
void StatisticsShower::Show() {
    const data::SolveSummary summary = data::SummariseSolves(*userData->Data());
    const std::pair<const engine::Handle<ui::Text>*, int> shown[] = {{&levels, summary.levelsCompleted},
                                                                     {&atMinimum, summary.atMinimum},
                                                                     {&currentStreak, summary.currentStreak},
                                                                     {&bestStreak, summary.bestStreak}};
    // Each label is paired with its figure, and one that is gone is skipped without holding back
    // the rest.
    for (const auto& [label, value] : shown) {
        if (ui::Text* text = label->Get()) {
            text->SetValue(std::to_string(value));
        }
    }
}

}  // namespace brindlemoor::screens
