#pragma once

#include <cstdint>
#include <mutex>
#include <random>

namespace brindlemoor::services {

// The engine's random integers.
class Random {
public:
    virtual ~Random() = default;
    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};

// A Mersenne twister; seeded from std::random_device unless given a seed (tests). Thread-safe.
class DefaultRandom : public Random {
public:
    DefaultRandom();
    explicit DefaultRandom(std::uint32_t seed);
    int Range(int minInclusive, int maxExclusive) override;

private:
    std::mutex mutex;
    std::mt19937 engine;
};

}  // namespace brindlemoor::services
