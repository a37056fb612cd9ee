#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace brindlemoor::app {

// A stand-in for an advertising SDK: it answers each request on a thread of its own after a short
// sleep, as a real one calls its listeners on its own threads, whether or not the asker still lives.
class DemoAdSdk {
public:
    explicit DemoAdSdk(std::chrono::milliseconds answerDelay) : delay(answerDelay) {}
    // Waits for the answers still on their way.
    ~DemoAdSdk();
    DemoAdSdk(const DemoAdSdk&) = delete;
    DemoAdSdk& operator=(const DemoAdSdk&) = delete;

    // Calls `onLoaded` on another thread once an ad is ready.
    void Load(std::function<void()> onLoaded);
    // Calls `onClosed(rewarded)` on another thread once the ad has been watched.
    void Show(std::function<void(bool)> onClosed);
    // Returns once every listener called so far has returned; answers held back are released first.
    void WaitForAnswers();
    // Keeps every answer back, however long its sleep, until ReleaseAnswers, as a slow network does; so
    // a test can act before an answer without racing the clock.
    void HoldAnswers();
    void ReleaseAnswers();

private:
    void Answer(std::function<void()> listener);

    std::chrono::milliseconds delay;
    std::mutex mutex;
    std::vector<std::thread> threads;
    std::condition_variable released;
    bool held = false;
};

}  // namespace brindlemoor::app
