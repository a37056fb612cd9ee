#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "platform/services/DataFolderLock.h"

namespace brindlemoor::prefs {

// The game's stored preferences: integers, floats and texts by key, kept in one JSON file.
//
// Every set that changes a value writes the whole file at once, atomically (a temporary file is
// flushed and renamed over the old one), so a crash or power loss never loses an acknowledged value
// nor tears the file; setting the value already held writes nothing. A failed write is logged and
// the value stays in memory; Save() tries again (call it when the application pauses or quits).
// A file that cannot be read is moved aside (the log says where and why) and the store starts
// empty: "<name>.corrupt-<time>" when its content is not a preferences file, "<name>.unreadable-<time>"
// when it is not a regular file, is over MaxFileBytes or the disk failed to read it. A value of
// another type under a key reads as the default. Thread-safe.
//
// The store holds the lock of its folder (services::DataFolderLock) from its opening (or, when the
// folder does not exist yet, its first write) for as long as it lives, so no other process writes
// the file meanwhile: opening it throws services::DataFolderBusy when another process holds that
// lock, and a write then fails (logged). Temporary files a killed write left are removed when it
// opens.
class PreferenceStore {
public:
    // A few keys take a few hundred bytes; a file over this cap is not one the game wrote.
    static constexpr std::size_t MaxFileBytes = 1 << 20;

    explicit PreferenceStore(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const;
    bool HasKey(const std::string& key) const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);  // a NaN or infinity is refused with an error
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);

    // Writes what is not on disk yet; true when the file holds every value.
    bool Save();

    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T Get(const std::string& key, T defaultValue) const;
    void Put(const std::string& key, Value value);
    void Load();
    void KeepAside(std::string_view label, const std::string& what);
    bool WriteLocked();

    std::filesystem::path file;
    std::shared_ptr<const services::DataFolderLock> folderLock;
    mutable std::mutex mutex;
    std::map<std::string, Value> values;
    bool dirty = false;
    bool writesBlocked = false;  // an unreadable file could not be moved aside: never overwrite it
};

// The store of the current data folder (file "prefs.json" in Platform::Device().PersistentDataPath()),
// opened on first use. A test that installs a device with its own data folder gets that folder's store.
class Preferences {
public:
    static PreferenceStore& Current();
    static constexpr const char* FileName = "prefs.json";
};

}  // namespace brindlemoor::prefs
