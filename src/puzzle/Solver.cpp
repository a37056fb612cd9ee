#include "puzzle/Solver.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <stdexcept>

namespace brindlemoor::puzzle {

namespace {

constexpr int MaxLiquids = 255;  // liquid ids are bytes; 0 marks an empty layer
constexpr std::uint8_t NoBottle = 0xFF;

// A path may already pour one liquid from i to j this often and still pour it again.
constexpr int RepeatsAllowed = 2;

bool Identical(core::Color a, core::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// A bottle packed in 32 bits: byte l is the liquid id of layer l, 0 when empty.
std::uint8_t LiquidAt(std::uint32_t bottle, int layer) {
    return static_cast<std::uint8_t>(bottle >> (8 * layer));
}

int RunOf(std::uint32_t bottle, int filled) {
    const std::uint8_t top = LiquidAt(bottle, filled - 1);
    int run = 1;
    for (int layer = filled - 2; layer >= 0 && LiquidAt(bottle, layer) == top; --layer) {
        ++run;
    }
    return run;
}

// Empty, or four layers of one liquid.
int Unsolved(int filled, int run) {
    return filled == 0 || (filled == CountOfLayers && run == CountOfLayers) ? 0 : 1;
}

}  // namespace

struct Solver::Workspace {
    // One pour of a path; paths are chains of parent indices into `steps`, shared by the nodes.
    struct Step {
        std::int32_t parent;       // -1 for the first pour of a path
        std::int32_t prefixIndex;  // a pour given with the input frontier, or -1
        std::uint8_t from;
        std::uint8_t to;
        std::uint8_t layers;
        std::uint8_t liquid;
    };

    // The nodes of one depth, each a board of `bottleCount` packed bottles with their filled counts and
    // top runs, the number of bottles not yet solved, the length of its path and its last pour.
    struct Frontier {
        int count = 0;
        std::vector<std::uint32_t> bottles;
        std::vector<std::uint8_t> filled;
        std::vector<std::uint8_t> run;
        std::vector<std::uint16_t> unsolved;
        std::vector<std::uint8_t> depth;
        std::vector<std::int32_t> lastStep;

        void Reserve(int nodes, int bottleCount) {
            const std::size_t cells = static_cast<std::size_t>(nodes) * bottleCount;
            if (bottles.size() < cells) {
                bottles.resize(cells);
                filled.resize(cells);
                run.resize(cells);
            }
            if (unsolved.size() < static_cast<std::size_t>(nodes)) {
                unsolved.resize(nodes);
                depth.resize(nodes);
                lastStep.resize(nodes);
            }
        }
    };

    int bottleCount = 0;
    std::vector<ColorUnit> liquids{ColorUnit{}};  // by id; id 0 is the empty layer
    std::vector<History::Data> prefixData;
    std::vector<Step> steps;
    Frontier current;
    Frontier next;
    std::array<std::uint64_t, 64>
        slotUsed{};                          // per source bottle, the targets already poured into this depth
    std::array<std::uint64_t, 256> byTop{};  // per liquid id, the bottles showing it on top
    std::vector<std::uint8_t> touchedTops;

    void Start(int bottles, int frontierSize) {
        if (bottles > MaxBottles) {
            throw std::invalid_argument("the solver handles at most 63 bottles");
        }
        bottleCount = bottles;
        liquids.resize(1);
        prefixData.clear();
        steps.clear();
        const int slots = std::max(1, bottles * (bottles - 1));
        current.Reserve(std::max(frontierSize, slots), bottles);
        next.Reserve(slots, bottles);
        current.count = 0;
        next.count = 0;
    }

    std::uint8_t LiquidId(const ColorUnit& unit) {
        for (std::size_t id = 1; id < liquids.size(); ++id) {
            if (liquids[id].Equals(unit)) {
                if (!Identical(liquids[id].color, unit.color) ||
                    !Identical(liquids[id].emission, unit.emission)) {
                    throw std::invalid_argument(
                        "two liquids are closer than the colour tolerance but not identical");
                }
                return static_cast<std::uint8_t>(id);
            }
        }
        if (!unit.Equals(unit)) {
            throw std::invalid_argument("a liquid's colour is not a number");
        }
        if (liquids.size() > MaxLiquids) {
            throw std::invalid_argument("the solver handles at most 255 different liquids");
        }
        liquids.push_back(unit);
        return static_cast<std::uint8_t>(liquids.size() - 1);
    }

    static std::uint8_t BottleIndexOf(int index) {
        return index >= 0 && index < MaxBottles ? static_cast<std::uint8_t>(index) : NoBottle;
    }

