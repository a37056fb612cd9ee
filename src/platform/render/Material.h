#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace brindlemoor::render {

// Four floats of a material's vector property.
struct Vector4 {
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    friend bool operator==(Vector4, Vector4) = default;
};

// How a renderer turns its material into triangles.
enum class Shader {
    Sprite,    // the sprite's texture times the renderer's colour, blended over
    Additive,  // the same, adding light (glows)
    // Four stacked layers of liquid inside the sprite's rectangle, from the properties "color_{n}",
    // "emission_{n}" and "Y_{n}" (n = 1 to 4, bottom first): a layer is as high as a quarter of the
    // rectangle times Y.x / 2, its colour lit by its emission towards its surface.
    Liquid,
};

// A shader with named colour and vector properties. Every renderer holds its own copy, so writing a
// property of one renderer's material never changes another's. Reading a property that was never
// written gives zeros.
class Material {
public:
    Material() = default;
    explicit Material(render::Shader kind) : shader(kind) {}

    render::Shader Shader() const { return shader; }
    void SetShader(render::Shader value) { shader = value; }

    void SetColor(std::string_view name, core::Color value);
    core::Color GetColor(std::string_view name) const;
    bool HasColor(std::string_view name) const;

    void SetVector(std::string_view name, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    bool HasVector(std::string_view name) const;

private:
    template <class T>
    struct Property {
        std::string name;
        T value;
    };

    render::Shader shader = render::Shader::Sprite;
    // A material has a handful of properties, so a list beats a map.
    std::vector<Property<core::Color>> colors;
    std::vector<Property<Vector4>> vectors;
};

}  // namespace brindlemoor::render
