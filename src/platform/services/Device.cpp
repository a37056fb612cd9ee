#include "platform/services/Device.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <stdexcept>

#include "platform/log/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/DataFolderLock.h"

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
// own identifier, and no save of this installation would decrypt any more. When the file is there
// but names no identifier, `problem` says why.
std::string ReadOwnIdentifier(const std::filesystem::path& file, std::string& problem) {
    const FileRead read = ReadWholeFile(file, MaxIdentifierFileBytes);
    if (read.status == FileRead::Status::IoError) {
        throw std::runtime_error("Cannot read the device identifier from " + file.string() + ": " +
                                 read.problem);
    }
    if (read.status == FileRead::Status::Missing) {
        return {};
    }
    std::string id = read.Ok() ? Trimmed(read.bytes) : std::string();
    if (id.empty()) {
        problem = read.Ok() ? "is empty" : "is not usable (" + read.problem + ")";
    }
    return id;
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

// Created durably: a save written into a folder that a power loss then forgets would be lost too.
std::filesystem::path CreatedFolder(const std::filesystem::path& dir) {
    CreateFoldersDurably(dir);
    return dir;
}

// Threads of one process that create the identifier file at once; processes are kept apart by the
// data folder's lock.
std::mutex identifierFileMutex;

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
    const std::filesystem::path folder = PersistentDataPath();
    // Only the holder of the folder's lock may clear what a killed writer left behind.
    const auto lock = DataFolderLock::Hold(folder);
    std::lock_guard creating(identifierFileMutex);
    const std::filesystem::path file = folder / IdentifierFileName;
    RemoveUnfinishedWrites(file);
    std::string problem;
    if (std::string kept = ReadOwnIdentifier(file, problem); !kept.empty()) {
        return kept;
    }
    std::string fresh = NewRandomIdentifier();
    if (CreateFileAtomically(file, fresh + "\n")) {
        return fresh;
    }
    if (std::string kept = ReadOwnIdentifier(file, problem); !kept.empty()) {
        return kept;
    }
    // A file that names no installation (empty, a FIFO, a folder...): replacing it loses nothing.
    log::Error("The device identifier file " + file.string() + " " + problem + "; writing a new identifier");
    WriteFileAtomically(file, fresh + "\n");
    return fresh;
}

FakeDevice::FakeDevice(std::string id, std::filesystem::path dir)
    : identifier(std::move(id)), dataDir(std::move(dir)) {}

std::filesystem::path FakeDevice::PersistentDataPath() const {
    return CreatedFolder(dataDir);
}

}  // namespace brindlemoor::services
