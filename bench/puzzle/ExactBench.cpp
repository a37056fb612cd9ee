// Speed of the exact analysis on the game's own positions, grouped by bottle count (extra empty bottles
// included), from the starts of levels 1 to 2000 (default palette, no listed seeds) as they are and with
// one and two extra empty bottles:
// - IsWinnable on those starts and on positions along random legal plays from them, for each start a
//   winnable one and a lost one from each of the first two of up to 20 plays that lost the board (about
//   a third of all are lost); beside it the plain
//   depth-first search of PlainDepthFirst.h on the same positions, which must agree with it;
// - MinimumPours on the starts, by bottle count and number of extra bottles.
// Each search is timed on its own; the counters give the median, the 99th percentile and the slowest
// search in microseconds, and the largest buffers one search of the group needed. From 14 bottles up a
// group fails (and the program exits with 1) when IsWinnable's 99th percentile is over 1 ms or it is
// not at least twice as fast as the plain search in total and at the 99th percentile, or when
// MinimumPours' 99th percentile is over 100 ms or any answer is Unknown, and any group fails when a search
// took more memory than ExactSolver.h allows. Run it in Release on idle cores.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "PlainDepthFirst.h"
#include "level/LevelContent.h"
#include "puzzle/ExactSolver.h"
#include "puzzle/GameLevel.h"
#include "puzzle/LevelGenerator.h"
#include "puzzle/PourRules.h"
#include "puzzle/RandomPlay.h"
#include "puzzle/Solver.h"
#include "targets/BenchTargets.h"

namespace {

using namespace brindlemoor;

constexpr int LastLevel = 2000;
constexpr int MaxExtraBottles = 2;
constexpr int MaxPlays = 20;
constexpr int MaxPlayPours = 200;
constexpr int FirstGroup = 3;
constexpr int LastGroup = 16;
constexpr int FirstTargetGroup = 14;
constexpr double WinnableP99Micros = 1000;
constexpr double PlainSpeedup = 2;
constexpr double MinimumP99Micros = 100'000;
// What ExactSolver.h promises for 14 to 16 bottles at the default budget, with room for the stack.
constexpr double MaxSearchMB = 18.5;

// A position as palette indices, bottom first, so that some hundred thousand of them fit in memory.
using CompactBoard = std::vector<std::vector<std::int8_t>>;

struct BoardSets {
    std::vector<puzzle::ColorUnit> palette;
    std::map<int, std::vector<CompactBoard>> positions;               // by bottle count
    std::map<std::pair<int, int>, std::vector<CompactBoard>> starts;  // by bottle count, extra bottles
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

// The position after the first `count` of `pours` from `board`.
puzzle::ModelBoard After(puzzle::ModelBoard board, const std::vector<puzzle::History::Data>& pours,
                         int count) {
    for (int p = 0; p < count; ++p) {
        const puzzle::History::Data& pour = pours[static_cast<std::size_t>(p)];
        puzzle::BotDropWater(board[pour.fromBottleIndex], board[pour.toBottleIndex], pour.colorLayers);
    }
    return board;
}

// Positions along random legal plays from `start`: one that can still be won after at least one pour
// and, from each of the first two plays that lost the board, one that cannot.
void AddPlayedPositions(std::vector<CompactBoard>& out, const puzzle::ModelBoard& start, std::int32_t seed,
                        puzzle::ExactSolver& solver, const std::vector<puzzle::ColorUnit>& palette) {
    puzzle::Random random(seed);
    bool winnableAdded = false;
    int lostAdded = 0;
    for (int play = 0; play < MaxPlays; ++play) {
        const std::vector<puzzle::History::Data> pours = puzzle::RandomLegalPlay(start, random, MaxPlayPours);
        const puzzle::LastWinnableAnswer last = solver.LastWinnable(start, pours);
        if (last.winnability != puzzle::Winnability::Winnable) {
            return;
        }
        if (!winnableAdded && last.position >= 1) {
            out.push_back(Compact(After(start, pours, 1 + random.Next(last.position)), palette));
            winnableAdded = true;
        }
        const int lost = static_cast<int>(pours.size()) - last.position;
        if (lost > 0) {
            out.push_back(Compact(After(start, pours, last.position + 1 + random.Next(lost)), palette));
            if (++lostAdded == 2) {
                return;
            }
        }
    }
}

const BoardSets& Boards() {
    static const BoardSets sets = [] {
        BoardSets built;
        built.palette = level::LoadPalette(BRINDLEMOOR_ASSETS_DIR "/palette.json");
        puzzle::Solver levelSolver;
        puzzle::ExactSolver solver;
        for (int n = 1; n <= LastLevel; ++n) {
            puzzle::GeneratedLevel level;
            try {
                level = puzzle::GenerateLevel(n, {}, built.palette, levelSolver);
            } catch (const puzzle::LevelGenerationError&) {
                continue;
            }
            puzzle::ModelBoard board = puzzle::ToModelBoard(level.glasses);
            for (int extra = 0; extra <= MaxExtraBottles; ++extra) {
                const int bottles = static_cast<int>(board.size());
                built.starts[{bottles, extra}].push_back(Compact(board, built.palette));
                std::vector<CompactBoard>& group = built.positions[bottles];
                group.push_back(Compact(board, built.palette));
                AddPlayedPositions(group, board, n * (MaxExtraBottles + 1) + extra, solver, built.palette);
                board.push_back(puzzle::ToModelBottle({}));
            }
        }
        return built;
    }();
    return sets;
}

struct Timings {
    std::vector<double> micros;
    double total = 0;

