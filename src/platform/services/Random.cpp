#include "platform/services/Random.h"

namespace brindlemoor::services {

DefaultRandom::DefaultRandom() : engine(std::random_device{}()) {}

DefaultRandom::DefaultRandom(std::uint32_t seed) : engine(seed) {}

int DefaultRandom::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    std::uniform_int_distribution<int> distribution(minInclusive, maxExclusive - 1);
    std::lock_guard lock(mutex);
    return distribution(engine);
}

}  // namespace brindlemoor::services
