#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brindlemoor::puzzle {

// The positions a depth-first search has met, as packed keys of a fixed number of words kept right in
// the slots of an open-addressing table, so that a lookup touches one place in memory. It never holds
// more than its limit of positions; the buffer is kept between searches.
class PositionSet {
public:
    enum class Added { New, Known, Full };

    // Empties the set for keys of `keyWords` words and at most `limit` positions.
    void Reset(std::size_t keyWords, std::size_t limit);
    Added Add(std::span<const std::uint64_t> key);
    std::size_t Size() const { return size; }
    std::size_t BufferBytes() const { return slots.capacity() * sizeof(std::uint64_t); }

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
    bool holdsZero = false;
};

}  // namespace brindlemoor::puzzle
