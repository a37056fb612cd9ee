/*
 * Ties a toggle to the stored notice setting while its object is enabled.
 */
#include "screens/LostNoticeSwitch.h"

#include "platform/ui/Toggle.h"
#include "screens/GameLostNotice.h"

namespace brindlemoor::screens {

void LostNoticeSwitch::OnEnable() {
    ui::Toggle* toggle = GetComponent<ui::Toggle>();
    if (toggle == nullptr) {
        return;
    }
    toggle->SetIsOnWithoutNotify(GameLostNotice::SettingOn());
    // OnDisable clears this, so enabling again does not add a second handler.
    listening.Add(
        toggle->OnValueChanged().Subscribe([](const bool& on) { GameLostNotice::SetSettingOn(on); }));
}

}  // namespace brindlemoor::screens
