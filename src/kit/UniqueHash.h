#pragma once

#include <cstdint>
#include <string_view>

namespace brindlemoor::kit {

// A 32-bit number standing for this device, appended in decimal to stored preference keys so each
// device keeps its own values. It must never change for a device: it is FNV-1a, a fixed function,
// because the standard library's std::hash may differ between builds.
class UniqueHash {
public:
    // The hash of the current device's unique identifier, computed afresh on each read.
    static std::int32_t Hash();

    // The 32-bit FNV-1a of the identifier's bytes, read as a signed number.
    static std::int32_t Of(std::string_view identifier);
};

}  // namespace brindlemoor::kit
