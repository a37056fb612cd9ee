#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/crypto/Crypto.h"

namespace brindlemoor::data {

// The save file's cipher: AES-256-CBC with PKCS#7 under a key and IV derived from a password bound
// to this device (its unique identifier followed by a fixed character) and a fixed 4-byte salt,
// both taken from the saver's settings. A file copied from another device does not decrypt.
class EncryptionUtils {
public:
    struct KeyAndIv {
        crypto::Bytes key;  // 32 bytes
        crypto::Bytes iv;   // 16 bytes
    };

    // Reads the device identifier and the settings once; later calls do nothing. Call it on the
    // main thread before the first load (Encrypt and Decrypt call it too, from any thread).
    static void Init();

    static std::string KEY();  // the password
    static std::array<std::uint8_t, 4> SALT();

    static crypto::Bytes Encrypt(std::span<const std::uint8_t> plain);
    static crypto::DecryptResult Decrypt(std::span<const std::uint8_t> cipher);

    // The derivation of key and IV from a password and salt: 100 rounds of SHA-1 over password +
    // salt, then output blocks SHA-1(base) and SHA-1("k" + base). The key is the first 32 bytes of
    // that stream; the IV is bytes 8 to 15 of block 0 followed by the first 8 bytes of block 2,
    // which is how the stream's left-over buffer is read on the second draw. Every file ever
    // written depends on this exact reading.
    static KeyAndIv DeriveKeyAndIv(std::span<const std::uint8_t> password,
                                   std::span<const std::uint8_t> salt);

    // Forgets the password and salt so the next use reads the device and settings again; for
    // tests and tools that switch devices.
    static void Reset();

private:
    struct Secrets {
        std::string password;
        std::array<std::uint8_t, 4> salt{};
        KeyAndIv keyAndIv;
    };
    // Shared with the caller, so a Reset() while the worker encrypts never frees its key.
    static std::shared_ptr<const Secrets> Prepared();

    static std::mutex mutex;
    static std::shared_ptr<const Secrets> secrets;
};

}  // namespace brindlemoor::data
