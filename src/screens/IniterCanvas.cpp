/*
 * Hands the stored camera to the canvas beside it; without a canvas, does nothing.
 */
#include "screens/IniterCanvas.h"

#include "platform/ui/Canvas.h"

namespace brindlemoor::screens {

void IniterCanvas::Start() {
    if (auto* canvas = GetComponent<ui::Canvas>()) {
        canvas->SetWorldCamera(camera.Get());
    }
}

}  // namespace brindlemoor::screens
