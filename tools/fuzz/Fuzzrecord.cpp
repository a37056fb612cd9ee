// Feeds arbitrary bytes to the record decoder: it must either refuse them with a DecodeError or
// give a record that encodes and decodes back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "data/UserData.h"
#include "platform/serial/Record.h"

using brindlemoor::data::UserData;
namespace serial = brindlemoor::serial;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    UserData::SaveData record;
    try {
        record = serial::Decode<UserData::SaveData>({bytes, size});
    } catch (const serial::DecodeError&) {
        return 0;
    }
    const serial::Bytes encoded = serial::Encode(record);
    if (serial::Encode(serial::Decode<UserData::SaveData>(encoded)) != encoded) {
        std::abort();
    }
    return 0;
}
