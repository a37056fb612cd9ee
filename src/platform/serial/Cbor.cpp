#include "platform/serial/Cbor.h"

#include <string>
#include <utility>

namespace brindlemoor::serial {
namespace {

using Json = nlohmann::json;

// Builds the value from the reader's events like the library's own builder, but stops at
// MaxCborDepth: the reader only recurses further when a start event is accepted.
class DepthLimitedBuilder : public nlohmann::json_sax<Json> {
public:
    explicit DepthLimitedBuilder(Json& target) : root(target) {}

    const std::string& Error() const { return error; }

    bool null() override { return Add(nullptr) != nullptr; }
    bool boolean(bool value) override { return Add(value) != nullptr; }
    bool number_integer(number_integer_t value) override { return Add(value) != nullptr; }
    bool number_unsigned(number_unsigned_t value) override { return Add(value) != nullptr; }
    bool number_float(number_float_t value, const string_t&) override { return Add(value) != nullptr; }
    bool string(string_t& value) override { return Add(std::move(value)) != nullptr; }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))) != nullptr; }

    bool start_object(std::size_t) override { return Open(Json::object()); }
    bool key(string_t& name) override {
        objectMember = &(*open.back())[name];
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Json::array()); }
    bool end_array() override { return Close(); }

    bool parse_error(std::size_t position, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        error = "at byte " + std::to_string(position) + ": " + ex.what();
        return false;
    }

private:
    Json* Add(Json value) {
        if (open.empty()) {
            root = std::move(value);
            return &root;
        }
        Json& container = *open.back();
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *objectMember = std::move(value);
        return objectMember;
    }

    bool Open(Json container) {
        if (open.size() >= MaxCborDepth) {
            error = "nested deeper than " + std::to_string(MaxCborDepth) + " levels";
            return false;
        }
        open.push_back(Add(std::move(container)));
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    Json& root;
    std::vector<Json*> open;
    Json* objectMember = nullptr;
    std::string error;
};

}  // namespace

Bytes WriteCbor(const nlohmann::json& value) {
    return Json::to_cbor(value);
}

nlohmann::json ReadCbor(std::span<const std::uint8_t> bytes) {
    Json value;
    DepthLimitedBuilder builder(value);
    const bool ok = Json::sax_parse(bytes.begin(), bytes.end(), &builder, Json::input_format_t::cbor, true);
    if (!ok) {
        throw DecodeError("not a valid record encoding " +
                          (builder.Error().empty() ? std::string("(refused)") : builder.Error()));
    }
    return value;
}

}  // namespace brindlemoor::serial
