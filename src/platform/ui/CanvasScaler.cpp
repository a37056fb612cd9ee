#include "platform/ui/CanvasScaler.h"

#include <cmath>

namespace brindlemoor::ui {

float CanvasScaler::ScaleFactor(core::Vec2 screenSize) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenSize.x <= 0 || screenSize.y <= 0) {
        return 1;
    }
    const float widthScale = std::log2(screenSize.x / referenceResolution.x);
    const float heightScale = std::log2(screenSize.y / referenceResolution.y);
    return std::exp2(core::Lerp(widthScale, heightScale, match));
}

}  // namespace brindlemoor::ui
