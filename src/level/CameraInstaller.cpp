#include "level/CameraInstaller.h"

#include <stdexcept>

#include "platform/di/Container.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::level {

void CameraInstaller::InstallBindings(di::Container& container) {
    CameraOrthoZoomer* zoomer = cameraOrthoZoomer.Get();
    if (zoomer == nullptr) {
        throw std::logic_error("CameraInstaller has no CameraOrthoZoomer to bind");
    }
    engine::Camera* camera = zoomer->GetComponent<engine::Camera>();
    if (camera == nullptr) {
        camera = GameObject().Engine().MainCamera();
    }
    if (camera == nullptr) {
        throw std::logic_error("CameraInstaller finds no main camera to bind");
    }
    container.BindInstance(*zoomer);
    container.BindInstance(*camera);
}

}  // namespace brindlemoor::level
