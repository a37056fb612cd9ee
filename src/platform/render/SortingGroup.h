#pragma once

#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/render/DrawTypes.h"

namespace brindlemoor::engine {
class GameObject;
}

namespace brindlemoor::render {

// Draws everything of its object and below as one unit among the other drawables: at the group's
// layer and order (and its object's depth), while inside the unit each drawable keeps its own
// order. Raising a group's order lifts a whole object over the others, as a dragged object should
// be; taps find it on top too. Groups do not nest: a drawable follows the nearest group above it
// (one group per object).
class SortingGroup : public engine::Component {
public:
    int SortingLayer() const { return key.layer; }
    void SetSortingLayer(int layer) { key.layer = layer; }
    int SortingOrder() const { return key.order; }
    void SetSortingOrder(int order) { key.order = order; }
    SortKey Key() const { return key; }

    // The nearest enabled group on `object` or above it, or none.
    static const SortingGroup* Of(const engine::GameObject& object);

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderList;

    SortKey key;
    std::uint64_t sequence = 0;  // when it joined its render list, for ties
};

}  // namespace brindlemoor::render
