#include "platform/views/View.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/TweenAnimation.h"

namespace brindlemoor::views {
namespace {

// Fades and colours change in place; the other kinds travel, grow or turn.
bool Moves(const ui::TweenAnimation& animation) {
    const ui::TweenAnimation::Kind kind = animation.Config().kind;
    return kind != ui::TweenAnimation::Kind::Fade && kind != ui::TweenAnimation::Kind::Color;
}

}  // namespace

View::View(Signals& signalHub, std::string viewCategory, std::string viewName, bool startVisible)
    : signals(signalHub),
      category(std::move(viewCategory)),
      name(std::move(viewName)),
      visible(startVisible) {}

View::~View() {
    // Here rather than in OnDestroy, which a view that never woke does not hear.
    signals.Unregister(*this);
}

void View::Awake() {
    signals.Register(*this);  // for engines without injection
}

void View::Start() {
    // Here rather than in Awake, so that everything below has woken before it goes inactive.
    if (!visible) {
        GameObject().SetActive(false);
    }
}

std::vector<ui::TweenAnimation*> View::Animations() const {
    std::vector<ui::TweenAnimation*> animations =
        GameObject().GetComponentsInChildren<ui::TweenAnimation>(true);
    for (ui::TweenAnimation* animation : animations) {
        animation->SetUnscaledTime(unscaledTime);
    }
    return animations;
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
        if (animation->IsEndless()) {
            if (!(signals.ReducedMotion() && Moves(*animation))) {
                animation->Restart();  // stopped by the hide; it has no end to jump to
            }
        } else if (command == ViewCommand::InstantShow || (signals.ReducedMotion() && Moves(*animation))) {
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
    rewinds.Clear();
    std::vector<ui::TweenAnimation*> finite;
    for (ui::TweenAnimation* animation : Animations()) {
        if (animation->IsEndless()) {
            animation->Stop();  // it would never play back to its start
        } else if (!(signals.ReducedMotion() && Moves(*animation))) {
            finite.push_back(animation);  // with reduced motion the rest stays put while the view fades
        }
    }
    pendingRewinds = static_cast<int>(finite.size());
    if (finite.empty()) {
        Deactivate();
        return;
    }
    for (ui::TweenAnimation* animation : finite) {
        rewinds.Add(animation->OnRewind().Subscribe([this](const rx::Unit&) {
            if (hiding && --pendingRewinds == 0) {
                Deactivate();
            }
        }));
    }
    for (ui::TweenAnimation* animation : finite) {
        animation->PlayBackward(ui::TweenAnimation::Delay::Skip);
    }
}

void View::Deactivate() {
    hiding = false;
    GameObject().SetActive(false);
}

}  // namespace brindlemoor::views
