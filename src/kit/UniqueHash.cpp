#include "kit/UniqueHash.h"

#include "platform/services/Platform.h"

namespace brindlemoor::kit {

std::int32_t UniqueHash::Hash() {
    return Of(services::Platform::Device().UniqueIdentifier());
}

std::int32_t UniqueHash::Of(std::string_view identifier) {
    std::uint32_t hash = 2166136261u;
    for (char c : identifier) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

}  // namespace brindlemoor::kit
