// Speed of the exact analysis on the game's own positions, grouped by bottle count: the start of every
// level 1 to 2000 (default palette, no listed seeds), the same with one and two extra empty bottles,
// every position along each level's stored solution, and every position along one random legal play
// from each of those starts. Each search is timed on its own; the counters give the median, the 99th
// percentile and the slowest search in microseconds, states per second, and the largest buffers one
// search of the group needed. Run it in Release.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "level/LevelContent.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/PourRules.h"
#include "puzzle/RandomPlay.h"
#include "puzzle/Solver.h"

namespace {

using namespace brindlemoor;

constexpr int LastLevel = 2000;
constexpr int MaxExtraBottles = 2;
constexpr int MaxPlayPours = 200;
constexpr int FirstGroup = 3;
constexpr int LastGroup = 16;

// A position as palette indices, bottom first, so that some hundred thousand of them fit in memory.
using CompactBoard = std::vector<std::vector<std::int8_t>>;

struct BoardSets {
    std::vector<puzzle::ColorUnit> palette;
    std::map<int, std::vector<CompactBoard>> positions;  // by bottle count
    std::map<int, std::vector<CompactBoard>> starts;     // level starts without extra bottles
};

CompactBoard Compact(const puzzle::ModelBoard& board, const std::vector<puzzle::ColorUnit>& palette) {
    CompactBoard compact;
    for (const puzzle::ModelBottle& bottle : board) {
        std::vector<std::int8_t>& layers = compact.emplace_back();
        for (int layer = 0; layer < puzzle::FilledCount(bottle); ++layer) {
            layers.push_back(static_cast<std::int8_t>(level::PaletteIndexOf(palette, bottle[layer].color)));
        }
    }
    return compact;
}

puzzle::ModelBoard Expand(const CompactBoard& compact, const std::vector<puzzle::ColorUnit>& palette) {
    std::vector<puzzle::GlassDataUnit> glasses(compact.size());
    for (std::size_t b = 0; b < compact.size(); ++b) {
        for (std::int8_t index : compact[b]) {
            glasses[b].colors.push_back(palette[static_cast<std::size_t>(index)]);
        }
    }
    return puzzle::ToModelBoard(glasses);
}

// Every position after each of `pours` from `board`.
void AddLine(std::vector<CompactBoard>& out, puzzle::ModelBoard board,
             const std::vector<puzzle::History::Data>& pours, const std::vector<puzzle::ColorUnit>& palette) {
    for (const puzzle::History::Data& pour : pours) {
        puzzle::BotDropWater(board[pour.fromBottleIndex], board[pour.toBottleIndex], pour.colorLayers);
        out.push_back(Compact(board, palette));
    }
}

const BoardSets& Boards() {
    static const BoardSets sets = [] {
        BoardSets built;
        built.palette = level::LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
        puzzle::Solver solver;
        for (int n = 1; n <= LastLevel; ++n) {
            puzzle::GeneratedLevel level;
            try {
                level = puzzle::GenerateLevel(n, {}, built.palette, solver);
            } catch (const puzzle::LevelGenerationError&) {
                continue;
            }
            puzzle::ModelBoard board = puzzle::ToModelBoard(level.glasses);
            built.starts[static_cast<int>(board.size())].push_back(Compact(board, built.palette));
            for (int extra = 0; extra <= MaxExtraBottles; ++extra) {
                std::vector<CompactBoard>& group = built.positions[static_cast<int>(board.size())];
                group.push_back(Compact(board, built.palette));
                if (extra == 0) {
                    AddLine(group, board, level.autocompleteSteps, built.palette);
                    group.pop_back();  // the won end is no question
                }
                puzzle::Random play(n * (MaxExtraBottles + 1) + extra);
                AddLine(group, board, puzzle::RandomLegalPlay(board, play, MaxPlayPours), built.palette);
                board.push_back(puzzle::ToModelBottle({}));
            }
        }
        return built;
    }();
    return sets;
}

using Search = puzzle::ExactAnswer (puzzle::ExactSolver::*)(std::span<const puzzle::ModelBottle>);

void RunGroup(benchmark::State& state, const std::vector<CompactBoard>& boards, Search search) {
    const std::vector<puzzle::ColorUnit>& palette = Boards().palette;
    std::vector<double> micros;
    std::int64_t states = 0;
    std::int64_t mostStates = 0;
    std::size_t peakBytes = 0;
    std::map<puzzle::Winnability, int> verdicts;
    for (auto _ : state) {
        puzzle::ExactSolver solver;
        micros.clear();
        for (const CompactBoard& compact : boards) {
            const puzzle::ModelBoard board = Expand(compact, palette);
            const auto start = std::chrono::steady_clock::now();
            const puzzle::ExactAnswer answer = (solver.*search)(board);
            const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
            micros.push_back(took.count());
            states += answer.statesVisited;
            mostStates = std::max(mostStates, answer.statesVisited);
            peakBytes = std::max(peakBytes, solver.BufferBytes());
            ++verdicts[answer.winnability];
        }
    }
    std::sort(micros.begin(), micros.end());
    const auto percentile = [&](double p) {
        return micros.empty() ? 0.0
                              : micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))];
    };
    double total = 0;
    for (double us : micros) {
        total += us;
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["p50_us"] = percentile(0.5);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = micros.empty() ? 0.0 : micros.back();
    state.counters["states_per_s"] = total > 0 ? static_cast<double>(states) / (total * 1e-6) : 0.0;
    state.counters["max_states"] = static_cast<double>(mostStates);
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
    state.counters["winnable"] = verdicts[puzzle::Winnability::Winnable];
    state.counters["lost"] = verdicts[puzzle::Winnability::NotWinnable];
    state.counters["unknown"] = verdicts[puzzle::Winnability::Unknown];
}

