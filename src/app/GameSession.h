#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/ThreadPool.h"
#include "platform/host/FrameLoop.h"
#include "platform/host/Host.h"
#include "platform/runtime/Runtime.h"
#include "platform/rx/Subscription.h"
#include "platform/ui/UiRenderer.h"
#include "puzzle/ColorUnit.h"
#include "screens/BoardChoice.h"
#include "screens/DailyRecord.h"
#include "screens/LaunchScreen.h"

namespace brindlemoor::audio {
class SamplePlayer;
}
namespace brindlemoor::data {
class UserData;
}
namespace brindlemoor::engine {
class Scene;
}
namespace brindlemoor::level {
class LevelManager;
}

namespace brindlemoor::app {

// The running game on a host: the frame loop, the project's bindings (the interface's signals, the
// texts in the player's language, the sounds) and the game's three scenes. It starts in the launch
// scene (LaunchScene), whose launch screen loads the scenes that assets/launch.json lists, in its
// order: the main scene (MetaScene: the main screen; the record is bound by the launch scene before
// it) and the level scene (GameScene). The art is drawn on worker threads and the labels' texts on
// the font thread while the launch shows.
class GameSession {
public:
    // `addToScene` adds more objects to the level scene as it is built. Throws views::FlowError when
    // the interface's flow cannot be read.
    GameSession(host::Host& host, const std::filesystem::path& assets,
                std::shared_ptr<audio::SamplePlayer> sounds,
                std::function<void(engine::Scene&)> addToScene = {});
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    host::FrameLoop& Loop() { return loop; }
    runtime::Runtime& Runtime() { return runtime; }
    // The scene's level controller; none before the scene has loaded.
    level::LevelManager* Level();
    // The player's record; none until the launch scene has bound it.
    data::UserData* UserData();
    // Which board the level screen plays next (the saved level unless one is chosen).
    screens::BoardChoice& Boards() { return *boards; }
    // The calendar of the daily puzzle (the player's local date unless set).
    screens::DailyCalendar& Calendar() { return *calendar; }
    // Where the launch is: running, done, or failed with its reason.
    const screens::LaunchScreen::Status& Launch() const { return *launch; }

private:
    // Two workers draw the art, at background priority: enough to finish it well within the
    // launch, while the launch's frames and the level's generation never wait behind them for a core.
    static constexpr unsigned ArtWorkers = 2;

    std::vector<puzzle::ColorUnit> palette;
    core::ThreadPool artWorkers{ArtWorkers, core::ThreadPool::Priority::Background};
    runtime::Runtime runtime;
    host::FrameLoop loop;
    ui::UiRenderer interface;
    rx::Subscription reducedMotionFollower;
    std::shared_ptr<screens::BoardChoice> boards;
    std::shared_ptr<screens::DailyCalendar> calendar = std::make_shared<screens::DailyCalendar>();
    std::shared_ptr<const screens::LaunchScreen::Status> launch =
        std::make_shared<screens::LaunchScreen::Status>();
};

}  // namespace brindlemoor::app