    void Add(std::chrono::steady_clock::duration took) {
        const double us = std::chrono::duration<double, std::micro>(took).count();
        micros.push_back(us);
        total += us;
    }
    double Percentile(double p) {
        std::sort(micros.begin(), micros.end());
        return micros.empty() ? 0.0
                              : micros[static_cast<std::size_t>(p * static_cast<double>(micros.size() - 1))];
    }
    void Report(benchmark::State& state, const std::string& prefix) {
        state.counters[prefix + "p50_us"] = Percentile(0.5);
        state.counters[prefix + "p99_us"] = Percentile(0.99);
        state.counters[prefix + "max_us"] = micros.empty() ? 0.0 : micros.back();
    }
};

// A missed target hides the counters, so its message repeats them.
void Miss(benchmark::State& state, const std::string& why) {
    std::string message = why + ":";
    for (const auto& [name, counter] : state.counters) {
        message += " " + name + "=" + std::to_string(static_cast<double>(counter.value));
    }
    bench::MissTarget(state, message);
}

void RunWinnability(benchmark::State& state, int bottles) {
    const std::vector<puzzle::ColorUnit>& palette = Boards().palette;
    const std::vector<CompactBoard>& boards = Boards().positions.at(bottles);
    Timings ours;
    Timings plain;
    std::int64_t mostStates = 0;
    std::size_t peakBytes = 0;
    std::map<puzzle::Winnability, int> verdicts;
    int disagreements = 0;
    std::int64_t states = 0;
    std::int64_t plainStates = 0;
    for (auto _ : state) {
        puzzle::ExactSolver solver;
        for (const CompactBoard& compact : boards) {
            const puzzle::ModelBoard board = Expand(compact, palette);
            auto start = std::chrono::steady_clock::now();
            const puzzle::ExactAnswer answer = solver.IsWinnable(board);
            ours.Add(std::chrono::steady_clock::now() - start);
            start = std::chrono::steady_clock::now();
            const bench::PlainAnswer expected = bench::PlainDepthFirstWinnability(board);
            plain.Add(std::chrono::steady_clock::now() - start);
            disagreements += answer.winnability != expected.winnability ? 1 : 0;
            states += answer.statesVisited;
            plainStates += expected.statesVisited;
            mostStates = std::max(mostStates, answer.statesVisited);
            peakBytes = std::max(peakBytes, solver.BufferBytes());
            ++verdicts[answer.winnability];
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["lost"] = verdicts[puzzle::Winnability::NotWinnable];
    state.counters["unknown"] = verdicts[puzzle::Winnability::Unknown];
    ours.Report(state, "");
    plain.Report(state, "plain_");
    const double speedup = plain.total / std::max(ours.total, 1e-9);
    const double p99Speedup = plain.Percentile(0.99) / std::max(ours.Percentile(0.99), 1e-9);
    state.counters["speedup"] = speedup;
    state.counters["p99_speedup"] = p99Speedup;
    state.counters["max_states"] = static_cast<double>(mostStates);
    state.counters["mean_states"] = static_cast<double>(states) / static_cast<double>(boards.size());
    state.counters["plain_mean_states"] =
        static_cast<double>(plainStates) / static_cast<double>(boards.size());
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
    if (disagreements > 0) {
        Miss(state, std::to_string(disagreements) + " answers differ from the plain search's");
    } else if (static_cast<double>(peakBytes) / (1024.0 * 1024.0) > MaxSearchMB) {
        Miss(state, "a search took more memory than its budget");
    } else if (bottles >= FirstTargetGroup && ours.Percentile(0.99) > WinnableP99Micros) {
        Miss(state, "p99 " + std::to_string(ours.Percentile(0.99)) + " us is over 1 ms");
    } else if (bottles >= FirstTargetGroup && (speedup < PlainSpeedup || p99Speedup < PlainSpeedup)) {
        Miss(state, "only " + std::to_string(speedup) + "x (p99 " + std::to_string(p99Speedup) +
                        "x) as fast as the plain search");
    }
}

void RunMinimum(benchmark::State& state, int bottles, int extra) {
    const std::vector<puzzle::ColorUnit>& palette = Boards().palette;
    const std::vector<CompactBoard>& boards = Boards().starts.at({bottles, extra});
    Timings ours;
    std::int64_t mostStates = 0;
    std::size_t peakBytes = 0;
    std::map<puzzle::Winnability, int> verdicts;
    for (auto _ : state) {
        puzzle::ExactSolver solver;
        for (const CompactBoard& compact : boards) {
            const puzzle::ModelBoard board = Expand(compact, palette);
            const auto start = std::chrono::steady_clock::now();
            const puzzle::ExactAnswer answer = solver.MinimumPours(board);
            ours.Add(std::chrono::steady_clock::now() - start);
            mostStates = std::max(mostStates, answer.statesVisited);
            peakBytes = std::max(peakBytes, solver.BufferBytes());
            ++verdicts[answer.winnability];
        }
    }
    state.counters["boards"] = static_cast<double>(boards.size());
    state.counters["unknown"] = verdicts[puzzle::Winnability::Unknown];
    state.counters["lost"] = verdicts[puzzle::Winnability::NotWinnable];
    ours.Report(state, "");
    state.counters["max_states"] = static_cast<double>(mostStates);
    state.counters["peak_MB"] = static_cast<double>(peakBytes) / (1024.0 * 1024.0);
    if (static_cast<double>(peakBytes) / (1024.0 * 1024.0) > MaxSearchMB) {
        Miss(state, "a search took more memory than its budget");
    } else if (bottles < FirstTargetGroup) {
        return;
    } else if (verdicts[puzzle::Winnability::Unknown] > 0) {
        Miss(state,
             std::to_string(verdicts[puzzle::Winnability::Unknown]) + " starts ran past the state budget");
    } else if (verdicts[puzzle::Winnability::NotWinnable] > 0) {
        Miss(state, "a level start with a stored solution was found lost");
    } else if (ours.Percentile(0.99) > MinimumP99Micros) {
        Miss(state, "p99 " + std::to_string(ours.Percentile(0.99) / 1000) + " ms is over 100 ms");
    }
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
                                     [bottles](benchmark::State& state) { RunWinnability(state, bottles); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    // A level of two colours has three bottles, one of k > 2 colours k + 2.
    for (int bottles = FirstGroup; bottles <= LastGroup; ++bottles) {
        for (int extra = 0; extra <= MaxExtraBottles; ++extra) {
            const int levelBottles = bottles - extra;
            if (levelBottles < 3 || levelBottles == 4 || levelBottles > LastGroup - MaxExtraBottles) {
                continue;
            }
            benchmark::RegisterBenchmark(
                ("MinimumPours/bottles:" + std::to_string(bottles) + "/extra:" + std::to_string(extra))
                    .c_str(),
                [bottles, extra](benchmark::State& state) { RunMinimum(state, bottles, extra); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    return brindlemoor::bench::RunBenchmarks(argc, argv);
}
