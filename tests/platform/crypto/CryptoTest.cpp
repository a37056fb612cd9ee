#include "platform/crypto/Crypto.h"

#include <gtest/gtest.h>

#include <string>

namespace brindlemoor::crypto {
namespace {

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes FromText(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

// The published AES-256-CBC example (NIST SP 800-38A, F.2.5); the last block is the PKCS#7
// padding block, computed with the openssl command line tool.
const Bytes NistKey = FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const Bytes NistIv = FromHex("000102030405060708090a0b0c0d0e0f");
const Bytes NistPlain = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
const Bytes NistCipher = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
    "3f461796d6b0d6b2e0c2a72b4d80e644");

TEST(CryptoSha1, KnownDigests) {
    EXPECT_EQ(Sha1(FromText("abc")), FromHex("a9993e364706816aba3e25717850c26c9cd0d89d"));
    EXPECT_EQ(Sha1({}), FromHex("da39a3ee5e6b4b0d3255bfef95601890afd80709"));
}

TEST(CryptoSha256, KnownDigests) {
    EXPECT_EQ(Sha256(FromText("abc")),
              FromHex("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    EXPECT_EQ(Sha256({}), FromHex("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"));
}

TEST(CryptoAes, EncryptsTheKnownExampleWithPadding) {
    EXPECT_EQ(Aes256CbcEncrypt(NistKey, NistIv, NistPlain), NistCipher);
}

TEST(CryptoAes, RoundTripsEveryLengthAroundTheBlockSize) {
    for (std::size_t length = 0; length <= 33; ++length) {
        const Bytes plain(length, static_cast<std::uint8_t>(length));
        const Bytes cipher = Aes256CbcEncrypt(NistKey, NistIv, plain);
        EXPECT_EQ(cipher.size(), (length / AesBlockSize + 1) * AesBlockSize);
        const DecryptResult result = Aes256CbcDecrypt(NistKey, NistIv, cipher);
        ASSERT_TRUE(result.Ok()) << length << ": " << result.error;
        EXPECT_EQ(*result.plain, plain);
    }
}

TEST(CryptoAes, DamagedInputIsAnErrorResult) {
    Bytes wrongKey = NistKey;
    wrongKey[0] ^= 1;
    Bytes badLastBlock = NistCipher;
    badLastBlock.back() ^= 0x5a;
    const struct {
        const char* name;
        Bytes key;
        Bytes cipher;
    } cases[] = {
        {"empty", NistKey, {}},
        {"truncated", NistKey, Bytes(NistCipher.begin(), NistCipher.end() - 3)},
        {"one byte", NistKey, {0x42}},
        {"bad padding", NistKey, badLastBlock},
        {"wrong key", wrongKey, NistCipher},
    };
    for (const auto& c : cases) {
        const DecryptResult result = Aes256CbcDecrypt(c.key, NistIv, c.cipher);
        EXPECT_FALSE(result.Ok()) << c.name;
        EXPECT_FALSE(result.error.empty()) << c.name;
    }
}

TEST(CryptoAes, WrongKeySizeIsTheCallersFault) {
    EXPECT_THROW(Aes256CbcEncrypt(Bytes(16), NistIv, NistPlain), std::invalid_argument);
    EXPECT_THROW(Aes256CbcDecrypt(NistKey, Bytes(8), NistCipher), std::invalid_argument);
}

}  // namespace
}  // namespace brindlemoor::crypto
