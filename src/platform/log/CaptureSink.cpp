#include "platform/log/CaptureSink.h"

#include <algorithm>

#include "platform/log/ConsoleSink.h"

namespace brindlemoor::log {

void CaptureSink::Write(const Entry& entry) {
    std::lock_guard lock(mutex);
    entries.push_back(entry);
    if (entry.fault) {
        faults.push_back(entry);
    }
}

std::vector<Entry> CaptureSink::Entries() const {
    std::lock_guard lock(mutex);
    return entries;
}

bool CaptureSink::Contains(std::string_view text) const {
    return Count(text) > 0;
}

bool CaptureSink::Contains(Level level, std::string_view text) const {
    std::lock_guard lock(mutex);
    return std::any_of(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.level == level && entry.text.find(text) != std::string::npos;
    });
}

int CaptureSink::Count(std::string_view text) const {
    std::lock_guard lock(mutex);
    return static_cast<int>(std::count_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        return entry.text.find(text) != std::string::npos;
    }));
}

void CaptureSink::Clear() {
    std::lock_guard lock(mutex);
    entries.clear();
}

std::vector<Entry> CaptureSink::TakeFaults() {
    std::lock_guard lock(mutex);
    std::vector<Entry> taken;
    taken.swap(faults);
    return taken;
}

ScopedCapture::ScopedCapture() : consoleLevel(ConsoleSink::Default()->MinimumLevel()) {
    AddSink(sink);
    ConsoleSink::Default()->SetMinimumLevel(Level::Error);
}

ScopedCapture::~ScopedCapture() {
    RemoveSink(sink);
    ConsoleSink::Default()->SetMinimumLevel(consoleLevel);
}

}  // namespace brindlemoor::log
