#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/SpriteRenderer.h"

namespace brindlemoor::engine {

// A component whose own file includes only the component's header, as a game component's does.
class SiblingLookup : public Component {
public:
    SpriteRenderer* Sprite() const;
};

}  // namespace brindlemoor::engine
