#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace brindlemoor::log {

enum class Level { Info, Error };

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
