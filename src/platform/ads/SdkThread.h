#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace brindlemoor::ads {

// The one thread on which a stand-in SDK calls its listeners, in the order the calls were posted.
// Destroying it runs what is queued, then joins.
class SdkThread {
public:
    SdkThread();
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    // Any thread.
    void Post(std::function<void()> call);
    // Returns once nothing is queued or running (for tests).
    void WaitIdle();

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> queue;
    bool running = false;
    bool stopping = false;
    std::thread thread;  // last: started once the rest is made
};

}  // namespace brindlemoor::ads
