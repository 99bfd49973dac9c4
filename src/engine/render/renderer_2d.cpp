/*
 * Turns the batches of a DrawList into GL draw calls. The constructor links four shader variants
 * and records the vertex layout in one vertex array; Draw then uploads all vertices and indices
 * together and lets each batch pick its variant by texture and rounded clip. The atlas sits on
 * texture unit 0 and an outside texture on unit 1, a split that the constructor fixes in the
 * programs and Draw has to follow.
 */
#include "engine/render/renderer_2d.h"

#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace ombrel::render {

namespace {

// The locations must match the Attribute calls in the constructor. The canvas position is handed
// on unprojected, so the fragment shader tests clips in canvas units, whatever the window size.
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
//
// The shader is built in four variants, for the atlas or an outside texture, each with and
// without a rounded clip. The software rasteriser runs every branch of a shader for every pixel,
// so one shader that could do all of it paid for the rounded clip and both textures on every
// pixel of the interface; each batch now runs only the variant its shapes need.
constexpr const char* kFragmentShader = R"(
precision mediump float;
precision mediump sampler2DArray;
#if EXTERNAL
uniform sampler2D uExternal;
#else
uniform sampler2DArray uAtlas;
#endif
in vec2 vPosition;
in vec2 vUv;
in float vLayer;
in vec4 vColor;
in vec4 vClip;
in vec2 vEffect;
#if ROUNDED
in vec4 vRoundClip;
in float vCornerRadius;
#endif
out vec4 outColor;
void main() {
    if (vPosition.x < vClip.x || vPosition.y < vClip.y || vPosition.x >= vClip.z || vPosition.y >= vClip.w) discard;
    float edge = 1.0;
#if ROUNDED
    vec2 inner = clamp(vPosition, vRoundClip.xy + vCornerRadius, vRoundClip.zw - vCornerRadius);
    float outside = distance(vPosition, inner) - vCornerRadius;
    edge = clamp(0.5 - outside / max(fwidth(outside), 1e-4), 0.0, 1.0);
    if (edge <= 0.0) discard;
#endif
    vec4 texel;
#if EXTERNAL
    texel = texture(uExternal, vUv);
#else
    if (vLayer < -0.5) texel = vec4(1.0);
    else texel = texture(uAtlas, vec3(vUv, vLayer));
#endif
    vec4 color = texel * vec4(vColor.rgb * vColor.a, vColor.a) * edge;
    float grey = dot(color.rgb, vec3(0.299, 0.587, 0.114));
    color.rgb = mix(color.rgb, vec3(grey), vEffect.x);
    color.a *= 1.0 - vEffect.y;
    outColor = color;
}
)";

// GLSL wants the version line first, so the switches go between it and the shared body. They are
// written as 0 or 1 because the body tests them with #if.
gl::ProgramHandle LinkVariant(bool external, bool rounded) {
    const std::string source = std::string("#version 300 es\n#define EXTERNAL ") + (external ? "1" : "0") +
                               "\n#define ROUNDED " + (rounded ? "1" : "0") + "\n" + kFragmentShader;
    return gl::LinkProgram("interface", kVertexShader, source);
}

// The offset is counted in bytes from the start of the buffer bound to GL_ARRAY_BUFFER at the time
// of the call, so the vertex array and that buffer must be bound beforehand.
void Attribute(GLuint index, GLint components, GLenum type, bool normalise, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, type, normalise ? GL_TRUE : GL_FALSE, sizeof(Vertex2D),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

Renderer2D::Renderer2D(TextureAtlas& atlas)
    : atlas_(atlas),
      vertexArray_(gl::MakeVertexArray()),
      vertices_(gl::MakeBuffer()),
      indices_(gl::MakeBuffer()) {
    for (bool external : {false, true}) {
        for (bool rounded : {false, true}) {
            Variant& v = variants_[external][rounded];
            v.program = LinkVariant(external, rounded);
            v.projection = glGetUniformLocation(v.program.Get(), "uProjection");
            glUseProgram(v.program.Get());
            // The sampler's unit is kept by the program, so setting it once is enough, but the
            // program has to be in use at that moment.
            glUniform1i(glGetUniformLocation(v.program.Get(), external ? "uExternal" : "uAtlas"),
                        external ? 1 : 0);
        }
    }
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    // The vertex array remembers this binding, so it must be made while the vertex array is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    Attribute(0, 2, GL_FLOAT, false, offsetof(Vertex2D, position));
    Attribute(1, 2, GL_FLOAT, false, offsetof(Vertex2D, uv));
    Attribute(2, 1, GL_FLOAT, false, offsetof(Vertex2D, layer));
    // Colours travel as four bytes and are normalised on the way in: 255 reaches the shader as 1.0
    // and 51 as 0.2.
    Attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(Vertex2D, color));
    Attribute(4, 4, GL_FLOAT, false, offsetof(Vertex2D, clip));
    Attribute(5, 2, GL_FLOAT, false, offsetof(Vertex2D, effect));
    Attribute(6, 4, GL_FLOAT, false, offsetof(Vertex2D, roundClip));
    Attribute(7, 1, GL_FLOAT, false, offsetof(Vertex2D, cornerRadius));
    glBindVertexArray(0);
}

void Renderer2D::Draw(DrawList& list, glm::vec2 canvasSize, const Viewport& viewport) {
    // Reset ahead of the early return, so an empty list reports zero calls and not the previous
    // count.
    drawCalls_ = 0;
    const auto batches = list.Batches();
    if (batches.empty()) return;
    const auto indices = list.Indices();
    const auto vertices = list.Vertices();

    glViewport(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
    // Without a depth test, what comes later in the list covers what came earlier.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours arrive premultiplied, so the source is added whole and only the destination is
    // scaled. White at half alpha is (0.5, 0.5, 0.5, 0.5) and gives 0.5 over black; with zero
    // alpha the destination stays whole and light is simply added.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // On a canvas 1600 wide, x = 800 lands in the middle of the viewport, however many pixels that
    // has.
    const glm::mat4 projection = glm::ortho(0.0f, canvasSize.x, 0.0f, canvasSize.y, -1.0f, 1.0f);
    // Uniforms belong to a program, so each variant needs its own copy of the projection.
    for (auto& pair : variants_) {
        for (Variant& v : pair) {
            glUseProgram(v.program.Get());
            glUniformMatrix4fv(v.projection, 1, GL_FALSE, glm::value_ptr(projection));
        }
    }

    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, atlas_.GpuTexture());
    glBindVertexArray(vertexArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    // Replacing the whole store lets the driver hand out fresh memory instead of waiting for
    // earlier draws that still read the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size_bytes()), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                 GL_STREAM_DRAW);
    for (const auto& batch : batches) {
        // Zero is never the name of a GL texture object, so it marks a batch that draws from the
        // atlas.
        const bool external = batch.texture.id != 0;
        glUseProgram(variants_[external][batch.rounded].program.Get());
        if (external) {
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, batch.texture.id);
            // Unit 0 becomes active again, and the atlas stays bound there for the batches that
            // follow.
            glActiveTexture(GL_TEXTURE0);
        }
        // GL takes the start as a byte offset into the index buffer: firstIndex 6 becomes 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t{batch.firstIndex} * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glBindVertexArray(0);
}

}  // namespace ombrel::render
