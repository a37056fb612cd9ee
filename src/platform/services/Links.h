#pragma once

#include <mutex>
#include <string>
#include <vector>

namespace brindlemoor::services {

// Opens a link (a web page, a mail form) with the system's handler.
class Links {
public:
    virtual ~Links() = default;
    virtual void Open(const std::string& url) = 0;
};

// SDL_OpenURL; a failure is logged.
class SdlLinks : public Links {
public:
    void Open(const std::string& url) override;
};

// Keeps the opened links, for tests.
class RecordingLinks : public Links {
public:
    void Open(const std::string& url) override;
    std::vector<std::string> Opened() const;

private:
    mutable std::mutex mutex;
    std::vector<std::string> opened;
};

}  // namespace brindlemoor::services
