#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "puzzle/ColorUnit.h"
#include "puzzle/LevelSeed.h"

namespace brindlemoor::engine {
class Engine;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// The level scene: the level seeds, the board with its level controller (in front of the main
// scene's background) and hint pointer, framed by the camera that survives the launch (SharedCamera), and the
// interface with the in-level buttons and the level's title (the view "Screen"/"Game", hidden until the flow
// shows it; the level starts when it shows; the buttons signal "Game"/"Restart", "StepBack", "Hint",
// "AutoComplete" and "ExtraBottle"). Taps reach the buttons and, through the camera's raycaster and their
// colliders, the bottles by the event system of the launch scene.
class GameScene {
public:
    static constexpr const char* Name = "Game";

    // The sprites the scene draws, bottles included; register them before the scene shows.
    static void RegisterSprites(render::SpriteLibrary& sprites);
    // `signals` must outlive the scene; the launch scene's camera must be there.
    static void Build(engine::Scene& scene, const engine::Engine& engine,
                      const std::vector<puzzle::ColorUnit>& palette,
                      std::shared_ptr<puzzle::LevelsData> levels, views::Signals& signals);
};

}  // namespace brindlemoor::app
