// The whole load path of a save file's bytes: decryption, then decoding. The first byte picks
// what the rest is: cipher text as found on disk, or plain bytes that are first encrypted under
// this device's key so that the decoder behind the cipher is reached too.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/UserData.h"
#include "data/saver/EncryptionUtils.h"
#include "data/saver/RecordIntegrity.h"
#include "platform/serial/Record.h"
#include "platform/services/Platform.h"

using brindlemoor::data::EncryptionUtils;
using brindlemoor::data::RecordIntegrity;
using brindlemoor::data::UserData;
namespace serial = brindlemoor::serial;
namespace services = brindlemoor::services;

namespace {

services::ScopedPlatform* platform = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    auto assets = std::make_shared<services::MemoryAssets>();
    assets->Set("KestrelSaver Settings",
                services::FileAssets(BRINDLEMOOR_ASSETS_DIR).LoadJson("KestrelSaver Settings"));
    const auto dataDir = std::filesystem::temp_directory_path() / "brindlemoor-fuzz";
    platform = new services::ScopedPlatform(
        {assets, std::make_shared<services::FakeDevice>("fuzz-device", dataDir), nullptr, nullptr});
    EncryptionUtils::Init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::span<const std::uint8_t> rest(bytes + 1, size - 1);
    const brindlemoor::crypto::Bytes cipher = bytes[0] % 2 == 0
                                                  ? brindlemoor::crypto::Bytes(rest.begin(), rest.end())
                                                  : EncryptionUtils::Encrypt(rest);
    const auto plain = EncryptionUtils::Decrypt(cipher);
    if (!plain.Ok()) {
        return 0;
    }
    try {
        const auto record = serial::FromJson<UserData::SaveData>(RecordIntegrity::Open(*plain.plain));
        (void)serial::Encode(record);
    } catch (const serial::DecodeError&) {
    }
    return 0;
}
