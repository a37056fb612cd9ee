/*
 * Stores the slot's bottle as a handle; null leaves the slot empty.
 */
#include "merge/MergeSlot.h"

#include "merge/MergeUnit.h"

namespace brindlemoor::merge {

void MergeSlot::SetUnit(MergeUnit* value) {
    unit = value == nullptr ? engine::Handle<MergeUnit>() : engine::HandleOf(*value);
}

}  // namespace brindlemoor::merge
