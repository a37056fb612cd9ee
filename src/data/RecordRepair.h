#pragma once

#include <string>
#include <vector>

#include "data/UserData.h"

namespace brindlemoor::data {

// Mends the values a damaged or hand-edited save may hold, so that the game never meets them: a
// chosen skin or background out of range becomes 0; the unlocked skins lose values out of range and
// repeats; a merge bottle of a level out of range is removed, one on a position out of range or
// already held by an earlier bottle moves to the lowest free position (removed when none is free).
// Returns one line per repair, in the order made; none for a sound record. Needs the record's lists.
std::vector<std::string> RepairDamagedRecord(UserData::SaveData& record);

}  // namespace brindlemoor::data
