#pragma once
// Per-instance material properties, named as the views name them. A material knows which
// properties its shader has, so a view can ask whether it may flash "_Hitcolor" or must fall back
// to "_Color". Colours are not clamped: a hit flash multiplies by 200 on one channel on purpose.

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/color.h"

namespace ombrel::render {

enum class Shader {
    Lit,     // robots, props and the board: _Color, _Hitcolor, _MainTex offset
    Unlit,   // markers and decals: _Color, _MainTex offset
    Laser,   // _Color, _Scale, _StartPoint, _EndPoint, _Distance
    Shield,  // _Color and five hits _Hit0 to _Hit4 (point and strength)
};

class Material {
public:
    explicit Material(Shader shader = Shader::Lit);

    Shader GetShader() const { return shader_; }
    bool HasProperty(std::string_view name) const;

    // Setting a property the shader lacks does nothing, as it would on the GPU.
    void SetColor(std::string_view name, Color color);
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetVector(std::string_view name, glm::vec4 value);
    glm::vec4 GetVector(std::string_view name) const;
    void SetTextureOffset(std::string_view name, glm::vec2 offset);
    glm::vec2 GetTextureOffset(std::string_view name) const;

private:
    glm::vec4* Find(std::string_view name);
    const glm::vec4* Find(std::string_view name) const;

    Shader shader_;
    std::vector<std::pair<std::string, glm::vec4>> properties_;
};

}  // namespace ombrel::render
