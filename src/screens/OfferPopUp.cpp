/*
 * Keeps a pop-up in step with the view on the same object. Commands arrive as view signals, which
 * Awake() turns into Open() and Close(), while the buttons act on the view or the placement.
 * Inject() has to run before Awake(), which reads the signals it stores.
 */
#include "screens/OfferPopUp.h"

#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/views/Signals.h"

namespace brindlemoor::screens {

OfferPopUp::OfferPopUp(ui::Button& closeButton, ui::Button* videoButton, RewardedPlacement* videoPlacement)
    : close(engine::HandleOf(closeButton)) {
    // Without a video button or placement the handle stays empty, and Awake() or the click handler
    // skips it.
    if (videoButton != nullptr) {
        video = engine::HandleOf(*videoButton);
    }
    if (videoPlacement != nullptr) {
        placement = engine::HandleOf(*videoPlacement);
    }
}

void OfferPopUp::Inject(di::Resolver& resolver) {
    signals = &resolver.Resolve<views::Signals>();
}

views::View* OfferPopUp::OwnView() {
    return GetComponent<views::View>();
}

void OfferPopUp::Awake() {
    kit::UIPopUp::Awake();
    // Its object is the view's: commands of that view open and close it.
    Subscribe(signals->ViewSignals(), [this](const views::ViewSignal& signal) {
        const views::View* view = OwnView();
        if (view == nullptr || signal.category != view->Category() || signal.name != view->Name()) {
            return;
        }
        if (views::IsShowing(signal.command)) {
            Open();
        } else {
            Close();
        }
    });
    if (ui::Button* button = close.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) {
            // Hides the view instead of calling Close(), so that the pop-up closes by the view's
            // own signal, like any other hiding.
            if (views::View* view = OwnView()) {
                view->Hide();
            }
        });
    }
    if (ui::Button* button = video.Get()) {
        Subscribe(button->OnClick(), [this](rx::Unit) {
            if (RewardedPlacement* live = placement.Get()) {
                live->Show();
            }
        });
    }
}

}  // namespace brindlemoor::screens
