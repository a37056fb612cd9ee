#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// A tab of a row of tabs: a toggle (usually in a group that keeps one on) whose page is shown
// while it is on and hidden while it is off.
class TabToggle : public Toggle {
public:
    void SetPage(engine::GameObject& page);
    engine::GameObject* Page() const { return page.Get(); }

protected:
    void OnStateChanged() override;

private:
    engine::Handle<engine::GameObject> page;
};

}  // namespace brindlemoor::ui
