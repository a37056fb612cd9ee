#pragma once

#include <string>
#include <string_view>
#include <typeinfo>

namespace brindlemoor::data {

// The game's common log line, "[" + display name of the class + "] - ***: " + message, for the
// saver library's lines. The display name keeps the arity of a class template, as in
// "Saver`1<SaveData>".
std::string SaverLogLine(std::string_view typeName, std::string_view message);
void SaverLogInfo(std::string_view typeName, std::string_view message);
void SaverLogError(std::string_view typeName, std::string_view message);

std::string SaverTypeName(const std::type_info& type);

template <class T>
std::string SaverTypeName() {
    return SaverTypeName(typeid(T));
}

}  // namespace brindlemoor::data
