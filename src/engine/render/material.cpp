/*
 * Keeps a short list of named four-component values, whose names are fixed at construction by the
 * shader. Colours, floats and texture offsets are only ways of packing a glm::vec4, and setters
 * and getters alike go through one linear search by name. A name the shader lacks is ignored on
 * writing and reads back as zeros, so only HasProperty tells a missing property from one that
 * holds zeros.
 */
#include "engine/render/material.h"

namespace ombrel::render {

namespace {

std::vector<std::pair<std::string, glm::vec4>> DefaultsOf(Shader shader) {
    const glm::vec4 white{1};
    switch (shader) {
        case Shader::Lit:
            return {{"_Color", white}, {"_Hitcolor", white}, {"_MainTex", glm::vec4(0)}};
        case Shader::Unlit:
            return {{"_Color", white}, {"_MainTex", glm::vec4(0)}};
        case Shader::Laser:
            return {{"_Color", white},
                    {"_Scale", glm::vec4(1)},
                    {"_StartPoint", glm::vec4(0)},
                    {"_EndPoint", glm::vec4(0)},
                    {"_Distance", glm::vec4(0)}};
        case Shader::Shield:
            return {{"_Color", white},       {"_Hit0", glm::vec4(0)}, {"_Hit1", glm::vec4(0)},
                    {"_Hit2", glm::vec4(0)}, {"_Hit3", glm::vec4(0)}, {"_Hit4", glm::vec4(0)}};
    }
    // Reached only by a value outside the enumerators; such a material has no properties at all.
    return {};
}

}  // namespace

Material::Material(Shader shader) : shader_(shader), properties_(DefaultsOf(shader)) {}

glm::vec4* Material::Find(std::string_view name) {
    for (auto& [key, value] : properties_) {
        if (key == name) return &value;
    }
    return nullptr;
}

const glm::vec4* Material::Find(std::string_view name) const {
    // The cast lets both overloads share one search, which itself changes nothing.
    return const_cast<Material*>(this)->Find(name);
}

bool Material::HasProperty(std::string_view name) const {
    return Find(name) != nullptr;
}

void Material::SetColor(std::string_view name, Color color) {
    SetVector(name, {color.r, color.g, color.b, color.a});
}

Color Material::GetColor(std::string_view name) const {
    const glm::vec4 v = GetVector(name);
    return {v.x, v.y, v.z, v.w};
}

void Material::SetFloat(std::string_view name, float value) {
    // Fills all four components: 0.5 is stored as (0.5, 0.5, 0.5, 0.5), and GetFloat reads back x.
    if (glm::vec4* p = Find(name)) *p = glm::vec4(value);
}

float Material::GetFloat(std::string_view name) const {
    return GetVector(name).x;
}

void Material::SetVector(std::string_view name, glm::vec4 value) {
    if (glm::vec4* p = Find(name)) *p = value;
}

glm::vec4 Material::GetVector(std::string_view name) const {
    const glm::vec4* p = Find(name);
    return p != nullptr ? *p : glm::vec4(0);
}

void Material::SetTextureOffset(std::string_view name, glm::vec2 offset) {
    // Each call also zeroes z and w.
    SetVector(name, {offset, 0, 0});
}

glm::vec2 Material::GetTextureOffset(std::string_view name) const {
    return glm::vec2(GetVector(name));
}

}  // namespace ombrel::render
