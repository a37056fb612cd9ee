#pragma once

#include "platform/audio/AudioMixer.h"
#include "platform/engine/Scene.h"
#include "platform/render/SpriteLibrary.h"
#include "platform/views/Flow.h"

namespace brindlemoor::engine {
class Engine;
}
namespace brindlemoor::views {
class Signals;
}

namespace brindlemoor::app {

// The main scene, loaded for the whole game: the chosen background behind the world, the merge
// board, the main screen (the view "Screen"/"Main": the coins with "Main"/"CoinsVideo", the game's
// name, "Main"/"Settings", "Main"/"Play" and "Main"/"Shop") with its pop-ups (the settings, the new
// bottle skin, the coins offer), the audio mixer's binding, the saving of the record when the game
// pauses or quits, and the interface's flow, which shows the main screen at start and moves between
// the screens.
class MetaScene {
public:
    static constexpr const char* Name = "Meta";
    static constexpr double ShowSeconds = 0.2;  // the main screen fades in and out

    static void RegisterSprites(render::SpriteLibrary& sprites);
    // `signals` and `mixer` must outlive the scene; the launch scene's camera must be there.
    static void Build(engine::Scene& scene, const engine::Engine& engine, views::Signals& signals,
                      const views::Flow& flow, audio::AudioMixer& mixer);
};

}  // namespace brindlemoor::app
