#include "platform/log/Log.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/log/ConsoleSink.h"

namespace brindlemoor::log {
namespace {

struct Registry {
    std::mutex mutex;
    std::vector<std::shared_ptr<Sink>> sinks{ConsoleSink::Default()};
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

void WriteEntry(const Entry& entry) {
    Registry& registry = TheRegistry();
    // Lines from worker threads (saves, searches) are serialised here so sinks stay simple.
    std::lock_guard lock(registry.mutex);
    for (const auto& sink : registry.sinks) {
        sink->Write(entry);
    }
}

}  // namespace

std::optional<Level> ParseLevel(std::string_view name) {
    for (const Level level : {Level::Trace, Level::Debug, Level::Info, Level::Warn, Level::Error}) {
        if (name == LevelName(level)) {
            return level;
        }
    }
    return std::nullopt;
}

const char* LevelName(Level level) {
    switch (level) {
        case Level::Trace:
            return "trace";
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warn:
            return "warn";
        case Level::Error:
            return "error";
    }
    return "info";
}

void AddSink(std::shared_ptr<Sink> sink) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sinks.push_back(std::move(sink));
}

void RemoveSink(const std::shared_ptr<Sink>& sink) {
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    std::erase(registry.sinks, sink);
}

void Write(Level level, std::string_view text, std::string_view context) {
    WriteEntry({level, std::string(text), std::string(context)});
}

void Fault(std::string_view text, std::string_view context) {
    WriteEntry({Level::Error, std::string(text), std::string(context), true});
}

}  // namespace brindlemoor::log
