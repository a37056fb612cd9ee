#pragma once

#include <atomic>
#include <memory>

#include "platform/log/Log.h"

#include <spdlog/common.h>

namespace spdlog {
class logger;
}

namespace brindlemoor::log {

spdlog::level::level_enum SpdlogLevel(Level level);

// Writes lines to stderr through spdlog. Installed by default; tools that print data on stdout
// are not disturbed by it.
class ConsoleSink : public Sink {
public:
    ConsoleSink();
    void Write(const Entry& entry) override;

    // Lines below this level are dropped; tests and tools may quieten information lines, and the
    // game shows only warnings and errors unless asked for more.
    void SetMinimumLevel(Level level) { minimumLevel = level; }
    Level MinimumLevel() const { return minimumLevel; }

    // The sink installed at start-up.
    static std::shared_ptr<ConsoleSink> Default();

private:
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<Level> minimumLevel = Level::Info;
};

}  // namespace brindlemoor::log
