#pragma once

#include "platform/engine/Handle.h"
#include "platform/ui/Toggle.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {

// A component on a tab's page that shows and hides the page its own way, with its animations
// (a view of the interface is one).
class TabPage {
public:
    virtual ~TabPage() = default;
    virtual void ShowPage() = 0;
    virtual void HidePage() = 0;
};

// A tab of a row of tabs: a toggle (usually in a group that keeps one on) whose page is shown
// while it is on and hidden while it is off: through the page's TabPage when it has one, so its
// animations play, else by activating and deactivating the page.
class TabToggle : public Toggle {
public:
    void SetPage(engine::GameObject& page);
    engine::GameObject* Page() const;

protected:
    void OnStateChanged() override;

private:
    engine::Handle<engine::GameObject> page;
};

}  // namespace brindlemoor::ui
