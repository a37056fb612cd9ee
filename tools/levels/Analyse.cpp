/*
 * Answers questions about boards by exhaustive search and writes the findings as JSON text. Levels
 * are generated by number and a board file is read as it stands; either becomes a ModelBoard
 * before the exact solver sees it. Random plays are judged in one place, LosePlays, which serves
 * both the per-board dead ends and the totals that LossStats gathers. The fragments appended here
 * begin with a comma, so the caller must already have opened an object with a first member, and
 * must close it afterwards.
 */
#include "Analyse.h"

#include <optional>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "JsonText.h"
#include "puzzle/RandomPlay.h"

namespace brindlemoor::tools {

namespace {

// Every play ends (a pour merges two runs, or keeps the runs and leaves one bottle more with liquid), and
// on the game's boards long before this; the cap only bounds the work on odd boards.
constexpr int MaxPlayPours = 200;

const char* WinnableJson(puzzle::Winnability winnability) {
    switch (winnability) {
        case puzzle::Winnability::Winnable:
            return "true";
        case puzzle::Winnability::NotWinnable:
            return "false";
        // Unknown shares the final return, so an undecided search prints null and cannot be
        // mistaken for a proven false.
        case puzzle::Winnability::Unknown:
            break;
    }
    return "null";
}

// ,"winnable":...,"minimumPours":...,"line":...,"solutionPours":...,"states":...
void AppendExactAnswers(std::string& line, puzzle::ExactSolver& solver, const puzzle::ModelBoard& board,
                        std::optional<std::size_t> solutionPours) {
    const puzzle::ExactAnswer minimum = solver.MinimumPours(board);
    std::int64_t states = minimum.statesVisited;
    puzzle::Winnability winnability = minimum.winnability;
    // A second search runs only when the first gave up, and its states are added to the total. If
    // the first stops undecided after 500 states and the second finds a win after 40, the output
    // has winnable true, minimumPours null and states 540.
    if (winnability == puzzle::Winnability::Unknown) {
        // The shortest line may be out of reach while some line is not.
        const puzzle::ExactAnswer any = solver.IsWinnable(board);
        states += any.statesVisited;
        winnability = any.winnability;
    }
    // Follows the first search alone, not the merged winnability: a win found by the second search
    // says nothing about the shortest line.
    const bool known = minimum.winnability == puzzle::Winnability::Winnable;
    line += ",\"winnable\":";
    line += WinnableJson(winnability);
    line += ",\"minimumPours\":" + (known ? std::to_string(minimum.line.size()) : "null") + ",\"line\":";
    if (known) {
        AppendSolution(line, minimum.line);
    } else {
        line += "null";
    }
    line += ",\"solutionPours\":" + (solutionPours ? std::to_string(*solutionPours) : "null") +
            ",\"states\":" + std::to_string(states);
}

// ,"deadEnds":{"plays":n,"lost":n,"unknown":n,"lostPercent":p,"lostAtPour":{"min":..,"median":..,"max":..}}
void AppendDeadEnds(std::string& line, puzzle::ExactSolver& solver, const puzzle::ModelBoard& board,
                    int plays, std::int32_t seed) {
    const PlayLosses losses = LosePlays(solver, board, plays, seed);
    const auto lost = static_cast<int>(losses.lostAtPour.size());
    // Undecided plays stay in the divisor and the percentage is rounded down: of 30 plays with 10
    // lost and 5 unknown it is 33. The test on plays avoids a division by zero.
    line += ",\"deadEnds\":{\"plays\":" + std::to_string(plays) + ",\"lost\":" + std::to_string(lost) +
            ",\"unknown\":" + std::to_string(losses.unknown) +
            ",\"lostPercent\":" + std::to_string(plays > 0 ? lost * 100 / plays : 0) + ",\"lostAtPour\":";
    AppendSummary(line, losses.lostAtPour);
    line += '}';
}

}  // namespace

PlayLosses LosePlays(puzzle::ExactSolver& solver, const puzzle::ModelBoard& board, int plays,
                     std::int32_t seed) {
    PlayLosses losses;
    losses.plays = plays;
    for (int play = 0; play < plays; ++play) {
        // Added as unsigned because the seed may be near the largest int, where signed addition
        // would overflow. Seed 2147483647 with play 1 wraps to -2147483648.
        puzzle::Random random(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(seed) + static_cast<std::uint32_t>(play)));
        const std::vector<puzzle::History::Data> pours = puzzle::RandomLegalPlay(board, random, MaxPlayPours);
        const puzzle::LastWinnableAnswer answer = solver.LastWinnable(board, pours);
        if (answer.winnability == puzzle::Winnability::Unknown) {
            ++losses.unknown;
        } else if (answer.winnability == puzzle::Winnability::NotWinnable) {
            // No pour is to blame when the board was already lost at the start, so the play counts
            // as lost at pour 0.
            losses.lostAtPour.push_back(0);
        } else if (answer.position < static_cast<int>(pours.size())) {
            // The position is how many pours left the board still winnable, so the next one lost
            // it: position 7 of 12 pours records 8. A position equal to the number of pours means
            // the play never lost the win, and it adds nothing.
            losses.lostAtPour.push_back(answer.position + 1);
        }
    }
    return losses;
}

