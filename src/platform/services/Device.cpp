#include "platform/services/Device.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <random>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/services/AtomicFile.h"

namespace brindlemoor::services {
namespace {

// An identifier file holds 33 bytes; anything far larger is not one.
constexpr std::size_t MaxIdentifierFileBytes = 4096;

// The text without surrounding white space.
std::string Trimmed(const std::string& value) {
    const char* space = " \t\r\n";
    std::size_t first = value.find_first_not_of(space);
    if (first == std::string::npos) {
        return {};
    }
    std::size_t last = value.find_last_not_of(space);
    return value.substr(first, last - first + 1);
}

// The file's trimmed text; empty when it cannot be read (no file, not a regular file: a FIFO
// there never blocks the start).
std::string ReadTrimmed(const std::filesystem::path& file) {
    const FileRead read = ReadWholeFile(file, MaxIdentifierFileBytes);
    return read.Ok() ? Trimmed(read.bytes) : std::string();
}

// As ReadTrimmed, but an I/O error throws rather than read as empty: the game would replace its
// own identifier, and no save of this installation would decrypt any more.
std::string ReadOwnIdentifier(const std::filesystem::path& file) {
    const FileRead read = ReadWholeFile(file, MaxIdentifierFileBytes);
    if (read.status == FileRead::Status::IoError) {
        throw std::runtime_error("Cannot read the device identifier from " + file.string() + ": " +
                                 read.problem);
    }
    return read.Ok() ? Trimmed(read.bytes) : std::string();
}

std::string NewRandomIdentifier() {
    std::random_device source;
    static constexpr char Hex[] = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 16; ++i) {
        unsigned byte = source() & 0xFFu;
        id += Hex[byte >> 4];
        id += Hex[byte & 0xFu];
    }
    return id;
}

std::filesystem::path CreatedFolder(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace

SystemDevice::SystemDevice(std::optional<std::filesystem::path> dataDir, std::filesystem::path machineId)
    : dataDirSetting(std::move(dataDir)), machineIdFile(std::move(machineId)) {
    if (!dataDirSetting) {
        if (const char* fromEnvironment = std::getenv("BRINDLEMOOR_DATA_DIR");
            fromEnvironment != nullptr && *fromEnvironment != '\0') {
            dataDirSetting = fromEnvironment;
        }
    }
}

std::filesystem::path SystemDevice::PersistentDataPath() const {
    std::lock_guard lock(mutex);
    if (!dataPath) {
        dataPath = ResolveDataPath();
    }
    return *dataPath;
}

std::string SystemDevice::UniqueIdentifier() const {
    {
        std::lock_guard lock(mutex);
        if (identifier) {
            return *identifier;
        }
    }
    std::string resolved = ResolveIdentifier();  // may need the data folder, which takes the lock
    std::lock_guard lock(mutex);
    if (!identifier) {
        identifier = resolved;
    }
    return *identifier;
}

std::filesystem::path SystemDevice::ResolveDataPath() const {
    if (dataDirSetting) {
        return CreatedFolder(*dataDirSetting);
    }
    std::unique_ptr<char, decltype(&SDL_free)> prefPath(SDL_GetPrefPath("Brindlemoor", "Brindlemoor"),
                                                        &SDL_free);
    if (!prefPath) {
        throw std::runtime_error(std::string("Cannot find the user's data folder: ") + SDL_GetError());
    }
    return CreatedFolder(prefPath.get());
}

std::string SystemDevice::ResolveIdentifier() const {
    if (std::string machineId = ReadTrimmed(machineIdFile); !machineId.empty()) {
        return machineId;
    }
    std::filesystem::path file = PersistentDataPath() / IdentifierFileName;
    if (std::string kept = ReadOwnIdentifier(file); !kept.empty()) {
        return kept;
    }
    std::string fresh = NewRandomIdentifier();
    if (CreateFileAtomically(file, fresh + "\n")) {
        return fresh;
    }
    // Someone else (another thread or process) created it meanwhile: theirs is the one that stays.
    if (std::string kept = ReadOwnIdentifier(file); !kept.empty()) {
        return kept;
    }
    // An empty identifier file names no installation; replacing it loses nothing.
    log::Error("The device identifier file " + file.string() + " is empty; writing a new identifier");
    WriteFileAtomically(file, fresh + "\n");
    return fresh;
}

FakeDevice::FakeDevice(std::string id, std::filesystem::path dir)
    : identifier(std::move(id)), dataDir(std::move(dir)) {}

std::filesystem::path FakeDevice::PersistentDataPath() const {
    return CreatedFolder(dataDir);
}

}  // namespace brindlemoor::services
