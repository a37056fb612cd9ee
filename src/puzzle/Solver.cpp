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

    // The nodes of one depth, field by field. Per node: its packed bottles with their filled counts, top
    // runs and top liquids; the bottles by top liquid and by filled count as bit masks; a summary of the
    // pours on its path for the repeat rule; the number of bottles not yet solved; its path length and
    // its last pour.
    struct Frontier {
        int count = 0;
        std::vector<std::uint32_t> bottles;
        std::vector<std::uint8_t> filled;
        std::vector<std::uint8_t> run;
        std::vector<std::uint8_t> top;
        std::vector<std::uint64_t> byTop;
        std::vector<std::uint64_t> byFilled;
        std::vector<std::uint64_t> seen;
        std::vector<std::uint16_t> unsolved;
        std::vector<std::uint8_t> depth;
        std::vector<std::int32_t> lastStep;

        void Reserve(std::size_t nodes, std::size_t bottleCount, std::size_t liquidCount) {
            Grow(bottles, nodes * bottleCount);
            Grow(filled, nodes * bottleCount);
            Grow(run, nodes * bottleCount);
            Grow(top, nodes * bottleCount);
            Grow(byTop, nodes * liquidCount);
            Grow(byFilled, nodes * (CountOfLayers + 1));
            Grow(seen, nodes * SeenLevels);
            Grow(unsolved, nodes);
            Grow(depth, nodes);
            Grow(lastStep, nodes);
        }

        template <typename T>
        static void Grow(std::vector<T>& field, std::size_t size) {
            if (field.size() < size) {
                field.resize(size);
            }
        }
    };

    // For the repeat rule each node keeps, per bucket of (from, to, liquid), whether its path holds at least
    // one, two and three pours of that bucket. Only a pour whose bucket has three needs the exact count.
    static constexpr int SeenLevels = 3;

    static std::uint64_t SeenBit(int from, int to, std::uint8_t liquid) {
        const std::uint32_t mixed = static_cast<std::uint32_t>(from) * 0x9E3779B1u ^
                                    static_cast<std::uint32_t>(to) * 0x85EBCA77u ^
                                    static_cast<std::uint32_t>(liquid) * 0xC2B2AE3Du;
        return std::uint64_t{1} << (mixed >> 26);
    }

    static void AddSeen(std::uint64_t* seen, std::uint64_t bit) {
        seen[2] |= seen[1] & bit;
        seen[1] |= seen[0] & bit;
        seen[0] |= bit;
    }

    int bottleCount = 0;
    int liquidCount = 1;
    std::vector<ColorUnit> liquids{ColorUnit{}};  // by id; id 0 is the empty layer
    std::vector<History::Data> prefixData;
    std::vector<Step> steps;
    Frontier current;
    Frontier next;
    std::array<std::uint64_t, 64> open{};  // per source bottle, the targets not yet poured into this depth

    std::size_t Cell(int node, int bottle) const {
        return static_cast<std::size_t>(node) * bottleCount + bottle;
    }

    void Start(int bottles) {
        if (bottles > MaxBottles) {
            throw std::invalid_argument("the solver handles at most 63 bottles");
        }
        bottleCount = bottles;
        liquids.resize(1);
        prefixData.clear();
        steps.clear();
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

    // Gives every liquid of the nodes an id first, so that the frontiers can be sized for them.
    void RegisterLiquids(std::span<const ModelBottle> board, const std::list<History::Data>& path) {
        if (static_cast<int>(board.size()) != bottleCount) {
            throw std::invalid_argument("every node of a frontier must hold the same number of bottles");
        }
        for (const ModelBottle& bottle : board) {
            for (int layer = 0; layer < CountOfLayers; ++layer) {
                if (bottle[layer].amount <= 0) {
                    continue;
                }
                if (layer > 0 && bottle[layer - 1].amount <= 0) {
                    throw std::invalid_argument("a bottle has liquid above an empty layer");
                }
                LiquidId(bottle[layer].color);
            }
        }
        for (const History::Data& data : path) {
            LiquidId(ColorUnit{data.color, data.emission});
        }
    }

    void ReserveFrontiers(int frontierSize) {
        liquidCount = static_cast<int>(liquids.size());
        const int slots = std::max(1, bottleCount * (bottleCount - 1));
        current.Reserve(std::max(frontierSize, slots), bottleCount, liquidCount);
        next.Reserve(slots, bottleCount, liquidCount);
    }

    void AddNode(std::span<const ModelBottle> board, const std::list<History::Data>& path) {
        const int node = current.count++;
        std::uint64_t* byTop = current.byTop.data() + static_cast<std::size_t>(node) * liquidCount;
        std::uint64_t* byFilled =
            current.byFilled.data() + static_cast<std::size_t>(node) * (CountOfLayers + 1);
        std::uint64_t* seen = current.seen.data() + static_cast<std::size_t>(node) * SeenLevels;
        std::fill_n(byTop, liquidCount, 0);
        std::fill_n(byFilled, CountOfLayers + 1, 0);
        std::fill_n(seen, SeenLevels, 0);
        int unsolved = 0;
        for (int b = 0; b < bottleCount; ++b) {
            std::uint32_t packed = 0;
            int filled = 0;
            for (int layer = 0; layer < CountOfLayers && board[b][layer].amount > 0; ++layer) {
                packed |= static_cast<std::uint32_t>(LiquidId(board[b][layer].color)) << (8 * layer);
                ++filled;
            }
            const std::size_t cell = Cell(node, b);
            const int run = filled > 0 ? RunOf(packed, filled) : 0;
            const std::uint8_t top = filled > 0 ? LiquidAt(packed, filled - 1) : 0;
            current.bottles[cell] = packed;
            current.filled[cell] = static_cast<std::uint8_t>(filled);
            current.run[cell] = static_cast<std::uint8_t>(run);
            current.top[cell] = top;
            if (filled > 0) {
                byTop[top] |= std::uint64_t{1} << b;
            }
            byFilled[filled] |= std::uint64_t{1} << b;
            unsolved += Unsolved(filled, run);
        }
        std::int32_t last = -1;
        for (const History::Data& data : path) {
            prefixData.push_back(data);
            const Step step{last,
                            static_cast<std::int32_t>(prefixData.size() - 1),
                            BottleIndexOf(data.fromBottleIndex),
                            BottleIndexOf(data.toBottleIndex),
                            0,
                            LiquidId(ColorUnit{data.color, data.emission})};
            steps.push_back(step);
            AddSeen(seen, SeenBit(step.from, step.to, step.liquid));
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

    // Copies node `parent` of the current frontier to the end of the next one and pours into the copy;
    // returns whether the copy is solved.
    bool AppendPoured(int parent, int from, int to, int layers, std::uint8_t liquid, std::int32_t step,
                      std::uint64_t seenBit) {
        const int child = next.count++;
        const std::size_t src = Cell(parent, 0);
        const std::size_t dst = Cell(child, 0);
        std::copy_n(current.bottles.begin() + src, bottleCount, next.bottles.begin() + dst);
        std::copy_n(current.filled.begin() + src, bottleCount, next.filled.begin() + dst);
        std::copy_n(current.run.begin() + src, bottleCount, next.run.begin() + dst);
        std::copy_n(current.top.begin() + src, bottleCount, next.top.begin() + dst);
        std::uint64_t* byTop = next.byTop.data() + static_cast<std::size_t>(child) * liquidCount;
        std::uint64_t* byFilled =
            next.byFilled.data() + static_cast<std::size_t>(child) * (CountOfLayers + 1);
        std::uint64_t* seen = next.seen.data() + static_cast<std::size_t>(child) * SeenLevels;
        std::copy_n(current.byTop.begin() + static_cast<std::size_t>(parent) * liquidCount, liquidCount,
                    byTop);
        std::copy_n(current.byFilled.begin() + static_cast<std::size_t>(parent) * (CountOfLayers + 1),
                    CountOfLayers + 1, byFilled);
        std::copy_n(current.seen.begin() + static_cast<std::size_t>(parent) * SeenLevels, SeenLevels, seen);
        AddSeen(seen, seenBit);

        std::uint32_t* bottles = next.bottles.data() + dst;
        std::uint8_t* filled = next.filled.data() + dst;
        std::uint8_t* run = next.run.data() + dst;
        std::uint8_t* top = next.top.data() + dst;
        const std::uint64_t fromBit = std::uint64_t{1} << from;
        const std::uint64_t toBit = std::uint64_t{1} << to;
        int unsolved =
            current.unsolved[parent] - Unsolved(filled[from], run[from]) - Unsolved(filled[to], run[to]);

        const int kept = filled[from] - layers;
        byFilled[filled[from]] &= ~fromBit;
        byFilled[kept] |= fromBit;
        byTop[liquid] &= ~fromBit;
        bottles[from] = kept == 0 ? 0 : bottles[from] & (0xFFFFFFFFu >> (8 * (CountOfLayers - kept)));
        filled[from] = static_cast<std::uint8_t>(kept);
        if (kept > 0) {
            run[from] = static_cast<std::uint8_t>(RunOf(bottles[from], kept));
            top[from] = LiquidAt(bottles[from], kept - 1);
            byTop[top[from]] |= fromBit;
        } else {
            run[from] = 0;
            top[from] = 0;
        }

        const int below = filled[to];
        for (int layer = below; layer < below + layers; ++layer) {
            bottles[to] |= static_cast<std::uint32_t>(liquid) << (8 * layer);
        }
        byFilled[below] &= ~toBit;
        byFilled[below + layers] |= toBit;
        byTop[liquid] |= toBit;
        filled[to] = static_cast<std::uint8_t>(below + layers);
        run[to] = static_cast<std::uint8_t>(below > 0 ? run[to] + layers : layers);
        top[to] = liquid;

        unsolved += Unsolved(filled[from], run[from]) + Unsolved(filled[to], run[to]);
        next.unsolved[child] = static_cast<std::uint16_t>(unsolved);
        next.depth[child] = static_cast<std::uint8_t>(current.depth[parent] + 1);
        next.lastStep[child] = step;
        return unsolved == 0;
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

    // Expands one node; returns the last step of a solved successor, or -1. `openSources` are the
    // sources that still have a target not poured into at this depth.
    std::int32_t Expand(int node, std::uint64_t& openSources) {
        const std::size_t base = Cell(node, 0);
        const std::uint8_t* filled = current.filled.data() + base;
        const std::uint8_t* run = current.run.data() + base;
        const std::uint8_t* top = current.top.data() + base;
        const std::uint64_t* byTop = current.byTop.data() + static_cast<std::size_t>(node) * liquidCount;
        const std::uint64_t* byFilled =
            current.byFilled.data() + static_cast<std::size_t>(node) * (CountOfLayers + 1);
        const std::uint64_t* seen = current.seen.data() + static_cast<std::size_t>(node) * SeenLevels;

        // withRoomFor[r]: bottles with at least r free layers.
        std::array<std::uint64_t, CountOfLayers + 1> withRoomFor{};
        std::uint64_t atMost = 0;
        for (int used = 0; used <= CountOfLayers; ++used) {
            atMost |= byFilled[used];
            withRoomFor[CountOfLayers - used] = atMost;
        }
        const std::uint64_t empty = byFilled[0];

        std::uint64_t sources = openSources & ~empty;
        while (sources != 0) {
            const int from = std::countr_zero(sources);
            sources &= sources - 1;
            const int layers = run[from];
            const std::uint8_t liquid = top[from];
            std::uint64_t targets = byTop[liquid] & withRoomFor[layers];
            if (layers != filled[from]) {
                targets |= empty;
            }
            targets &= open[from];
            while (targets != 0) {
                const int to = std::countr_zero(targets);
                targets &= targets - 1;
                const std::uint64_t seenBit = SeenBit(from, to, liquid);
                if ((seen[2] & seenBit) != 0 &&
                    RepeatLimitReached(current.lastStep[node], from, to, liquid)) {
                    continue;
                }
                open[from] &= ~(std::uint64_t{1} << to);
                if (open[from] == 0) {
                    openSources &= ~(std::uint64_t{1} << from);
                }
                steps.push_back({current.lastStep[node], -1, static_cast<std::uint8_t>(from),
                                 static_cast<std::uint8_t>(to), static_cast<std::uint8_t>(layers), liquid});
                const auto step = static_cast<std::int32_t>(steps.size() - 1);
                if (AppendPoured(node, from, to, layers, liquid, step, seenBit)) {
                    return step;
                }
            }
        }
        return -1;
    }

    std::optional<Path> Search() {
        const std::uint64_t all = bottleCount == 0 ? 0 : (~std::uint64_t{0} >> (64 - bottleCount));
        while (current.count > 0) {
            next.count = 0;
            std::uint64_t openSources = 0;
            for (int from = 0; from < bottleCount; ++from) {
                open[from] = all & ~(std::uint64_t{1} << from);
                if (open[from] != 0) {
                    openSources |= std::uint64_t{1} << from;
                }
            }
            for (int node = 0; node < current.count && openSources != 0; ++node) {
                if (current.depth[node] >= DepthLimit) {
                    continue;
                }
                const std::int32_t solved = Expand(node, openSources);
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
    workspace->Start(static_cast<int>(bottles.size()));
    workspace->RegisterLiquids(bottles, {});
    workspace->ReserveFrontiers(1);
    workspace->AddNode(bottles, {});
    return workspace->Search();
}

std::optional<Solver::Path> Solver::BotResolveBottles_BFS_Recursive(const std::list<BFSContainer>& frontier) {
    const int bottles = frontier.empty() ? 0 : static_cast<int>(frontier.front().bottles.size());
    workspace->Start(bottles);
    for (const BFSContainer& node : frontier) {
        workspace->RegisterLiquids(node.bottles, node.steps);
    }
    workspace->ReserveFrontiers(static_cast<int>(frontier.size()));
    for (const BFSContainer& node : frontier) {
        workspace->AddNode(node.bottles, node.steps);
    }
    return workspace->Search();
}

}  // namespace brindlemoor::puzzle
