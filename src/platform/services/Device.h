#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>

namespace brindlemoor::services {

// The device the game runs on: who it is and where the game keeps its files.
class Device {
public:
    virtual ~Device() = default;
    // A stable identifier of this installation; the same text on every run.
    virtual std::string UniqueIdentifier() const = 0;
    // The folder the game's files persist in; it exists when this returns.
    virtual std::filesystem::path PersistentDataPath() const = 0;
};

// The real device. The data folder is, in order of precedence: the folder given to the
// constructor, BRINDLEMOOR_DATA_DIR from the environment (read at construction), the user's data
// folder for the game (SDL_GetPrefPath, under $XDG_DATA_HOME on Linux). Nothing touches the disk
// before the first call. The identifier is the machine id where the system has one, else a random
// identifier created once in the data folder ("device-id") and read back on every later run.
// Thread-safe.
class SystemDevice : public Device {
public:
    explicit SystemDevice(std::optional<std::filesystem::path> dataDir = std::nullopt,
                          std::filesystem::path machineIdFile = "/etc/machine-id");

    std::string UniqueIdentifier() const override;
    std::filesystem::path PersistentDataPath() const override;

    static constexpr const char* IdentifierFileName = "device-id";

private:
    std::filesystem::path ResolveDataPath() const;
    std::string ResolveIdentifier() const;

    std::optional<std::filesystem::path> dataDirSetting;
    std::filesystem::path machineIdFile;
    mutable std::mutex mutex;
    mutable std::optional<std::filesystem::path> dataPath;
    mutable std::optional<std::string> identifier;
};

// A device with a given identifier and data folder, for tests.
class FakeDevice : public Device {
public:
    FakeDevice(std::string identifier, std::filesystem::path dataDir);
    std::string UniqueIdentifier() const override { return identifier; }
    std::filesystem::path PersistentDataPath() const override;  // creates the folder when missing

private:
    std::string identifier;
    std::filesystem::path dataDir;
};

}  // namespace brindlemoor::services
