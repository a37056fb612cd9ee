#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/ScenarioScript.h"
#include "platform/core/Math.h"
#include "platform/engine/Handle.h"
#include "platform/rx/CompositeSubscription.h"

namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::engine {
class GameObject;
}
namespace brindlemoor::level {
class LevelManager;
}
namespace brindlemoor::merge {
class MergeManager;
}
namespace brindlemoor::log {
class CaptureSink;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

class GameSession;

// Plays a scenario script on the running game as a player would: it runs the frames itself, and its
// taps and drags go through the host's input queue and the event system at the target's place on
// the screen, so a covered, hidden or unusable target fails its step, naming what was hit instead.
// Headless frames are exact sixtieths of a second; in a window they follow the host's clock.
class ScenarioRunner {
public:
    ScenarioRunner(GameSession& session, const ScenarioScript& script, bool headless);
    ~ScenarioRunner();
    ScenarioRunner(const ScenarioRunner&) = delete;
    ScenarioRunner& operator=(const ScenarioRunner&) = delete;

    // Runs the steps in order and prints "script: passed (N steps)" (returns 0) or
    // "script: FAILED line L: expected ..., saw ..." (returns 1). An error line in the log fails
    // the step that was running, unless the script allows errors.
    int Run();

private:
    void RunStep(const ScenarioStep& step);
    void Frame(const std::optional<std::string>& screenshot = std::nullopt);
    void CheckLogForErrors();
    // Runs frames until `done`, or fails after `withinMs` of host time with `expected` and `saw()`.
    template <class Done, class Saw>
    void WaitFor(double withinMs, Done done, const std::string& expected, Saw saw);

    void Tap(const ScenarioStep& step);
    void TapBottle(int index);
    // Presses and releases at `point` (interface coordinates, y up) after checking that the event
    // system's raycast there reaches `target`.
    void TapAt(core::Vec2 point, const engine::GameObject& target, const std::string& what);
    // Taps the one visible text field and types `text` into it, as the keyboard would.
    void Type(const std::string& text);
    void Drag(core::Vec2 from, core::Vec2 to);
    // Drags the merge board's bottle on slot `from` to slot `to`; DragMerge drags the first bottle of
    // `level` onto the second, in slot order.
    void DragSlot(int from, int to);
    void DragMerge(int level);
    void PlayLevel(const ScenarioStep& step);
    void Set(const ScenarioStep& step);

    level::LevelManager* Level();
    // The merge board, found by its type in whichever scene holds it; none without one.
    merge::MergeManager* MergeBoard();
    // The player's record, once the launch has bound it; throws StepFailed before.
    data::UserData& Record();
    bool Idle();
    std::optional<std::string> SavedField(const std::string& field);

    GameSession& session;
    const ScenarioScript& script;
    bool headless;
    views::Signals& signals;
    std::shared_ptr<log::CaptureSink> logLines;
    size_t checkedLogLines = 0;  // lines already checked for errors
    size_t expectedLogFrom = 0;  // the first line the next `expect log` may match
    double hostMs = 0;           // host time since the run began
    double lastFrameAt = 0;
    int currentLine = 0;
    engine::Handle<level::LevelManager> watchedLevel;
    rx::CompositeSubscription levelWatch;
    int hintSearches = 0;  // hint searches running on the watched level
    int levelsCompleted = 0;
};

}  // namespace brindlemoor::app
