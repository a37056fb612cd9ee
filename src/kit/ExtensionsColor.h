#pragma once

#include "platform/core/Math.h"

namespace brindlemoor::kit {

struct ExtensionsColor {
    static core::Color SetA(core::Color color, float a) {
        color.a = a;
        return color;
    }
};

}  // namespace brindlemoor::kit
