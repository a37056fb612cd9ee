#pragma once

#include "platform/engine/Scene.h"

namespace brindlemoor::engine {
class Camera;
class Engine;
}  // namespace brindlemoor::engine
namespace brindlemoor::level {
class CameraOrthoZoomer;
}

namespace brindlemoor::app {

// The one main camera of the game: built in the launch scene, it survives into the main and level
// scenes, carrying the framing (`CameraOrthoZoomer`) and the world's raycaster for presses. Each scene that
// frames or presses the world binds it for its own components with a `CameraInstaller` of its own
// (AddInstaller), so the scenes share the camera while the framer stays a binding of each scene.
class SharedCamera {
public:
    static constexpr float Size = 20;

    static engine::Camera& Build(engine::Scene& scene);
    // A CameraInstaller in `scene` binding the surviving camera and its framer. Throws
    // std::logic_error when the launch scene's camera is not there.
    static void AddInstaller(engine::Scene& scene, const engine::Engine& engine);
    // The surviving camera's framer; nullptr when there is none.
    static level::CameraOrthoZoomer* Zoomer(const engine::Engine& engine);
};

}  // namespace brindlemoor::app
