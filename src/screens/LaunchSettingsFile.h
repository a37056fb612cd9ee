#pragma once

#include <stdexcept>
#include <string>

#include "screens/LaunchScreen.h"

namespace brindlemoor::services {
class Assets;
}

namespace brindlemoor::screens {

// A launch settings file that cannot be read: missing, not JSON, or of the wrong shape.
class LaunchSettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The launch's delays and scene list from the data file `name` ("launch" is assets/launch.json):
//   {"delayStart_ms": 500, "delayBeforeActivation_ms": 500, "delayEnd_ms": 500,
//    "scenesToLoad": [{"name": "Meta", "wait": true, "makeActive": true, "extraDelay_ms": 0,
//                      "extraDelay_frames": 0, "mode": "Additive"}]}
// Every key is optional but "scenesToLoad" and an entry's "name"; any other key, or a value of the
// wrong type, is refused. Whether the list can launch the game (known scenes, each once, no negative
// delay) is the launch screen's check. Throws LaunchSettingsError naming the file.
LaunchScreen::Settings LoadLaunchSettings(const services::Assets& assets, const std::string& name);

}  // namespace brindlemoor::screens
