#pragma once

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::kit {

class ITransitionAnimation;

// Plays every transition on its object together, in the order the object lists them.
class UITransitionManager : public BaseScenelet {
public:
    void Animate();
    void AnimateBack();

    void Awake() override;

private:
    std::vector<engine::Handle<engine::Component>> transitions;
};

}  // namespace brindlemoor::kit