    void AddNode(std::span<const ModelBottle> board, const std::list<History::Data>& path) {
        if (static_cast<int>(board.size()) != bottleCount) {
            throw std::invalid_argument("every node of a frontier must hold the same number of bottles");
        }
        const int node = current.count++;
        int unsolved = 0;
        for (int b = 0; b < bottleCount; ++b) {
            std::uint32_t packed = 0;
            int filled = 0;
            for (int layer = 0; layer < CountOfLayers; ++layer) {
                if (board[b][layer].amount <= 0) {
                    continue;
                }
                if (filled != layer) {
                    throw std::invalid_argument("a bottle has liquid above an empty layer");
                }
                packed |= static_cast<std::uint32_t>(LiquidId(board[b][layer].color)) << (8 * layer);
                ++filled;
            }
            const std::size_t cell = static_cast<std::size_t>(node) * bottleCount + b;
            const int run = filled > 0 ? RunOf(packed, filled) : 0;
            current.bottles[cell] = packed;
            current.filled[cell] = static_cast<std::uint8_t>(filled);
            current.run[cell] = static_cast<std::uint8_t>(run);
            unsolved += Unsolved(filled, run);
        }
        std::int32_t last = -1;
        for (const History::Data& data : path) {
            prefixData.push_back(data);
            const std::uint8_t liquid = LiquidId(ColorUnit{data.color, data.emission});
            steps.push_back({last, static_cast<std::int32_t>(prefixData.size() - 1),
                             BottleIndexOf(data.fromBottleIndex), BottleIndexOf(data.toBottleIndex), 0,
                             liquid});
            last = static_cast<std::int32_t>(steps.size() - 1);
        }
        current.unsolved[node] = static_cast<std::uint16_t>(unsolved);
        current.depth[node] = static_cast<std::uint8_t>(std::min<std::size_t>(path.size(), DepthLimit));
        current.lastStep[node] = last;
    }

    bool RepeatLimitReached(std::int32_t step, int from, int to, std::uint8_t liquid) const {
        int repeats = 0;
        for (; step >= 0; step = steps[step].parent) {
            const Step& s = steps[step];
            if (s.from == from && s.to == to && s.liquid == liquid && ++repeats > RepeatsAllowed) {
                return true;
            }
        }
        return false;
    }

    // Copies node `parent` of the current frontier to the end of the next one and pours into the copy.
    int AppendPoured(int parent, int from, int to, int layers, std::uint8_t liquid, std::int32_t step) {
        const int child = next.count++;
        const std::size_t src = static_cast<std::size_t>(parent) * bottleCount;
        const std::size_t dst = static_cast<std::size_t>(child) * bottleCount;
        std::copy_n(current.bottles.begin() + src, bottleCount, next.bottles.begin() + dst);
        std::copy_n(current.filled.begin() + src, bottleCount, next.filled.begin() + dst);
        std::copy_n(current.run.begin() + src, bottleCount, next.run.begin() + dst);

        std::uint32_t* bottles = next.bottles.data() + dst;
        std::uint8_t* filled = next.filled.data() + dst;
        std::uint8_t* run = next.run.data() + dst;
        int unsolved =
            current.unsolved[parent] - Unsolved(filled[from], run[from]) - Unsolved(filled[to], run[to]);

        const int kept = filled[from] - layers;
        bottles[from] = kept == 0 ? 0 : bottles[from] & (0xFFFFFFFFu >> (8 * (CountOfLayers - kept)));
        filled[from] = static_cast<std::uint8_t>(kept);
        run[from] = static_cast<std::uint8_t>(kept > 0 ? RunOf(bottles[from], kept) : 0);

        const int below = filled[to];
        for (int layer = below; layer < below + layers; ++layer) {
            bottles[to] |= static_cast<std::uint32_t>(liquid) << (8 * layer);
        }
        filled[to] = static_cast<std::uint8_t>(below + layers);
        run[to] = static_cast<std::uint8_t>(below > 0 ? run[to] + layers : layers);

        unsolved += Unsolved(filled[from], run[from]) + Unsolved(filled[to], run[to]);
        next.unsolved[child] = static_cast<std::uint16_t>(unsolved);
        next.depth[child] = static_cast<std::uint8_t>(current.depth[parent] + 1);
        next.lastStep[child] = step;
        return child;
    }

