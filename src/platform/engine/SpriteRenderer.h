#pragma once

#include <string>
#include <utility>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace brindlemoor::engine {

// The data side of a sprite on screen: which sprite, tinted by which colour, drawn in which order
// (higher sorting orders are drawn over lower ones).
class SpriteRenderer : public Component {
public:
    const std::string& SpriteName() const { return spriteName; }
    void SetSpriteName(std::string name) { spriteName = std::move(name); }
    core::Color Color() const { return color; }
    void SetColor(core::Color value) { color = value; }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

private:
    std::string spriteName;
    core::Color color = core::Color::White();
    int sortingOrder = 0;
};

}  // namespace brindlemoor::engine
