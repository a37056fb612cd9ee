#include "platform/engine/Template.h"

#include <stdexcept>

namespace brindlemoor::engine {

Template::Template(std::string templateName, Builder templateBuilder)
    : name(std::move(templateName)), builder(std::move(templateBuilder)) {
    if (!builder) {
        throw std::invalid_argument("Template '" + name + "' has no builder");
    }
}

const Template& TemplateRegistry::Register(std::string name, Template::Builder builder) {
    if (Contains(name)) {
        throw std::invalid_argument("A template named '" + name + "' is already registered");
    }
    Template added(name, std::move(builder));
    return templates.emplace(std::move(name), std::move(added)).first->second;
}

const Template& TemplateRegistry::Get(std::string_view name) const {
    auto found = templates.find(name);
    if (found == templates.end()) {
        throw std::out_of_range("No template named '" + std::string(name) + "'");
    }
    return found->second;
}

bool TemplateRegistry::Contains(std::string_view name) const {
    return templates.find(name) != templates.end();
}

}  // namespace brindlemoor::engine