void LossStats::Add(const puzzle::ModelBoard& board, std::int32_t seed) {
    const PlayLosses losses = LosePlays(solver, board, plays, seed);
    const auto lost = static_cast<int>(losses.lostAtPour.size());
    // One level adds at most 1 here and exactly one percentage below, but one pour per lost play.
    // Two levels of 20 plays with 1 and 10 losses give percentages 5 and 50 and eleven pours, so
    // easily lost levels weigh more in the pour summary.
    levelsLost += lost > 0 ? 1 : 0;
    unknown += losses.unknown;
    lostPercent.push_back(plays > 0 ? lost * 100 / plays : 0);
    lostAtPour.insert(lostAtPour.end(), losses.lostAtPour.begin(), losses.lostAtPour.end());
}

void LossStats::AppendJson(std::string& line) const {
    line += ",\"lossable\":{\"plays\":" + std::to_string(plays) +
            ",\"levelsLost\":" + std::to_string(levelsLost) + ",\"unknown\":" + std::to_string(unknown) +
            ",\"lostPercent\":";
    // AppendSummary sorts its own copy, so the gathered vectors stay as they are and more levels
    // can be added after this.
    AppendSummary(line, lostPercent);
    line += ",\"lostAtPour\":";
    AppendSummary(line, lostAtPour);
    line += '}';
}

int PrintAnalysis(const ContentFiles& files, int from, int to, const AnalyseOptions& options,
                  std::ostream& out) {
    // Checked before the content is loaded, so a bad range is refused without reading any file.
    CheckRange(from, to);
    const Content content = LoadContent(files);
    puzzle::Solver levelSolver;
    puzzle::ExactSolver solver(options.stateBudget);
    std::string line;
    ForEachLevel(from, to, out, [&](int n) {
        const LevelResult result = Generate(content, n, levelSolver);
        line = "{\"level\":" + std::to_string(n) + ",\"seed\":" + std::to_string(result.seed);
        if (!result.level) {
            // A level that could not be generated still gets its line, and the run goes on to the
            // next one.
            line += ",\"error\":\"Tries Counter limit reached\"}\n";
        } else {
            const puzzle::ModelBoard board = puzzle::ToModelBoard(result.level->glasses);
            AppendExactAnswers(line, solver, board, result.level->autocompleteSteps.size());
            if (options.deadEndPlays > 0) {
                AppendDeadEnds(line, solver, board, options.deadEndPlays, result.seed);
            }
            line += "}\n";
        }
        // Written level by level, which lets ForEachLevel notice a failed stream before it starts
        // the next search.
        out << line;
    });
    return 0;
}

int PrintBoardAnalysis(const std::filesystem::path& file, const AnalyseOptions& options, std::ostream& out) {
    const BoardFile boardFile = ReadBoardFile(file);
    const puzzle::ModelBoard board = puzzle::ToModelBoard(boardFile.glasses);
    puzzle::Solver levelSolver;
    const std::optional<puzzle::Solver::Path> solution = levelSolver.BotFindPathToFinish(boardFile.glasses);
    puzzle::ExactSolver solver(options.stateBudget);
    // The path goes through the JSON library because it may hold quotes or backslashes that need
    // escaping.
    std::string line = "{\"board\":" + nlohmann::json(file.string()).dump();
    AppendExactAnswers(line, solver, board, solution ? std::optional(solution->size()) : std::nullopt);
    if (options.deadEndPlays > 0) {
        // A board file has no level seed, so the fixed 0 makes repeated runs play the same pours.
        AppendDeadEnds(line, solver, board, options.deadEndPlays, 0);
    }
    out << line << "}\n";
    return 0;
}

void MinimumPoursStats::Add(std::span<const puzzle::GlassDataUnit> glasses, std::size_t storedPours) {
    const puzzle::ExactAnswer answer = solver.MinimumPours(puzzle::ToModelBoard(glasses));
    if (answer.winnability == puzzle::Winnability::Unknown) {
        ++unknown;
        return;
    }
    if (answer.winnability == puzzle::Winnability::NotWinnable) {
        // The stored solution is itself a winning line, so this answer means that the two solvers
        // contradict each other, and the statistics would be meaningless.
        throw std::logic_error("the exact search finds no win for a level with a stored solution");
    }
    const auto pours = static_cast<int>(answer.line.size());
    ++minimum[pours];
    // The cast before the subtraction keeps the difference signed; in size_t a negative one would
    // wrap. A stored solution of 14 pours with a minimum of 11 counts under key 3.
    ++storedExcess[static_cast<int>(storedPours) - pours];
}

void MinimumPoursStats::AppendJson(std::string& line) const {
    line += ",\"minimumPours\":";
    AppendCounts(line, minimum);
    line += ",\"storedMinusMinimum\":";
    AppendCounts(line, storedExcess);
    line += ",\"minimumUnknown\":" + std::to_string(unknown);
    // Turns the counts back into one value per level so that AppendSummary can take the median
    // over levels. Counts {0:5, 2:2, 3:1} become 2, 2, 3: three levels, with median 2.
    std::vector<int> longer;
    for (const auto& [excess, levels] : storedExcess) {
        if (excess > 0) {
            longer.insert(longer.end(), static_cast<std::size_t>(levels), excess);
        }
    }
    // The size has to be written before the next statement moves the vector away.
    line += ",\"storedLonger\":{\"levels\":" + std::to_string(longer.size()) + ",\"pours\":";
    AppendSummary(line, std::move(longer));
    line += '}';
}

}  // namespace brindlemoor::tools