    Path BuildPath(std::int32_t last) const {
        Path path;
        for (std::int32_t step = last; step >= 0; step = steps[step].parent) {
            const Step& s = steps[step];
            if (s.prefixIndex >= 0) {
                path.push_back(prefixData[s.prefixIndex]);
            } else {
                const ColorUnit& liquid = liquids[s.liquid];
                path.push_back({liquid.color, liquid.emission, s.layers, s.from, s.to});
            }
        }
        std::reverse(path.begin(), path.end());
        return path;
    }

    // Expands one node; returns the last step of a solved successor, or -1.
    std::int32_t Expand(int node, int& slotsLeft) {
        const std::size_t base = static_cast<std::size_t>(node) * bottleCount;
        const std::uint32_t* bottles = current.bottles.data() + base;
        const std::uint8_t* filled = current.filled.data() + base;
        const std::uint8_t* run = current.run.data() + base;

        // Targets by what they accept: empty bottles, bottles by top liquid, bottles by free layers.
        std::uint64_t emptyMask = 0;
        std::array<std::uint64_t, CountOfLayers + 1> roomFor{};
        for (int b = 0; b < bottleCount; ++b) {
            const std::uint64_t bit = std::uint64_t{1} << b;
            if (filled[b] == 0) {
                emptyMask |= bit;
            } else {
                const std::uint8_t top = LiquidAt(bottles[b], filled[b] - 1);
                if (byTop[top] == 0) {
                    touchedTops.push_back(top);
                }
                byTop[top] |= bit;
            }
            for (int layers = 1; layers <= CountOfLayers - filled[b]; ++layers) {
                roomFor[layers] |= bit;
            }
        }

        std::int32_t solved = -1;
        for (int from = 0; from < bottleCount && solved < 0 && slotsLeft > 0; ++from) {
            if (filled[from] == 0) {
                continue;
            }
            const int layers = run[from];
            const std::uint8_t liquid = LiquidAt(bottles[from], filled[from] - 1);
            std::uint64_t targets = byTop[liquid] & roomFor[layers];
            if (layers != filled[from]) {
                targets |= emptyMask;
            }
            targets &= ~(std::uint64_t{1} << from) & ~slotUsed[from];
            while (targets != 0) {
                const int to = std::countr_zero(targets);
                targets &= targets - 1;
                if (RepeatLimitReached(current.lastStep[node], from, to, liquid)) {
                    continue;
                }
                slotUsed[from] |= std::uint64_t{1} << to;
                --slotsLeft;
                steps.push_back({current.lastStep[node], -1, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(layers), liquid});
                const auto step = static_cast<std::int32_t>(steps.size() - 1);
                const int child = AppendPoured(node, from, to, layers, liquid, step);
                if (next.unsolved[child] == 0) {
                    solved = step;
                    break;
                }
            }
        }

        for (std::uint8_t top : touchedTops) {
            byTop[top] = 0;
        }
        touchedTops.clear();
        return solved;
    }

    std::optional<Path> Search() {
        while (current.count > 0) {
            next.count = 0;
            std::fill_n(slotUsed.begin(), bottleCount, 0);
            int slotsLeft = bottleCount * (bottleCount - 1);
            for (int node = 0; node < current.count && slotsLeft > 0; ++node) {
                if (current.depth[node] >= DepthLimit) {
                    continue;
                }
                const std::int32_t solved = Expand(node, slotsLeft);
                if (solved >= 0) {
                    return BuildPath(solved);
                }
            }
            std::swap(current, next);
        }
        return std::nullopt;
    }
};

Solver::Solver() : workspace(std::make_unique<Workspace>()) {}

Solver::~Solver() = default;

std::optional<Solver::Path> Solver::BotFindPathToFinish(std::span<const GlassDataUnit> glasses) {
    const ModelBoard bottles = ToModelBoard(glasses);
    return BotResolveBottles_BFS(bottles);
}

std::optional<Solver::Path> Solver::BotResolveBottles_BFS(std::span<const ModelBottle> bottles) {
    workspace->Start(static_cast<int>(bottles.size()), 1);
    workspace->AddNode(bottles, {});
    return workspace->Search();
}

std::optional<Solver::Path> Solver::BotResolveBottles_BFS_Recursive(const std::list<BFSContainer>& frontier) {
    const int bottles = frontier.empty() ? 0 : static_cast<int>(frontier.front().bottles.size());
    workspace->Start(bottles, static_cast<int>(frontier.size()));
    for (const BFSContainer& node : frontier) {
        workspace->AddNode(node.bottles, node.steps);
    }
    return workspace->Search();
}

}  // namespace brindlemoor::puzzle
