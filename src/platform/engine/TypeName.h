#pragma once

#include <string>
#include <typeinfo>

namespace brindlemoor::engine {

// The readable name of a type, with namespaces ("brindlemoor::engine::Camera").
std::string TypeName(const std::type_info& type);

}  // namespace brindlemoor::engine
