#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <ostream>
#include <span>
#include <string>
#include <vector>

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
    // Appends ,"minimumPours":{...},"storedMinusMinimum":{...},"minimumUnknown":count,
    // "storedLonger":{"levels":count,"pours":{"min":..,"median":..,"max":..}}
    void AppendJson(std::string& line) const;

private:
    puzzle::ExactSolver solver;
    std::map<int, int> minimum;
    std::map<int, int> storedExcess;
    int unknown = 0;
};

// Random legal plays of one board (play p seeded with seed + p), each followed until it was lost: the
// pour after which no line wins any more (0 when the board cannot be won at all).
struct PlayLosses {
    int plays = 0;
    int unknown = 0;  // plays the exact search could not judge within its budget
    std::vector<int> lostAtPour;
};

PlayLosses LosePlays(puzzle::ExactSolver& solver, const puzzle::ModelBoard& board, int plays,
                     std::int32_t seed);

// How easily the levels of a range are lost by random plays, for `stats`.
class LossStats {
public:
    explicit LossStats(int playsPerLevel) : plays(playsPerLevel) {}
    void Add(const puzzle::ModelBoard& board, std::int32_t seed);
    // Appends ,"lossable":{"plays":per level,"levelsLost":levels lost by at least one play,"unknown":plays,
    // "lostPercent":{"min":..,"median":..,"max":..},"lostAtPour":{"min":..,"median":..,"max":..}}, the
    // percentages over levels and the pours over every lost play.
    void AppendJson(std::string& line) const;

private:
    puzzle::ExactSolver solver;
    int plays;
    int levelsLost = 0;
    int unknown = 0;
    std::vector<int> lostPercent;
    std::vector<int> lostAtPour;
};

}  // namespace brindlemoor::tools
