#include "data/saver/EncryptionUtils.h"

#include <gtest/gtest.h>

#include <string>

#include "data/SaverTestEnvironment.h"

namespace brindlemoor::data {
namespace {

std::string Hex(const crypto::Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : bytes) {
        hex += digits[byte >> 4];
        hex += digits[byte & 15];
    }
    return hex;
}

crypto::Bytes Text(const std::string& text) {
    return crypto::Bytes(text.begin(), text.end());
}

// Expected values computed outside the game's code (python3 hashlib for the derivation, the openssl
// command line tool for the cipher text).
TEST(DataEncryptionUtils, DerivesTheKnownKeyAndIv) {
    const auto derived = EncryptionUtils::DeriveKeyAndIv(Text("device-123X"), crypto::Bytes{1, 2, 3, 4});
    EXPECT_EQ(Hex(derived.key), "42ed19797fa0c47c6662902f6be2626b9c5427ac7452357955f4670d2d865241");
    EXPECT_EQ(Hex(derived.iv), "6662902f6be2626b5f04b8392b3fa65d");
    // The second draw restarts inside block 0: the IV's first 8 bytes are bytes 8 to 15 of the key.
    EXPECT_EQ(crypto::Bytes(derived.iv.begin(), derived.iv.begin() + 8),
              crypto::Bytes(derived.key.begin() + 8, derived.key.begin() + 16));
}

TEST(DataEncryptionUtils, EncryptsUnderTheDevicePasswordAndTheShippedSalt) {
    testing::SaverTestEnvironment env("device-123");
    EXPECT_EQ(EncryptionUtils::KEY(), "device-123q");
    EXPECT_EQ(EncryptionUtils::SALT(), (std::array<std::uint8_t, 4>{2, 219, 219, 133}));
    EXPECT_EQ(Hex(EncryptionUtils::Encrypt(Text("Brindlemoor"))), "45661cf8d4638b896c9b774aa7b299c5");
    const auto decrypted = EncryptionUtils::Decrypt(EncryptionUtils::Encrypt(Text("Brindlemoor")));
    ASSERT_TRUE(decrypted.Ok());
    EXPECT_EQ(*decrypted.plain, Text("Brindlemoor"));
}

TEST(DataEncryptionUtils, AnotherDeviceCannotDecrypt) {
    testing::SaverTestEnvironment env("device-123");
    const crypto::Bytes cipher = EncryptionUtils::Encrypt(Text("progress of the player"));
    env.Restart("device-456");
    EXPECT_FALSE(EncryptionUtils::Decrypt(cipher).Ok());
}

}  // namespace
}  // namespace brindlemoor::data
