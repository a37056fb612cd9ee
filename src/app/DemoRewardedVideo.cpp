#include "app/DemoRewardedVideo.h"

#include "kit/DebugFormat.h"

namespace brindlemoor::app {

void DemoRewardedVideo::Load() {
    if (loaded || loading) {
        return;
    }
    loading = true;
    sdk.Load([this, door = MainThreadDoor()] {  // on the SDK's thread, perhaps after this is gone
        door.Post([this] {                      // runs only while this lives
            loading = false;
            loaded = true;
            kit::DebugFormat::Log<DemoRewardedVideo>(this, "ad loaded");
            onLoaded.OnNext(rx::Unit{});
        });
    });
}

void DemoRewardedVideo::Show() {
    if (!loaded) {
        return;
    }
    loaded = false;  // an ad plays once
    sdk.Show([this, door = MainThreadDoor()](bool rewarded) {
        door.Post([this, rewarded] {
            kit::DebugFormat::Log<DemoRewardedVideo>(this,
                                                     rewarded ? "ad closed, reward granted" : "ad closed");
            onClosed.OnNext(rewarded);
        });
    });
}

}  // namespace brindlemoor::app
