#include "app/SharedCamera.h"

#include <stdexcept>

#include "level/ArtShapes.h"
#include "level/CameraInstaller.h"
#include "level/CameraOrthoZoomer.h"
#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/physics2d/Physics2DRaycaster.h"
#include "platform/render/SortingLayer.h"
#include "platform/render/SpriteRenderer.h"

namespace brindlemoor::app {
namespace {

// Keeps the backdrop exactly as large as the camera's view, whatever its zoom: a sprite much larger
// than the screen costs the software renderer a scratch image of its full size every frame.
class BackdropFit : public engine::Component {
public:
    void LateUpdate() override {
        const engine::Camera* camera = GameObject().GetComponentInParent<engine::Camera>();
        auto* sprite = GetComponent<render::SpriteRenderer>();
        if (camera != nullptr && sprite != nullptr) {
            const float height = 2 * camera->OrthographicSize();
            sprite->SetSize(core::Vec2{height * camera->Aspect(), height});
        }
    }
};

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

void SharedCamera::RegisterSprites(render::SpriteLibrary& sprites) {
    // At the screen's own size, so drawing it copies pixels one to one.
    sprites.Register("backdrop",
                     {core::LogicalScreenSize,
                      {level::RoundedRectShape(core::LogicalScreenSize * 0.5f, core::LogicalScreenSize, 0,
                                               {0.10f, 0.13f, 0.27f, 1}, {0.27f, 0.13f, 0.33f, 1})},
                      100});
}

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

    auto& backdrop = cameraObject.AddChild("Backdrop");
    backdrop.Transform().SetLocalPosition({0, 0, 20});
    auto& backdropSprite = backdrop.AddComponent<render::SpriteRenderer>();
    backdropSprite.SetSpriteName("backdrop");
    backdropSprite.SetSortingLayer(render::SortingLayer::Background);
    backdrop.AddComponent<BackdropFit>();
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
