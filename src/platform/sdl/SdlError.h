#pragma once

#include <SDL.h>

#include <stdexcept>
#include <string>

namespace brindlemoor::sdl {

// An error that tells what failed and what SDL says about it.
inline std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace brindlemoor::sdl
