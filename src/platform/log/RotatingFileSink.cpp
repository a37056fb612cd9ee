#include "platform/log/RotatingFileSink.h"

#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include "platform/log/ConsoleSink.h"

namespace brindlemoor::log {

RotatingFileSink::RotatingFileSink(const std::filesystem::path& path, std::size_t maxBytes,
                                   std::size_t maxFiles)
    : file(path) {
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path());
    }
    auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(file.string(), maxBytes, maxFiles);
    // Not registered with spdlog: each sink is its own logger, whatever its file.
    logger = std::make_shared<spdlog::logger>("brindlemoor-file", std::move(sink));
    logger->set_pattern("%Y-%m-%d %H:%M:%S.%e %l %v");
    logger->set_level(spdlog::level::trace);
    logger->flush_on(spdlog::level::trace);
}

void RotatingFileSink::Write(const Entry& entry) {
    if (entry.level < minimumLevel) {
        return;
    }
    if (entry.context.empty()) {
        logger->log(SpdlogLevel(entry.level), "{}", entry.text);
    } else {
        logger->log(SpdlogLevel(entry.level), "{} (at {})", entry.text, entry.context);
    }
}

}  // namespace brindlemoor::log
