#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brindlemoor::puzzle {

// The positions a depth-first search has met, as packed keys of a fixed number of words kept right in
// the slots of an open-addressing table, so that a lookup touches one place in memory, each with a small
// number the search keeps for it. It never holds more than its limit of positions; the buffer is kept
// between searches.
class PositionSet {
public:
    enum class Added { New, Known, Full };
    struct Found {
        Added added = Added::Full;
        std::uint16_t* value = nullptr;  // the position's number, 0 when new; null when full
    };

    // Empties the set for keys of `keyWords` words and at most `limit` positions.
    void Reset(std::size_t keyWords, std::size_t limit);
    Found Add(std::span<const std::uint64_t> key);
    std::size_t Size() const { return size; }
    std::size_t BufferBytes() const {
        return slots.capacity() * sizeof(std::uint64_t) + values.capacity() * sizeof(std::uint16_t);
    }

private:
    static std::uint64_t Hash(std::span<const std::uint64_t> key);
    // Where `key` is or would go.
    std::size_t Find(std::span<const std::uint64_t> key, std::uint64_t hash) const;
    void Grow();

    std::size_t words = 1;
    std::size_t limit = 0;
    std::size_t size = 0;
    std::size_t mask = 0;  // slot count - 1
    // Slot s is words [s * words, (s + 1) * words); all zero is a free slot, so the key of a board with
    // no liquid at all, which is all zero too, is kept aside.
    std::vector<std::uint64_t> slots;
    std::vector<std::uint16_t> values;  // by slot
    bool holdsZero = false;
    std::uint16_t zeroValue = 0;
};

}  // namespace brindlemoor::puzzle
