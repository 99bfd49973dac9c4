/*
 * Draws a unit's model into an off-screen target on the first request and answers later requests
 * from a map keyed by unit id. The map owns the targets, so a texture id stays valid only as long
 * as this object lives. An empty entry is kept too, and reads as texture 0.
 */
#include "meta/cards/card_portraits.h"

#include "core/log.h"
#include "engine/render/gl.h"
#include "engine/render/model_library.h"
#include "engine/render/portrait.h"
#include "engine/render/render_target.h"

namespace ombrel::cards {

CardPortraits::CardPortraits(render::Renderer3D& renderer3D, render::Renderer2D& renderer2D,
                             render::ModelLibrary& models, glm::ivec2 size)
    : renderer3D_(renderer3D), renderer2D_(renderer2D), models_(models), size_(size) {}

CardPortraits::~CardPortraits() = default;

std::string CardPortraits::ModelName(std::string_view unitId) {
    return "units/" + std::string(unitId);
}

std::uint32_t CardPortraits::Texture(std::string_view unitId) {
    if (auto found = rendered_.find(unitId); found != rendered_.end())
        return found->second ? found->second->Texture().id : 0;
    std::unique_ptr<render::RenderTarget> portrait;
    const std::string model = ModelName(unitId);
    // Whatever was being drawn into stays the target afterwards.
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    // A missing model or a throwing load leaves the pointer null, and execution still reaches the
    // restore of framebuffer and viewport below.
    try {
        if (models_.Exists(model))
            portrait = render::RenderPortrait(renderer3D_, renderer2D_, models_.Get(model), size_);
    } catch (const std::exception& e) {
        log::Warning("No portrait for " + std::string(unitId) + ": " + e.what());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    const std::uint32_t texture = portrait ? portrait->Texture().id : 0;
    // Stored even when null, so a unit that failed is not tried, or logged, again.
    rendered_.emplace(std::string(unitId), std::move(portrait));
    return texture;
}

}  // namespace ombrel::cards
