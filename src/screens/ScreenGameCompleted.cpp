#include "screens/ScreenGameCompleted.h"

#include <string>

#include "data/UserData.h"
#include "kit/DebugFormat.h"
#include "level/LevelManager.h"
#include "merge/MergeManager.h"
#include "platform/di/Container.h"
#include "platform/tasks/Tasks.h"
#include "platform/views/View.h"

namespace brindlemoor::screens {
namespace {

constexpr const char* TitleTerm = "GameCompleted/title";

}  // namespace

void ScreenGameCompleted::Inject(di::Resolver& resolver) {
    userData = &resolver.Resolve<data::UserData>();
    mergeManager = &resolver.Resolve<merge::MergeManager>();
    levelManager = &resolver.Resolve<level::LevelManager>();
    signals = &resolver.Resolve<views::Signals>();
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
    if (showingAgain) {
        return;
    }
    userData->DoWhenLoaded(
        [screen = engine::HandleOf(*this)](const std::shared_ptr<data::UserData::SaveData>& record) {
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
    showingAgain = false;
}

void ScreenGameCompleted::Advance(data::UserData::SaveData& record) {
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

tasks::Task<> ScreenGameCompleted::ShowNewBottle(std::optional<int> positionIndex) {
    co_await tasks::NextFrame();
    co_await tasks::Delay(NewBottleDelayMilliseconds);
    merge::MergeUnit* unit = positionIndex ? mergeManager->ShowRecorded(*positionIndex, true) : nullptr;
    if (unit != nullptr) {
        merge::MergeUnit::Fire(unit->onNewAdded);
    }
}

}  // namespace brindlemoor::screens
