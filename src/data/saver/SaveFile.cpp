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
    if (bytes.attempts > 1 && bytes.Ok()) {
        read.note = "read " + file.string() + " at attempt " + std::to_string(bytes.attempts) + ", after " +
                    bytes.firstProblem;
    }
    if (!bytes.Ok()) {
        read.missing = bytes.status == services::FileRead::Status::Missing;
        read.error = bytes.problem;
        if (bytes.attempts > 1) {
            read.error += " (" + std::to_string(bytes.attempts) + " attempts)";
        }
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

namespace {

// Reads and decodes one generation; the error is empty when it decoded. A generation that cannot
// be used is moved aside; `keptAside` turns false when it cannot be.
std::string ReadGeneration(const std::filesystem::path& generation, const SaveFile::Decoder& decode,
                           SaveFile::Load& load, bool& missing) {
    SaveFile::Read read = SaveFile::ReadAndDecrypt(generation);
    missing = read.missing;
    if (read.missing) {
        return "is missing";
    }
    if (!read.note.empty()) {
        load.errors.push_back("A read failed and then succeeded: " + read.note);
    }
    if (read.plain) {
        try {
            decode(*read.plain);
            return {};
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
    return "is unreadable (" + read.error + ")";
}

}  // namespace

SaveFile::Load SaveFile::LoadNewestReadable(const std::filesystem::path& file, const Decoder& decode,
                                            const Decoder& check) {
    services::RemoveUnfinishedWrites(file);
    Load load;
    const std::filesystem::path previous = PreviousGeneration(file);
    bool newestMissing = false;
    bool previousMissing = false;
    const std::string newestProblem = ReadGeneration(file, decode, load, newestMissing);
    if (newestProblem.empty()) {
        // The previous generation is checked too, so that a damaged one is reported (and kept aside)
        // now rather than found when it is the only way back.
        ReadGeneration(previous, check, load, previousMissing);
        return load;
    }
    const std::string previousProblem = ReadGeneration(previous, decode, load, previousMissing);
    load.missing = newestMissing && previousMissing;
    if (previousProblem.empty()) {
        load.errors.push_back("Loaded the previous generation " + previous.string() + " because " +
                              file.string() + " " + newestProblem);
    } else if (!load.missing) {
        load.errors.push_back("Loaded the default record: " + file.string() + " " + newestProblem + ", and " +
                              previous.string() + " " + previousProblem);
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
