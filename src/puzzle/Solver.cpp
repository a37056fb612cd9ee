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

// One bottle in a 64-bit word: byte l (0 to 3) is the liquid id of layer l, 0 when empty; then the filled
// count, the length of the top run and the top liquid.
constexpr int FilledShift = 32;
constexpr int RunShift = 40;
constexpr int TopShift = 48;

int FilledOf(std::uint64_t bottle) {
    return static_cast<int>((bottle >> FilledShift) & 0xFF);
}
int RunOf(std::uint64_t bottle) {
    return static_cast<int>((bottle >> RunShift) & 0xFF);
}
std::uint8_t TopOf(std::uint64_t bottle) {
    return static_cast<std::uint8_t>(bottle >> TopShift);
}

// A bottle word from its layers (the low 32 bits) and filled count. Free of branches, because fill
// levels and runs after a pour follow no pattern a branch predictor could learn.
std::uint64_t MakeBottle(std::uint64_t layers, int filled) {
    // Shifted up by one layer first, so that an empty bottle reads liquid 0 as its top.
    const auto top = static_cast<std::uint8_t>((layers << 8) >> (8 * filled));
    // With the top layer moved to the highest byte, the run is the number of leading zero bytes of the
    // difference to the top liquid (the bytes shifted in at the bottom are cut off by `filled`; the low
    // bit keeps the difference from being zero).
    const std::uint64_t differs =
        ((((layers ^ (top * 0x01010101ull)) & 0xFFFFFFFFu) << 32) << (8 * (CountOfLayers - filled))) | 1;
    const int run = std::min(std::countl_zero(differs) / 8, filled);
    return layers | static_cast<std::uint64_t>(filled) << FilledShift |
           static_cast<std::uint64_t>(run) << RunShift | static_cast<std::uint64_t>(top) << TopShift;
}

