/*
 * Turns view signals into the board's scale and the camera's framing. Listening lasts from
 * OnEnable to OnDisable, and each matching signal goes through SetBoardVisible, which needs the
 * objects resolved in Inject.
 */
#include "merge/MergeShower.h"

#include <array>

#include "kit/DebugFormat.h"
#include "level/CameraOrthoZoomer.h"
#include "merge/MergeManager.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TargetTweens.h"
#include "platform/views/Signals.h"

namespace brindlemoor::merge {

void MergeShower::Inject(di::Resolver& resolver) {
    mergeManager = &resolver.Resolve<MergeManager>();
    cameraOrthoZoomer = &resolver.Resolve<level::CameraOrthoZoomer>();
    signals = &resolver.Resolve<views::Signals>();
}

void MergeShower::OnEnable() {
    listening.Add(signals->ViewSignals().Subscribe(
        [this](const views::ViewSignal& signal) {
            if (signal.category == "Screen" && (signal.name == "Main" || signal.name == "GameCompleted")) {
                SetBoardVisible(views::IsShowing(signal.command));
            }
        },
        {}, kit::DebugFormat::ContextName(this)));
}

void MergeShower::SetBoardVisible(bool visible) {
    engine::Transform& board = mergeManager->Transform();
    // Stops the running tween first, so that a quick show and hide do not both drive the board's
    // scale.
    boardTween.Kill();
    if (visible) {
        // Starts from nothing on every show, so a repeated show signal plays the pop again; a hide
        // shrinks from the current scale.
        board.SetLocalScale({0, 0, 0});
        boardTween = Play(tween::ScaleTo(board, 1.0f, ShowSeconds, {.ease = tween::Ease::OutBack}));
        const std::array<core::Vec3, 1> centre{core::Vec3{0, 0, 0}};
        cameraOrthoZoomer->ZoomCameraTo(centre, {cameraWidthArea, cameraWidthArea}, 1);
    } else {
        boardTween = Play(tween::ScaleTo(board, 0.0f, ShowSeconds, {.ease = tween::Ease::InBack}));
        cameraOrthoZoomer->ZoomCameraToDefault();
    }
}

}  // namespace brindlemoor::merge
