#pragma once

#include <string>

#include "kit/popups/UIPopUp.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/ui/Button.h"
#include "platform/views/View.h"
#include "screens/RewardedPlacement.h"

namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::screens {

// A pop-up of the game screen (an offer of more undos, hints or skips, the no-solution notice),
// beside the view on its object that shows and hides it. The view plays the animations below (the
// dimmer that takes every press over the screen, the panel); the pop-up follows the view, so it
// reports on UIPopUp's streams. Its Close button hides the view; its Video button, when it has one,
// asks its placement to show a rewarded video.
class OfferPopUp : public kit::UIPopUp, public di::Injectable {
public:
    OfferPopUp(ui::Button& close, ui::Button* video = nullptr, RewardedPlacement* placement = nullptr);

    void Inject(di::Resolver& resolver) override;
    void Awake() override;

private:
    views::View* OwnView();

    views::Signals* signals = nullptr;
    engine::Handle<ui::Button> close;
    engine::Handle<ui::Button> video;
    engine::Handle<RewardedPlacement> placement;
};

}  // namespace brindlemoor::screens
