#include "engine/render/renderer_2d.h"

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

namespace ombrel::render {

namespace {

constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in float aLayer;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec2 aEffect;
layout(location = 6) in vec4 aRoundClip;
layout(location = 7) in float aCornerRadius;
uniform mat4 uProjection;
out vec2 vPosition;
out vec2 vUv;
out float vLayer;
out vec4 vColor;
out vec4 vClip;
out vec2 vEffect;
out vec4 vRoundClip;
out float vCornerRadius;
void main() {
    vPosition = aPosition;
    vUv = aUv;
    vLayer = aLayer;
    vColor = aColor;
    vClip = aClip;
    vEffect = aEffect;
    vRoundClip = aRoundClip;
    vCornerRadius = aCornerRadius;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Textures hold premultiplied alpha; the tint is premultiplied here, and an additive shape
// writes zero alpha so that the blend adds its light to what lies below. A rounded clip fades
// out over one pixel at its curved edge rather than cutting a staircase.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
precision mediump sampler2DArray;
uniform sampler2DArray uAtlas;
uniform sampler2D uExternal;
uniform bool uUseExternal;
in vec2 vPosition;
in vec2 vUv;
in float vLayer;
in vec4 vColor;
in vec4 vClip;
in vec2 vEffect;
in vec4 vRoundClip;
in float vCornerRadius;
out vec4 outColor;
void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x >= vClip.z || vPosition.y >= vClip.w) discard;
    float edge = 1.0;
    if (vCornerRadius > 0.0) {
        vec2 inner = clamp(vPosition, vRoundClip.xy + vCornerRadius, vRoundClip.zw - vCornerRadius);
        float outside = distance(vPosition, inner) - vCornerRadius;
        edge = clamp(0.5 - outside / max(fwidth(outside), 1e-4), 0.0, 1.0);
        if (edge <= 0.0) discard;
    }
    vec4 texel;
    if (uUseExternal) texel = texture(uExternal, vUv);
    else if (vLayer < -0.5) texel = vec4(1.0);
    else texel = texture(uAtlas, vec3(vUv, vLayer));
    vec4 color = texel * vec4(vColor.rgb * vColor.a, vColor.a) * edge;
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(grey), vEffect.x);
    color.a *= 1.0 - vEffect.y;
    outColor = color;
}
)";

void Attribute(GLuint index, GLint components, GLenum type, bool normalise, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, type, normalise ? GL_TRUE : GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

Renderer2D::Renderer2D(TextureAtlas& atlas)
    : atlas_(atlas),
      program_(gl::LinkProgram("interface", kVertexShader, kFragmentShader)),
      vertexArray_(gl::MakeVertexArray()),
      vertices_(gl::MakeBuffer()),
      indices_(gl::MakeBuffer()) {
    projection_ = glGetUniformLocation(program_.Get(), "uProjection");
    useExternal_ = glGetUniformLocation(program_.Get(), "uUseExternal");
    glUseProgram(program_.Get());
    glUniform1i(glGetUniformLocation(program_.Get(), "uAtlas"), 0);
    glUniform1i(glGetUniformLocation(program_.Get(), "uExternal"), 1);
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    Attribute(0, 2, GL_FLOAT, false, offsetof(Vertex2D, position));
    Attribute(1, 2, GL_FLOAT, false, offsetof(Vertex2D, uv));
    Attribute(2, 1, GL_FLOAT, false, offsetof(Vertex2D, layer));
    Attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex2D, color));
    Attribute(4, 4, GL_FLOAT, false, offsetof(Vertex2D, clip));
    Attribute(5, 2, GL_FLOAT, false, offsetof(Vertex2D, effect));
    Attribute(6, 4, GL_FLOAT, false, offsetof(Vertex2D, roundClip));
    Attribute(7, 1, GL_FLOAT, false, offsetof(Vertex2D, cornerRadius));
    glBindVertexArray(0);
}

void Renderer2D::Draw(DrawList& list, glm::vec2 canvasSize, const Viewport& viewport) {
    drawCalls_ = 0;
    const auto batches = list.Batches();
    if (batches.empty()) return;
    const auto indices = list.Indices();
    const auto vertices = list.Vertices();

    glViewport(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_.Get());
    const glm::mat4 projection = glm::ortho(0.0f, canvasSize.x, 0.0f, canvasSize.y, -1.0f, 1.0f);
    glUniformMatrix4fv(projection_, 1, GL_FALSE, glm::value_ptr(projection));

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, atlas_.GpuTexture());
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    for (const auto& batch : batches) {
        const bool external = batch.texture.id != 0;
        glUniform1i(useExternal_, external ? 1 : 0);
        if (external) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, batch.texture.id);
            glActiveTexture(GL_TEXTURE0);
        }
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t{batch.firstIndex} * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

}  // namespace ombrel::render
