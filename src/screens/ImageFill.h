#pragma once

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Image.h"

namespace brindlemoor::screens {

// Keeps an image covering its parent (plus `oversize` on every side) at its sprite's aspect ratio,
// sized again every frame, so it follows the screen's shape.
class ImageFill : public kit::BaseScenelet {
public:
    // Scene settings.
    void SetImage(ui::Image& value) { image = engine::HandleOf(value); }
    void SetOversize(core::Vec2 value) { oversize = value; }

    void Update() override;

private:
    engine::Handle<ui::Image> image;
    core::Vec2 oversize{};
};

}  // namespace brindlemoor::screens
