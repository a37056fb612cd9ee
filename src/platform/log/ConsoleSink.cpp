#include "platform/log/ConsoleSink.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace brindlemoor::log {

ConsoleSink::ConsoleSink() {
    logger = spdlog::get("brindlemoor");
    if (!logger) {
        logger = spdlog::stderr_color_mt("brindlemoor");
        logger->set_pattern("%H:%M:%S.%e %^%l%$ %v");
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
    const auto level = entry.level == Level::Error ? spdlog::level::err : spdlog::level::info;
    if (entry.context.empty()) {
        logger->log(level, "{}", entry.text);
    } else {
        logger->log(level, "{} (at {})", entry.text, entry.context);
    }
}

}  // namespace brindlemoor::log
