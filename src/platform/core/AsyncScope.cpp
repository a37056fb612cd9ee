#include "platform/core/AsyncScope.h"

#include <exception>
#include <string>
#include <utility>

#include "platform/core/ResumeHold.h"
#include "platform/log/Log.h"

namespace brindlemoor::core {

AsyncScope::~AsyncScope() {
    End();
}

AsyncScope::Key AsyncScope::Add(std::function<void()> end, Stage stage) {
    if (ended) {
        end();
        return 0;
    }
    const Key key = ++lastKey;
    (stage == Stage::Frames ? frames : rest).emplace(key, std::move(end));
    return key;
}

void AsyncScope::Remove(Key key) {
    // Taken out before it is freed: freeing a captured handle may remove other entries.
    for (auto* entries : {&frames, &rest}) {
        if (auto found = entries->find(key); found != entries->end()) {
            auto removed = std::move(found->second);
            entries->erase(found);
            return;
        }
    }
}

void AsyncScope::EndFrames() {
    ended = true;
    ResumeHold hold;  // delivered to the waiters still alive once every frame is gone
    EndAll(frames);
}

void AsyncScope::End() {
    EndFrames();
    EndAll(rest);
}

void AsyncScope::EndAll(std::map<Key, std::function<void()>>& entries) {
    // One at a time from the newest: ending a piece may end or remove others.
    while (!entries.empty()) {
        auto newest = std::prev(entries.end());
        auto end = std::move(newest->second);
        entries.erase(newest);
        // One failing end must not keep the rest of the owner's work alive.
        try {
            end();
        } catch (const std::exception& error) {
            log::Error(std::string("Ending a piece of asynchronous work failed: ") + error.what());
        } catch (...) {
            log::Error("Ending a piece of asynchronous work failed with an unknown error");
        }
    }
}

}  // namespace brindlemoor::core
