#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "screens/LaunchScreen.h"

namespace brindlemoor::input {
class InputQueue;
}

namespace brindlemoor::app {

// The scene the game starts in: the main camera and the event system that survive into the other
// scenes, the player's record (its installer starts the save file's load), and the launch screen,
// the game's name over a few bottles, which loads the scenes of `settings` and fades out when
// they are up. A launch that cannot go on shows why on the launch screen.
class LaunchScene {
public:
    static constexpr const char* Name = "Launch";
    static constexpr double FadeSeconds = 0.4;

    static void RegisterSprites(render::SpriteLibrary& sprites);
    // `settings` is the scene list to load, or the reason it could not be read. `input` must outlive
    // the scene. Returns the launch's status, which outlives the scene.
    static std::shared_ptr<const screens::LaunchScreen::Status> Build(
        engine::Scene& scene, const screens::LaunchScreen::Settings& settings,
        const std::optional<std::string>& settingsError, const input::InputQueue& input);
};

}  // namespace brindlemoor::app
