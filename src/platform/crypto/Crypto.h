#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brindlemoor::crypto {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::size_t Sha1Size = 20;
inline constexpr std::size_t Sha256Size = 32;
inline constexpr std::size_t Aes256KeySize = 32;
inline constexpr std::size_t AesBlockSize = 16;

Bytes Sha1(std::span<const std::uint8_t> input);
Bytes Sha256(std::span<const std::uint8_t> input);

// The outcome of a decryption: the plain bytes, or why there are none (a file of the wrong
// length or with bad padding is a normal result here, never an exception or a crash).
struct DecryptResult {
    std::optional<Bytes> plain;
    std::string error;

    bool Ok() const { return plain.has_value(); }
};

// AES-256 in CBC mode with PKCS#7 padding. Key and IV must be 32 and 16 bytes; other sizes
// throw std::invalid_argument, because they are a fault of the caller, not of the data.
Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plain);
DecryptResult Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> cipher);

}  // namespace brindlemoor::crypto
