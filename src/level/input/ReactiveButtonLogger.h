#pragma once

#include "platform/engine/Component.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::level {

// Writes "onClick" and "onClickDisabled" for each click of the reactive button on its object, for
// as long as it lives.
class ReactiveButtonLogger : public engine::Component {
public:
    void Awake() override;
    void OnDestroy() override { subscriptions.Dispose(); }

private:
    rx::CompositeSubscription subscriptions;
};

}  // namespace brindlemoor::level
