#include "data/saver/SaveFile.h"

#include <stdexcept>
#include <string_view>

#include "data/saver/EncryptionUtils.h"
#include "platform/services/AtomicFile.h"

namespace brindlemoor::data {

std::filesystem::path SaveFile::PreviousGeneration(const std::filesystem::path& file) {
    return file.string() + ".previous";
}

SaveFile::Read SaveFile::ReadAndDecrypt(const std::filesystem::path& file) {
    Read read;
    services::FileRead bytes = services::ReadWholeFile(file, MaxBytes);
    if (!bytes.Ok()) {
        read.missing = bytes.status == services::FileRead::Status::Missing;
        read.error = bytes.problem;
        return read;
    }
    const auto* cipher = reinterpret_cast<const std::uint8_t*>(bytes.bytes.data());
    crypto::DecryptResult result = EncryptionUtils::Decrypt({cipher, bytes.bytes.size()});
    if (!result.Ok()) {
        read.error = "cannot decrypt: " + result.error;
        return read;
    }
    read.plain = std::move(result.plain);
    return read;
}

SaveFile::Load SaveFile::LoadNewestReadable(
    const std::filesystem::path& file, const std::function<void(std::span<const std::uint8_t>)>& decode) {
    services::RemoveUnfinishedWrites(file);
    Load load;
    load.missing = true;
    for (const std::filesystem::path& generation : {file, PreviousGeneration(file)}) {
        Read read = ReadAndDecrypt(generation);
        if (read.missing) {
            continue;
        }
        load.missing = false;
        if (read.plain) {
            try {
                decode(*read.plain);
                if (generation != file) {
                    load.errors.push_back("Loaded the previous generation " + generation.string() +
                                          " because " + file.string() + " is missing or unreadable");
                }
                return load;
            } catch (const std::exception& error) {
                read.error = std::string("cannot decode: ") + error.what();
            }
        }
        const std::string problem = "Unreadable save file " + generation.string() + " (" + read.error + ")";
        try {
            const std::filesystem::path kept = services::KeepAside(generation, "unreadable");
            load.errors.push_back(problem + " kept as " + kept.string());
        } catch (const std::exception& moveError) {
            load.keptAside = false;
            load.errors.push_back(problem + " could not be moved aside (" + moveError.what() +
                                  "); it will not be overwritten");
        }
    }
    return load;
}

void SaveFile::EncryptAndWrite(std::span<const std::uint8_t> plain, const std::filesystem::path& file) {
    const crypto::Bytes cipher = EncryptionUtils::Encrypt(plain);
    if (cipher.size() > MaxBytes) {
        throw std::length_error("the record takes " + std::to_string(cipher.size()) +
                                " bytes, more than the " + std::to_string(MaxBytes) +
                                " a save file may have");
    }
    services::CreateFoldersDurably(file.parent_path());
    services::WriteFileAtomically(
        file, std::string_view(reinterpret_cast<const char*>(cipher.data()), cipher.size()),
        PreviousGeneration(file));
}

}  // namespace brindlemoor::data
