#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "platform/host/FrameLoop.h"
#include "platform/host/Host.h"
#include "platform/runtime/Runtime.h"
#include "platform/ui/UiRenderer.h"
#include "puzzle/ColorUnit.h"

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

// The running game on a host: the frame loop, the project's bindings (the player's record, the
// level seeds, the interface's signals, the texts in the player's language, the sounds) and the
// level scene, loaded at the first frame.
class GameSession {
public:
    // `addToScene` adds more objects to the level scene as it is built.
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

private:
    std::vector<puzzle::ColorUnit> palette;
    runtime::Runtime runtime;
    host::FrameLoop loop;
    ui::UiRenderer interface;
};

}  // namespace brindlemoor::app
