#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace brindlemoor::services {

// Raised when no data asset has the requested name.
class AssetNotFound : public std::runtime_error {
public:
    explicit AssetNotFound(const std::string& name);
    const std::string& Name() const { return name; }

private:
    std::string name;
};

// No asset or content file of the game comes near this; a larger file is refused unread.
inline constexpr std::size_t MaxAssetFileBytes = 16 << 20;

// Thrown when the game's assets folder does not exist.
class AssetsFolderNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Data assets (JSON) looked up by their resource name, such as "KestrelSaver Settings".
class Assets {
public:
    virtual ~Assets() = default;
    // Throws AssetNotFound when there is none, std::runtime_error naming the asset and its file when
    // it cannot be read (not a regular file, over MaxAssetFileBytes, an I/O error) or is not valid JSON.
    virtual nlohmann::json LoadJson(const std::string& name) const = 0;
};

// Reads `<dir>/<name>.json` afresh on every load, through the checks of services::ReadWholeFile: a
// FIFO or device there never blocks.
class FileAssets : public Assets {
public:
    explicit FileAssets(std::filesystem::path dir);
    nlohmann::json LoadJson(const std::string& name) const override;
    const std::filesystem::path& Directory() const { return dir; }

private:
    std::filesystem::path dir;
};

// Assets held in memory, for tests.
class MemoryAssets : public Assets {
public:
    MemoryAssets() = default;
    explicit MemoryAssets(std::map<std::string, nlohmann::json> assets);
    void Set(const std::string& name, nlohmann::json value);
    nlohmann::json LoadJson(const std::string& name) const override;

private:
    std::map<std::string, nlohmann::json> assets;
};

// The game's one assets folder, for its settings, texts, content and fonts alike: `given` (the
// game's --assets), else BRINDLEMOOR_ASSETS_DIR from the environment, else the first folder that
// exists of "assets" beside the executable, "../share/brindlemoor/assets" from it (an installed
// game) and the source tree's assets folder the program was built with. Throws
// AssetsFolderNotFound naming the folder when the given or configured one does not exist, or the
// places looked at when none does.
std::filesystem::path FindAssetsDirectory(const std::optional<std::filesystem::path>& given = std::nullopt);

// FindAssetsDirectory(), or the source tree's folder when it finds none (whose files are then
// reported missing one by one); the default of services::Platform.
std::filesystem::path DefaultAssetsDirectory();

}  // namespace brindlemoor::services
