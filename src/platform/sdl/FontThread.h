#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>

namespace brindlemoor::sdl {

// The one thread that makes every call into SDL2_ttf, which is not thread-safe (its fonts share one
// FreeType library): the main thread's texts are drawn there ahead of everything queued, while the
// texts prepared for later wait their turn. Never call Call from work running on the thread itself.
class FontThread {
public:
    FontThread();
    ~FontThread();  // runs the work queued, then joins
    FontThread(const FontThread&) = delete;
    FontThread& operator=(const FontThread&) = delete;

    // Runs `work` on the font thread before anything queued and waits for it: its result, or its
    // exception rethrown here.
    template <class Work>
    std::invoke_result_t<Work&> Call(Work&& work) {
        auto task =
            std::make_shared<std::packaged_task<std::invoke_result_t<Work&>()>>(std::forward<Work>(work));
        auto result = task->get_future();
        Enqueue([task] { (*task)(); }, true);
        return result.get();
    }
    // Queues `work` after everything queued. Work must not throw.
    void Post(std::function<void()> work) { Enqueue(std::move(work), false); }

private:
    void Enqueue(std::function<void()> work, bool first);
    void Loop();

    std::mutex mutex;
    std::condition_variable workAvailable;
    std::deque<std::function<void()>> queue;
    bool stopping = false;
    std::thread thread;  // last: it starts once the rest is made
};

}  // namespace brindlemoor::sdl
