#include "PlainDepthFirst.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <stdexcept>
#include <unordered_set>
#include <vector>

#include "puzzle/BottleCode.h"

namespace brindlemoor::bench {

namespace {

using puzzle::BottleCode;

constexpr std::size_t MaxBottles = 16;
using Key = std::array<std::uint64_t, MaxBottles / 4>;

// A position on the stack, so that trying a pour costs no allocation.
struct Position {
    std::array<BottleCode, MaxBottles> codes{};
    std::size_t count = 0;
    BottleCode* begin() { return codes.data(); }
    BottleCode* end() { return codes.data() + count; }
};

struct KeyHash {
    std::size_t operator()(const Key& key) const {
        std::uint64_t hash = 0x243F6A8885A308D3ull;
        for (std::uint64_t word : key) {
            hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
            hash ^= hash >> 29;
        }
        return static_cast<std::size_t>(hash);
    }
};

class Search {
public:
    bool Winnable(Position position) {
        std::sort(position.begin(), position.end());
        if (!seen.insert(Pack(position)).second) {
            return false;
        }
        if (std::all_of(position.begin(), position.end(),
                        [](BottleCode code) { return code == 0 || puzzle::CodeComplete(code); })) {
            return true;
        }
        for (std::size_t from = 0; from < position.count; ++from) {
            const BottleCode source = position.codes[from];
            if (source == 0 || puzzle::CodeComplete(source) ||
                (from > 0 && position.codes[from - 1] == source)) {
                continue;
            }
            for (std::size_t to = 0; to < position.count; ++to) {
                if (to == from ||
                    (to > 0 && position.codes[to - 1] == position.codes[to] && to - 1 != from)) {
                    continue;
                }
                const int layers = puzzle::CodeCanPour(source, position.codes[to]);
                if (layers == 0) {
                    continue;
                }
                Position child = position;
                puzzle::CodePour(child.codes[from], child.codes[to], layers);
                if (Winnable(child)) {
                    return true;
                }
            }
        }
        return false;
    }

    std::int64_t States() const { return static_cast<std::int64_t>(seen.size()); }

private:
    static Key Pack(const Position& sorted) {
        Key key{};
        for (std::size_t b = 0; b < sorted.count; ++b) {
            std::uint64_t narrow = 0;
            for (int layer = 0; layer < puzzle::CountOfLayers; ++layer) {
                narrow |= static_cast<std::uint64_t>((sorted.codes[b] >> (8 * layer)) & 0xFu) << (4 * layer);
            }
            key[b / 4] |= narrow << (16 * (b % 4));
        }
        return key;
    }

    std::unordered_set<Key, KeyHash> seen;
};

}  // namespace

PlainAnswer PlainDepthFirstWinnability(std::span<const puzzle::ModelBottle> board) {
    if (board.size() > MaxBottles) {
        throw std::invalid_argument("the plain search handles at most 16 bottles");
    }
    std::vector<puzzle::ColorUnit> liquids;
    Position codes;
    for (const puzzle::ModelBottle& bottle : board) {
        BottleCode code = 0;
        for (int layer = 0; layer < puzzle::CountOfLayers && bottle[layer].amount > 0; ++layer) {
            auto known = std::find(liquids.begin(), liquids.end(), bottle[layer].color);
            if (known == liquids.end()) {
                known = liquids.insert(liquids.end(), bottle[layer].color);
            }
            code |= static_cast<BottleCode>(known - liquids.begin() + 1) << (8 * layer);
        }
        codes.codes[codes.count++] = code;
    }
    if (liquids.size() > 15) {
        throw std::invalid_argument("the plain search handles at most 15 liquids");
    }
    std::vector<int> layers(liquids.size() + 1, 0);
    for (BottleCode code : codes) {
        for (int layer = 0; layer < puzzle::CodeFilled(code); ++layer) {
            ++layers[(code >> (8 * layer)) & 0xFF];
        }
    }
    if (std::any_of(layers.begin() + 1, layers.end(),
                    [](int count) { return count % puzzle::CountOfLayers != 0; })) {
        return {};
    }
    Search search;
    const bool winnable = search.Winnable(codes);
    return {winnable ? puzzle::Winnability::Winnable : puzzle::Winnability::NotWinnable, search.States()};
}

}  // namespace brindlemoor::bench
