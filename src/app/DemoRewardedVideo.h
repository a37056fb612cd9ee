#pragma once

#include "app/DemoAdSdk.h"
#include "kit/BaseScenelet.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/rx/Unit.h"

namespace brindlemoor::app {

// The demo's rewarded video service. The SDK answers on its own threads; each answer is posted
// to the main thread through this component's door and runs there only while the component lives,
// logging "ad loaded" or "ad closed, reward granted".
class DemoRewardedVideo : public kit::BaseScenelet {
public:
    explicit DemoRewardedVideo(DemoAdSdk& adSdk) : sdk(adSdk) {}

    bool IsLoaded() const { return loaded; }
    // Asks the SDK for an ad; OnLoaded() tells when it is ready.
    void Load();
    // Shows the loaded ad; OnClosed() tells whether it earned the reward.
    void Show();

    rx::Observable<rx::Unit> OnLoaded() const { return onLoaded.AsObservable(); }
    rx::Observable<bool> OnClosed() const { return onClosed.AsObservable(); }

private:
    DemoAdSdk& sdk;
    bool loaded = false;
    bool loading = false;
    rx::Subject<rx::Unit> onLoaded;
    rx::Subject<bool> onClosed;  // destroyed unanswered, it ends the stream: a waiting task is cancelled
};

}  // namespace brindlemoor::app
