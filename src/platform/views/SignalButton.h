#pragma once

#include <string>

#include "platform/engine/Component.h"
#include "platform/rx/Subscription.h"
#include "platform/views/Signals.h"

namespace brindlemoor::views {

// Gives the interface button (or toggle) on its object a category and a name: each click publishes
// a button signal with them and the button's object.
class SignalButton : public engine::Component {
public:
    SignalButton(Signals& signals, std::string category, std::string name);

    const std::string& Category() const { return category; }
    const std::string& Name() const { return name; }

    void Awake() override;
    void OnDestroy() override { clicks.Dispose(); }

private:
    Signals& signals;
    std::string category;
    std::string name;
    rx::Subscription clicks;
};

}  // namespace brindlemoor::views
