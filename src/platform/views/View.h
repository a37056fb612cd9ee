#pragma once

#include <string>
#include <vector>

#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/ui/TabToggle.h"
#include "platform/views/Signals.h"

namespace brindlemoor::ui {
class TweenAnimation;
}

namespace brindlemoor::views {

// A screen or panel of the interface, known by its category and name, that the game shows and
// hides by command. Its scene animations (on its object and below) play forward to show it and
// backward, without their delays, to hide it; a hidden view's object is inactive once every
// finite animation has played back, and endless ones (a pulse, a shine) are stopped. Every command
// that changes the view is published as a view signal, after the view has acted on it.
//
// A view is known to the signals from its scene's set-up on, also on an object built inactive
// (a pop-up authored closed). It starts hidden, unless told otherwise, from its first frame.
// Commands that would not change anything (Show on a shown view, Hide on a hidden one) are ignored.
class View : public engine::Component, public di::Injectable, public ui::TabPage {
public:
    View(Signals& signals, std::string category, std::string name, bool startVisible = false);
    ~View() override;

    const std::string& Category() const { return category; }
    const std::string& Name() const { return name; }
    // True from a showing command on, false from a Hide on (while the hide still plays).
    bool IsVisible() const { return visible; }
    // A view on unscaled time animates on host time, so it shows and hides while the game's time
    // stands still (a pause at time scale 0).
    bool UsesUnscaledTime() const { return unscaledTime; }
    void SetUnscaledTime(bool value) { unscaledTime = value; }

    void Execute(ViewCommand command);
    void Show() { Execute(ViewCommand::Show); }
    void InstantShow() { Execute(ViewCommand::InstantShow); }
    void Hide() { Execute(ViewCommand::Hide); }
    void ReverseHide() { Execute(ViewCommand::ReverseHide); }
    // As the page of a tab, the view shows and hides with its animations.
    void ShowPage() override { Show(); }
    void HidePage() override { Hide(); }

    // Registers the view: injection reaches every component of a scene at its set-up, inactive
    // ones too, so the view can be commanded before it ever woke. Registering again changes nothing.
    void Inject(di::Resolver&) override { signals.Register(*this); }
    void Awake() override;
    void Start() override;
    void OnDestroy() override { rewinds.Dispose(); }

private:
    std::vector<ui::TweenAnimation*> Animations() const;
    void ShowObject(ViewCommand command);
    void HideObject();
    void Deactivate();

    Signals& signals;
    std::string category;
    std::string name;
    bool visible;
    bool unscaledTime = false;
    bool hiding = false;  // a hide plays and the object goes inactive when it ends
    int pendingRewinds = 0;
    rx::CompositeSubscription rewinds;
};

}  // namespace brindlemoor::views
