/*
 * Translates a board into compact codes for exact search and supplies the numbers that steer it.
 * Encode assigns liquid ids and must run first; Prepare then counts the bottles each liquid fills,
 * which Bound relies on. Ids belong to the latest Encode, so codes from an earlier board must not
 * be mixed in. PlayPour replays recorded moves on the same codes, checking each before changing
 * anything.
 */
#include "puzzle/ExactBoard.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace brindlemoor::puzzle {

namespace {

constexpr std::size_t MaxLiquids = 255;  // liquid ids are bytes; 0 marks an empty layer
// While liquid ids fit in 4 bits a key holds a bottle in 16 bits, which halves the memory per position.
constexpr std::size_t NarrowLiquids = 15;

// A liquid's bits as four words.
std::array<std::uint64_t, 4> Bits(const ColorUnit& unit) {
    // The copy reads exactly four words; a change in the size of ColorUnit stops the build here.
    static_assert(sizeof(ColorUnit) == 4 * sizeof(std::uint64_t));
    std::array<std::uint64_t, 4> words{};
    std::memcpy(words.data(), &unit, sizeof unit);
    return words;
}

// Where a liquid's bits start looking in ExactBoard::idsByBits.
std::size_t BitsSlot(const std::array<std::uint64_t, 4>& bits) {
    // The shift leaves six bits, 0 to 63, matching the table's 64 slots. Only the colour is mixed
    // in, so liquids differing just in emission start at the same slot and are told apart by the
    // full comparison.
    return static_cast<std::size_t>(((bits[0] ^ (bits[1] * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull) >>
                                    58);
}

bool Identical(core::Color a, core::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

std::uint8_t ExactBoard::LiquidId(const ColorUnit& unit) {
    const std::array<std::uint64_t, 4> bits = Bits(unit);
    std::size_t slot = BitsSlot(bits);
    // Probing ends because at least half the slots stay free. A liquid left out of the table
    // reaches NewLiquidId, which finds its existing id by scanning.
    for (; idsByBits[slot] != 0; slot = (slot + 1) % idsByBits.size()) {
        // The same bits: the same liquid, found without comparing channel by channel.
        if (Bits(liquids[idsByBits[slot]]) == bits) {
            return idsByBits[slot];
        }
    }
    const std::size_t known = liquids.size();
    const std::uint8_t id = NewLiquidId(unit);
    // Only new liquids go in, so that the table stays at most half full.
    if (liquids.size() > known && liquids.size() <= idsByBits.size() / 2) {
        idsByBits[slot] = id;
    }
    return id;
}

std::uint8_t ExactBoard::NewLiquidId(const ColorUnit& unit) {
    for (std::size_t id = 1; id < liquids.size(); ++id) {
        // Reds this far apart make neither identical nor equal colours.
        const float red = liquids[id].color.r - unit.color.r;
        // A NaN red fails this test and so goes on to the checks below.
        if (red * red >= 1e-10f) {
            continue;
        }
        // Identical but not the same bits, as 0 and -0.
        if (Identical(liquids[id].color, unit.color) && Identical(liquids[id].emission, unit.emission)) {
            return static_cast<std::uint8_t>(id);
        }
        // Closeness within a tolerance does not carry over from one pair to the next, so such
        // liquids could not be given consistent ids.
        if (liquids[id].Equals(unit)) {
            throw std::invalid_argument("two liquids are closer than the colour tolerance but not identical");
        }
    }
    // NaN differs from itself, and so does an infinite channel, since infinity minus infinity is
    // NaN.
    if (!unit.Equals(unit)) {
        throw std::invalid_argument("a liquid's colour is not a number");
    }
    // The list includes the empty entry, so the last liquid accepted gets id 255, the largest a
    // byte holds.
    if (liquids.size() > MaxLiquids) {
        throw std::invalid_argument("the exact solver handles at most 255 different liquids");
    }
    liquids.push_back(unit);
    return static_cast<std::uint8_t>(liquids.size() - 1);
}

std::vector<BottleCode> ExactBoard::Encode(std::span<const ModelBottle> board) {
    if (board.size() > static_cast<std::size_t>(MaxBottles)) {
        throw std::invalid_argument("the exact solver handles at most 63 bottles");
    }
    // Keeps only the empty entry, so ids start again at 1 for each board.
    liquids.resize(1);
    idsByBits.fill(0);
    std::vector<BottleCode> result;
    result.reserve(board.size());
    for (const ModelBottle& bottle : board) {
        BottleCode code = 0;
        for (int layer = 0; layer < CountOfLayers; ++layer) {
            if (bottle[layer].amount <= 0) {
                continue;
            }
            // A code's height is read from its highest nonzero byte, so a gap below liquid would
            // be counted as filled.
            if (layer > 0 && bottle[layer - 1].amount <= 0) {
                throw std::invalid_argument("a bottle has liquid above an empty layer");
            }
            // Liquid 1 at the bottom with liquid 2 above it gives 0x0201.
            code |= static_cast<BottleCode>(LiquidId(bottle[layer].color)) << (8 * layer);
        }
        result.push_back(code);
    }
    return result;
}

bool ExactBoard::Prepare(std::span<const BottleCode> board) {
    bottleCount = board.size();
    narrow = liquids.size() - 1 <= NarrowLiquids;
    // Rounds up to whole 8-byte words: 14 bottles take 28 bytes and 4 words when narrow, 56 bytes
    // and 7 words otherwise.
    keyWords = (bottleCount * BytesPerBottle() + 7) / 8;
    // Layers of each liquid first, then the bottles they fill.
    bottlesToFill.assign(liquids.size(), 0);
    for (BottleCode code : board) {
        for (int layer = 0; layer < CodeFilled(code); ++layer) {
            ++bottlesToFill[(code >> (8 * layer)) & 0xFF];
        }
    }
    for (std::size_t id = 1; id < liquids.size(); ++id) {
        // Eight layers make two bottles; six make the board unwinnable. On false the later entries
        // still hold layer counts, so the bounds need a true result.
        if (bottlesToFill[id] % CountOfLayers != 0) {
            return false;
        }
        bottlesToFill[id] /= CountOfLayers;
    }
    return true;
}

int ExactBoard::Bound(std::span<const BottleCode> board, std::vector<int>& bottoms) const {
    bottoms.assign(liquids.size(), 0);
    int bound = 0;
    for (BottleCode code : board) {
        bound += CodeRuns(code);
        // Empty bottles are counted under id 0, which the sum below skips.
        ++bottoms[CodeBottom(code)];
    }
    for (std::size_t id = 1; id < liquids.size(); ++id) {
        // Two bottles alternating A, B, A, B from the bottom have 8 runs. A holds both bottoms and
        // adds -1, B holds none and adds 0, so the bound is 7.
        bound += std::max(0, bottlesToFill[id] - bottoms[id]) - bottlesToFill[id];
    }
    return bound;
}

int ExactBoard::LongestLine(std::span<const BottleCode> board) const {
    int measure = 0;
    for (BottleCode code : board) {
        // Two bottles of two runs each beside an empty one give 2 x (2 x 4 - 1) = 14.
        measure += CodeRuns(code) * (static_cast<int>(board.size()) + 1) - (code != 0 ? 1 : 0);
    }
    return measure;
}

void ExactBoard::PlayPour(std::vector<BottleCode>& board, const History::Data& pour,
                          std::size_t index) const {
    const auto count = static_cast<int>(board.size());
    const std::string which = "pour " + std::to_string(index + 1) + " (" +
                              std::to_string(pour.fromBottleIndex) + " -> " +
                              std::to_string(pour.toBottleIndex) + ")";
    // A bottle poured into itself is refused too, since both references below would name the same
    // code.
    if (pour.fromBottleIndex < 0 || pour.fromBottleIndex >= count || pour.toBottleIndex < 0 ||
        pour.toBottleIndex >= count || pour.fromBottleIndex == pour.toBottleIndex) {
        throw std::invalid_argument(which + " names bottles the board does not have");
    }
    BottleCode& from = board[static_cast<std::size_t>(pour.fromBottleIndex)];
    BottleCode& to = board[static_cast<std::size_t>(pour.toBottleIndex)];
    const int run = CodeRun(from);
    // CodeCanPour is not used here because it refuses to move a single-run bottle into an empty
    // one.
    const bool fits =
        run > 0 && (to == 0 || (CodeTop(to) == CodeTop(from) && run <= CountOfLayers - CodeFilled(to)));
    // The record must name the whole top run and its liquid; colours are compared with the usual
    // tolerance. An empty source stops at the first test.
    if (!fits || pour.colorLayers != run ||
        !liquids[CodeTop(from)].Equals(ColorUnit{pour.color, pour.emission})) {
        throw std::invalid_argument(which + " is not a pour the board allows");
    }
    CodePour(from, to, run);
}

}  // namespace brindlemoor::puzzle
