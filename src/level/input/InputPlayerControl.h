#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/actions/InputActions.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::level {

// One action map of InputPlayerControl: its actions by name, and a receiver of their started,
// performed and cancelled events with one method per action.
template <class Callbacks>
class InputMapActions {
public:
    using Handler = void (Callbacks::*)(const input::InputCallback&);

    // Throws input::InputActionError when the map lacks one of the handled actions.
    InputMapActions(input::InputActionMap& actionMap,
                    std::vector<std::pair<std::string, Handler>> actionHandlers)
        : map(actionMap), handlers(std::move(actionHandlers)) {
        for (const auto& handled : handlers) {
            Action(handled.first);
        }
    }

    input::InputActionMap& Get() const { return map; }
    void Enable() { map.Enable(); }
    void Disable() { map.Disable(); }
    bool Enabled() const { return map.Enabled(); }

    // Unregisters the previous receiver from every action of the map and registers `instance`
    // (none: no receiver).
    void SetCallbacks(Callbacks* instance) {
        registered.Clear();
        if (instance == nullptr) {
            return;
        }
        for (const auto& [name, handler] : handlers) {
            const input::InputAction& action = Action(name);
            auto call = [instance, method = handler](const input::InputCallback& context) {
                (instance->*method)(context);
            };
            registered.Add(action.Started().Subscribe(call));
            registered.Add(action.Performed().Subscribe(call));
            registered.Add(action.Canceled().Subscribe(call));
        }
    }

protected:
    input::InputAction& Action(std::string_view name) const {
        input::InputAction* action = map.FindAction(name);
        if (action == nullptr) {
            throw input::InputActionError("Input-PlayerControl: map \"" + map.Name() +
                                          "\" lacks the action \"" + std::string(name) + "\"");
        }
        return *action;
    }

private:
    input::InputActionMap& map;
    std::vector<std::pair<std::string, Handler>> handlers;
    rx::CompositeSubscription registered;
};

// The game's input actions: the "Player" and "UI" maps of the action document "Input-PlayerControl"
// and its control scheme "Scheme", for the input-action system. No part of the game reads them; the
// interface takes its presses from the event system.
class InputPlayerControl {
public:
    struct IPlayerActions {
        virtual ~IPlayerActions() = default;
        virtual void OnMove(const input::InputCallback& context) = 0;
        virtual void OnTouchPosition(const input::InputCallback& context) = 0;
    };

    struct IUIActions {
        virtual ~IUIActions() = default;
        virtual void OnNavigate(const input::InputCallback& context) = 0;
        virtual void OnSubmit(const input::InputCallback& context) = 0;
        virtual void OnCancel(const input::InputCallback& context) = 0;
        virtual void OnPoint(const input::InputCallback& context) = 0;
        virtual void OnClick(const input::InputCallback& context) = 0;
        virtual void OnScrollWheel(const input::InputCallback& context) = 0;
        virtual void OnMiddleClick(const input::InputCallback& context) = 0;
        virtual void OnRightClick(const input::InputCallback& context) = 0;
        virtual void OnTrackedDevicePosition(const input::InputCallback& context) = 0;
        virtual void OnTrackedDeviceOrientation(const input::InputCallback& context) = 0;
    };

    class PlayerActions : public InputMapActions<IPlayerActions> {
    public:
        explicit PlayerActions(input::InputActionMap& actionMap);
        input::InputAction& Move() const { return Action("Move"); }
        input::InputAction& TouchPosition() const { return Action("TouchPosition"); }
    };

    class UIActions : public InputMapActions<IUIActions> {
    public:
        explicit UIActions(input::InputActionMap& actionMap);
        input::InputAction& Navigate() const { return Action("Navigate"); }
        input::InputAction& Submit() const { return Action("Submit"); }
        input::InputAction& Cancel() const { return Action("Cancel"); }
        input::InputAction& Point() const { return Action("Point"); }
        input::InputAction& Click() const { return Action("Click"); }
        input::InputAction& ScrollWheel() const { return Action("ScrollWheel"); }
        input::InputAction& MiddleClick() const { return Action("MiddleClick"); }
        input::InputAction& RightClick() const { return Action("RightClick"); }
        input::InputAction& TrackedDevicePosition() const { return Action("TrackedDevicePosition"); }
        input::InputAction& TrackedDeviceOrientation() const { return Action("TrackedDeviceOrientation"); }
    };

    static constexpr const char* DocumentName = "Input-PlayerControl";

    // Builds the asset from the document; throws input::InputActionError (or the assets' error)
    // when it is missing or lacks a map or an action.
    explicit InputPlayerControl(const services::Assets& assets);
    ~InputPlayerControl() { Dispose(); }
    InputPlayerControl(const InputPlayerControl&) = delete;
    InputPlayerControl& operator=(const InputPlayerControl&) = delete;

    // Throws std::logic_error once disposed.
    input::InputActionAsset& Asset() const;
    PlayerActions& Player() { return *player; }
    UIActions& UI() { return *ui; }
    // The control scheme "Scheme", looked up by name the first time.
    const input::InputControlScheme& SchemeScheme();

    const std::optional<std::string>& BindingMask() const { return Asset().BindingMask(); }
    void SetBindingMask(std::optional<std::string> mask) { Asset().SetBindingMask(std::move(mask)); }
    const std::optional<std::vector<std::string>>& Devices() const { return Asset().Devices(); }
    void SetDevices(std::optional<std::vector<std::string>> value) { Asset().SetDevices(std::move(value)); }
    const std::vector<input::InputControlScheme>& ControlSchemes() const { return Asset().ControlSchemes(); }
    bool Contains(const input::InputAction& action) const { return Asset().Contains(action); }
    std::vector<input::InputAction*> Actions() const { return Asset().AllActions(); }
    std::vector<input::InputBinding> Bindings() const { return Asset().AllBindings(); }
    input::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const {
        return Asset().FindAction(actionNameOrId, throwIfNotFound);
    }
    int FindBinding(const input::InputAction& action, std::string_view group) const {
        return Asset().FindBinding(action, group);
    }
    void Enable() { Asset().Enable(); }
    void Disable() { Asset().Disable(); }

    // Drops the receivers and the asset.
    void Dispose();

private:
    input::InputActionMap& RequireMap(const std::string& name) const;

    std::unique_ptr<input::InputActionAsset> asset;
    std::unique_ptr<PlayerActions> player;
    std::unique_ptr<UIActions> ui;
    int schemeSchemeIndex = -1;
};

}  // namespace brindlemoor::level
