#include "platform/engine/SiblingLookup.h"

namespace brindlemoor::engine {

SpriteRenderer* SiblingLookup::Sprite() const {
    return GetComponent<SpriteRenderer>();
}

}  // namespace brindlemoor::engine
