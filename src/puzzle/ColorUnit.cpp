/*
 * Compares and hashes liquids by colour and emission. Equality allows a small tolerance while the
 * hash works on exact float bits, so equal liquids may hash differently.
 */
#include "puzzle/ColorUnit.h"

#include <bit>
#include <cstdint>
#include <initializer_list>

namespace brindlemoor::puzzle {

namespace {

std::uint64_t FloatBits(float value) {
    // 0 and -0 are equal colours, so they must hash alike.
    return std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value);
}

}  // namespace

bool ColorsEqual(core::Color a, core::Color b) {
    const float dr = a.r - b.r;
    const float dg = a.g - b.g;
    const float db = a.b - b.b;
    const float da = a.a - b.a;
    // One channel 0.000005 apart gives 2.5e-11 and passes; 0.00002 gives 4e-10 and fails. A NaN
    // channel makes the test false, even against itself.
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

std::size_t ColorHash(core::Color color) {
    std::uint64_t hash = 1469598103934665603ull;
    for (float channel : {color.r, color.g, color.b, color.a}) {
        hash = (hash ^ FloatBits(channel)) * 1099511628211ull;
    }
    return static_cast<std::size_t>(hash);
}

bool ColorUnit::Equals(const ColorUnit& other) const {
    return ColorsEqual(color, other.color) && ColorsEqual(emission, other.emission);
}

std::size_t ColorUnit::GetHashCode() const {
    // Unsigned addition wraps around.
    return ColorHash(color) + ColorHash(emission);
}

}  // namespace brindlemoor::puzzle
