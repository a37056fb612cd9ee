#pragma once

#include "kit/BaseScenelet.h"
#include "kit/ui/LocalizedText.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"
#include "platform/views/Signals.h"
#include "puzzle/LevelCode.h"

namespace brindlemoor::engine {
class GameObject;
}
namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::screens {

class BoardChoice;

// One line of the level-completed view: the code of the board just done ("Code BM1-XXXX-XXXX,
// copied"), which it copies to the clipboard each time the view shows, so the player can share it.
class CompletedCodeLine : public kit::BaseScenelet, public di::Injectable {
public:
    static constexpr const char* Term = "GameCompleted/code";

    void SetLabel(kit::LocalizedText& text) { label = engine::HandleOf(text); }
    // The code of the board on show: the chosen one, else the level started last.
    puzzle::LevelCode BoardCode() const;

    void Inject(di::Resolver& resolver) override;
    void OnEnable() override;
    void OnDisable() override { listening.Clear(); }

private:
    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
    BoardChoice* boardChoice = nullptr;
    engine::Handle<kit::LocalizedText> label;
    rx::CompositeSubscription listening;
};

// Adds the line under the title of the completed view's panel, with its component on `owner` (an
// object that stays enabled while the view is hidden).
void AddCompletedCodeLine(engine::GameObject& panel, engine::GameObject& owner);

}  // namespace brindlemoor::screens
