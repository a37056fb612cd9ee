#include "platform/render/Material.h"

#include <algorithm>

namespace brindlemoor::render {
namespace {

template <class List>
auto FindProperty(List& list, std::string_view name) {
    return std::find_if(list.begin(), list.end(),
                        [name](const auto& property) { return property.name == name; });
}

template <class List, class T>
void SetProperty(List& list, std::string_view name, T value) {
    auto found = FindProperty(list, name);
    if (found != list.end()) {
        found->value = value;
    } else {
        list.push_back({std::string(name), value});
    }
}

template <class List>
auto GetProperty(const List& list, std::string_view name) {
    auto found = FindProperty(list, name);
    return found != list.end() ? found->value : decltype(found->value){};
}

}  // namespace

void Material::SetColor(std::string_view name, core::Color value) {
    SetProperty(colors, name, value);
}

core::Color Material::GetColor(std::string_view name) const {
    return GetProperty(colors, name);
}

bool Material::HasColor(std::string_view name) const {
    return FindProperty(colors, name) != colors.end();
}

void Material::SetVector(std::string_view name, Vector4 value) {
    SetProperty(vectors, name, value);
}

Vector4 Material::GetVector(std::string_view name) const {
    return GetProperty(vectors, name);
}

bool Material::HasVector(std::string_view name) const {
    return FindProperty(vectors, name) != vectors.end();
}

}  // namespace brindlemoor::render
