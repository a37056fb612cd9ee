#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "kit/popups/UIPopUp.h"
#include "level/input/GlobalPresses.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/ui/EventSystem.h"

namespace brindlemoor::kit {

// What a selector pop-up holds of the unit it is open for: a scene component by handle, anything
// else by value.
template <class T>
using PopUpUnit = std::conditional_t<std::is_base_of_v<engine::Component, T>, engine::Handle<T>, T>;

// A pop-up that opens for one selected unit and closes when the player presses anywhere outside it,
// reporting the unit on OnOpen and OnClose. A concrete pop-up names the streams that ask it to open
// and close.
template <class T>
class UISelectorPopUp : public UIPopUp {
public:
    using Unit = PopUpUnit<T>;

    rx::Observable<Unit> OnOpen() const { return onOpen.AsObservable(); }
    // Ends when the pop-up is destroyed.
    rx::Observable<Unit> OnClose() const { return onClose.AsObservable(); }
    const std::optional<Unit>& LastUnit() const { return lastUnit; }

    using UIPopUp::Open;
    // Opens for `unit`; an open pop-up answers false and keeps the unit it is open for.
    virtual bool Open(const Unit& unit) {
        if (!IsOpen()) {
            DebugFormat::Log<UISelectorPopUp<T>>(this, GameObject().Name());
            lastUnit = unit;
            onOpen.OnNext(unit);
        }
        return UIPopUp::Open(false);
    }
    // Closes and reports the unit it was open for (not `unit`).
    void Close(const Unit& unit) {
        (void)unit;
        Close(false);
    }
    void Close(bool force = false) override {
        const bool wasOpen = IsOpen();
        UIPopUp::Close(force);
        if (wasOpen) {
            DebugFormat::Log<UISelectorPopUp<T>>(this, GameObject().Name());
            presses.Clear();
            if (std::optional<Unit> unit = std::exchange(lastUnit, std::nullopt)) {
                onClose.OnNext(*unit);
            }
        }
    }

    // A press anywhere on the screen: one that did not select this pop-up or something inside it
    // closes it.
    void OnPress(core::Vec2 position) {
        (void)position;
        if (!IsOpen()) {
            return;
        }
        ui::EventSystem* events = ui::EventSystem::Current();
        engine::GameObject* selected = events != nullptr ? events->Selected() : nullptr;
        if (selected == nullptr || IsOther(&selected->Transform())) {
            Close(false);
        }
    }

    // True unless `selected` is this pop-up's transform or below it.
    bool IsOther(const engine::Transform* selected) const {
        for (; selected != nullptr; selected = selected->Parent()) {
            if (selected == &Transform()) {
                return false;
            }
        }
        return true;
    }

    void Awake() override {
        UIPopUp::Awake();
        if (std::optional<rx::Observable<Unit>> opens = OnOpenObservable()) {
            Subscribe(*opens, [this](const Unit& unit) { Open(unit); });
        }
        if (std::optional<rx::Observable<Unit>> closes = OnCloseObservable()) {
            Subscribe(*closes, [this](const Unit& unit) { Close(unit); });
        }
        Subscribe(IsOpenObservable(), [this](const bool& open) {
            if (open) {
                ListenToPresses();
            }
        });
    }

    void OnDestroy() override {
        presses.Dispose();
        onOpen.OnCompleted();
        onClose.OnCompleted();
        UIPopUp::OnDestroy();
    }

protected:
    // The requests to open and to close, or none.
    virtual std::optional<rx::Observable<Unit>> OnOpenObservable() = 0;
    virtual std::optional<rx::Observable<Unit>> OnCloseObservable() = 0;

private:
    // Until the next close: the presses of the first mouse button and the starts of touches.
    void ListenToPresses() {
        presses.Clear();
        const std::string context = DebugFormat::ContextName(this);
        presses.Add(level::OnMouseDownGlobalAsObservable(this, 0).Subscribe(
            [this](const core::Vec2& at) { OnPress(at); }, {}, context));
        presses.Add(level::OnTouchDownGlobalAsObservable(this).Subscribe(
            [this](const input::Touch& touch) { OnPress(touch.position); }, {}, context));
    }

    rx::Subject<Unit> onOpen;
    rx::Subject<Unit> onClose;
    std::optional<Unit> lastUnit;
    rx::CompositeSubscription presses;
};

}  // namespace brindlemoor::kit
