#include "kit/CameraStateChanger.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::kit {

void CameraStateChanger::TutorialNext(std::string_view cameraStateTrigger) {
    if (engine::Animator* controller = animator()) {
        controller->SetTrigger(cameraStateTrigger);
    }
}

bool CameraStateChanger::IsValidTrigger(std::string_view triggerName) const {
    // Looked up afresh: a check made while setting up a scene must not depend on the cache.
    const auto* controller = GetComponent<engine::Animator>();
    return controller != nullptr &&
           controller->HasParameter(triggerName, engine::AnimatorParameterKind::Trigger);
}

}  // namespace brindlemoor::kit
