#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "puzzle/ColorUnit.h"
#include "puzzle/GlassDataUnit.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/LevelSeed.h"
#include "puzzle/Solver.h"

namespace brindlemoor::tools {

// Bad input from the command line or a file: reported on stderr with exit code 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ContentFiles {
    std::filesystem::path palette;
    std::filesystem::path seeds;
};

struct Content {
    std::vector<puzzle::ColorUnit> palette;
    puzzle::LevelsData levels;
};

Content LoadContent(const ContentFiles& files);

// One level by number; `level` is empty when no solvable layout was found.
struct LevelResult {
    std::int32_t seed = 0;
    int colors = 0;
    std::optional<puzzle::GeneratedLevel> level;
};

LevelResult Generate(const Content& content, int levelNumber, puzzle::Solver& solver);

// Throws UsageError unless FROM and TO name levels from 1 with FROM <= TO.
void CheckRange(int from, int to);

// Calls `visit(n)` for each level number from `from` to `to` without stepping past `to` (it may be
// the largest int), and stops early once `out` has failed: nobody takes the output any more.
template <class Visit>
void ForEachLevel(int from, int to, const std::ostream& out, Visit&& visit) {
    for (int n = from; out; ++n) {
        visit(n);
        if (n == to) {
            break;
        }
    }
}

// A board file {"palette":[...],"bottles":[[palette indices, bottom first],...]}.
struct BoardFile {
    std::vector<puzzle::ColorUnit> palette;
    std::vector<puzzle::GlassDataUnit> glasses;
};

BoardFile ReadBoardFile(const std::filesystem::path& file);

// Each prints to `out` and returns the exit code; bad files throw level::ContentError or UsageError.
int PrintLevels(const ContentFiles& files, int from, int to, std::ostream& out);
int PrintSolution(const std::filesystem::path& file, std::ostream& out);
int PrintShow(const ContentFiles& files, int levelNumber, std::ostream& out);
// `stats` with `plays` random legal plays of each level for its "lossable" figures (none when 0).
int PrintStats(const ContentFiles& files, int from, int to, int plays, std::ostream& out);

}  // namespace brindlemoor::tools
