#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace brindlemoor::services {

// The system's clipboard, for text the player may paste elsewhere.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
};

// SDL_SetClipboardText (needs SDL's video); a failure is logged.
class SdlClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
};

// Keeps the texts, for headless runs and tests.
class RecordingClipboard : public Clipboard {
public:
    void SetText(const std::string& text) override;
    std::vector<std::string> Texts() const;

private:
    mutable std::mutex mutex;
    std::vector<std::string> texts;
};

}  // namespace brindlemoor::services
