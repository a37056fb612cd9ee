#include "platform/services/Assets.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace brindlemoor::services {

AssetNotFound::AssetNotFound(const std::string& assetName)
    : std::runtime_error("No data asset named \"" + assetName + "\""), name(assetName) {}

FileAssets::FileAssets(std::filesystem::path directory) : dir(std::move(directory)) {}

nlohmann::json FileAssets::LoadJson(const std::string& name) const {
    std::filesystem::path file = dir / (name + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw AssetNotFound(name);
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        return nlohmann::json::parse(text.str());
    } catch (const nlohmann::json::parse_error& error) {
        throw std::runtime_error("Data asset \"" + name + "\" (" + file.string() +
                                 ") is not valid JSON: " + error.what());
    }
}

MemoryAssets::MemoryAssets(std::map<std::string, nlohmann::json> initial) : assets(std::move(initial)) {}

void MemoryAssets::Set(const std::string& name, nlohmann::json value) {
    assets[name] = std::move(value);
}

nlohmann::json MemoryAssets::LoadJson(const std::string& name) const {
    auto found = assets.find(name);
    if (found == assets.end()) {
        throw AssetNotFound(name);
    }
    return found->second;
}

std::filesystem::path DefaultAssetsDirectory() {
    if (const char* fromEnvironment = std::getenv("BRINDLEMOOR_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return fromEnvironment;
    }
    return BRINDLEMOOR_ASSETS_DIR;
}

}  // namespace brindlemoor::services
