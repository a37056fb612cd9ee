#pragma once

#include "platform/engine/Component.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/views/Flow.h"
#include "platform/views/Signals.h"

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::views {

// Runs a flow in a scene: while enabled, every stream or button signal that a rule names commands
// that rule's views, in the order written. At its first frame, once the scene's views have woken,
// it checks that every view it names exists and fails (an error naming the view) otherwise.
class UiFlow : public engine::Component {
public:
    UiFlow(Signals& signals, Flow flow);

    // The flow stored in the data file `name` ("ui/flow" is assets/ui/flow.json). Throws FlowError
    // naming the file and the fault, or the assets' own error when there is no such file.
    static Flow Load(const services::Assets& assets, const std::string& name);

    void Start() override { flow.RequireViews(signals); }
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }
    void OnDestroy() override { listening.Dispose(); }

private:
    void Run(Flow::Source source, const std::string& category, const std::string& name);

    Signals& signals;
    Flow flow;
    rx::CompositeSubscription listening;
};

}  // namespace brindlemoor::views
