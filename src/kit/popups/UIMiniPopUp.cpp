#include "kit/popups/UIMiniPopUp.h"

#include "platform/ui/Text.h"

namespace brindlemoor::kit {

UIMiniPopUp::UIMiniPopUp(ui::Text* label, std::vector<ui::Graphic*> frame) {
    if (label != nullptr) {
        text = engine::HandleOf(*label);
    }
    for (ui::Graphic* graphic : frame) {
        sprites.push_back(engine::HandleOf(*graphic));
    }
}

void UIMiniPopUp::SetFrameColor(core::Color color) {
    for (const auto& sprite : sprites) {
        if (ui::Graphic* graphic = sprite.Get()) {
            graphic->SetColor(color);
        }
    }
}

void UIMiniPopUp::SetTextColor(core::Color color) {
    if (ui::Text* label = text.Get()) {
        label->SetColor(color);
    }
}

void UIMiniPopUp::SetTextFontSize(int fontSize) {
    if (ui::Text* label = text.Get()) {
        label->SetFontSize(fontSize);
    }
}

}  // namespace brindlemoor::kit
