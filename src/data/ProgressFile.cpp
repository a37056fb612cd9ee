/*
 * Turns the player's record into a checksummed JSON text and back, and moves that text to and from
 * disk. Write encodes and hashes the record, and Export hands the result to an atomic file write.
 * Import reads a file of limited size and gives its text to Read, which tests it in stages, from
 * the outer form down to the record's values, and throws ProgressFileError at the first failure.
 * The last stage runs RepairDamagedRecord on a copy, as a test. The functions share no state.
 */
#include "data/ProgressFile.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <system_error>

#include <nlohmann/json.hpp>

#include "data/RecordRepair.h"
#include "platform/crypto/Crypto.h"
#include "platform/serial/Record.h"
#include "platform/services/AtomicFile.h"

namespace brindlemoor::data {
namespace {

// Two digits a byte, the high half first: 0x0a gives "0a", and a 32-byte SHA-256 gives 64
// lowercase characters.
std::string Hex(const crypto::Bytes& bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += Digits[byte >> 4];
        text += Digits[byte & 15];
    }
    return text;
}

// Hashes the unindented text that dump() makes, not the file's own bytes, so spacing and key order
// in the file do not change the result.
std::string RecordHash(const nlohmann::json& record) {
    const std::string text = record.dump();
    return Hex(crypto::Sha256({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}));
}

// The parts every record the game writes has; an older game's record lacks none of them.
void RequireParts(const nlohmann::json& record) {
    for (const char* part : {"gameplay", "mergeSlots", "unlockedSkinIndexes"}) {
        if (!record.contains(part) || record.at(part).is_null()) {
            throw ProgressFileError(std::string("the progress file's record has no \"") + part + "\"");
        }
    }
}

}  // namespace

std::string ProgressFile::Write(const UserData::SaveData& record) {
    nlohmann::json fields = serial::ToJson(record);
    nlohmann::json file = {{"format", Format}, {"version", Version}};
    // Must come before the move below, which takes the value out of fields.
    file["sha256"] = RecordHash(fields);
    file["record"] = std::move(fields);
    return file.dump(1) + "\n";
}

UserData::SaveData ProgressFile::Read(std::string_view text) {
    // With false as the last argument, a syntax error yields a discarded value instead of json's
    // own exception.
    nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object()) {
        throw ProgressFileError(
            "this is not a Brindlemoor progress file, or it is damaged (not readable as one)");
    }
    const auto format = file.find("format");
    if (format == file.end() || *format != Format) {
        throw ProgressFileError("this is not a Brindlemoor progress file");
    }
    const auto version = file.find("version");
    if (version == file.end() || !version->is_number_integer()) {
        throw ProgressFileError("the progress file has no version");
    }
    // The version must be equal: 2 is refused with the advice to update, 0 without it.
    if (*version != Version) {
        throw ProgressFileError("the progress file is of version " + version->dump() +
                                "; this game reads version " + std::to_string(Version) +
                                (*version > Version ? ": update the game" : ""));
    }
    const auto record = file.find("record");
    const auto hash = file.find("sha256");
    // The types are tested before use, since get<std::string>() on another type would throw a json
    // exception, not a ProgressFileError.
    if (record == file.end() || !record->is_object() || hash == file.end() || !hash->is_string()) {
        throw ProgressFileError("the progress file is damaged: its record or checksum is missing");
    }
    if (RecordHash(*record) != hash->get<std::string>()) {
        throw ProgressFileError("the progress file is damaged: its checksum does not match");
    }
    // The code below dereferences these three parts without a null test.
    RequireParts(*record);
    UserData::SaveData read;
    try {
        read = serial::FromJson<UserData::SaveData>(*record);
    } catch (const serial::DecodeError& error) {
        throw ProgressFileError(std::string("the progress file's record is not valid: ") + error.what());
    }
    if (read.gameplay->levelIndex < 1) {
        throw ProgressFileError("the progress file's record has no level (" +
                                std::to_string(read.gameplay->levelIndex) + ")");
    }
    // Copying SaveData copies its shared pointers, so the three parts the repair may change are
    // cloned; otherwise it would alter read as well.
    UserData::SaveData checked = read;
    checked.gameplay = std::make_shared<UserData::GameplayData>(*read.gameplay);
    checked.mergeSlots = std::make_shared<std::vector<UserData::MergeSlotData>>(*read.mergeSlots);
    checked.unlockedSkinIndexes = std::make_shared<UserData::SaveData::IndexList>(*read.unlockedSkinIndexes);
    // One repair is enough to refuse the file: a chosen skin of 16 lies outside 0 to 15 and yields
    // a line, and the first line goes into the message.
    const std::vector<std::string> damage = RepairDamagedRecord(checked);
    if (!damage.empty()) {
        throw ProgressFileError("the progress file's record holds values the game never writes: " +
                                damage.front());
    }
    return read;
}

void ProgressFile::Export(const UserData::SaveData& record, const std::filesystem::path& file) {
    // A bare file name has no parent path, so there is no folder to create.
    if (file.has_parent_path()) {
        services::CreateFoldersDurably(file.parent_path());
    }
    services::WriteFileAtomically(file, Write(record));
}

UserData::SaveData ProgressFile::Import(const std::filesystem::path& file) {
    const services::FileRead read = services::ReadWholeFile(file, MaxBytes);
    if (read.status == services::FileRead::Status::Missing) {
        throw ProgressFileError("there is no file " + file.string());
    }
    if (!read.Ok()) {
        throw ProgressFileError("cannot read " + file.string() + ": " + read.problem);
    }
    return Read(read.bytes);
}

std::string ProgressFile::NewFileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char name[64];
    std::strftime(name, sizeof name, "progress-%Y%m%d-%H%M%S.json", &local);
    return name;
}

// Goes by modification time and the exact extension ".json", not by the date in the name or the
// contents. A folder that cannot be opened gives an empty iteration, hence none.
std::optional<std::filesystem::path> ProgressFile::Newest(const std::filesystem::path& folder) {
    std::error_code error;
    std::optional<std::filesystem::path> newest;
    std::filesystem::file_time_type newestTime;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file(error) || entry.path().extension() != ".json") {
            continue;
        }
        const auto time = entry.last_write_time(error);
        // Equal times are settled by the greater path; for names from NewFileName in one folder
        // that is the later time stamp.
        if (!newest || time > newestTime || (time == newestTime && entry.path() > *newest)) {
            newest = entry.path();
            newestTime = time;
        }
    }
    return newest;
}

}  // namespace brindlemoor::data
