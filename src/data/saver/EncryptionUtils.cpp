#include "data/saver/EncryptionUtils.h"

#include "data/saver/SaverInitializer.h"
#include "platform/services/Platform.h"

namespace brindlemoor::data {
namespace {

constexpr int IterationCount = 100;

crypto::Bytes Concat(std::span<const std::uint8_t> first, std::span<const std::uint8_t> second) {
    crypto::Bytes joined(first.begin(), first.end());
    joined.insert(joined.end(), second.begin(), second.end());
    return joined;
}

}  // namespace

std::mutex EncryptionUtils::mutex;
std::shared_ptr<const EncryptionUtils::Secrets> EncryptionUtils::secrets;

EncryptionUtils::KeyAndIv EncryptionUtils::DeriveKeyAndIv(std::span<const std::uint8_t> password,
                                                          std::span<const std::uint8_t> salt) {
    crypto::Bytes base = crypto::Sha1(Concat(password, salt));
    for (int i = 1; i < IterationCount - 1; ++i) {
        base = crypto::Sha1(base);
    }
    const crypto::Bytes block0 = crypto::Sha1(base);
    const auto numberedBlock = [&base](char digit) {
        const std::uint8_t prefix[] = {static_cast<std::uint8_t>(digit)};
        return crypto::Sha1(Concat(prefix, base));
    };
    const crypto::Bytes block1 = numberedBlock('1');
    const crypto::Bytes block2 = numberedBlock('2');

    KeyAndIv result;
    result.key = block0;
    result.key.insert(result.key.end(), block1.begin(), block1.begin() + 12);
    result.iv.assign(block0.begin() + 8, block0.begin() + 16);
    result.iv.insert(result.iv.end(), block2.begin(), block2.begin() + 8);
    return result;
}

std::shared_ptr<const EncryptionUtils::Secrets> EncryptionUtils::Prepared() {
    std::lock_guard lock(mutex);
    if (!secrets) {
        const std::shared_ptr<const SaverConfig> config = SaverInitializer::Config();
        auto prepared = std::make_shared<Secrets>();
        prepared->password = services::Platform::Device().UniqueIdentifier() + config->passwordCharacter;
        prepared->salt = config->salt;
        const auto* passwordBytes = reinterpret_cast<const std::uint8_t*>(prepared->password.data());
        prepared->keyAndIv = DeriveKeyAndIv({passwordBytes, prepared->password.size()}, prepared->salt);
        secrets = std::move(prepared);
    }
    return secrets;
}

void EncryptionUtils::Init() {
    Prepared();
}

std::string EncryptionUtils::KEY() {
    return Prepared()->password;
}

std::array<std::uint8_t, 4> EncryptionUtils::SALT() {
    return Prepared()->salt;
}

crypto::Bytes EncryptionUtils::Encrypt(std::span<const std::uint8_t> plain) {
    const std::shared_ptr<const Secrets> prepared = Prepared();
    return crypto::Aes256CbcEncrypt(prepared->keyAndIv.key, prepared->keyAndIv.iv, plain);
}

crypto::DecryptResult EncryptionUtils::Decrypt(std::span<const std::uint8_t> cipher) {
    const std::shared_ptr<const Secrets> prepared = Prepared();
    return crypto::Aes256CbcDecrypt(prepared->keyAndIv.key, prepared->keyAndIv.iv, cipher);
}

void EncryptionUtils::Reset() {
    std::lock_guard lock(mutex);
    secrets.reset();
}

}  // namespace brindlemoor::data
