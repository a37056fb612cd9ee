#include "data/saver/SaverConfig.h"

#include <stdexcept>

#include "platform/services/Platform.h"

namespace brindlemoor::data {
namespace {

[[noreturn]] void Refuse(const std::string& field, const std::string& why) {
    throw std::runtime_error(std::string(SaverConfig::PATH_FOR_RESOURCES_LOAD) + ": field \"" + field +
                             "\" " + why);
}

Place ReadPlace(const nlohmann::json& value) {
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        if (name == "KestrelPersistant") {
            return Place::KestrelPersistant;
        }
        if (name == "StartLocation") {
            return Place::StartLocation;
        }
        if (name == "Custom") {
            return Place::Custom;
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        if (number >= 0 && number <= 2) {
            return static_cast<Place>(number);
        }
    }
    Refuse("place", "must be KestrelPersistant, StartLocation or Custom (or 0, 1, 2)");
}

// Counts code points, so any single character of UTF-8 text is accepted.
std::size_t CodePointCount(const std::string& text) {
    std::size_t count = 0;
    for (const char byte : text) {
        if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

}  // namespace

std::filesystem::path SaverConfig::Location() const {
    switch (place) {
        case Place::KestrelPersistant:
            return services::Platform::Device().PersistentDataPath();
        case Place::StartLocation:
            return std::filesystem::current_path();
        case Place::Custom:
            if (customLocation.empty()) {
                throw std::runtime_error("KestrelSaver place is Custom but customLocation is empty");
            }
            return customLocation;
    }
    throw std::runtime_error("KestrelSaver place has an unknown value");
}

void SaverConfig::ClearSaveFolder() const {
    const std::filesystem::path folder = Location();
    if (std::filesystem::exists(folder)) {
        std::filesystem::remove_all(folder);
    }
}

SaverConfig SaverConfig::FromJson(const nlohmann::json& asset) {
    if (!asset.is_object()) {
        throw std::runtime_error(std::string(PATH_FOR_RESOURCES_LOAD) + " must be a JSON object");
    }
    SaverConfig config;
    if (const auto debug = asset.find("debug"); debug != asset.end()) {
        if (!debug->is_boolean()) {
            Refuse("debug", "must be true or false");
        }
        config.debug = debug->get<bool>();
    }
    if (const auto place = asset.find("place"); place != asset.end()) {
        config.place = ReadPlace(*place);
    }
    if (const auto location = asset.find("customLocation"); location != asset.end() && !location->is_null()) {
        if (!location->is_string()) {
            Refuse("customLocation", "must be a text or null");
        }
        config.customLocation = location->get<std::string>();
    }
    const auto character = asset.find("passwordCharacter");
    if (character == asset.end() || !character->is_string() ||
        CodePointCount(character->get<std::string>()) != 1) {
        Refuse("passwordCharacter", "must be a text of exactly one character");
    }
    config.passwordCharacter = character->get<std::string>();
    const auto salt = asset.find("salt");
    if (salt == asset.end() || !salt->is_array() || salt->size() != config.salt.size()) {
        Refuse("salt", "must be a list of 4 bytes");
    }
    for (std::size_t i = 0; i < config.salt.size(); ++i) {
        const auto& byte = (*salt)[i];
        if (!byte.is_number_integer() || byte.get<std::int64_t>() < 0 || byte.get<std::int64_t>() > 255) {
            Refuse("salt", "must hold numbers from 0 to 255");
        }
        config.salt[i] = static_cast<std::uint8_t>(byte.get<std::int64_t>());
    }
    return config;
}

}  // namespace brindlemoor::data
