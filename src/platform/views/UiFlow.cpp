#include "platform/views/UiFlow.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/services/Assets.h"
#include "platform/ui/EventSystem.h"
#include "platform/views/View.h"

namespace brindlemoor::views {

UiFlow::UiFlow(Signals& signalHub, Flow rules) : signals(signalHub), flow(std::move(rules)) {}

Flow UiFlow::Load(const services::Assets& assets, const std::string& name) {
    nlohmann::json document;
    try {
        document = assets.LoadJson(name);
    } catch (const std::exception& error) {
        throw FlowError("UI flow " + name + ": " + error.what());
    }
    return Flow::Parse(document, name);
}

template <typename Check>
bool UiFlow::Passes(Check check) const {
    try {
        check();
        return true;
    } catch (const FlowError& error) {
        log::Fault(error.what(), GameObject().Name());
        return false;
    }
}

void UiFlow::Start() {
    if (ui::EventSystem* events = ui::EventSystem::Current()) {
        backKey = events->OnBack().Subscribe([this](const rx::Unit&) {
            if (IsActiveAndEnabled()) {
                RunBack();
            }
        });
    }
    Perform(flow.start, "the start");
}

void UiFlow::OnEnable() {
    listening.Add(signals.StreamSignals().Subscribe(
        [this](const StreamSignal& signal) { Run(Flow::Source::Stream, signal.category, signal.name); }));
    listening.Add(signals.ButtonSignals().Subscribe(
        [this](const ButtonSignal& signal) { Run(Flow::Source::Button, signal.category, signal.name); }));
}

void UiFlow::OnDestroy() {
    listening.Dispose();
    backKey.Dispose();
}

void UiFlow::Run(Flow::Source source, const std::string& category, const std::string& name) {
    for (const Flow::Rule& rule : flow.rules) {
        if (rule.source == source && rule.category == category && rule.name == name) {
            Perform(rule.actions, rule.Where());
        }
    }
}

void UiFlow::RunBack() {
    const View* top = signals.TopView();
    for (const Flow::Rule& rule : flow.rules) {
        if (rule.source != Flow::Source::Back) {
            continue;
        }
        if (!Passes([&] { flow.RequireView(signals, rule.category, rule.name, rule.Where()); })) {
            return;
        }
        if (top != nullptr && top->Category() == rule.category && top->Name() == rule.name) {
            Perform(rule.actions, rule.Where());
            return;
        }
    }
}

void UiFlow::Perform(const std::vector<Flow::Action>& actions, const std::string& where) {
    if (!Passes([&] { flow.RequireViews(signals, actions, where); })) {
        return;
    }
    for (const Flow::Action& action : actions) {
        signals.Command(action.category, action.name, action.command);
    }
}

}  // namespace brindlemoor::views
