#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <span>
#include <string>

#include "Commands.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GlassDataUnit.h"

namespace brindlemoor::tools {

struct AnalyseOptions {
    std::int64_t stateBudget = puzzle::ExactSolver::DefaultStateBudget;
    int deadEndPlays = 0;  // random legal plays per board; none when 0
};

// The exact analysis of levels FROM to TO, or of the board in a file as `solve` reads it, one JSON line
// each; returns the exit code.
int PrintAnalysis(const ContentFiles& files, int from, int to, const AnalyseOptions& options,
                  std::ostream& out);
int PrintBoardAnalysis(const std::filesystem::path& file, const AnalyseOptions& options, std::ostream& out);

// The distribution of the minimum pours of levels, and of how many pours their stored solutions have
// beyond it, for `stats`.
class MinimumPoursStats {
public:
    void Add(std::span<const puzzle::GlassDataUnit> glasses, std::size_t storedPours);
    // Appends ,"minimumPours":{...},"storedMinusMinimum":{...},"minimumUnknown":count
    void AppendJson(std::string& line) const;

private:
    puzzle::ExactSolver solver;
    std::map<int, int> minimum;
    std::map<int, int> storedExcess;
    int unknown = 0;
};

}  // namespace brindlemoor::tools
