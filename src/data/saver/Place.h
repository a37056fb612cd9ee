#pragma once

#include <cstdint>

namespace brindlemoor::data {

// Where the saver's root folder lies. The numbers are stored in the settings asset.
enum class Place : std::int32_t {
    KestrelPersistant = 0,  // the engine's persistent data folder of the game
    StartLocation = 1,      // the process's current working directory
    Custom = 2,             // SaverConfig::customLocation
};

}  // namespace brindlemoor::data
