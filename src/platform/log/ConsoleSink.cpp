#include "platform/log/ConsoleSink.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace brindlemoor::log {

spdlog::level::level_enum SpdlogLevel(Level level) {
    switch (level) {
        case Level::Trace:
            return spdlog::level::trace;
        case Level::Debug:
            return spdlog::level::debug;
        case Level::Info:
            return spdlog::level::info;
        case Level::Warn:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
    }
    return spdlog::level::info;
}

ConsoleSink::ConsoleSink() {
    logger = spdlog::get("brindlemoor");
    if (!logger) {
        logger = spdlog::stderr_color_mt("brindlemoor");
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
        logger->set_level(spdlog::level::trace);  // the sink's own minimum decides
    }
}

std::shared_ptr<ConsoleSink> ConsoleSink::Default() {
    static const auto sink = std::make_shared<ConsoleSink>();
    return sink;
}

void ConsoleSink::Write(const Entry& entry) {
    if (entry.level < minimumLevel) {
        return;
    }
    const spdlog::level::level_enum level = SpdlogLevel(entry.level);
    if (entry.context.empty()) {
        logger->log(level, "{}", entry.text);
    } else {
        logger->log(level, "{} (at {})", entry.text, entry.context);
    }
}

}  // namespace brindlemoor::log
