#include "kit/DontDestroyOnLoad.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace brindlemoor::kit {

void DontDestroyOnLoad::Start() {
    GameObject().Engine().Scenes().DontDestroyOnLoad(GameObject());
}

}  // namespace brindlemoor::kit
