#include "platform/rx/Subscription.h"

#include <utility>

namespace brindlemoor::rx {

Subscription::Subscription(std::function<void()> disposeAction) : dispose(std::move(disposeAction)) {}

Subscription::~Subscription() {
    Dispose();
}

Subscription::Subscription(Subscription&& other) noexcept : dispose(std::exchange(other.dispose, nullptr)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Dispose();
        dispose = std::exchange(other.dispose, nullptr);
    }
    return *this;
}

void Subscription::Dispose() {
    // Taken out first so a dispose action that reaches this handle again finds it empty.
    auto action = std::exchange(dispose, nullptr);
    if (action) {
        action();
    }
}

}  // namespace brindlemoor::rx
