#include "platform/services/Clipboard.h"

#include <SDL.h>

#include "platform/log/Log.h"

namespace brindlemoor::services {

void SdlClipboard::SetText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        log::Error("Cannot copy to the clipboard: " + std::string(SDL_GetError()));
    }
}

void RecordingClipboard::SetText(const std::string& text) {
    std::lock_guard lock(mutex);
    texts.push_back(text);
}

std::vector<std::string> RecordingClipboard::Texts() const {
    std::lock_guard lock(mutex);
    return texts;
}

}  // namespace brindlemoor::services
