/*
 * Deactivates its own object as the last act of Start.
 */
#include "screens/DisableOnStart.h"

#include "platform/engine/GameObject.h"

namespace brindlemoor::screens {

void DisableOnStart::Start() {
    GameObject().SetActive(false);
}

}  // namespace brindlemoor::screens
