#include "platform/services/Assets.h"

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/services/AtomicFile.h"

namespace brindlemoor::services {

AssetNotFound::AssetNotFound(const std::string& assetName)
    : std::runtime_error("No data asset named \"" + assetName + "\""), name(assetName) {}

FileAssets::FileAssets(std::filesystem::path directory) : dir(std::move(directory)) {}

nlohmann::json FileAssets::LoadJson(const std::string& name) const {
    const std::filesystem::path file = dir / (name + ".json");
    const FileRead read = ReadWholeFile(file, MaxAssetFileBytes);
    if (read.status == FileRead::Status::Missing) {
        throw AssetNotFound(name);
    }
    if (!read.Ok()) {
        throw std::runtime_error("Data asset \"" + name + "\" (" + file.string() +
                                 ") cannot be read: " + read.problem);
    }
    try {
        return nlohmann::json::parse(read.bytes);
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

namespace {

std::optional<std::filesystem::path> ExecutableFolder() {
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    if (!base) {
        return std::nullopt;
    }
    return std::filesystem::path(base.get());
}

std::filesystem::path Existing(const std::filesystem::path& folder, const std::string& source) {
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        throw AssetsFolderNotFound("The assets folder " + folder.string() + " (" + source +
                                   ") does not exist or is not a folder");
    }
    return folder;
}

}  // namespace

std::filesystem::path FindAssetsDirectory(const std::optional<std::filesystem::path>& given) {
    if (given) {
        return Existing(*given, "given with --assets");
    }
    if (const char* fromEnvironment = std::getenv("BRINDLEMOOR_ASSETS_DIR");
        fromEnvironment != nullptr && *fromEnvironment != '\0') {
        return Existing(fromEnvironment, "BRINDLEMOOR_ASSETS_DIR");
    }
    std::vector<std::filesystem::path> candidates;
    if (const auto executable = ExecutableFolder()) {
        candidates.push_back(*executable / "assets");
        candidates.push_back((*executable / ".." / "share" / "brindlemoor" / "assets").lexically_normal());
    }
    candidates.emplace_back(BRINDLEMOOR_ASSETS_DIR);
    std::string looked;
    for (const std::filesystem::path& candidate : candidates) {
        std::error_code error;
        if (std::filesystem::is_directory(candidate, error)) {
            return candidate;
        }
        looked += (looked.empty() ? "" : ", ") + candidate.string();
    }
    throw AssetsFolderNotFound("No assets folder found (looked at " + looked +
                               "); give one with --assets or BRINDLEMOOR_ASSETS_DIR");
}

std::filesystem::path DefaultAssetsDirectory() {
    try {
        return FindAssetsDirectory();
    } catch (const AssetsFolderNotFound&) {
        return BRINDLEMOOR_ASSETS_DIR;
    }
}

}  // namespace brindlemoor::services
