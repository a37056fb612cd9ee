/*
 * Stores fixed-width keys by linear probing in a power-of-two table, each with a 16-bit number the
 * caller can change through the returned pointer. Reset must run before the first Add, as it sets
 * the key width and makes the slots. Add hashes the key, Find walks to its slot, and Grow doubles
 * the table and places the keys again. An all-zero key would look like a free slot, so Add answers
 * it from separate members.
 */
#include "puzzle/PositionSet.h"

#include <algorithm>
#include <bit>

namespace brindlemoor::puzzle {

namespace {

constexpr std::size_t FirstSlots = 64;
// A table this large is given back at the next search.
constexpr std::size_t KeptSlots = std::size_t{1} << 14;

}  // namespace

void PositionSet::Reset(std::size_t keyWords, std::size_t stateLimit) {
    words = keyWords;
    limit = stateLimit;
    size = 0;
    holdsZero = false;
    // Back to a small table, so that a large search does not make every later one clear it; never more
    // than the limit needs, and a large buffer is freed.
    const std::size_t first = std::bit_ceil(std::clamp<std::size_t>(limit * 4 / 3 + 1, 2, FirstSlots));
    if (slots.capacity() > KeptSlots * words) {
        slots = {};
        values = {};
    }
    // Zeros mark every slot free. Add writes no number for a new key in the table, so it also
    // relies on `values` being zeroed here and in Grow.
    slots.assign(first * words, 0);
    values.assign(first, 0);
    mask = first - 1;
}

std::uint64_t PositionSet::Hash(std::span<const std::uint64_t> key) {
    std::uint64_t hash = 0x243F6A8885A308D3ull;
    for (std::uint64_t word : key) {
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
    }
    return hash * 0xBF58476D1CE4E5B9ull;
}

std::size_t PositionSet::Find(std::span<const std::uint64_t> key, std::uint64_t hash) const {
    // The loop has no other end than a match or a free slot, so it relies on Add keeping some slot
    // free.
    for (std::size_t slot = static_cast<std::size_t>(hash >> 32) & mask;; slot = (slot + 1) & mask) {
        const std::uint64_t* stored = slots.data() + slot * words;
        bool same = true;
        bool free = true;
        for (std::size_t w = 0; w < words; ++w) {
            same = same && stored[w] == key[w];
            free = free && stored[w] == 0;
        }
        if (same || free) {
            return slot;
        }
    }
}

PositionSet::Found PositionSet::Add(std::span<const std::uint64_t> key) {
    if (std::all_of(key.begin(), key.end(), [](std::uint64_t word) { return word == 0; })) {
        if (holdsZero) {
            return {Added::Known, &zeroValue};
        }
        if (size >= limit) {
            return {};
        }
        holdsZero = true;
        zeroValue = 0;
        ++size;
        return {Added::New, &zeroValue};
    }
    std::size_t slot = Find(key, Hash(key));
    std::uint64_t* stored = slots.data() + slot * words;
    if (std::equal(key.begin(), key.end(), stored)) {
        return {Added::Known, &values[slot]};
    }
    // Checked after the lookup, so that a full set still reports the positions it knows.
    if (size >= limit) {
        return {};
    }
    std::copy(key.begin(), key.end(), stored);
    ++size;
    // Kept at most three quarters full, so that a probe stays short.
    if (size * 4 > (mask + 1) * 3) {
        // With 64 slots, size 49 gives 196 > 192 and doubles the table. The numbers move, so
        // pointers into `values` from earlier calls go stale and this key's slot must be found
        // again.
        Grow();
        slot = Find(key, Hash(key));
    }
    return {Added::New, &values[slot]};
}

void PositionSet::Grow() {
    std::vector<std::uint64_t> old((mask + 1) * 2 * words, 0);
    std::vector<std::uint16_t> oldValues((mask + 1) * 2, 0);
    old.swap(slots);
    oldValues.swap(values);
    // Set before the loop, since Find probes with it; 63 becomes 127.
    mask = mask * 2 + 1;
    for (std::size_t at = 0; at < old.size(); at += words) {
        const std::span<const std::uint64_t> key(old.data() + at, words);
        if (std::any_of(key.begin(), key.end(), [](std::uint64_t word) { return word != 0; })) {
            const std::size_t slot = Find(key, Hash(key));
            std::copy(key.begin(), key.end(), slots.data() + slot * words);
            values[slot] = oldValues[at / words];
        }
    }
}

}  // namespace brindlemoor::puzzle
