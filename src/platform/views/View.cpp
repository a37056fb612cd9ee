#include "platform/views/View.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/TweenAnimation.h"

namespace brindlemoor::views {

View::View(Signals& signalHub, std::string viewCategory, std::string viewName, bool startVisible)
    : signals(signalHub),
      category(std::move(viewCategory)),
      name(std::move(viewName)),
      visible(startVisible) {}

void View::Awake() {
    signals.Register(*this);
}

void View::Start() {
    // Here rather than in Awake, so that everything below has woken before it goes inactive.
    if (!visible) {
        GameObject().SetActive(false);
    }
}

void View::OnDestroy() {
    rewinds.Dispose();
    signals.Unregister(*this);
}

std::vector<ui::TweenAnimation*> View::Animations() const {
    return GameObject().GetComponentsInChildren<ui::TweenAnimation>(true);
}

void View::Execute(ViewCommand command) {
    const bool showing = IsShowing(command);
    if (showing == visible) {
        return;
    }
    if (showing) {
        ShowObject(command);
    } else {
        HideObject();
    }
    signals.PublishView({category, name, command});
}

void View::ShowObject(ViewCommand command) {
    const bool wasInactive = !GameObject().ActiveSelf();
    visible = true;
    hiding = false;
    rewinds.Clear();
    GameObject().SetActive(true);
    for (ui::TweenAnimation* animation : Animations()) {
        if (command == ViewCommand::InstantShow) {
            animation->PlayForward();
            animation->Complete();
        } else if (command == ViewCommand::Show && wasInactive) {
            animation->Restart();
        } else {
            animation->PlayForward();  // turns back a hide that is still playing
        }
    }
}

void View::HideObject() {
    visible = false;
    hiding = true;
    const auto animations = Animations();
    pendingRewinds = static_cast<int>(animations.size());
    if (animations.empty()) {
        hiding = false;
        GameObject().SetActive(false);
        return;
    }
    rewinds.Clear();
    for (ui::TweenAnimation* animation : animations) {
        rewinds.Add(animation->OnRewind().Subscribe([this](const rx::Unit&) {
            if (hiding && --pendingRewinds == 0) {
                hiding = false;
                GameObject().SetActive(false);
            }
        }));
    }
    for (ui::TweenAnimation* animation : animations) {
        animation->PlayBackward();
    }
}

}  // namespace brindlemoor::views
