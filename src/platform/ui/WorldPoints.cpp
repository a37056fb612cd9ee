#include "platform/ui/WorldPoints.h"

#include <stdexcept>

#include "platform/core/LogicalScreen.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/render/CameraView.h"

namespace brindlemoor::ui {
namespace {

render::CameraView MainView(const engine::Engine& engine) {
    const engine::Camera* camera = engine.MainCamera();
    if (camera == nullptr) {
        throw std::logic_error("No main camera to convert between the world and the screen");
    }
    return render::CameraView::Of(*camera, core::LogicalScreenSize);
}

}  // namespace

core::Vec2 ScreenPointOf(const engine::GameObject& object) {
    // The camera's screen counts y down from the top; the interface's counts it up from the bottom.
    const core::Vec2 screen = MainView(object.Engine()).WorldToScreen(object.Transform().Position());
    return {screen.x, core::LogicalScreenSize.y - screen.y};
}

core::Vec2 ScreenPointOf(const engine::Camera& camera, core::Vec3 worldPoint) {
    const core::Vec2 screen =
        render::CameraView::Of(camera, core::LogicalScreenSize).WorldToScreen(worldPoint);
    return {screen.x, core::LogicalScreenSize.y - screen.y};
}

core::Vec3 PointerToWorld(const engine::Engine& engine, core::Vec2 screenPoint, float z) {
    return MainView(engine).ScreenToWorld({screenPoint.x, core::LogicalScreenSize.y - screenPoint.y}, z);
}

}  // namespace brindlemoor::ui
