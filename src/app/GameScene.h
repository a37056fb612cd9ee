#pragma once

#include <vector>

#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "puzzle/ColorUnit.h"

namespace brindlemoor::input {
class InputQueue;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// The level scene: the backdrop, the camera with its framing, the board with its level
// controller and hint pointer, the interface with the in-level buttons and the level's title (the
// view "Screen"/"Game", showing from the start; the buttons signal "Game"/"Restart", "StepBack",
// "Hint", "AutoComplete" and "ExtraBottle"), and the event system that
// takes taps from the input queue to the buttons and, through the camera's raycaster and their
// colliders, to the bottles.
class GameScene {
public:
    static constexpr const char* Name = "Game";
    static constexpr float CameraSize = 20;

    // The sprites the scene draws, bottles included; register them before the scene shows.
    static void RegisterSprites(render::SpriteLibrary& sprites);
    // `input` and `signals` must outlive the scene.
    static void Build(engine::Scene& scene, const std::vector<puzzle::ColorUnit>& palette,
                      const input::InputQueue& input, views::Signals& signals);
};

}  // namespace brindlemoor::app
