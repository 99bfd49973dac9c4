#pragma once
// The pictures on the cards: each unit's own model, rendered once in its three-quarter pose and
// kept for as long as the menus run, so a card wall of a hundred tiles renders each unit once.
// A unit without a model gets no picture, and its card shows its initial instead.

#include <glm/vec2.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ombrel::render {
class ModelLibrary;
class RenderTarget;
class Renderer2D;
class Renderer3D;
}  // namespace ombrel::render

namespace ombrel::cards {

class CardPortraits {
public:
    CardPortraits(render::Renderer3D& renderer3D, render::Renderer2D& renderer2D,
                  render::ModelLibrary& models, glm::ivec2 size = {320, 400});
    ~CardPortraits();
    CardPortraits(const CardPortraits&) = delete;
    CardPortraits& operator=(const CardPortraits&) = delete;

    // The texture of a unit's portrait; 0 when the unit has no model. Needs the GL context.
    std::uint32_t Texture(std::string_view unitId);

    // The model that draws a unit: "units/" and its id.
    static std::string ModelName(std::string_view unitId);

private:
    render::Renderer3D& renderer3D_;
    render::Renderer2D& renderer2D_;
    render::ModelLibrary& models_;
    glm::ivec2 size_;
    std::map<std::string, std::unique_ptr<render::RenderTarget>, std::less<>> rendered_;
};

}  // namespace ombrel::cards
