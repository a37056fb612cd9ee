#pragma once

#include "platform/ui/Graphic.h"

namespace brindlemoor::kit {

// An invisible hit area: it catches presses in its rectangle like any graphic but draws nothing.
class NonDrawingGraphic : public ui::Graphic {
public:
    void PopulateMesh(ui::UiMesh& mesh) const override { mesh.Clear(); }
};

}  // namespace brindlemoor::kit
