#include "platform/crypto/Crypto.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <limits>
#include <memory>
#include <stdexcept>

namespace brindlemoor::crypto {
namespace {

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;
using DigestContext = std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)>;

std::string OpenSslError(const char* what) {
    std::string text = what;
    const unsigned long code = ERR_get_error();
    if (code != 0) {
        char buffer[256];
        ERR_error_string_n(code, buffer, sizeof buffer);
        text += ": ";
        text += buffer;
    }
    ERR_clear_error();
    return text;
}

void CheckKeyAndIv(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    if (key.size() != Aes256KeySize || iv.size() != AesBlockSize) {
        throw std::invalid_argument("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    }
}

int CheckedLength(std::size_t size) {
    if (size > static_cast<std::size_t>(std::numeric_limits<int>::max() - static_cast<int>(AesBlockSize))) {
        throw std::length_error("input too large for one cipher call");
    }
    return static_cast<int>(size);
}

CipherContext NewCipher(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv) {
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context || EVP_CipherInit_ex2(context.get(), EVP_aes_256_cbc(), key.data(), iv.data(),
                                       encrypt ? 1 : 0, nullptr) != 1) {
        throw std::runtime_error(OpenSslError("cannot set up AES-256-CBC"));
    }
    return context;
}

Bytes Digest(const EVP_MD* kind, std::size_t size, std::span<const std::uint8_t> input, const char* failure) {
    DigestContext context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    Bytes digest(size);
    unsigned int length = 0;
    if (!context || EVP_DigestInit_ex2(context.get(), kind, nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), input.data(), input.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1 || length != size) {
        throw std::runtime_error(OpenSslError(failure));
    }
    return digest;
}

}  // namespace

Bytes Sha1(std::span<const std::uint8_t> input) {
    return Digest(EVP_sha1(), Sha1Size, input, "SHA-1 failed");
}

Bytes Sha256(std::span<const std::uint8_t> input) {
    return Digest(EVP_sha256(), Sha256Size, input, "SHA-256 failed");
}

Bytes Aes256CbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                       std::span<const std::uint8_t> plain) {
    CheckKeyAndIv(key, iv);
    const int plainLength = CheckedLength(plain.size());
    CipherContext context = NewCipher(true, key, iv);
    Bytes cipher(plain.size() + AesBlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_EncryptUpdate(context.get(), cipher.data(), &written, plain.data(), plainLength) != 1 ||
        EVP_EncryptFinal_ex(context.get(), cipher.data() + written, &finalWritten) != 1) {
        throw std::runtime_error(OpenSslError("AES-256-CBC encryption failed"));
    }
    cipher.resize(static_cast<std::size_t>(written + finalWritten));
    return cipher;
}

DecryptResult Aes256CbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                               std::span<const std::uint8_t> cipher) {
    CheckKeyAndIv(key, iv);
    if (cipher.empty() || cipher.size() % AesBlockSize != 0) {
        return {std::nullopt, "cipher text length " + std::to_string(cipher.size()) +
                                  " is not a positive multiple of the block size"};
    }
    const int cipherLength = CheckedLength(cipher.size());
    CipherContext context = NewCipher(false, key, iv);
    Bytes plain(cipher.size() + AesBlockSize);
    int written = 0;
    int finalWritten = 0;
    if (EVP_DecryptUpdate(context.get(), plain.data(), &written, cipher.data(), cipherLength) != 1) {
        return {std::nullopt, OpenSslError("AES-256-CBC decryption failed")};
    }
    if (EVP_DecryptFinal_ex(context.get(), plain.data() + written, &finalWritten) != 1) {
        return {std::nullopt, OpenSslError("bad padding (wrong key or damaged data)")};
    }
    plain.resize(static_cast<std::size_t>(written + finalWritten));
    return {std::move(plain), {}};
}

}  // namespace brindlemoor::crypto