// Twelve liquids spread at random over twenty bottles, far more room than any level has.
puzzle::ModelBoard RoomyBoard(std::int32_t seed, const std::vector<puzzle::ColorUnit>& palette) {
    constexpr int Bottles = 20;
    constexpr int Liquids = 12;
    puzzle::Random random(seed);
    std::vector<puzzle::GlassDataUnit> glasses(Bottles);
    std::vector<int> layers;
    for (int liquid = 0; liquid < Liquids; ++liquid) {
        layers.insert(layers.end(), puzzle::CountOfLayers, liquid);
    }
    while (!layers.empty()) {
        const auto pick = layers.begin() + random.Next(static_cast<int>(layers.size()));
        puzzle::GlassDataUnit* glass = nullptr;
        do {
            glass = &glasses[static_cast<std::size_t>(random.Next(Bottles))];
        } while (glass->colors.size() == puzzle::CountOfLayers);
        glass->colors.push_back(palette[static_cast<std::size_t>(*pick)]);
        layers.erase(pick);
    }
    return puzzle::ToModelBoard(glasses);
}

// The first of those boards whose shortest line lies beyond the default state budget: the time and the
// buffers of a search that runs out.
void BM_MinimumPoursOutOfBudget(benchmark::State& state) {
    const std::vector<puzzle::ColorUnit> palette = level::LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
    puzzle::ModelBoard board;
    for (std::int32_t seed = 1;; ++seed) {
        board = RoomyBoard(seed, palette);
        if (puzzle::ExactSolver().MinimumPours(board).winnability == puzzle::Winnability::Unknown) {
            state.counters["seed"] = seed;
            break;
        }
    }
    puzzle::ExactAnswer answer;
    std::size_t bytes = 0;
    for (auto _ : state) {
        puzzle::ExactSolver solver;
        answer = solver.MinimumPours(board);
        bytes = solver.BufferBytes();
    }
    state.counters["states"] = static_cast<double>(answer.statesVisited);
    state.counters["peak_MB"] = static_cast<double>(bytes) / (1024.0 * 1024.0);
    state.counters["bytes_per_state"] =
        static_cast<double>(bytes) / static_cast<double>(answer.statesVisited);
}
BENCHMARK(BM_MinimumPoursOutOfBudget)->Iterations(1)->Unit(benchmark::kMillisecond);

const bool registered = [] {
    for (int bottles = FirstGroup; bottles <= LastGroup; ++bottles) {
        benchmark::RegisterBenchmark(("IsWinnable/bottles:" + std::to_string(bottles)).c_str(),
                                     [bottles](benchmark::State& state) {
                                         RunGroup(state, Boards().positions.at(bottles),
                                                  &puzzle::ExactSolver::IsWinnable);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    // A level of two colours has three bottles, one of k > 2 colours k + 2.
    for (int bottles = FirstGroup; bottles <= LastGroup - MaxExtraBottles; bottles += bottles == 3 ? 2 : 1) {
        benchmark::RegisterBenchmark(("MinimumPours/starts/bottles:" + std::to_string(bottles)).c_str(),
                                     [bottles](benchmark::State& state) {
                                         RunGroup(state, Boards().starts.at(bottles),
                                                  &puzzle::ExactSolver::MinimumPours);
                                     })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace
