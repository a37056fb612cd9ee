/*
 * Reads input actions from JSON and drives them from the pointer state. InputActionAsset::Update
 * passes the binding mask and device list down through the enabled maps to their actions, where
 * Follow samples the bindings, compares the result with the last value and sends phases to the
 * listeners. FromJson leaves everything disabled, so Enable must come before Update has an effect.
 * The asset owns the maps and the maps own the actions; looking up a map or an action hands out a
 * plain pointer into that tree, valid while its owner keeps it.
 */
#include "platform/input/actions/InputActions.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/input/InputEvent.h"
#include "platform/input/PointerState.h"

namespace brindlemoor::input {
namespace {

// Ignores case, and names of different length never match. The casts matter because tolower is
// undefined for negative char values, which bytes of UTF-8 text can be.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Whether `group` is one of the binding's ";"-separated groups.
bool InGroup(const InputBinding& binding, std::string_view group) {
    // Cuts one group off the front per round: "Touch;Mouse" is compared as "Touch", then as
    // "Mouse", where no ";" is left and the rest becomes empty, ending the loop. Whole groups are
    // compared, case included, so "Mou" does not match.
    std::string_view groups = binding.groups;
    while (!groups.empty()) {
        const auto end = groups.find(';');
        if (groups.substr(0, end) == group) {
            return true;
        }
        groups = end == std::string_view::npos ? std::string_view() : groups.substr(end + 1);
    }
    return false;
}

bool IsZero(core::Vec2 v) {
    return v.x == 0 && v.y == 0;
}

// The value of a control path on this platform: none for devices it does not have, or for touch
// controls while no finger is down. `actuated` tells whether the control is in use.
std::optional<core::Vec2> ReadControl(std::string_view path, const PointerState& pointers, bool& actuated) {
    // Buttons are reported as present even when up, with x = 0, so an action bound to one reads a
    // plain zero rather than nothing.
    const auto button = [&](int number) {
        const bool held = pointers.GetMouseButton(number);
        actuated = held;
        return core::Vec2{held ? 1.0f : 0.0f, 0};
    };
    // A position exists all the time, so it never counts as in use; otherwise a mouse binding
    // listed first would hide a touch binding after it.
    if (path == "<Mouse>/position" || path == "<Pointer>/position") {
        actuated = false;
        return pointers.MousePosition();
    }
    if (path == "<Mouse>/leftButton") {
        return button(LeftMouseButton);
    }
    if (path == "<Mouse>/rightButton") {
        return button(RightMouseButton);
    }
    if (path == "<Mouse>/middleButton") {
        return button(MiddleMouseButton);
    }
    if (path == "<Mouse>/scroll") {
        const core::Vec2 scroll = pointers.MouseScrollDelta();
        actuated = !IsZero(scroll);
        return scroll;
    }
    const bool touchPosition =
        path == "<Touchscreen>/primaryTouch/position" || path == "<Touchscreen>/touch*/position";
    const bool touchPress =
        path == "<Touchscreen>/primaryTouch/press" || path == "<Touchscreen>/touch*/press";
    // Reads the oldest touch still listed, for the "touch*" paths too. In the frame where it ends
    // it is still present, with its last position or a press of 0, but no longer counts as in use.
    if ((touchPosition || touchPress) && pointers.TouchCount() > 0) {
        const Touch& touch = pointers.GetTouch(0);
        const bool down = touch.phase != TouchPhase::Ended && touch.phase != TouchPhase::Canceled;
        actuated = down;
        return touchPosition ? touch.position : core::Vec2{down ? 1.0f : 0.0f, 0};
    }
    return std::nullopt;
}

// The match is exact, case included. A missing type arrives as an empty string and so ends in the
// error as well.
InputActionType ParseType(const std::string& text, const std::string& action) {
    if (text == "Value") {
        return InputActionType::Value;
    }
    if (text == "Button") {
        return InputActionType::Button;
    }
    if (text == "PassThrough") {
        return InputActionType::PassThrough;
    }
    throw InputActionError("Input actions: action \"" + action + "\" has an unknown type \"" + text + "\"");
}

// A missing key, a value that is not a string or an `object` that is no JSON object all give an
// empty string, so callers must check the fields they require.
std::string Text(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Only a JSON true counts; the string "true" or the number 1 reads as false.
bool Flag(const nlohmann::json& object, const char* key) {
    const auto found = object.find(key);
    return found != object.end() && found->is_boolean() && found->get<bool>();
}

}  // namespace

InputAction::InputAction(std::string actionName, std::string actionId, InputActionType actionType,
                         std::string controlType, bool checkInitialState)
    : name(std::move(actionName)),
      id(std::move(actionId)),
      type(actionType),
      expectedControlType(std::move(controlType)),
      initialStateCheck(checkInitialState) {}

// Canceled goes out before the value is cleared, so listeners still get the last reading with it.
// After disabling, ReadValue gives zero.
void InputAction::SetEnabled(bool on) {
    if (enabled && !on && inProgress) {
        Send(InputActionPhase::Canceled);
    }
    enabled = on;
    inProgress = false;
    if (!on) {
        value = {};
    }
}

void InputAction::Send(InputActionPhase phase) {
    const InputCallback callback{this, phase, value};
    switch (phase) {
        case InputActionPhase::Started:
            started.OnNext(callback);
            break;
        case InputActionPhase::Performed:
            performed.OnNext(callback);
            break;
        case InputActionPhase::Canceled:
            canceled.OnNext(callback);
            break;
    }
}

// A null pointer and an empty optional both mean no restriction, while a device list that is set
// but has no entries allows nothing. The device is the path up to its first "/", so
// "<Mouse>/leftButton" gives "<Mouse>"; a path without "/" is compared whole.
bool InputBindingFilter::Allows(const InputBinding& binding) const {
    if (group != nullptr && group->has_value() && !InGroup(binding, **group)) {
        return false;
    }
    if (devices != nullptr && devices->has_value()) {
        const std::string_view device = std::string_view(binding.path).substr(0, binding.path.find('/'));
        return std::find((*devices)->begin(), (*devices)->end(), device) != (*devices)->end();
    }
    return true;
}

// The order of the bindings decides: the first control in use wins, otherwise the first one
// present. With mouse position and then touch position bound, a finger on the screen gives the
// touch's position, and without any touch the mouse's.
std::optional<core::Vec2> InputAction::Sample(const PointerState& pointers,
                                              const InputBindingFilter& filter) const {
    std::optional<core::Vec2> present;
    for (const InputBinding& binding : bindings) {
        if (binding.isComposite || binding.isPartOfComposite || !filter.Allows(binding)) {
            continue;  // composites are made of keys and sticks, which this platform has none of
        }
        bool actuated = false;
        const std::optional<core::Vec2> read = ReadControl(binding.path, pointers, actuated);
        if (read && actuated) {
            return read;  // a control in use wins over one that merely exists
        }
        if (read && !present) {
            present = read;
        }
    }
    return present;
}

// Sends phases when the sampled value changes, so a control held steady is silent after its first
// frame. No present control counts as zero, which is how an action ends when its touch is gone.
void InputAction::Follow(const PointerState& pointers, const InputBindingFilter& filter) {
    if (!enabled) {
        return;
    }
    const core::Vec2 now = Sample(pointers, filter).value_or(core::Vec2{});
    // The exception lets a Value action with initialStateCheck announce a non-zero value that has
    // not changed but is not in progress, as after SetEnabled(true) has reset inProgress.
    if (now == value &&
        !(type == InputActionType::Value && initialStateCheck && !inProgress && !IsZero(now))) {
        return;
    }
    // Stored before any Send, because the callbacks carry this field.
    value = now;
    switch (type) {
        // Every change is Performed, a return to zero included. inProgress stays false, so
        // disabling such an action sends no Canceled.
        case InputActionType::PassThrough:
            Send(InputActionPhase::Performed);
            break;
        case InputActionType::Button:
            // Pressing takes x from 0 to 1 and sends Started and Performed once; releasing takes
            // it back to 0 and sends Canceled with that 0.
            if (value.x > 0.5f && !inProgress) {
                inProgress = true;
                Send(InputActionPhase::Started);
                Send(InputActionPhase::Performed);
            } else if (value.x <= 0.5f && inProgress) {
                inProgress = false;
                Send(InputActionPhase::Canceled);
            }
            break;
        case InputActionType::Value:
            // Zero is the resting state. A wheel delta of (0, 1) for one frame sends Started and
            // Performed, and the (0, 0) of the next frame sends Canceled; going from one non-zero
            // value to another sends Performed alone.
            if (IsZero(value)) {
                if (inProgress) {
                    inProgress = false;
                    Send(InputActionPhase::Canceled);
                }
            } else {
                if (!inProgress) {
                    inProgress = true;
                    Send(InputActionPhase::Started);
                }
                Send(InputActionPhase::Performed);
            }
            break;
    }
}

// Reaches the actions the map holds at this moment; an InputAction created later starts out
// disabled.
void InputActionMap::Enable() {
    enabled = true;
    for (auto& action : actions) {
        action->SetEnabled(true);
    }
}

void InputActionMap::Disable() {
    enabled = false;
    for (auto& action : actions) {
        action->SetEnabled(false);
    }
}

// Names are compared without case, ids exactly, and the first match in list order wins. The map
// keeps ownership of the result.
InputAction* InputActionMap::FindAction(std::string_view nameOrId) const {
    for (const auto& action : actions) {
        if (SameName(action->Name(), nameOrId) || action->Id() == nameOrId) {
            return action.get();
        }
    }
    return nullptr;
}

void InputActionMap::Update(const PointerState& pointers, const InputBindingFilter& filter) {
    if (!enabled) {
        return;
    }
    for (auto& action : actions) {
        action->Follow(pointers, filter);
    }
}

// Builds the whole tree before handing it out: when a check throws, the unique_ptrs free what was
// read so far and the caller gets no half-filled asset.
std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const nlohmann::json& document) {
    if (!document.is_object() || !document.contains("maps") || !document["maps"].is_array()) {
        throw InputActionError("Input actions: the document needs a \"maps\" list");
    }
    auto asset = std::make_unique<InputActionAsset>();
    asset->name = Text(document, "name");
    for (const nlohmann::json& mapJson : document["maps"]) {
        auto map = std::make_unique<InputActionMap>(Text(mapJson, "name"), Text(mapJson, "id"));
        // The lookup ignores case, so "Player" and "player" clash, and a name equal to an earlier
        // map's id is refused too. An entry that is not an object reads as nameless and stops
        // here, before its lists are asked for.
        if (map->Name().empty() || asset->FindActionMap(map->Name()) != nullptr) {
            throw InputActionError("Input actions: a map without a name, or two maps named \"" + map->Name() +
                                   "\"");
        }
        // A map without this list simply has no actions.
        for (const nlohmann::json& actionJson : mapJson.value("actions", nlohmann::json::array())) {
            const std::string actionName = Text(actionJson, "name");
            if (actionName.empty() || map->FindAction(actionName) != nullptr) {
                throw InputActionError("Input actions: map \"" + map->Name() +
                                       "\" has an action without a name or two named \"" + actionName + "\"");
            }
            map->Actions().push_back(std::make_unique<InputAction>(
                actionName, Text(actionJson, "id"), ParseType(Text(actionJson, "type"), actionName),
                Text(actionJson, "expectedControlType"), Flag(actionJson, "initialStateCheck")));
        }
        // Must follow the actions, since each binding is resolved against them. File order is kept
        // within an action, and Sample and FindBinding depend on it.
        for (const nlohmann::json& bindingJson : mapJson.value("bindings", nlohmann::json::array())) {
            InputBinding binding{Text(bindingJson, "id"),
                                 Text(bindingJson, "name"),
                                 Text(bindingJson, "path"),
                                 Text(bindingJson, "action"),
                                 Text(bindingJson, "groups"),
                                 Text(bindingJson, "interactions"),
                                 Text(bindingJson, "processors"),
                                 Flag(bindingJson, "isComposite"),
                                 Flag(bindingJson, "isPartOfComposite")};
            // Goes through FindAction, so a binding may name its action in any case or by id.
            InputAction* action = map->FindAction(binding.action);
            if (action == nullptr) {
                throw InputActionError("Input actions: a binding of \"" + binding.path + "\" in map \"" +
                                       map->Name() + "\" names no action of the map (\"" + binding.action +
                                       "\")");
            }
            action->bindings.push_back(std::move(binding));
        }
        asset->maps.push_back(std::move(map));
    }
    // Schemes are optional and are not checked: a missing name or group is stored as an empty
    // string.
    for (const nlohmann::json& schemeJson : document.value("controlSchemes", nlohmann::json::array())) {
        InputControlScheme scheme{Text(schemeJson, "name"), Text(schemeJson, "bindingGroup"), {}};
        for (const nlohmann::json& device : schemeJson.value("devices", nlohmann::json::array())) {
            scheme.devices.push_back({Text(device, "devicePath"), Flag(device, "isOptional")});
        }
        asset->controlSchemes.push_back(std::move(scheme));
    }
    return asset;
}

InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId) const {
    for (const auto& map : maps) {
        if (SameName(map->Name(), nameOrId) || map->Id() == nameOrId) {
            return map.get();
        }
    }
    return nullptr;
}

