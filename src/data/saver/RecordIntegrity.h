#pragma once

#include <cstdint>
#include <span>

#include <nlohmann/json.hpp>

#include "platform/serial/Cbor.h"

namespace brindlemoor::data {

// A save carries an integrity value inside its record: the field "_integrity", a byte string
// holding the SHA-256 of the record's encoding without that field. Readers that do not know it
// ignore it as any unknown field, so the file stays a plain record of its format; a damaged file (one
// flipped bit decodes, more often than one would think, to another valid record) no longer loads
// silently as a different record. Records written before the field existed have none and load as
// they are.
//
// The name sorts before every camelCase field name, so the value is the first entry of the
// encoding: damage further on cannot turn it into part of another field's value and so hide it.
class RecordIntegrity {
public:
    static constexpr const char* Field = "_integrity";

    // The encoding of `record` (a record's fields by name) with its integrity value.
    static serial::Bytes Seal(nlohmann::json record);

    // The record's fields from a decrypted save, the integrity value checked and taken out. Throws
    // serial::DecodeError when the bytes are not a valid encoding or the value does not match.
    static nlohmann::json Open(std::span<const std::uint8_t> plain);
};

}  // namespace brindlemoor::data
