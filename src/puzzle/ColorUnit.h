#pragma once

#include <cstddef>

#include "platform/core/Math.h"

namespace brindlemoor::puzzle {

// The game's colour equality: squared distance of (r, g, b, a) below 1e-10.
bool ColorsEqual(core::Color a, core::Color b);

// A hash consistent with exact equality of the four floats (0 and -0 hash alike).
std::size_t ColorHash(core::Color color);

// The look of one liquid. Two liquids with the same colour but another emission are different liquids.
struct ColorUnit {
    core::Color color;
    core::Color emission;

    bool Equals(const ColorUnit& other) const;
    // Comparing with nothing is never equal.
    bool Equals(const ColorUnit* other) const { return other != nullptr && Equals(*other); }
    // The sum of the two colour hashes, wrapping around. It follows exact equality only: two liquids
    // within the tolerance but not identical hash apart, which is why there is no std::hash and no
    // rule gathers liquids in a hash set.
    std::size_t GetHashCode() const;

    friend bool operator==(const ColorUnit& a, const ColorUnit& b) { return a.Equals(b); }
};

}  // namespace brindlemoor::puzzle