// With a slash, the part before the first one picks the map: "Player/Move" looks for "Move" in
// "Player" alone. Without one, the maps are searched in order and the first match wins, even if a
// later map has an action of the same name.
InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    InputAction* found = nullptr;
    if (const auto slash = nameOrId.find('/'); slash != std::string_view::npos) {
        if (const InputActionMap* map = FindActionMap(nameOrId.substr(0, slash))) {
            found = map->FindAction(nameOrId.substr(slash + 1));
        }
    } else {
        for (const auto& map : maps) {
            if ((found = map->FindAction(nameOrId)) != nullptr) {
                break;
            }
        }
    }
    if (found == nullptr && throwIfNotFound) {
        throw InputActionError("No input action \"" + std::string(nameOrId) + "\" in \"" + name + "\"");
    }
    return found;
}

// The index counts all of the action's bindings, composites and their parts included, so it can be
// used directly on Bindings().
int InputActionAsset::FindBinding(const InputAction& action, std::string_view group) const {
    const auto& bindings = action.Bindings();
    for (std::size_t i = 0; i < bindings.size(); ++i) {
        if (InGroup(bindings[i], group)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

int InputActionAsset::FindControlSchemeIndex(std::string_view schemeName) const {
    for (std::size_t i = 0; i < controlSchemes.size(); ++i) {
        if (SameName(controlSchemes[i].name, schemeName)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Compares addresses, not names: an action of the same name from another asset is not contained.
bool InputActionAsset::Contains(const InputAction& action) const {
    const auto all = AllActions();
    return std::find(all.begin(), all.end(), &action) != all.end();
}

std::vector<InputAction*> InputActionAsset::AllActions() const {
    std::vector<InputAction*> all;
    for (const auto& map : maps) {
        for (const auto& action : map->Actions()) {
            all.push_back(action.get());
        }
    }
    return all;
}

// Returns copies, so changing them does not affect what the actions sample.
std::vector<InputBinding> InputActionAsset::AllBindings() const {
    std::vector<InputBinding> all;
    for (const InputAction* action : AllActions()) {
        all.insert(all.end(), action->Bindings().begin(), action->Bindings().end());
    }
    return all;
}

void InputActionAsset::Enable() {
    for (auto& map : maps) {
        map->Enable();
    }
}

void InputActionAsset::Disable() {
    for (auto& map : maps) {
        map->Disable();
    }
}

// The filter points at the asset's own fields, so a new mask or device list takes effect with the
// next Update. If it shuts out the control that holds a Button or Value action and no other
// allowed binding supplies a value, the action reads zero and sends Canceled.
void InputActionAsset::Update(const PointerState& pointers) {
    const InputBindingFilter filter{&bindingMask, &devices};
    for (auto& map : maps) {
        map->Update(pointers, filter);
    }
}

}  // namespace brindlemoor::input
