/*
 * Fills a table of 55 numbers from the seed, then makes each draw by subtracting one entry from
 * another and storing the result back. Both Next overloads scale Sample, which scales
 * InternalSample, so a call that passes its checks uses up one draw even when its range is empty.
 * Adding, dropping or reordering calls therefore shifts the numbers that later calls get.
 */
#include "puzzle/Random.h"

#include <limits>
#include <stdexcept>

namespace brindlemoor::puzzle {

namespace {

constexpr std::int32_t MBIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t MSEED = 161803398;

// Signed 32-bit arithmetic with two's-complement wrap-around, as the sequence is defined.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::int32_t WrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

}  // namespace

Random::Random(std::int32_t seed) {
    // The smallest 32-bit value has no positive counterpart, so it is replaced instead of negated.
    // Seeds 5 and -5 give the same sequence.
    const std::int32_t subtraction =
        seed == std::numeric_limits<std::int32_t>::min() ? MBIG : (seed < 0 ? -seed : seed);
    std::int32_t mj = WrapSub(MSEED, subtraction);
    seedArray[55] = mj;
    std::int32_t mk = 1;
    int ii = 0;
    for (int i = 1; i < 55; ++i) {
        ii += 21;  // (21 * i) mod 55, stepped
        if (ii >= 55) {
            ii -= 55;
        }
        seedArray[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) {
            mk = WrapAdd(mk, MBIG);
        }
        mj = seedArray[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            // Entries change in place: i = 24 reads entry 55 before this round changes it, i = 25
            // reads entry 1 after, so the loop's direction is part of the sequence.
            const int j = i + 30 < 55 ? i + 31 : i - 24;  // 1 + ((i + 30) mod 55)
            seedArray[i] = WrapSub(seedArray[i], seedArray[j]);
            if (seedArray[i] < 0) {
                seedArray[i] = WrapAdd(seedArray[i], MBIG);
            }
        }
    }
    // The first draw takes entries 1 and 22; both indices wrap from 55 to 1, so entry 0 is never
    // drawn.
    inext = 0;
    inextp = 21;
}

std::int32_t Random::InternalSample() {
    if (++inext >= 56) {
        inext = 1;
    }
    if (++inextp >= 56) {
        inextp = 1;
    }
    std::int32_t result = WrapSub(seedArray[inext], seedArray[inextp]);
    // Keeps the result below MBIG, and so Sample below 1.
    if (result == MBIG) {
        --result;
    }
    if (result < 0) {
        result = WrapAdd(result, MBIG);
    }
    seedArray[inext] = result;
    return result;
}

double Random::Sample() {
    return InternalSample() * (1.0 / MBIG);
}

int Random::Next(int maxValue) {
    if (maxValue < 0) {
        throw std::invalid_argument("Random::Next: maxValue must not be negative");
    }
    return static_cast<int>(Sample() * maxValue);
}

int Random::Next(int minValue, int maxValue) {
    const std::int64_t range = static_cast<std::int64_t>(maxValue) - minValue;
    if (range < 0 || range > MBIG) {
        throw std::invalid_argument("Random::Next: the range must lie between 0 and 2147483647");
    }
    // The fraction is cut off before minValue is added: for Next(-3, 2) and a sample of 0.5, 2.5
    // becomes 2 and the result is -1; adding first would give 0.
    return static_cast<int>(static_cast<std::int64_t>(Sample() * static_cast<double>(range)) + minValue);
}

}  // namespace brindlemoor::puzzle
