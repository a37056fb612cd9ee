#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Subscription.h"

namespace brindlemoor::ui {
class Graphic;
class Toggle;
}  // namespace brindlemoor::ui

namespace brindlemoor::kit {

// Colours its graphics after the toggle on its object: `colorIsOn` while it is on, `colorIsOff`
// while off, following every change while the component is active.
class UIToggleColor : public engine::Component {
public:
    struct Colors {
        core::Color colorIsOff = core::Color::White();
        core::Color colorIsOn = {0, 1, 0, 1};
    };

    UIToggleColor(std::vector<ui::Graphic*> graphics, Colors toggleColors);
    explicit UIToggleColor(std::vector<ui::Graphic*> graphics)
        : UIToggleColor(std::move(graphics), Colors{}) {}

    void OnValueChanged(bool isOn);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<engine::Handle<ui::Graphic>> targets;
    Colors colors;
    engine::Handle<ui::Toggle> toggle;
    rx::Subscription listening;
};

}  // namespace brindlemoor::kit
