#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace brindlemoor::engine {

class GameObject;

// A named recipe for an object tree: instantiating it creates a root object named after the
// template and hands it to the builder, which adds components and children. The components of
// the whole tree receive Awake only after the builder returns. Copyable, so lists of templates
// can be scene data.
class Template {
public:
    using Builder = std::function<void(GameObject& root)>;

    Template(std::string name, Builder builder);

    const std::string& Name() const { return name; }
    void Build(GameObject& root) const { builder(root); }

private:
    std::string name;
    Builder builder;
};

// The templates of the game by name.
class TemplateRegistry {
public:
    // Throws std::invalid_argument when the name is taken.
    const Template& Register(std::string name, Template::Builder builder);
    // Throws std::out_of_range naming the template when there is none of that name.
    const Template& Get(std::string_view name) const;
    bool Contains(std::string_view name) const;

private:
    std::map<std::string, Template, std::less<>> templates;
};

}  // namespace brindlemoor::engine
