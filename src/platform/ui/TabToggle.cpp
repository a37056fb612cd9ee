#include "platform/ui/TabToggle.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::ui {

void TabToggle::SetPage(engine::GameObject& value) {
    page = value.Handle();
    OnStateChanged();
}

void TabToggle::OnStateChanged() {
    if (engine::GameObject* shown = page.Get()) {
        shown->SetActive(IsOn());
    }
}

}  // namespace brindlemoor::ui
