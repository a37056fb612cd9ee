/*
 * Ties the ad wrapper to the scene: Awake hands over the frame loop before Start initialises, so
 * the SDK's answers have a loop to be posted to.
 */
#include "ads/AppodealSimplifierStarter.h"

#include "ads/AppodealSimplifier.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::ads {

void AppodealSimplifierStarter::Initialize() {
    AppodealSimplifier::Initialize();
}

void AppodealSimplifierStarter::Awake() {
    AppodealSimplifier::UseFrameLoop(GameObject().Engine());
}

void AppodealSimplifierStarter::Start() {
    if (initializeOnStart) {
        Initialize();
    }
}

}  // namespace brindlemoor::ads
