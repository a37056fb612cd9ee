#include "app/DemoAdSdk.h"

#include <utility>

namespace brindlemoor::app {

DemoAdSdk::~DemoAdSdk() {
    WaitForAnswers();
}

void DemoAdSdk::Load(std::function<void()> onLoaded) {
    Answer(std::move(onLoaded));
}

void DemoAdSdk::Show(std::function<void(bool)> onClosed) {
    Answer([onClosed = std::move(onClosed)] { onClosed(true); });
}

void DemoAdSdk::WaitForAnswers() {
    ReleaseAnswers();
    std::vector<std::thread> running;
    {
        const std::lock_guard lock(mutex);
        running.swap(threads);
    }
    for (std::thread& thread : running) {
        thread.join();
    }
}

void DemoAdSdk::HoldAnswers() {
    const std::lock_guard lock(mutex);
    held = true;
}

void DemoAdSdk::ReleaseAnswers() {
    {
        const std::lock_guard lock(mutex);
        held = false;
    }
    released.notify_all();
}

void DemoAdSdk::Answer(std::function<void()> listener) {
    const std::lock_guard lock(mutex);
    threads.emplace_back([this, listener = std::move(listener)] {
        std::this_thread::sleep_for(delay);
        {
            std::unique_lock gate(mutex);
            released.wait(gate, [this] { return !held; });
        }
        listener();
    });
}

}  // namespace brindlemoor::app
