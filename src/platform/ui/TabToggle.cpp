#include "platform/ui/TabToggle.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::ui {

void TabToggle::SetPage(engine::GameObject& value) {
    page = value.Handle();
    OnStateChanged();
}

engine::GameObject* TabToggle::Page() const {
    return page.Get();
}

void TabToggle::OnStateChanged() {
    engine::GameObject* shown = page.Get();
    if (shown == nullptr) {
        return;
    }
    if (auto* animated = shown->GetComponent<TabPage>()) {
        IsOn() ? animated->ShowPage() : animated->HidePage();
    } else {
        shown->SetActive(IsOn());
    }
}

}  // namespace brindlemoor::ui
