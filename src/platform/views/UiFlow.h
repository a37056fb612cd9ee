#pragma once

#include "platform/engine/Component.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/rx/Subscription.h"
#include "platform/views/Flow.h"
#include "platform/views/Signals.h"

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::views {

// Runs a flow in a scene. At its first frame it commands the start actions; while enabled, every
// stream or button signal that a rule names, and the back key of the event system current at that
// first frame, command that rule's views in the order written. The back key runs only the first
// back rule whose view is the top one (see Signals::TopView), so it closes one pop-up at a time.
//
// Views are checked at first use: the start when the flow starts, a rule each time it fires, so a
// flow may name views of scenes loaded later. A rule naming a view that does not exist runs none
// of its actions and logs a fault naming the file and the view (a failure in tests).
class UiFlow : public engine::Component {
public:
    UiFlow(Signals& signals, Flow flow);

    // The flow stored in the data file `name` ("ui/flow" is assets/ui/flow.json). Throws FlowError
    // naming the file and the fault, also when the file is missing or is not JSON.
    static Flow Load(const services::Assets& assets, const std::string& name);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }
    void OnDestroy() override;

private:
    void Run(Flow::Source source, const std::string& category, const std::string& name);
    void RunBack();
    // Commands the actions once every view they name exists; otherwise logs the fault.
    void Perform(const std::vector<Flow::Action>& actions, const std::string& where);
    // Runs a check of Flow; false, and the fault logged, when it throws.
    template <typename Check>
    bool Passes(Check check) const;

    Signals& signals;
    Flow flow;
    rx::CompositeSubscription listening;
    rx::Subscription backKey;
};

}  // namespace brindlemoor::views
