#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "data/saver/Place.h"

namespace brindlemoor::data {

// The saver's settings asset. Besides where the files go, it holds the two fixed values of the
// cipher's password and salt: they are settings of the build, the same for every save and load of
// an installation, and must never change once a version has shipped (older files would no longer
// decrypt).
struct SaverConfig {
    static constexpr const char* PATH = "Assets/Resources/KestrelSaver Settings.asset";
    static constexpr const char* PATH_FOR_RESOURCES_LOAD = "KestrelSaver Settings";

    bool debug = true;
    Place place = Place::KestrelPersistant;
    std::string customLocation;     // empty: none
    std::string passwordCharacter;  // one character appended to the device identifier
    std::array<std::uint8_t, 4> salt{};

    bool IsCustomPlace() const { return place == Place::Custom; }
    // The root folder of the saves; throws std::runtime_error for a custom place without a location.
    std::filesystem::path Location() const;
    // Deletes the folder Location() with everything in it, if it exists.
    void ClearSaveFolder() const;

    // Reads the asset's fields; a field of the wrong kind or value throws std::runtime_error
    // naming it. The two cipher settings have no defaults: an asset without them is refused.
    static SaverConfig FromJson(const nlohmann::json& asset);
};

}  // namespace brindlemoor::data
