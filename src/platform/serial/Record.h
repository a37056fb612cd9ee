#pragma once

#include <concepts>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/serial/Cbor.h"

namespace brindlemoor::serial {

// A record names its stored fields once, in a member
//     template <class V> void Fields(V& v) { v("coins", coins); v("gameplay", gameplay); }
// which writing, reading and copying all walk. Names are what the file keeps, so a field may be
// added (older files read it as its default) but a stored name is never renamed or retyped.
struct FieldProbe {
    template <class F>
    void operator()(const char*, F&) {}
};

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, FieldProbe& probe) {
    record.Fields(probe);
};

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class T>
struct IsSharedPtr : std::false_type {};
template <class E>
struct IsSharedPtr<std::shared_ptr<E>> : std::true_type {};

namespace detail {

using Json = nlohmann::json;

[[noreturn]] inline void WrongType(const std::string& where, const char* expected) {
    throw DecodeError((where.empty() ? std::string("record") : where) + ": expected " + expected);
}

template <class T>
Json ToJson(const T& value);

template <class T>
void FromJson(const Json& json, T& out, const std::string& where);

class FieldWriter {
public:
    explicit FieldWriter(Json& target) : object(target) {}
    template <class F>
    void operator()(const char* name, const F& field) {
        object[name] = ToJson(field);
    }

private:
    Json& object;
};

class FieldReader {
public:
    FieldReader(const Json& source, const std::string& where) : object(source), path(where) {}
    template <class F>
    void operator()(const char* name, F& field) {
        const auto found = object.find(name);
        if (found != object.end()) {  // a field the file lacks keeps its default
            FromJson(*found, field, path.empty() ? std::string(name) : path + "." + name);
        }
    }

private:
    const Json& object;
    const std::string& path;
};

template <class T>
Json ToJson(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return value;
    } else if constexpr (IsSharedPtr<T>::value) {
        return value ? ToJson(*value) : Json(nullptr);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& element : value) {
            array.push_back(ToJson(element));
        }
        return array;
    } else {
        static_assert(Record<T>,
                      "a stored field must be a number, bool, text, enum, list, shared_ptr or record");
        Json object = Json::object();
        FieldWriter writer(object);
        // Fields() is one member for reading and writing; the writer only reads the fields.
        const_cast<T&>(value).Fields(writer);
        return object;
    }
}

template <class T>
void FromIntegerJson(const Json& json, T& out, const std::string& where) {
    if (!json.is_number_integer()) {
        WrongType(where, "an integer");
    }
    if (json.is_number_unsigned()) {
        const auto value = json.get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) {
            WrongType(where, "an integer in range");
        }
        out = static_cast<T>(value);
        return;
    }
    const auto value = json.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
        if (value < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            value > static_cast<std::int64_t>(std::numeric_limits<T>::max())) {
            WrongType(where, "an integer in range");
        }
    } else if (value < 0 || static_cast<std::uint64_t>(value) > std::numeric_limits<T>::max()) {
        WrongType(where, "an integer in range");
    }
    out = static_cast<T>(value);
}

template <class T>
void FromJson(const Json& json, T& out, const std::string& where) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) {
            WrongType(where, "a bool");
        }
        out = json.get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> number{};
        FromIntegerJson(json, number, where);
        out = static_cast<T>(number);
    } else if constexpr (std::is_integral_v<T>) {
        FromIntegerJson(json, out, where);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) {
            WrongType(where, "a number");
        }
        out = json.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) {
            WrongType(where, "a text");
        }
        out = json.get<std::string>();
    } else if constexpr (IsSharedPtr<T>::value) {
        if (json.is_null()) {
            out = nullptr;
            return;
        }
        auto value = std::make_shared<typename T::element_type>();
        FromJson(json, *value, where);
        out = std::move(value);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) {
            WrongType(where, "a list");
        }
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            FromJson(json[i], element, where + "[" + std::to_string(i) + "]");
            list.push_back(std::move(element));
        }
        out = std::move(list);
    } else {
        static_assert(Record<T>,
                      "a stored field must be a number, bool, text, enum, list, shared_ptr or record");
        if (!json.is_object()) {
            WrongType(where, "a record");
        }
        FieldReader reader(json, where);
        out.Fields(reader);
    }
}

}  // namespace detail

// The record as a map of its fields by name (also what the CBOR encoding holds).
template <Record T>
nlohmann::json ToJson(const T& record) {
    return detail::ToJson(record);
}

// Reads fields by name over a default-constructed record: missing fields keep their defaults,
// unknown ones are ignored, a field of the wrong type throws DecodeError.
template <Record T>
T FromJson(const nlohmann::json& json) {
    T record{};
    detail::FromJson(json, record, "");
    return record;
}

template <Record T>
Bytes Encode(const T& record) {
    return WriteCbor(ToJson(record));
}

template <Record T>
T Decode(std::span<const std::uint8_t> bytes) {
    return FromJson<T>(ReadCbor(bytes));
}

}  // namespace brindlemoor::serial
