#pragma once

#include <filesystem>
#include <ostream>

namespace brindlemoor::app {

// `brindlemoor --export-progress FILE`: writes the progress saved in the data folder to FILE, a
// portable progress file (data::ProgressFile). Prints what it did on `out`, or why not on `err`;
// returns 0 or 1. Needs the platform's data folder and its lock.
int ExportProgress(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

// `brindlemoor --import-progress FILE`: the option is the player's confirmation. A file that is
// damaged, foreign or not a record the game writes is refused and nothing changes; otherwise the
// saved progress it replaces is kept as data/data.before-import.dat and FILE's record becomes the
// save. Returns 0 or 1.
int ImportProgress(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

}  // namespace brindlemoor::app
