#include "platform/services/Links.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace brindlemoor::services {

void SdlLinks::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        log::Error("Cannot open the link " + url + ": " + SDL_GetError());
    }
}

void RecordingLinks::Open(const std::string& url) {
    std::lock_guard lock(mutex);
    opened.push_back(url);
}

std::vector<std::string> RecordingLinks::Opened() const {
    std::lock_guard lock(mutex);
    return opened;
}

}  // namespace brindlemoor::services
