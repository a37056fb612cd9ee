#include "kit/ui/UIToggleColor.h"

#include "kit/DebugFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::kit {

UIToggleColor::UIToggleColor(std::vector<ui::Graphic*> graphics, Colors toggleColors) : colors(toggleColors) {
    for (ui::Graphic* graphic : graphics) {
        targets.push_back(engine::HandleOf(*graphic));
    }
}

void UIToggleColor::Awake() {
    if (auto* found = GetComponent<ui::Toggle>()) {
        toggle = engine::HandleOf(*found);
    }
}

void UIToggleColor::OnEnable() {
    if (ui::Toggle* found = toggle.Get()) {
        listening = found->OnValueChanged().Subscribe([this](bool isOn) { OnValueChanged(isOn); }, {},
                                                      DebugFormat::ContextName(this));
        OnValueChanged(found->IsOn());
    }
}

void UIToggleColor::OnDisable() {
    listening.Dispose();
}

void UIToggleColor::OnValueChanged(bool isOn) {
    for (const auto& target : targets) {
        if (ui::Graphic* graphic = target.Get()) {
            graphic->SetColor(isOn ? colors.colorIsOn : colors.colorIsOff);
        }
    }
}

}  // namespace brindlemoor::kit
