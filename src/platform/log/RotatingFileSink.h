#pragma once

#include <atomic>
#include <cstddef>
#include <filesystem>
#include <memory>

#include "platform/log/Log.h"

namespace spdlog {
class logger;
}

namespace brindlemoor::log {

// Writes lines to a file that never grows past `maxBytes`: when it would, it becomes "<name>.1.<ext>"
// (the older ones move up) and a fresh file starts; at most `maxFiles` old files are kept beside it.
// Each line is flushed, so the file holds the lines up to a crash. Opening creates the folder;
// throws when the file cannot be opened.
class RotatingFileSink : public Sink {
public:
    static constexpr std::size_t DefaultMaxBytes = 1024 * 1024;
    static constexpr std::size_t DefaultMaxFiles = 3;
    // The game's log, below its data folder.
    static constexpr const char* GameLogFile = "logs/brindlemoor.log";

    explicit RotatingFileSink(const std::filesystem::path& file, std::size_t maxBytes = DefaultMaxBytes,
                              std::size_t maxFiles = DefaultMaxFiles);
    void Write(const Entry& entry) override;

    void SetMinimumLevel(Level level) { minimumLevel = level; }
    const std::filesystem::path& File() const { return file; }

private:
    std::filesystem::path file;
    std::shared_ptr<spdlog::logger> logger;
    std::atomic<Level> minimumLevel = Level::Info;
};

}  // namespace brindlemoor::log