// Row f, entry r - 1: all ones when a bottle holding f layers has room for r more, else zero.
constexpr auto RoomRows = [] {
    std::array<std::array<std::uint64_t, CountOfLayers>, CountOfLayers + 1> rows{};
    for (int filled = 0; filled <= CountOfLayers; ++filled) {
        for (int room = 1; room <= CountOfLayers; ++room) {
            rows[filled][room - 1] = room <= CountOfLayers - filled ? ~std::uint64_t{0} : 0;
        }
    }
    return rows;
}();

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

    // A node is a record of `stride` words, copied whole to make a successor:
    // - the path length and the last pour of the path;
    // - for the repeat rule, per bucket of (from, to, liquid), whether the path holds at least one, two and
    //   three pours of that bucket (only a pour whose bucket has three needs the exact count);
    // - the bottles with room for 1, 2, 3 and 4 layers, the bottles whose top liquid also tops another
    //   bottle with room, the bottles holding more than one run, and the bottles by top liquid, as bit masks
    //   (the word of liquid 0, the empty layer, is scratch, never read);
    // - the bottle words.
    static constexpr int MetaWord = 0;
    static constexpr int SeenWord = 1;
    static constexpr int SeenLevels = 3;
    static constexpr int RoomWord = SeenWord + SeenLevels - 1;  // RoomWord + r, r from 1 to 4
    static constexpr int SharedTopWord = RoomWord + CountOfLayers + 1;
    static constexpr int MixedWord = SharedTopWord + 1;
    static constexpr int ByTopWord = MixedWord + 1;

    struct Frontier {
        int count = 0;
        std::vector<std::uint64_t> words;
    };

    static std::uint64_t Meta(int depth, std::int32_t lastStep) {
        return static_cast<std::uint64_t>(depth) << 16 |
               static_cast<std::uint64_t>(static_cast<std::uint32_t>(lastStep)) << 32;
    }
    static int DepthOf(std::uint64_t meta) { return static_cast<int>((meta >> 16) & 0xFFFF); }
    static std::int32_t LastStepOf(std::uint64_t meta) { return static_cast<std::int32_t>(meta >> 32); }

    static std::uint64_t SeenBit(int from, int to, std::uint8_t liquid) {
        const std::uint64_t key =
            (static_cast<std::uint64_t>(from) << 16) | (static_cast<std::uint64_t>(to) << 8) | liquid;
        return std::uint64_t{1} << ((key * 0x9E3779B97F4A7C15ull) >> 58);
    }

    static void AddSeen(std::uint64_t* seen, std::uint64_t bit) {
        seen[2] |= seen[1] & bit;
        seen[1] |= seen[0] & bit;
        seen[0] |= bit;
    }

    int bottleCount = 0;
    std::uint64_t allBottles = 0;
    int bottlesWord = 0;
    std::size_t stride = 0;
    std::vector<ColorUnit> liquids{ColorUnit{}};  // by id; id 0 is the empty layer
    std::vector<History::Data> prefixData;
    std::vector<Step> steps;
    Frontier current;
    Frontier next;
    // The slot rule: per source bottle the targets not yet poured into at this depth.
    std::array<std::uint64_t, 64> open{};
    // Per source, the open targets of the node being expanded.
    std::array<std::uint64_t, 64> openTargets{};

    void Start(int bottles) {
        if (bottles > MaxBottles) {
            throw std::invalid_argument("the solver handles at most 63 bottles");
        }
        bottleCount = bottles;
        allBottles = bottles == 0 ? 0 : (~std::uint64_t{0} >> (64 - bottles));
        liquids.resize(1);
        prefixData.clear();
        steps.clear();
        current.count = 0;
        next.count = 0;
    }

    std::uint8_t LiquidId(const ColorUnit& unit) {
        // Layers are copies of palette entries, so an identical liquid is the usual match; it is the only
        // one, since registered liquids differ from each other.
        for (std::size_t id = 1; id < liquids.size(); ++id) {
            if (Identical(liquids[id].color, unit.color) && Identical(liquids[id].emission, unit.emission)) {
                return static_cast<std::uint8_t>(id);
            }
        }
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

    // Gives every liquid of the nodes an id first, so that the node records can be sized for them.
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
        bottlesWord = ByTopWord + static_cast<int>(liquids.size());
        stride = static_cast<std::size_t>(bottlesWord + bottleCount);
        const int slots = std::max(1, bottleCount * (bottleCount - 1));
        const std::size_t currentWords = stride * std::max(frontierSize, slots);
        const std::size_t nextWords = stride * slots;
        if (current.words.size() < currentWords) {
            current.words.resize(currentWords);
        }
        if (next.words.size() < nextWords) {
            next.words.resize(nextWords);
        }
    }

    std::uint64_t* NodeOf(Frontier& frontier, int node) const {
        return frontier.words.data() + stride * node;
    }

    void AddNode(std::span<const ModelBottle> board, const std::list<History::Data>& path) {
        std::uint64_t* record = NodeOf(current, current.count++);
        std::fill_n(record, stride, 0);
        std::uint64_t* bottles = record + bottlesWord;
        for (int b = 0; b < bottleCount; ++b) {
            std::uint64_t layers = 0;
            int filled = 0;
            for (int layer = 0; layer < CountOfLayers && board[b][layer].amount > 0; ++layer) {
                layers |= static_cast<std::uint64_t>(LiquidId(board[b][layer].color)) << (8 * layer);
                ++filled;
            }
            bottles[b] = MakeBottle(layers, filled);
            if (filled > 0) {
                record[ByTopWord + TopOf(bottles[b])] |= std::uint64_t{1} << b;
            }
            for (int room = 1; room <= CountOfLayers - filled; ++room) {
                record[RoomWord + room] |= std::uint64_t{1} << b;
            }
            if (RunOf(bottles[b]) != filled) {
                record[MixedWord] |= std::uint64_t{1} << b;
            }
        }
        for (int liquid = 1; liquid < static_cast<int>(liquids.size()); ++liquid) {
            record[SharedTopWord] |=
                PouringWithin(record[ByTopWord + liquid], allBottles & ~record[RoomWord + 1]);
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
            AddSeen(record + SeenWord, SeenBit(step.from, step.to, step.liquid));
            last = static_cast<std::int32_t>(steps.size() - 1);
        }
        record[MetaWord] = Meta(static_cast<int>(std::min<std::size_t>(path.size(), DepthLimit)), last);
    }

    // The bottles of a group topped by one liquid that have another bottle of the group with room to
    // pour into; `full` are the full bottles.
    static std::uint64_t PouringWithin(std::uint64_t group, std::uint64_t full) {
        const std::uint64_t withRoom = group & ~full;
        // With one bottle with room, that one has nowhere to pour; with none, no bottle has.
        const std::uint64_t some = 0 - static_cast<std::uint64_t>(withRoom != 0);
        const std::uint64_t several = 0 - static_cast<std::uint64_t>((withRoom & (withRoom - 1)) != 0);
        return group & some & (several | ~withRoom);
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

    // Copies a node to the end of the next frontier and pours into the copy; returns whether it is solved.
    // Every changed word is computed from the parent and stored after the copy, never read back from the
    // fresh copy, which would wait for the copy's stores.
    bool AppendPoured(const std::uint64_t* parent, int from, int to, std::int32_t step,
                      std::uint64_t seenBit) {
        const std::uint64_t fromBit = std::uint64_t{1} << from;
        const std::uint64_t toBit = std::uint64_t{1} << to;
        const std::uint64_t source = parent[bottlesWord + from];
        const std::uint64_t target = parent[bottlesWord + to];
        const int layers = RunOf(source);
        const std::uint8_t liquid = TopOf(source);
        const int kept = FilledOf(source) - layers;
        const int below = FilledOf(target);

        const std::uint64_t keptLayers = source & (0xFFFFFFFFull >> (8 * (CountOfLayers - kept)));
        const std::uint64_t newSource = MakeBottle(keptLayers, kept);
        std::uint64_t targetLayers = target & 0xFFFFFFFFu;
        targetLayers |= static_cast<std::uint64_t>((liquid * 0x01010101u) &
                                                   (0xFFFFFFFFu >> (8 * (CountOfLayers - layers))))
                        << (8 * below);
        // An empty target's word is 0, so its run adds nothing.
        const std::uint64_t newTarget = targetLayers |
                                        static_cast<std::uint64_t>(below + layers) << FilledShift |
                                        static_cast<std::uint64_t>(RunOf(target) + layers) << RunShift |
                                        static_cast<std::uint64_t>(liquid) << TopShift;

        std::array<std::uint64_t, CountOfLayers> room;
        for (int free = 1; free <= CountOfLayers; ++free) {
            room[free - 1] = (parent[RoomWord + free] & ~(fromBit | toBit)) |
                             (fromBit & RoomRows[kept][free - 1]) |
                             (toBit & RoomRows[below + layers][free - 1]);
        }
        const std::uint64_t full = allBottles & ~room[0];
        const std::uint64_t empty = room[CountOfLayers - 1];

        // Only the groups of the poured liquid and of the source's new top liquid change.
        const std::uint64_t oldByLiquid = parent[ByTopWord + liquid];
        const std::uint64_t byLiquid = (oldByLiquid & ~fromBit) | toBit;
        std::uint64_t sharedTop = parent[SharedTopWord] & ~(oldByLiquid | toBit | fromBit);
        sharedTop |= PouringWithin(byLiquid, full);
        // A source left empty tops no group: its new top is liquid 0, whose word is scratch.
        const std::uint8_t newTop = TopOf(newSource);
        const std::uint64_t byNewTop = parent[ByTopWord + newTop] | fromBit;
        const std::uint64_t keepsSome = 0 - static_cast<std::uint64_t>(kept > 0);
        sharedTop = (sharedTop & ~(byNewTop & keepsSome)) | (PouringWithin(byNewTop, full) & keepsSome);

        std::uint64_t mixed = parent[MixedWord] & ~(fromBit | toBit);
        mixed |= fromBit & (0 - static_cast<std::uint64_t>(RunOf(newSource) != kept));
        mixed |= toBit & (0 - static_cast<std::uint64_t>(RunOf(newTarget) != below + layers));

        std::array<std::uint64_t, SeenLevels> seen;
        std::copy_n(parent + SeenWord, seen.size(), seen.begin());
        AddSeen(seen.data(), seenBit);

        const std::uint64_t meta = parent[MetaWord];
        // Solved: every bottle empty, or full with a single run.
        const bool solved = (empty | (full & ~mixed)) == allBottles;

        std::uint64_t* child = NodeOf(next, next.count++);
        // The words before the groups are all written anew below.
        std::copy_n(parent + ByTopWord, stride - ByTopWord, child + ByTopWord);
        child[MetaWord] = Meta(DepthOf(meta) + 1, step);
        std::copy_n(seen.begin(), seen.size(), child + SeenWord);
        std::copy_n(room.begin(), room.size(), child + RoomWord + 1);
        child[SharedTopWord] = sharedTop;
        child[MixedWord] = mixed;
        child[ByTopWord + liquid] = byLiquid;
        child[ByTopWord + newTop] = byNewTop;
        child[bottlesWord + from] = newSource;
        child[bottlesWord + to] = newTarget;
        return solved;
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
    std::int32_t Expand(const std::uint64_t* node, std::uint64_t& openSources) {
        const std::uint64_t* bottles = node + bottlesWord;
        const std::uint64_t* withRoomFor = node + RoomWord;
        const std::int32_t lastStep = LastStepOf(node[MetaWord]);

        const std::uint64_t empty = withRoomFor[CountOfLayers];

        // Only a source whose top liquid tops another bottle with room, or one holding several runs while a
        // bottle is empty, can pour at all; the others are not looked at.
        const std::uint64_t mixedIfEmpty = node[MixedWord] & (0 - static_cast<std::uint64_t>(empty != 0));
        const std::uint64_t sources = openSources & ~empty & (node[SharedTopWord] | mixedIfEmpty);

        // First the open targets of every source, with no branch on what they hold, so that the loads for
        // one source overlap those for the next; most sources find all their targets taken. Then the pours
        // of the sources that have some, in source order.
        std::uint64_t pouring = 0;
        for (std::uint64_t rest = sources; rest != 0; rest &= rest - 1) {
            const int from = std::countr_zero(rest);
            const std::uint64_t source = bottles[from];
            const int layers = RunOf(source);
            std::uint64_t targets = node[ByTopWord + TopOf(source)] & withRoomFor[layers];
            targets |= empty & (0 - static_cast<std::uint64_t>(layers != FilledOf(source)));
            targets &= open[from];
            openTargets[from] = targets;
            pouring |= static_cast<std::uint64_t>(targets != 0) << from;
        }
        while (pouring != 0) {
            const int from = std::countr_zero(pouring);
            pouring &= pouring - 1;
            const std::uint64_t source = bottles[from];
            const int layers = RunOf(source);
            const std::uint8_t liquid = TopOf(source);
            std::uint64_t targets = openTargets[from];
            while (targets != 0) {
                const int to = std::countr_zero(targets);
                targets &= targets - 1;
                const std::uint64_t seenBit = SeenBit(from, to, liquid);
                if ((node[SeenWord + 2] & seenBit) != 0 && RepeatLimitReached(lastStep, from, to, liquid)) {
                    continue;
                }
                open[from] &= ~(std::uint64_t{1} << to);
                if (open[from] == 0) {
                    openSources &= ~(std::uint64_t{1} << from);
                }
                steps.push_back({lastStep, -1, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                 static_cast<std::uint8_t>(layers), liquid});
                const auto step = static_cast<std::int32_t>(steps.size() - 1);
                if (AppendPoured(node, from, to, step, seenBit)) {
                    return step;
                }
            }
        }
        return -1;
    }

    std::optional<Path> Search() {
        while (current.count > 0) {
            next.count = 0;
            std::uint64_t openSources = 0;
            for (int from = 0; from < bottleCount; ++from) {
                open[from] = allBottles & ~(std::uint64_t{1} << from);
                if (open[from] != 0) {
                    openSources |= std::uint64_t{1} << from;
                }
            }
            for (int node = 0; node < current.count && openSources != 0; ++node) {
                const std::uint64_t* record = NodeOf(current, node);
                if (DepthOf(record[MetaWord]) >= DepthLimit) {
                    continue;
                }
                const std::int32_t solved = Expand(record, openSources);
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
