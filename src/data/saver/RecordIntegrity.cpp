#include "data/saver/RecordIntegrity.h"

#include <stdexcept>

#include "platform/crypto/Crypto.h"

namespace brindlemoor::data {

serial::Bytes RecordIntegrity::Seal(nlohmann::json record) {
    if (!record.is_object()) {
        throw std::logic_error("only a record can carry an integrity value");
    }
    if (record.contains(Field)) {
        throw std::logic_error(std::string("a saved record must not have a field named \"") + Field + "\"");
    }
    record[Field] = nlohmann::json::binary(crypto::Sha256(serial::WriteCbor(record)));
    return serial::WriteCbor(record);
}

nlohmann::json RecordIntegrity::Open(std::span<const std::uint8_t> plain) {
    nlohmann::json record = serial::ReadCbor(plain);
    if (!record.is_object() || !record.contains(Field)) {
        return record;
    }
    const nlohmann::json stored = record[Field];
    record.erase(Field);
    if (!stored.is_binary() || stored.get_binary().size() != crypto::Sha256Size) {
        throw serial::DecodeError("the integrity value is not a SHA-256");
    }
    const crypto::Bytes expected = crypto::Sha256(serial::WriteCbor(record));
    if (!std::equal(expected.begin(), expected.end(), stored.get_binary().begin())) {
        throw serial::DecodeError("the integrity value does not match the record: the file is damaged");
    }
    return record;
}

}  // namespace brindlemoor::data
