#include "platform/host/DriveFrames.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace brindlemoor::host {

#ifdef __EMSCRIPTEN__

namespace {

struct BrowserFrames {
    std::function<bool()> frame;
    std::function<int()> finish;
};

void RunBrowserFrame(void* argument) {
    auto& frames = *static_cast<BrowserFrames*>(argument);
    if (frames.frame()) {
        return;
    }
    emscripten_cancel_main_loop();
    emscripten_force_exit(frames.finish());
}

}  // namespace

int DriveFrames(std::function<bool()> frame, std::function<int()> finish) {
    // Lives as long as the page: the browser calls the frames after this call has unwound.
    auto* frames = new BrowserFrames{std::move(frame), std::move(finish)};
    emscripten_set_main_loop_arg(&RunBrowserFrame, frames, 0, true);
    return 0;  // never reached: the call above unwinds to the browser
}

#else

int DriveFrames(std::function<bool()> frame, std::function<int()> finish) {
    while (frame()) {
    }
    return finish();
}

#endif

}  // namespace brindlemoor::host
