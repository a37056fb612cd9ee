#include "app/DemoPopup.h"

#include "kit/DebugFormat.h"
#include "platform/engine/GameObject.h"
#include "platform/tasks/Tasks.h"

namespace brindlemoor::app {

DemoPopup::DemoPopup(engine::Handle<DemoRewardedVideo> rewardedVideo, engine::Handle<ui::Button> watchButton,
                     engine::Handle<ui::Button> closeButton)
    : video(rewardedVideo), watch(watchButton), close(closeButton) {}

void DemoPopup::Awake() {
    if (ui::Button* button = close.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Close("closed"); });
    }
    if (ui::Button* button = watch.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(WatchVideo()); });
    }
    if (DemoRewardedVideo* service = video.Get()) {
        Subscribe(service->OnLoaded(), [this](rx::Unit) {
            if (ui::Button* button = watch.Get()) {
                button->SetInteractable(true);
            }
        });
    }
}

void DemoPopup::OnEnable() {
    DemoRewardedVideo* service = video.Get();
    if (ui::Button* button = watch.Get()) {
        button->SetInteractable(service != nullptr && service->IsLoaded());
    }
    if (service != nullptr) {
        service->Load();
    }
}

tasks::Task<> DemoPopup::WatchVideo() {
    DemoRewardedVideo* service = video.Get();
    if (service == nullptr || !service->IsLoaded()) {
        co_return;
    }
    watch->SetInteractable(false);
    const rx::Observable<bool> closed = service->OnClosed();
    service->Show();
    // Cancelled, with this task, if the service is destroyed before it answers.
    const bool rewarded = co_await tasks::NextValue(closed);
    Close(rewarded ? "reward granted" : "closed");
}

void DemoPopup::Close(const std::string& answer) {
    if (auto* view = GetComponent<views::View>()) {
        view->Hide();
    }
    onClosed.OnNext(answer);
}

void DemoPopupOpener::Awake() {
    if (auto* button = GetComponent<ui::Button>()) {
        Subscribe(button->OnClick(), [this](rx::Unit) { Run(Open()); });
    }
}

tasks::Task<> DemoPopupOpener::Open() {
    views::View* view = popup.Get();
    DemoPopup* dialog = view == nullptr ? nullptr : view->GetComponent<DemoPopup>();
    if (dialog == nullptr || view->IsVisible()) {
        co_return;
    }
    const rx::Observable<std::string> closed = dialog->OnClosed();
    view->Show();
    const std::string answer = co_await tasks::NextValue(closed);
    kit::DebugFormat::Log<DemoPopupOpener>(this, "pop-up closed: " + answer);
}

}  // namespace brindlemoor::app
