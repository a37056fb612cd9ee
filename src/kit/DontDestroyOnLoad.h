#pragma once

#include "kit/BaseScenelet.h"

namespace brindlemoor::kit {

// Keeps its object alive across the loading and unloading of other scenes.
class DontDestroyOnLoad : public BaseScenelet {
public:
    void Start() override;
};

}  // namespace brindlemoor::kit
