#pragma once

#include <vector>

#include "level/GlassUnit.h"
#include "platform/tasks/Task.h"
#include "puzzle/ModelBottle.h"

namespace brindlemoor::level {

// How long a rewind's movement takes, however many pours it takes back.
inline constexpr int RewindMilliseconds = 800;

// Takes every bottle of `glasses` to its bottle of `target` in one movement: in the first half the
// layers that go drain from the top, in the second the layers that come rise in their place; the
// layers both share stay still. Bottles destroyed meanwhile are left alone.
tasks::Task<> MoveBoardTo(const std::vector<GlassUnit*>& glasses, const puzzle::ModelBoard& target);

}  // namespace brindlemoor::level
