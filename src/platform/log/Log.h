#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace brindlemoor::log {

// From the most detailed to the most severe; a sink's minimum drops the lines below it.
enum class Level { Trace, Debug, Info, Warn, Error };

// "trace", "debug", "info", "warn" or "error"; none for any other text.
std::optional<Level> ParseLevel(std::string_view name);
const char* LevelName(Level level);

// One written line. `context` names the scene object the line is about (empty when none),
// so a console can point at it.
struct Entry {
    Level level = Level::Info;
    std::string text;
    std::string context;
    bool fault = false;  // an error in the game's own code or data, which no test may pass over
};

// Receives every line. Sinks may be called from any thread, one line at a time.
class Sink {
public:
    virtual ~Sink() = default;
    virtual void Write(const Entry& entry) = 0;
};

void AddSink(std::shared_ptr<Sink> sink);
void RemoveSink(const std::shared_ptr<Sink>& sink);

void Write(Level level, std::string_view text, std::string_view context = {});
inline void Debug(std::string_view text, std::string_view context = {}) {
    Write(Level::Debug, text, context);
}
inline void Warn(std::string_view text, std::string_view context = {}) {
    Write(Level::Warn, text, context);
}
inline void Info(std::string_view text, std::string_view context = {}) {
    Write(Level::Info, text, context);
}
inline void Error(std::string_view text, std::string_view context = {}) {
    Write(Level::Error, text, context);
}
// An error line for a mistake in the game's own code or data (a flow naming a view that does not
// exist) rather than in its input: the test world fails the frame that writes one.
void Fault(std::string_view text, std::string_view context = {});

}  // namespace brindlemoor::log
