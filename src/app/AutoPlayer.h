#pragma once

#include <optional>

#include "kit/BaseScenelet.h"
#include "level/LevelManager.h"
#include "platform/di/Injectable.h"

namespace brindlemoor::input {
class InputQueue;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// Plays levels as a player would, for checks: once the launch is over it taps "Main"/"Play" on the
// main screen, then the bottles of each level's stored solution at their places on the screen,
// through the input queue, so the taps take the player's road through the event system, the
// interface's flow and the bottles' colliders.
class AutoPlayer : public kit::BaseScenelet, public di::Injectable {
public:
    // Without `tapPlay` the first board is opened by someone else (a chosen board).
    AutoPlayer(input::InputQueue& queue, int levels, bool tapPlay = true)
        : input(queue), levelsToPlay(levels), startWithPlay(tapPlay) {}

    bool Finished() const { return finished; }
    int Completed() const { return completed; }
    // True in the frames from 1.2 s to 1.3 s after the first pour began: tilted, streaming, half poured.
    bool InFirstPour() const { return firstPourFrames > 0 && firstPourFrames <= 6; }

    void Inject(di::Resolver& resolver) override;
    void Start() override;
    void Update() override;

private:
    tasks::Task<> Play();
    // Where the signal button `category`/`name` on the showing view `viewCategory`/`viewName` can be
    // tapped (input coordinates), once a press there reaches it.
    std::optional<core::Vec2> ButtonPoint(const char* viewCategory, const char* viewName,
                                          const char* category, const char* name) const;
    tasks::Task<> TapButton(const char* viewCategory, const char* viewName, const char* category,
                            const char* name);
    tasks::Task<> TapAt(core::Vec2 point);
    tasks::Task<> Tap(int bottle);

    input::InputQueue& input;
    int levelsToPlay;
    bool startWithPlay;
    level::LevelManager* levelManager = nullptr;
    views::Signals* signals = nullptr;
    int announced = 0;  // levels the controller announced as completed
    bool finished = false;
    int completed = 0;
    bool pourStarted = false;
    double firstPourElapsed = -1;
    int firstPourFrames = 0;
};

}  // namespace brindlemoor::app
