#include "platform/tween/Tween.h"

#include <stdexcept>

namespace brindlemoor::tween {

Tween& Tween::BindTarget(std::function<bool()> isAlive) & {
    Node().BindTarget(std::move(isAlive));
    return *this;
}

TweenSettings& Tween::Settings() {
    return Node().Settings();
}

void Tween::RequireNode() const {
    if (!node) {
        throw std::logic_error("This tween was already handed over to a manager or a sequence");
    }
}

detail::TweenNode& Tween::Node() {
    RequireNode();
    return *node;
}

const detail::TweenNode& Tween::Node() const {
    RequireNode();
    return *node;
}

std::unique_ptr<detail::TweenNode> Tween::Take() {
    RequireNode();
    return std::move(node);
}

}  // namespace brindlemoor::tween
