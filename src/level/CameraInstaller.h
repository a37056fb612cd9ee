#pragma once

#include "level/CameraOrthoZoomer.h"
#include "platform/di/Injectable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::level {

// Offers the scene's camera framing and its main camera to the components of the scene.
class CameraInstaller : public engine::Component, public di::Installer {
public:
    void SetCameraOrthoZoomer(CameraOrthoZoomer& zoomer) { cameraOrthoZoomer = engine::HandleOf(zoomer); }

    // Throws std::logic_error when the zoomer or the main camera is missing.
    void InstallBindings(di::Container& container) override;

private:
    engine::Handle<CameraOrthoZoomer> cameraOrthoZoomer;
};

}  // namespace brindlemoor::level
