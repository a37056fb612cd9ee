#pragma once

#include <cstdint>
#include <vector>

#include "kit/ui/UIReactiveButton.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"
#include "platform/tween/Ease.h"

namespace brindlemoor::ui {
class Graphic;
}

namespace brindlemoor::kit {

// A button that asks before it acts: in normal state a tap goes out on OnClickNormal (and, switching
// by itself, turns the button to accept state), in accept state a tap goes out on OnAccepted (and
// turns it back). Each state shows its own graphics, which cross-fade when the state changes.
class UIReactiveAcceptButton : public UIReactiveButton {
public:
    struct Settings {
        bool autoSwitchStates = true;  // switch the state after each tap, unless a subscriber did
        float animationSpeed = 5;      // alpha units per second of the cross-fade; must be above 0
        tween::Ease animationEase = tween::Ease::OutQuad;
    };

    // `normal` shows in normal state, `accepting` in accept state.
    UIReactiveAcceptButton(std::vector<ui::Graphic*> normal, std::vector<ui::Graphic*> accepting,
                           Settings buttonSettings);
    UIReactiveAcceptButton(std::vector<ui::Graphic*> normal, std::vector<ui::Graphic*> accepting)
        : UIReactiveAcceptButton(std::move(normal), std::move(accepting), Settings{}) {}

    rx::Observable<rx::Unit> OnAccepted() const { return onAccepted.AsObservable(); }
    rx::Observable<rx::Unit> OnClickNormal() const { return onClickNormal.AsObservable(); }

    bool IsAcceptMode() const { return isAcceptMode.Value(); }
    void SetAcceptMode(bool value) { isAcceptMode.SetValue(value); }

    // The graphics shown, and hidden, in a state.
    const std::vector<engine::Handle<ui::Graphic>>& ToShow(bool isAccept) const;
    const std::vector<engine::Handle<ui::Graphic>>& ToHide(bool isAccept) const;

    // Shows the current state's graphics at once.
    void ForceState();

    void Awake() override;

protected:
    void OnBeforeClick() override;
    void OnAfterClick() override;

private:
    void OnModeChanged(bool isAccept);
    // The graphic at `alpha`, enabled exactly when it is not 0.
    static void Set(ui::Graphic& image, float alpha);
    // A fade of the graphic to `alpha`, replacing the one running on it.
    void Animate(ui::Graphic& image, float alpha);
    static std::int64_t InstanceId(const ui::Graphic& image);

    rx::Subject<rx::Unit> onAccepted;
    rx::Subject<rx::Unit> onClickNormal;
    rx::ReactiveProperty<bool> isAcceptMode{false};
    std::vector<engine::Handle<ui::Graphic>> onNormal;
    std::vector<engine::Handle<ui::Graphic>> onAccepting;
    Settings settings;
    bool acceptStateBeforeClick = false;
};

}  // namespace brindlemoor::kit
