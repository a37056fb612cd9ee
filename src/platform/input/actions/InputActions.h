#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"

namespace brindlemoor::input {

class PointerState;
class InputAction;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Started, Performed, Canceled };

// A control path bound to an action ("<Mouse>/position"), or a composite ("2DVector") with its
// parts following it ("up": "<Keyboard>/w").
struct InputBinding {
    std::string id;
    std::string name;  // a composite's parts: "up", "down", "left", "right"
    std::string path;
    std::string action;  // the action's name
    std::string groups;  // the control schemes it belongs to, ";"-separated
    std::string interactions;
    std::string processors;
    bool isComposite = false;
    bool isPartOfComposite = false;
};

struct InputControlScheme {
    struct Requirement {
        std::string devicePath;
        bool isOptional = false;
    };
    std::string name;
    std::string bindingGroup;
    std::vector<Requirement> devices;
};

// Which bindings take part: those in the binding group `group` (none: all) and on the devices
// `devices` (none: all), a device being the start of a binding's path ("<Mouse>").
struct InputBindingFilter {
    const std::optional<std::string>* group = nullptr;
    const std::optional<std::vector<std::string>>* devices = nullptr;

    bool Allows(const InputBinding& binding) const;
};

// What an action's listeners hear: the action, the phase and the value (a 2-vector; buttons give
// x = 1 while pressed).
struct InputCallback {
    const InputAction* action = nullptr;
    InputActionPhase phase = InputActionPhase::Performed;
    core::Vec2 value;
};

// One action of a map: its kind, the control type it expects and its bindings. While its map is
// enabled it follows the pointer controls it is bound to (mouse position and buttons, the wheel,
// touch positions and presses); bindings of devices this platform does not have (keyboards,
// gamepads, joysticks, pens, XR controllers) are kept but never act.
class InputAction {
public:
    InputAction(std::string name, std::string id, InputActionType type, std::string expectedControlType,
                bool initialStateCheck);

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    InputActionType Type() const { return type; }
    const std::string& ExpectedControlType() const { return expectedControlType; }
    bool InitialStateCheck() const { return initialStateCheck; }
    const std::vector<InputBinding>& Bindings() const { return bindings; }
    bool Enabled() const { return enabled; }
    core::Vec2 ReadValue() const { return value; }

    rx::Observable<InputCallback> Started() const { return started.AsObservable(); }
    rx::Observable<InputCallback> Performed() const { return performed.AsObservable(); }
    rx::Observable<InputCallback> Canceled() const { return canceled.AsObservable(); }

private:
    friend class InputActionMap;
    friend class InputActionAsset;

    void Follow(const PointerState& pointers, const InputBindingFilter& filter);
    void SetEnabled(bool value);
    void Send(InputActionPhase phase);
    // The value the bindings read now, or none when no bound control is present.
    std::optional<core::Vec2> Sample(const PointerState& pointers, const InputBindingFilter& filter) const;

    std::string name;
    std::string id;
    InputActionType type;
    std::string expectedControlType;
    bool initialStateCheck;
    std::vector<InputBinding> bindings;
    bool enabled = false;
    bool inProgress = false;
    core::Vec2 value;
    rx::Subject<InputCallback> started;
    rx::Subject<InputCallback> performed;
    rx::Subject<InputCallback> canceled;
};

class InputActionMap {
public:
    InputActionMap(std::string mapName, std::string mapId) : name(std::move(mapName)), id(std::move(mapId)) {}

    const std::string& Name() const { return name; }
    const std::string& Id() const { return id; }
    bool Enabled() const { return enabled; }
    void Enable();
    void Disable();

    std::vector<std::unique_ptr<InputAction>>& Actions() { return actions; }
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions; }
    // By name (any case) or id; nullptr when none.
    InputAction* FindAction(std::string_view nameOrId) const;

    // Takes in the pointer controls of the frame, when enabled, through the bindings `filter` allows.
    void Update(const PointerState& pointers, const InputBindingFilter& filter = {});

private:
    std::string name;
    std::string id;
    bool enabled = false;
    std::vector<std::unique_ptr<InputAction>> actions;
};

class InputActionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A set of action maps and control schemes read from a JSON document:
//
//   {"name": "...", "maps": [{"name": "Player", "id": "...", "actions": [{"name": "Move", "type": "Value",
//    "id": "...", "expectedControlType": "Vector2", "initialStateCheck": true}], "bindings": [{"path":
//    "<Mouse>/position", "action": "Move", "groups": "...", "isComposite": false, ...}]}],
//    "controlSchemes": [{"name": "Scheme", "bindingGroup": "Scheme", "devices": [{"devicePath":
//    "<Keyboard>", "isOptional": true}]}]}
class InputActionAsset {
public:
    // Throws InputActionError naming what is wrong (an unknown action type, a binding of an action
    // that does not exist...).
    static std::unique_ptr<InputActionAsset> FromJson(const nlohmann::json& document);

    const std::string& Name() const { return name; }
    std::vector<std::unique_ptr<InputActionMap>>& Maps() { return maps; }
    const std::vector<InputControlScheme>& ControlSchemes() const { return controlSchemes; }

    // Which binding groups take part (none: all), and which devices (none: all).
    const std::optional<std::string>& BindingMask() const { return bindingMask; }
    void SetBindingMask(std::optional<std::string> value) { bindingMask = std::move(value); }
    const std::optional<std::vector<std::string>>& Devices() const { return devices; }
    void SetDevices(std::optional<std::vector<std::string>> value) { devices = std::move(value); }

    InputActionMap* FindActionMap(std::string_view nameOrId) const;
    // "Map/Action", an action's name in any map, or its id. Throws InputActionError when asked to.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // The index of the first binding of `action` whose groups include `group`, or -1.
    int FindBinding(const InputAction& action, std::string_view group) const;
    int FindControlSchemeIndex(std::string_view schemeName) const;
    bool Contains(const InputAction& action) const;
    std::vector<InputAction*> AllActions() const;
    std::vector<InputBinding> AllBindings() const;

    void Enable();
    void Disable();
    // Takes in the pointer controls of the frame, through the bindings of the mask and devices.
    void Update(const PointerState& pointers);

private:
    std::string name;
    std::vector<std::unique_ptr<InputActionMap>> maps;
    std::vector<InputControlScheme> controlSchemes;
    std::optional<std::string> bindingMask;
    std::optional<std::vector<std::string>> devices;
};

}  // namespace brindlemoor::input
