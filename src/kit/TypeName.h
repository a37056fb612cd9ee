#pragma once

#include <string>
#include <typeinfo>

#include "platform/engine/TypeName.h"

namespace brindlemoor::kit {

// Turns a demangled C++ type name into the game's display name: the simple name without
// namespaces or enclosing classes, and for a class template the name with a backtick and the
// number of type arguments, then the arguments' display names in angle brackets
// ("brindlemoor::data::Saver<brindlemoor::data::UserData::SaveData>" gives "Saver`1<SaveData>").
std::string DisplayTypeName(const std::string& demangledName);

template <class T>
std::string TypeName() {
    return DisplayTypeName(engine::TypeName(typeid(T)));
}

}  // namespace brindlemoor::kit
