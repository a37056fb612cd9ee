#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

namespace brindlemoor::serial {

using Bytes = std::vector<std::uint8_t>;

// Raised for bytes that are not a record of the expected shape: broken CBOR, nesting deeper than
// any record of the game, trailing bytes, or a field of the wrong type.
class DecodeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Deeper nesting than this is refused before it is built, so hostile input cannot exhaust the
// stack of the recursive reader.
inline constexpr std::size_t MaxCborDepth = 64;

Bytes WriteCbor(const nlohmann::json& value);
nlohmann::json ReadCbor(std::span<const std::uint8_t> bytes);  // throws DecodeError

}  // namespace brindlemoor::serial
