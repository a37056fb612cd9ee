#pragma once

#include <string>

#include "app/DemoRewardedVideo.h"
#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/views/View.h"

namespace brindlemoor::app {

// The demo's pop-up, beside the view on its object: its "Watch a video" button plays a rewarded
// video, usable once the ad has loaded, and its Close button closes it. Each closing hides the view
// and sends the answer: "reward granted" or "closed".
class DemoPopup : public kit::BaseScenelet {
public:
    DemoPopup(engine::Handle<DemoRewardedVideo> video, engine::Handle<ui::Button> watch,
              engine::Handle<ui::Button> close);

    rx::Observable<std::string> OnClosed() const { return onClosed.AsObservable(); }

    void Awake() override;
    // Each showing asks for an ad, so the video button can be used once it is there.
    void OnEnable() override;

private:
    tasks::Task<> WatchVideo();
    void Close(const std::string& answer);

    engine::Handle<DemoRewardedVideo> video;
    engine::Handle<ui::Button> watch;
    engine::Handle<ui::Button> close;
    rx::Subject<std::string> onClosed;
};

// Opens the pop-up when the button on its object is clicked, waits for it to close and logs the
// answer ("pop-up closed: reward granted").
class DemoPopupOpener : public kit::BaseScenelet {
public:
    explicit DemoPopupOpener(engine::Handle<views::View> popupView) : popup(popupView) {}

    void Awake() override;

private:
    tasks::Task<> Open();

    engine::Handle<views::View> popup;
};

}  // namespace brindlemoor::app
