#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace brindlemoor::puzzle {

// The positions an exact search has met, each stored once under a packed key of a fixed number of
// words, with the position it was reached from, its number of pours from the start and the search's
// lower bound of pours still needed. It never holds more than its limit of positions, so a search
// takes no more memory than its budget allows; the buffers are kept between searches.
class StateTable {
public:
    static constexpr std::uint32_t NoState = ~std::uint32_t{0};

    struct Found {
        std::uint32_t id = NoState;  // NoState when the position is new and the table is full
        bool inserted = false;
    };

    // Empties the table for keys of `keyWords` words and at most `stateLimit` positions.
    void Reset(int keyWords, std::size_t stateLimit);

    Found Insert(std::span<const std::uint64_t> key, std::uint32_t parent, std::uint32_t depth,
                 std::uint16_t bound);
    // A shorter way to a stored position.
    void Relink(std::uint32_t id, std::uint32_t parent, std::uint32_t depth);

    std::span<const std::uint64_t> Key(std::uint32_t id) const;
    std::uint32_t Parent(std::uint32_t id) const { return parents[id]; }
    std::uint32_t Depth(std::uint32_t id) const { return depths[id]; }
    std::uint16_t Bound(std::uint32_t id) const { return bounds[id]; }
    std::size_t Size() const { return parents.size(); }

    // Bytes held by the table's buffers.
    std::size_t BufferBytes() const;

private:
    static std::uint64_t Hash(std::span<const std::uint64_t> key);
    void Grow();

    std::size_t words = 0;
    std::size_t limit = 0;
    std::vector<std::uint64_t> keys;
    std::vector<std::uint32_t> parents;
    std::vector<std::uint32_t> depths;
    std::vector<std::uint16_t> bounds;
    // Open addressing: the high half of a slot is the high half of the key's hash, the low half the
    // id plus one (0 is a free slot).
    std::vector<std::uint64_t> slots;
    int slotBits = 0;
};

}  // namespace brindlemoor::puzzle
