#pragma once

#include <filesystem>
#include <map>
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

// Data assets (JSON) looked up by their resource name, such as "KestrelSaver Settings".
class Assets {
public:
    virtual ~Assets() = default;
    // Throws AssetNotFound when there is none, std::runtime_error naming the asset when it is not valid JSON.
    virtual nlohmann::json LoadJson(const std::string& name) const = 0;
};

// Reads `<dir>/<name>.json` afresh on every load.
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

// The game's assets folder: BRINDLEMOOR_ASSETS_DIR from the environment when set, else the
// source tree's assets folder the program was built with.
std::filesystem::path DefaultAssetsDirectory();

}  // namespace brindlemoor::services
