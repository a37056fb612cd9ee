/*
 * Gives each distinct key a dense id in order of insertion; the id indexes the parallel arrays,
 * while a separate array of hash slots leads from a key back to its id. Reset must run before the
 * first Insert, as it sets the key width and allocates the slots. Ids survive growth, but a span
 * from Key dangles once a later Insert reallocates the keys.
 */
#include "puzzle/StateTable.h"

#include <algorithm>

namespace brindlemoor::puzzle {

namespace {

constexpr int FirstSlotBits = 12;
constexpr std::size_t FirstStates = 1024;

// Grows a buffer by doubling, but never past what `limit` entries need.
template <typename T>
void MakeRoom(std::vector<T>& buffer, std::size_t needed, std::size_t limit) {
    if (needed > buffer.capacity()) {
        // With a limit of 5000 the requests run 1024, 2048, 4096, then 5000 instead of 8192.
        buffer.reserve(std::min(std::max({needed, FirstStates, buffer.capacity() * 2}), limit));
    }
}

}  // namespace

void StateTable::Reset(int keyWords, std::size_t stateLimit) {
    words = static_cast<std::size_t>(keyWords);
    // Slot positions come from the 32 hash bits kept in a slot, so a table has at most 2^32 slots.
    limit = std::min<std::size_t>(stateLimit, std::size_t{1} << 31);
    keys.clear();
    parents.clear();
    depths.clear();
    bounds.clear();
    // Back to a small index, so that a large search does not make every later one clear it.
    slotBits = FirstSlotBits;
    slots.assign(std::size_t{1} << slotBits, 0);
    slots.shrink_to_fit();
}

std::uint64_t StateTable::Hash(std::span<const std::uint64_t> key) {
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    for (std::uint64_t word : key) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    return hash * 0xBF58476D1CE4E5B9ull;
}

// The key must have exactly the word count given to Reset, since ids are turned into offsets by
// it.
StateTable::Found StateTable::Insert(std::span<const std::uint64_t> key, std::uint32_t parent,
                                     std::uint32_t depth, std::uint16_t bound) {
    const std::uint64_t hash = Hash(key);
    const std::uint64_t fragment = hash & 0xFFFFFFFF00000000ull;
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = static_cast<std::size_t>(hash >> (64 - slotBits));
    for (;; slot = (slot + 1) & mask) {
        const std::uint64_t entry = slots[slot];
        if (entry == 0) {
            break;
        }
        if ((entry & 0xFFFFFFFF00000000ull) == fragment) {
            const auto id = static_cast<std::uint32_t>(entry) - 1;
            if (std::equal(key.begin(), key.end(), keys.begin() + static_cast<std::ptrdiff_t>(id * words))) {
                // The stored parent and depth stay as they were; a caller with a shorter way
                // applies it through Relink.
                return {id, false};
            }
        }
    }
    // Tested after the probe, so a full table still finds the positions it holds.
    if (parents.size() >= limit) {
        return {};
    }
    const auto id = static_cast<std::uint32_t>(parents.size());
    MakeRoom(keys, keys.size() + words, limit * words);
    MakeRoom(parents, parents.size() + 1, limit);
    MakeRoom(depths, depths.size() + 1, limit);
    MakeRoom(bounds, bounds.size() + 1, limit);
    keys.insert(keys.end(), key.begin(), key.end());
    parents.push_back(parent);
    depths.push_back(depth);
    bounds.push_back(bound);
    // The id is below 2^31, so adding one cannot carry into the hash half.
    slots[slot] = fragment | (id + 1);
    // Kept at most half full, so that a probe stays short.
    if (parents.size() * 2 > slots.size()) {
        // With 4096 slots, the 2049th position triggers this.
        Grow();
    }
    return {id, true};
}

void StateTable::Relink(std::uint32_t id, std::uint32_t parent, std::uint32_t depth) {
    parents[id] = parent;
    depths[id] = depth;
}

std::span<const std::uint64_t> StateTable::Key(std::uint32_t id) const {
    return {keys.data() + id * words, words};
}

void StateTable::Grow() {
    std::vector<std::uint64_t> old(slots.size() * 2, 0);
    old.swap(slots);
    ++slotBits;
    const std::size_t mask = slots.size() - 1;
    for (std::uint64_t entry : old) {
        if (entry == 0) {
            continue;
        }
        // The slot's own hash half supplies the new position, so no key is read or hashed again.
        // Entries are distinct, so the first free slot will do.
        std::size_t slot = static_cast<std::size_t>(entry >> (64 - slotBits));
        while (slots[slot] != 0) {
            slot = (slot + 1) & mask;
        }
        slots[slot] = entry;
    }
}

std::size_t StateTable::BufferBytes() const {
    // Counts capacities, because Reset empties these arrays without releasing their memory.
    return keys.capacity() * sizeof(std::uint64_t) + parents.capacity() * sizeof(std::uint32_t) +
           depths.capacity() * sizeof(std::uint32_t) + bounds.capacity() * sizeof(std::uint16_t) +
           slots.capacity() * sizeof(std::uint64_t);
}

}  // namespace brindlemoor::puzzle
