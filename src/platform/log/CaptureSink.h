#pragma once

#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace brindlemoor::log {

// Keeps every line in memory so tests can check what was logged. Thread-safe.
class CaptureSink : public Sink {
public:
    void Write(const Entry& entry) override;

    std::vector<Entry> Entries() const;
    bool Contains(std::string_view text) const;  // some line holds `text`
    bool Contains(Level level, std::string_view text) const;
    int Count(std::string_view text) const;  // lines that hold `text`
    void Clear();                            // the lines; faults not yet taken stay
    // The faults written since the last call.
    std::vector<Entry> TakeFaults();

private:
    mutable std::mutex mutex;
    std::vector<Entry> entries;
    std::vector<Entry> faults;
};

// Adds a capture sink for its lifetime and mutes the console meanwhile (errors still print).
class ScopedCapture {
public:
    ScopedCapture();
    ~ScopedCapture();
    ScopedCapture(const ScopedCapture&) = delete;
    ScopedCapture& operator=(const ScopedCapture&) = delete;

    CaptureSink& Sink() { return *sink; }
    const CaptureSink* operator->() const { return sink.get(); }

private:
    std::shared_ptr<CaptureSink> sink = std::make_shared<CaptureSink>();
    Level consoleLevel;  // the console's minimum before, given back at the end
};

}  // namespace brindlemoor::log
