#pragma once

#include "kit/BaseScenelet.h"
#include "platform/engine/Handle.h"

namespace brindlemoor::merge {

class MergeUnit;

// One position of the merge board. Its bottle is read and written by the board; a bottle that has
// been destroyed leaves the slot empty.
class MergeSlot : public kit::BaseScenelet {
public:
    MergeUnit* Unit() const { return unit.Get(); }
    void SetUnit(MergeUnit* value);

private:
    engine::Handle<MergeUnit> unit;
};

}  // namespace brindlemoor::merge
