/*
 * Ties the named actions of a JSON document to receiver interfaces and controls how long the
 * loaded asset lives. The constructor loads the asset first, then wraps two of its maps. Each
 * wrapper keeps a reference to its map and a table of names and methods, checked at construction
 * and used again when a receiver is set. Other access goes through Asset(), which throws once the
 * asset is released.
 */
#include "level/input/InputPlayerControl.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/services/Assets.h"

namespace brindlemoor::level {

using Player = InputPlayerControl::IPlayerActions;
using Ui = InputPlayerControl::IUIActions;

// The base constructor looks up each name and throws on the first one missing. The pointers name
// virtual methods, so a call reaches the receiver's own override.
InputPlayerControl::PlayerActions::PlayerActions(input::InputActionMap& actionMap)
    : InputMapActions(actionMap, {{"Move", &Player::OnMove}, {"TouchPosition", &Player::OnTouchPosition}}) {}

InputPlayerControl::UIActions::UIActions(input::InputActionMap& actionMap)
    : InputMapActions(actionMap, {{"Navigate", &Ui::OnNavigate},
                                  {"Submit", &Ui::OnSubmit},
                                  {"Cancel", &Ui::OnCancel},
                                  {"Point", &Ui::OnPoint},
                                  {"Click", &Ui::OnClick},
                                  {"ScrollWheel", &Ui::OnScrollWheel},
                                  {"MiddleClick", &Ui::OnMiddleClick},
                                  {"RightClick", &Ui::OnRightClick},
                                  {"TrackedDevicePosition", &Ui::OnTrackedDevicePosition},
                                  {"TrackedDeviceOrientation", &Ui::OnTrackedDeviceOrientation}}) {}

InputPlayerControl::InputPlayerControl(const services::Assets& assets)
    : asset(input::InputActionAsset::FromJson(assets.LoadJson(DocumentName))) {
    player = std::make_unique<PlayerActions>(RequireMap("Player"));
    ui = std::make_unique<UIActions>(RequireMap("UI"));
}

input::InputActionAsset& InputPlayerControl::Asset() const {
    if (asset == nullptr) {
        throw std::logic_error("InputPlayerControl used after Dispose");
    }
    return *asset;
}

input::InputActionMap& InputPlayerControl::RequireMap(const std::string& name) const {
    input::InputActionMap* map = Asset().FindActionMap(name);
    if (map == nullptr) {
        throw input::InputActionError(std::string(DocumentName) + " has no action map \"" + name + "\"");
    }
    return *map;
}

const input::InputControlScheme& InputPlayerControl::SchemeScheme() {
    // The index -1 means not looked up yet. A failed lookup leaves it at -1, so the next call
    // searches and throws again.
    if (schemeSchemeIndex == -1) {
        schemeSchemeIndex = Asset().FindControlSchemeIndex("Scheme");
        if (schemeSchemeIndex == -1) {
            throw input::InputActionError(std::string(DocumentName) + " has no control scheme \"Scheme\"");
        }
    }
    return Asset().ControlSchemes()[static_cast<std::size_t>(schemeSchemeIndex)];
}

void InputPlayerControl::Dispose() {
    if (player != nullptr) {
        // Receivers are unsubscribed while the actions still exist. The null tests let the
        // destructor run this again after an explicit Dispose.
        player->SetCallbacks(nullptr);
    }
    if (ui != nullptr) {
        ui->SetCallbacks(nullptr);
    }
    // The wrappers refer to maps of the asset, so they go before it.
    player.reset();
    ui.reset();
    asset.reset();
}

}  // namespace brindlemoor::level
