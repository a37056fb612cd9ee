#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/views/Signals.h"

namespace brindlemoor::ui {
class TweenAnimation;
}

namespace brindlemoor::views {

// A screen or panel of the interface, known by its category and name, that the game shows and
// hides by command. Its scene animations (on its object and below) play forward to show it and
// backward to hide it; a hidden view's object is inactive once the hide has played. Every command
// that changes the view is published as a view signal, after the view has acted on it.
//
// A view starts hidden, unless told otherwise, from its first frame. Commands that would not
// change anything (Show on a shown view, Hide on a hidden one) are ignored.
class View : public engine::Component {
public:
    View(Signals& signals, std::string category, std::string name, bool startVisible = false);

    const std::string& Category() const { return category; }
    const std::string& Name() const { return name; }
    // True from a showing command on, false from a Hide on (while the hide still plays).
    bool IsVisible() const { return visible; }

    void Execute(ViewCommand command);
    void Show() { Execute(ViewCommand::Show); }
    void InstantShow() { Execute(ViewCommand::InstantShow); }
    void Hide() { Execute(ViewCommand::Hide); }
    void ReverseHide() { Execute(ViewCommand::ReverseHide); }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<ui::TweenAnimation*> Animations() const;
    void ShowObject(ViewCommand command);
    void HideObject();

    Signals& signals;
    std::string category;
    std::string name;
    bool visible;
    bool hiding = false;  // a hide plays and the object goes inactive when it ends
    int pendingRewinds = 0;
    rx::CompositeSubscription rewinds;
};

}  // namespace brindlemoor::views
