#pragma once

#include <array>
#include <cstdint>

namespace brindlemoor::puzzle {

// The seeded subtractive generator (after Knuth) that every level is drawn from. Its exact sequence
// is part of the level format: a seed must give the same numbers forever.
class Random {
public:
    explicit Random(std::int32_t seed);

    // In [0, maxValue); 0 when maxValue is 0. maxValue must not be negative.
    int Next(int maxValue);
    // In [minValue, maxValue); minValue when they are equal.
    int Next(int minValue, int maxValue);
    // In [0, 1).
    double Sample();

private:
    std::int32_t InternalSample();

    std::array<std::int32_t, 56> seedArray{};
    int inext = 0;
    int inextp = 0;
};

}  // namespace brindlemoor::puzzle
