#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

namespace brindlemoor::core {

// The asynchronous work of one owner (a component): tasks, tweens, subscriptions, timers. Each
// piece registers a function that ends it and deregisters when it ends on its own. End() ends
// everything still registered, so none of it runs or calls back once the owner is gone; the
// owner calls it while its members are still alive.
//
// Running code (coroutine frames) ends first, in reverse order of starting, so nothing a task
// awaits can resume it while the scope ends; then the rest, also in reverse order. While the frames
// end, resumes they cause are held back (see ResumeHold), so a dying task's guard that ends what a
// sibling awaits never runs the sibling's code inside the kill. Work added to an ended scope ends
// at once. Main thread only.
class AsyncScope {
public:
    enum class Stage { Frames, Rest };
    using Key = std::uint64_t;

    AsyncScope() = default;
    ~AsyncScope();  // ends what is left
    AsyncScope(const AsyncScope&) = delete;
    AsyncScope& operator=(const AsyncScope&) = delete;

    // Registers `end`; returns 0 (and has already called it) when the scope has ended.
    Key Add(std::function<void()> end, Stage stage = Stage::Rest);
    // The work ended by itself: forget it without calling its end.
    void Remove(Key key);

    // Ends the coroutine frames only, for an owner whose other work must outlive them a little (the
    // sweep kills every doomed owner's frames before any of their tweens or subscriptions end).
    void EndFrames();
    void End();
    bool IsEnded() const { return ended; }
    std::size_t Count() const { return frames.size() + rest.size(); }

private:
    static void EndAll(std::map<Key, std::function<void()>>& entries);

    std::map<Key, std::function<void()>> frames;
    std::map<Key, std::function<void()>> rest;
    Key lastKey = 0;
    bool ended = false;
};

}  // namespace brindlemoor::core
