#pragma once

#include <string>

#include "platform/core/Math.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::ui {
class RectTransform;
}

namespace brindlemoor::kit {

class LocalizedText;

// `object` of `size`, anchored at `anchor` of its parent and centred `offset` from it.
ui::RectTransform& PlaceAnchored(engine::GameObject& object, core::Vec2 anchor, core::Vec2 offset,
                                 core::Vec2 size);

// The game's text `term` on `object`, wrapped and centred.
LocalizedText& AddText(engine::GameObject& object, const std::string& term, int size, core::Color color);

}  // namespace brindlemoor::kit
