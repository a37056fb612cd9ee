#pragma once

#include <vector>

#include "kit/BaseScenelet.h"
#include "platform/core/Math.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::ui {
class Graphic;
class Text;
}  // namespace brindlemoor::ui

namespace brindlemoor::kit {

// A small panel with a label in a frame, whose colours and font size the game sets.
class UIMiniPopUp : public BaseScenelet {
public:
    UIMiniPopUp(ui::Text* text, std::vector<ui::Graphic*> sprites);

    void SetFrameColor(core::Color color);
    void SetTextColor(core::Color color);
    void SetTextFontSize(int fontSize);

private:
    engine::Handle<ui::Text> text;
    std::vector<engine::Handle<ui::Graphic>> sprites;
};

}  // namespace brindlemoor::kit
