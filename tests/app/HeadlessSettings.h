#pragma once

#include <filesystem>

#include "platform/sdl/SdlHost.h"

namespace brindlemoor::app {

inline const std::filesystem::path Assets = BRINDLEMOOR_ASSETS_DIR;

// The game's host without a window or sound, drawing with the game's fonts.
inline sdl::SdlHostSettings Headless() {
    sdl::SdlHostSettings settings;
    settings.headless = true;
    settings.fontsFolder = Assets / "fonts";
    return settings;
}

}  // namespace brindlemoor::app
