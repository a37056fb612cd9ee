#include "platform/host/Letterbox.h"

#include <algorithm>
#include <stdexcept>

namespace brindlemoor::host {

Letterbox::Letterbox(core::Vec2 logicalSize, core::Vec2 windowSize)
    : logical(logicalSize), window(windowSize) {
    if (!(logicalSize.x > 0) || !(logicalSize.y > 0)) {
        throw std::invalid_argument("The logical screen needs a positive size");
    }
    // A minimised window has no area: keep a tiny scale so the conversions stay finite.
    scale = std::max(std::min(windowSize.x / logicalSize.x, windowSize.y / logicalSize.y), 1e-6f);
    offset = {(windowSize.x - logicalSize.x * scale) / 2, (windowSize.y - logicalSize.y * scale) / 2};
}

core::Vec2 Letterbox::WindowToLogical(core::Vec2 windowPoint) const {
    return {(windowPoint.x - offset.x) / scale, (windowPoint.y - offset.y) / scale};
}

core::Vec2 Letterbox::LogicalToWindow(core::Vec2 logicalPoint) const {
    return {logicalPoint.x * scale + offset.x, logicalPoint.y * scale + offset.y};
}

}  // namespace brindlemoor::host
