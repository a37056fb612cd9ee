#include "platform/prefs/PreferenceStore.h"

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"
#include "platform/services/AtomicFile.h"
#include "platform/services/Platform.h"

namespace brindlemoor::prefs {
namespace {

// The file holds {"format": 1, "values": {key: {"int"|"float"|"text": value}}}.
constexpr int FormatVersion = 1;

nlohmann::json ToJson(const std::variant<int, float, std::string>& value) {
    if (const int* i = std::get_if<int>(&value)) {
        return {{"int", *i}};
    }
    if (const float* f = std::get_if<float>(&value)) {
        return {{"float", static_cast<double>(*f)}};
    }
    return {{"text", std::get<std::string>(value)}};
}

std::variant<int, float, std::string> FromJson(const std::string& key, const nlohmann::json& entry) {
    if (!entry.is_object() || entry.size() != 1) {
        throw std::runtime_error("the entry \"" + key + "\" is not a typed value");
    }
    const std::string& type = entry.begin().key();
    const nlohmann::json& value = entry.begin().value();
    if (type == "int" && value.is_number_integer() &&
        value.get<long long>() >= std::numeric_limits<int>::min() &&
        value.get<long long>() <= std::numeric_limits<int>::max()) {
        return static_cast<int>(value.get<long long>());
    }
    if (type == "float" && value.is_number()) {
        return static_cast<float>(value.get<double>());
    }
    if (type == "text" && value.is_string()) {
        return value.get<std::string>();
    }
    throw std::runtime_error("the entry \"" + key + "\" holds no valid " + type);
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

}  // namespace

PreferenceStore::PreferenceStore(std::filesystem::path storeFile) : file(std::move(storeFile)) {
    Load();
}

template <class T>
T PreferenceStore::Get(const std::string& key, T defaultValue) const {
    std::lock_guard lock(mutex);
    auto found = values.find(key);
    if (found == values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

int PreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    return Get(key, defaultValue);
}

float PreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    return Get(key, defaultValue);
}

std::string PreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return Get(key, defaultValue);
}

bool PreferenceStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex);
    return values.contains(key);
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Put(key, value);
}

void PreferenceStore::SetFloat(const std::string& key, float value) {
    if (!std::isfinite(value)) {
        log::Error("Refused to store the preference " + key + ": " + std::to_string(value) +
                   " is not a number");
        return;
    }
    Put(key, value);
}

void PreferenceStore::SetString(const std::string& key, const std::string& value) {
    Put(key, value);
}

void PreferenceStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex);
    if (values.erase(key) > 0) {
        dirty = true;
        WriteLocked();
    }
}

void PreferenceStore::Put(const std::string& key, Value value) {
    std::lock_guard lock(mutex);
    auto found = values.find(key);
    if (found != values.end() && found->second == value) {
        return;
    }
    values[key] = std::move(value);
    dirty = true;
    WriteLocked();
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex);
    return WriteLocked();
}

bool PreferenceStore::WriteLocked() {
    if (!dirty) {
        return true;
    }
    if (writesBlocked) {
        log::Error("Preferences are not written: the unreadable file " + file.string() +
                   " could not be kept aside");
        return false;
    }
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        entries[key] = ToJson(value);
    }
    const nlohmann::json document = {{"format", FormatVersion}, {"values", entries}};
    const std::string text = document.dump(2) + "\n";
    if (text.size() > MaxFileBytes) {
        log::Error("Cannot write the preferences: they would take " + std::to_string(text.size()) +
                   " bytes, more than the " + std::to_string(MaxFileBytes) + " a preferences file may have");
        return false;
    }
    try {
        if (!folderLock) {
            folderLock = services::DataFolderLock::Hold(FolderOf(file));
        }
        services::WriteFileAtomically(file, text);
    } catch (const services::FolderNotFlushed& error) {
        log::Error(std::string("The preferences were written, but may not survive a power loss: ") +
                   error.what());
    } catch (const std::exception& error) {
        log::Error(std::string("Cannot write the preferences: ") + error.what());
        return false;
    }
    dirty = false;
    return true;
}

void PreferenceStore::Load() {
    std::error_code folderError;
    if (!std::filesystem::is_directory(FolderOf(file), folderError)) {
        return;  // nothing to read; the first write takes the lock
    }
    folderLock = services::DataFolderLock::Hold(FolderOf(file));
    services::RemoveUnfinishedWrites(file);  // the folder's lock says no write of it runs
    services::FileRead read = services::ReadWholeFile(file, MaxFileBytes);
    if (read.status == services::FileRead::Status::Missing) {
        return;
    }
    if (!read.Ok()) {
        // Not a judgement on the content: an I/O error says nothing about it.
        KeepAside("unreadable", "could not be read (" + read.problem + ")");
        return;
    }
    try {
        nlohmann::json document = nlohmann::json::parse(read.bytes);
        if (!document.is_object() || document.value("format", 0) != FormatVersion ||
            !document.contains("values") || !document["values"].is_object()) {
            throw std::runtime_error("it is not a preferences file of format " +
                                     std::to_string(FormatVersion));
        }
        std::map<std::string, Value> loaded;
        for (const auto& [key, entry] : document["values"].items()) {
            loaded.emplace(key, FromJson(key, entry));
        }
        values = std::move(loaded);
    } catch (const std::exception& error) {
        KeepAside("corrupt", std::string("is corrupt (") + error.what() + ")");
    }
}

void PreferenceStore::KeepAside(std::string_view label, const std::string& what) {
    const std::string problem = "The preferences file " + file.string() + " " + what;
    try {
        const std::filesystem::path aside = services::KeepAside(file, label);
        log::Error(problem + "; kept it as " + aside.string() + " and started with no preferences");
    } catch (const std::exception& error) {
        writesBlocked = true;
        log::Error(problem + " and could not be kept aside (" + error.what() + "); it is left as it is");
    }
}

PreferenceStore& Preferences::Current() {
    static std::mutex storesMutex;
    static std::map<std::filesystem::path, std::unique_ptr<PreferenceStore>> stores;
    std::filesystem::path file = services::Platform::Device().PersistentDataPath() / FileName;
    std::lock_guard lock(storesMutex);
    std::unique_ptr<PreferenceStore>& store = stores[file];
    if (!store) {
        store = std::make_unique<PreferenceStore>(file);
    }
    return *store;
}

}  // namespace brindlemoor::prefs
