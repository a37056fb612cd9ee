#include "platform/views/UiFlow.h"

#include "platform/services/Assets.h"

namespace brindlemoor::views {

UiFlow::UiFlow(Signals& signalHub, Flow rules) : signals(signalHub), flow(std::move(rules)) {}

Flow UiFlow::Load(const services::Assets& assets, const std::string& name) {
    try {
        return Flow::Parse(assets.LoadJson(name));
    } catch (const FlowError& error) {
        throw FlowError(name + ": " + error.what());
    }
}

void UiFlow::OnEnable() {
    listening.Add(signals.StreamSignals().Subscribe(
        [this](const StreamSignal& signal) { Run(Flow::Source::Stream, signal.category, signal.name); }));
    listening.Add(signals.ButtonSignals().Subscribe(
        [this](const ButtonSignal& signal) { Run(Flow::Source::Button, signal.category, signal.name); }));
}

void UiFlow::Run(Flow::Source source, const std::string& category, const std::string& name) {
    for (const Flow::Rule& rule : flow.rules) {
        if (rule.source == source && rule.category == category && rule.name == name) {
            for (const Flow::Action& action : rule.actions) {
                signals.Command(action.category, action.name, action.command);
            }
        }
    }
}

}  // namespace brindlemoor::views
