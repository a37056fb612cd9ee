#pragma once

namespace brindlemoor::kit {

// A transition of one property of a target between its start value and a configured one.
class ITransitionAnimation {
public:
    virtual ~ITransitionAnimation() = default;

    // Towards the configured value, from wherever the property is.
    virtual void Animate() = 0;
    // Back towards the start value, from wherever the property is.
    virtual void AnimateBack() = 0;
    // Stops both directions where they are, without completing them.
    virtual void StopAllAnimations() = 0;
};

}  // namespace brindlemoor::kit
