#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "puzzle/ColorUnit.h"
#include "puzzle/LevelSeed.h"

namespace brindlemoor::level {

// A content file that cannot be used; the message names the file and the problem.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The liquids of the game, in order: a JSON array of {"color":[r,g,b,a],"emission":[r,g,b,a]} with
// channels from 0 to 1, from 2 to puzzle::MaxPaletteSize entries, no two equal.
std::vector<puzzle::ColorUnit> LoadPalette(const std::filesystem::path& file);
// Liquids from parsed JSON by the same rules but with no upper limit, since a board's liquids are not a
// level's palette; `source` names where they came from in error messages.
std::vector<puzzle::ColorUnit> PaletteFromJson(const nlohmann::json& json, std::string_view source);

// The level seeds: {"seeds":[...]} of 32-bit integers; the list may be empty.
puzzle::LevelsData LoadLevelsData(const std::filesystem::path& file);

// Reads and parses a JSON file, or throws ContentError (also for a folder or anything else that is not a
// regular file).
nlohmann::json ReadJsonFile(const std::filesystem::path& file);

// Index of a liquid in the palette, or -1.
int PaletteIndexOf(const std::vector<puzzle::ColorUnit>& palette, const puzzle::ColorUnit& liquid);

}  // namespace brindlemoor::level
