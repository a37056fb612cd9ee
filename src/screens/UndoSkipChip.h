#pragma once

#include <optional>

#include "kit/BaseScenelet.h"
#include "level/LevelManager.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/tasks/Task.h"
#include "platform/ui/Button.h"
#include "platform/views/Signals.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::render {
class SpriteLibrary;
}

namespace brindlemoor::screens {

// A second chance on Skip: for 3 s of host time after a skip is spent, the chip "GameAutoPlay"/
// "UndoSkip" shows over the automatic play. A tap stops the play, puts the board back as it was
// before the skip (its history too, so undo goes on) and gives the skip back (saved at once). It goes
// when the 3 s are over, when the play ends or the board is rebuilt; a tap after that, or a second
// tap, does nothing. Its object is shown only while it is offered.
class UndoSkipChip : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr int OfferMilliseconds = 3000;
    static constexpr const char* Category = "GameAutoPlay";
    static constexpr const char* Name = "UndoSkip";

    void SetButton(ui::Button& value) { button = engine::HandleOf(value); }

    // Offers to take back the skip that was just spent on `before`, the board as it was.
    void Offer(level::BoardSnapshot before);
    bool IsOffered() const { return before.has_value(); }
    // What a tap does: true when the skip was taken back.
    bool UndoSkip();

    void Inject(di::Resolver& resolver) override;
    void Awake() override;
    void Start() override;

private:
    void Withdraw();
    tasks::Task<> WithdrawLater(int offer);

    engine::Handle<ui::Button> button;
    level::LevelManager* levelManager = nullptr;
    data::UserData* userData = nullptr;
    std::optional<level::BoardSnapshot> before;
    int offers = 0;  // which offer the running countdown belongs to
};

// Adds the chip on a canvas of its own, over the automatic play's controls; returns it.
UndoSkipChip& BuildUndoSkipChip(engine::Scene& scene, views::Signals& signals);
void RegisterUndoSkipSprites(render::SpriteLibrary& sprites);

}  // namespace brindlemoor::screens
