#include "app/SharedCamera.h"

#include <stdexcept>

#include "level/CameraInstaller.h"
#include "level/CameraOrthoZoomer.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Physics2DRaycaster.h"

namespace brindlemoor::app {
namespace {

// The in-level buttons cover the bottom of the screen, and the board's rows sit a little below the
// centre: the camera looks a little lower, in proportion to its zoom, so the bottles clear the
// buttons at any framing.
class ButtonBarClearance : public engine::Component {
public:
    static constexpr float ShareOfSize = 0.14f;

    void LateUpdate() override {
        if (const auto* camera = GetComponent<engine::Camera>()) {
            const core::Vec3 at = Transform().Position();
            Transform().SetPosition({at.x, -ShareOfSize * camera->OrthographicSize(), at.z});
        }
    }
};

}  // namespace

engine::Camera& SharedCamera::Build(engine::Scene& scene) {
    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.Transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetMain(true);
    camera.SetOrthographicSize(Size);
    camera.SetAspect(core::LogicalScreenSize.x / core::LogicalScreenSize.y);
    cameraObject.AddComponent<physics2d::Physics2DRaycaster>();
    cameraObject.AddComponent<ButtonBarClearance>();
    cameraObject.AddComponent<level::CameraOrthoZoomer>();
    return camera;
}

void SharedCamera::AddInstaller(engine::Scene& scene, const engine::Engine& engine) {
    level::CameraOrthoZoomer* zoomer = Zoomer(engine);
    if (zoomer == nullptr) {
        throw std::logic_error("The scene '" + scene.Name() +
                               "' needs the main camera of the launch scene, and there is none");
    }
    scene.CreateObject("Camera Installer")
        .AddComponent<level::CameraInstaller>()
        .SetCameraOrthoZoomer(*zoomer);
}

level::CameraOrthoZoomer* SharedCamera::Zoomer(const engine::Engine& engine) {
    const engine::Camera* camera = engine.MainCamera();
    return camera == nullptr ? nullptr : camera->GetComponent<level::CameraOrthoZoomer>();
}

}  // namespace brindlemoor::app
