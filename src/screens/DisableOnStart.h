#pragma once

#include "platform/engine/Component.h"

namespace brindlemoor::screens {

// Lets its object wake once (its components run Awake, OnEnable and Start) and then hides it until
// something shows it.
class DisableOnStart : public engine::Component {
public:
    void Start() override;
};

}  // namespace brindlemoor::screens
