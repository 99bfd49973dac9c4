/*
 * Draws a scene in passes whose order matters: opaque models, half-transparent models from far to
 * near, shields, then blob shadows and effects. Draw sorts the instances into these groups by
 * material and gathers their shadows in shadows_ along the way. DrawModel and DrawEffects set
 * neither program nor blend nor depth state; they rely on what Draw has set and add to stats_,
 * which Draw clears first. A model's GL buffers are made by Upload the first time it is drawn and
 * are kept in the model.
 */
#include "engine/render/renderer_3d.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/type_ptr.hpp>
#include <string>

namespace ombrel::render {

namespace {

// Each vertex follows one node, whose index arrives as a float; adding 0.5 before the cut to int
// rounds it, so 2.9999 still means node 3. The locations must match those in Upload. Normals may
// change length here, as the fragment shader normalises them again.
constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aNode;
layout(location = 4) in float aSurface;
uniform mat4 uViewProjection;
uniform mat4 uModel;
uniform mat4 uNodes[32];
out vec3 vNormal;
out vec3 vColor;
out vec3 vWorld;
flat out int vSurface;
void main() {
    mat4 m = uModel * uNodes[int(aNode + 0.5)];
    vec4 world = m * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(m) * aNormal;
    vColor = aColor.rgb;
    vSurface = int(aSurface + 0.5);
    gl_Position = uViewProjection * world;
}
)";

// Surfaces: 0 painted, 1 trim (takes the team colour), 2 glowing (unlit; _MainTex's offset scrolls
// bands of light across it, for arrows and markers that run).
constexpr const char* kLitFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColor;
uniform vec4 uHitColor;
uniform vec3 uTeam;
uniform vec2 uTexOffset;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec3 uFillDirection;
uniform vec3 uFillColor;
uniform vec3 uSky;
uniform vec3 uGround;
uniform vec3 uCameraPosition;
uniform bool uShield;
uniform bool uUnlit;
uniform vec4 uHits[5];
in vec3 vNormal;
in vec3 vColor;
in vec3 vWorld;
flat in int vSurface;
out vec4 outColor;
void main() {
    if (uShield) {
        // A shield is light only: a bright rim, a faint face, and a glow where it was hit.
        vec3 n = normalize(vNormal);
        float rim = pow(1.0 - abs(dot(n, normalize(uCameraPosition - vWorld))), 2.5);
        float glow = 0.12 + rim;
        for (int i = 0; i < 5; ++i) {
            float d = distance(vWorld, uHits[i].xyz);
            glow += uHits[i].w * exp(-d * d * 4.0);
        }
        outColor = vec4(uColor.rgb * glow * uColor.a, 0.0);
        return;
    }
    vec3 base = vSurface == 1 ? uTeam * vColor : vColor;
    vec3 color;
    if (vSurface == 2 || uUnlit) {
        float band = 0.8 + 0.2 * sin((vWorld.x + vWorld.z) * 3.0 + uTexOffset.x * 6.2831853);
        color = min(base * band * uColor.rgb * uHitColor.rgb, vec3(1.0));
    } else {
        vec3 n = normalize(vNormal);
        float key = max(dot(n, -uKeyDirection), 0.0);
        float fill = max(dot(n, -uFillDirection), 0.0);
        vec3 ambient = mix(uGround, uSky, n.y * 0.5 + 0.5);
        float rim = pow(1.0 - max(dot(n, normalize(uCameraPosition - vWorld)), 0.0), 3.0) * 0.3;
        vec3 lit = (base * (ambient + uKeyColor * key + uFillColor * fill) + vec3(rim)) * uColor.rgb * uHitColor.rgb;
        // Above 0.8 the light rolls off towards white, so two pale colours stay two colours.
        vec3 over = max(lit - 0.8, 0.0);
        color = min(lit, vec3(0.8)) + 0.2 * (1.0 - exp(-over * 5.0));
    }
    float alpha = clamp(uColor.a * uHitColor.a, 0.0, 1.0);
    outColor = vec4(color * alpha, alpha);
}
)";

// A vertex with a tangent belongs to a strip, widened at right angles to both the tangent and the
// line to the camera, so that it shows its flat side. With a zero tangent the offset is laid along
// the camera's right and up, which makes a quad facing the viewer. A strip seen exactly end-on has
// no sideways direction and gets no width, which avoids a division by zero.
constexpr const char* kEffectVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aTangent;
layout(location = 2) in vec2 aOffset;
layout(location = 3) in vec2 aUv;
layout(location = 4) in float aLayer;
layout(location = 5) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vUv;
out float vLayer;
out vec4 vColor;
void main() {
    vec3 p = aPosition;
    if (dot(aTangent, aTangent) > 0.0) {
        vec3 side = cross(aTangent, uCameraPosition - aPosition);
        float len = length(side);
        if (len > 1e-6) p += side / len * aOffset.x;
    } else {
        p += uCameraRight * aOffset.x + uCameraUp * aOffset.y;
    }
    vUv = aUv;
    vLayer = aLayer;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(p, 1.0);
}
)";

// A layer below -0.5 means untextured. The vertex colour is used as it comes, so under the blend
// set in Draw its rgb must already be multiplied by its opacity, and a zero alpha adds pure light.
constexpr const char* kEffectFragment = R"(#version 300 es
precision mediump float;
precision mediump sampler2DArray;
uniform sampler2DArray uAtlas;
in vec2 vUv;
in float vLayer;
in vec4 vColor;
out vec4 outColor;
void main() {
    vec4 texel = vLayer < -0.5 ? vec4(1.0) : texture(uAtlas, vec3(vUv, vLayer));
    outColor = texel * vColor;
}
)";

// Alpha falls from the centre to nothing at a radius of 32 pixels along a smooth curve: three
// quarters of the way out t is 0.25 and alpha about 0.16, halfway out both are 0.5. The corners
// lie beyond the radius and are clamped to zero.
Image SoftDiscImage() {
    constexpr int kSize = 64;
    Image image(kSize, kSize);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Adding 0.5 measures from pixel centres, so columns 0 and 63 come out at -0.984 and
            // 0.984 and the spot is symmetric.
            const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / (kSize / 2.0f) - 1.0f;
            const float t = std::clamp(1 - glm::length(d), 0.0f, 1.0f);
            image.Set(x, y, colors::White.WithAlpha(t * t * (3 - 2 * t)));
        }
    }
    return image;
}

// Takes the stride as an argument because models and effects use different vertex types. The
// vertex array and its buffer must already be bound.
void Attribute(GLuint index, GLint components, GLenum type, bool normalise, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, type, normalise ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset));
}

// Drops alpha, as the uniforms set through it are vec3. It acts on the program in use.
void Uniform(GLint location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

}  // namespace

Renderer3D::Renderer3D(TextureAtlas& atlas)
    : atlas_(atlas),
      lit_(gl::LinkProgram("lit model", kLitVertex, kLitFragment)),
      effects_(gl::LinkProgram("effects", kEffectVertex, kEffectFragment)),
      effectArray_(gl::MakeVertexArray()),
      effectVertices_(gl::MakeBuffer()),
      effectIndices_(gl::MakeBuffer()) {
    const GLuint lit = lit_.Get();
    auto at = [lit](const char* name) { return glGetUniformLocation(lit, name); };
    // The values fill LitUniforms by position, and each one is a GLint, so a swapped pair would
    // compile and send data to the wrong uniform. Keep this order equal to the declaration, where
    // unlit comes last.
    litUniforms_ = {at("uViewProjection"), at("uModel"),          at("uNodes"),     at("uColor"),
                    at("uHitColor"),       at("uTeam"),           at("uTexOffset"), at("uKeyDirection"),
                    at("uKeyColor"),       at("uFillDirection"),  at("uFillColor"), at("uSky"),
                    at("uGround"),         at("uCameraPosition"), at("uShield"),    at("uHits"),
                    at("uUnlit")};
    const GLuint fx = effects_.Get();
    effectUniforms_ = {glGetUniformLocation(fx, "uViewProjection"),
                       glGetUniformLocation(fx, "uCameraPosition"), glGetUniformLocation(fx, "uCameraRight"),
                       glGetUniformLocation(fx, "uCameraUp")};
    glUseProgram(fx);
    glUniform1i(glGetUniformLocation(fx, "uAtlas"), 0);

    glBindVertexArray(effectArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, effectVertices_.Get());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIndices_.Get());
    constexpr auto stride = static_cast<GLsizei>(sizeof(EffectVertex));
    Attribute(0, 3, GL_FLOAT, false, stride, offsetof(EffectVertex, position));
    Attribute(1, 3, GL_FLOAT, false, stride, offsetof(EffectVertex, tangent));
    Attribute(2, 2, GL_FLOAT, false, stride, offsetof(EffectVertex, offset));
    Attribute(3, 2, GL_FLOAT, false, stride, offsetof(EffectVertex, uv));
    Attribute(4, 1, GL_FLOAT, false, stride, offsetof(EffectVertex, layer));
    Attribute(5, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(EffectVertex, color));
    glBindVertexArray(0);
    // If the atlas does not take the image, its white region stands in, so shadows still draw but
    // lose their soft edge.
    softDisc_ = atlas_.Add(SoftDiscImage()).value_or(atlas_.White());
}

// Runs once per model: a vertex array that exists means the buffers are filled. Later changes to
// model.data do not reach the GPU, although DrawModel still reads the index count from there, so
// the data should stay as it is after the first draw.
void Renderer3D::Upload(const Model& model) {
    if (model.vertexArray) return;
    model.vertexArray = gl::MakeVertexArray();
    model.vertices = gl::MakeBuffer();
    model.indices = gl::MakeBuffer();
    // Bound before the buffers so that it records both the index buffer and the attribute layout.
    glBindVertexArray(model.vertexArray.Get());
    glBindBuffer(GL_ARRAY_BUFFER, model.vertices.Get());
    const auto& data = model.data;
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex3D)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.indices.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
    Attribute(0, 3, GL_FLOAT, false, stride, offsetof(Vertex3D, position));
    Attribute(1, 3, GL_FLOAT, false, stride, offsetof(Vertex3D, normal));
    Attribute(2, 4, GL_UNSIGNED_BYTE, true, stride, offsetof(Vertex3D, color));
    Attribute(3, 1, GL_FLOAT, false, stride, offsetof(Vertex3D, node));
    Attribute(4, 1, GL_FLOAT, false, stride, offsetof(Vertex3D, surface));
    glBindVertexArray(0);
}

// Needs the lit program in use with its camera and light uniforms set. The nodes must not be
// empty, since the first one is dereferenced, and the shader has room for 32.
void Renderer3D::DrawModel(const Model& model, const glm::mat4& world, std::span<const glm::mat4> nodes,
                           const Material* material, Color team) {
    if (model.data.indices.empty()) return;
    Upload(model);
    // Shared by all draws that come without a material.
    static const Material plain;
    const Material& m = material != nullptr ? *material : plain;
    const Color color = m.GetColor("_Color");
    // The hit colour multiplies the result, so white is the value that changes nothing.
    const Color hit = m.HasProperty("_Hitcolor") ? m.GetColor("_Hitcolor") : colors::White;
    const glm::vec2 offset = m.GetTextureOffset("_MainTex");
    glUniformMatrix4fv(litUniforms_.model, 1, GL_FALSE, glm::value_ptr(world));
    glUniformMatrix4fv(litUniforms_.nodes, static_cast<GLsizei>(nodes.size()), GL_FALSE,
                       glm::value_ptr(nodes.front()));
    glUniform4f(litUniforms_.color, color.r, color.g, color.b, color.a);
    glUniform4f(litUniforms_.hitColor, hit.r, hit.g, hit.b, hit.a);
    Uniform(litUniforms_.team, team);
    glUniform2f(litUniforms_.texOffset, offset.x, offset.y);
    const bool shield = m.GetShader() == Shader::Shield;
    glUniform1i(litUniforms_.shield, shield ? 1 : 0);
    glUniform1i(litUniforms_.unlit, m.GetShader() == Shader::Unlit ? 1 : 0);
    // Only the shield branch of the shader reads the hits, so other models can leave old values in
    // place. In each vector xyz is a world position and w the strength of the glow.
    if (shield) {
        glm::vec4 hits[5];
        for (int i = 0; i < 5; ++i)
            hits[i] = m.GetVector("_Hit" + std::to_string(i));
        glUniform4fv(litUniforms_.hits, 5, glm::value_ptr(hits[0]));
    }
    glBindVertexArray(model.vertexArray.Get());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(model.data.indices.size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    // Three indices make a triangle, so 36 indices count as 12.
    stats_.triangles += model.data.indices.size() / 3;
}

// Both effect lists go through the same buffers. The second upload may replace the first, because
// GL carries out commands as if in order and the earlier draw keeps its data.
void Renderer3D::DrawEffects(const EffectList& list) {
    if (list.Indices().empty()) return;
    glBindVertexArray(effectArray_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, effectVertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Vertices().size_bytes()),
                 list.Vertices().data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIndices_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.Indices().size_bytes()),
                 list.Indices().data(), GL_STREAM_DRAW);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(list.Indices().size()), GL_UNSIGNED_INT, nullptr);
    ++stats_.drawCalls;
    stats_.triangles += list.Indices().size() / 3;
}

// Without a background, the colour and depth already in the framebuffer are kept and the scene is
// drawn against them.
void Renderer3D::Draw(const Scene3D& scene, const Camera& camera, const Viewport& viewport) {
    stats_ = {};
    glViewport(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
    if (scene.background) {
        // A clear ignores the viewport but obeys the scissor, so without it a scene shown in a
        // panel would wipe the whole framebuffer.
        glEnable(GL_SCISSOR_TEST);
        glScissor(viewport.origin.x, viewport.origin.y, viewport.size.x, viewport.size.y);
        const Color& c = *scene.background;
        glClearColor(c.r, c.g, c.b, c.a);
        // A clear also obeys the depth mask; with the mask off, old depth values would survive.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
    // A viewport of zero height is counted as one pixel high, which avoids a division by zero.
    // 1600 x 900 gives about 1.78.
    const float aspect =
        static_cast<float>(viewport.size.x) / static_cast<float>(std::max(1, viewport.size.y));
    const glm::mat4 viewProjection = camera.Projection(aspect) * camera.View();

    // State is set afresh on each call, because Renderer2D::Draw leaves depth testing and culling
    // off and blending on.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Faces are wound clockwise seen from outside, as a left-handed world makes them.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);

    glUseProgram(lit_.Get());
    const Lighting& l = scene.lighting;
    glUniformMatrix4fv(litUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // The shader expects unit vectors that point the way the light travels, and negates them
    // itself. A zero direction cannot be normalised.
    const glm::vec3 key = glm::normalize(l.keyDirection), fill = glm::normalize(l.fillDirection);
    glUniform3f(litUniforms_.keyDirection, key.x, key.y, key.z);
    glUniform3f(litUniforms_.fillDirection, fill.x, fill.y, fill.z);
    Uniform(litUniforms_.keyColor, l.keyColor);
    Uniform(litUniforms_.fillColor, l.fillColor);
    Uniform(litUniforms_.sky, l.skyColor);
    Uniform(litUniforms_.ground, l.groundColor);
    glUniform3f(litUniforms_.cameraPosition, camera.position.x, camera.position.y, camera.position.z);

    // Statics are drawn in their rest pose with blending off, whatever the alpha of their
    // material, and add no blob shadow.
    for (const StaticDraw& s : scene.Statics()) {
        if (s.model != nullptr) DrawModel(*s.model, s.world, s.model->data.restMatrices, s.material, s.team);
    }
    std::vector<const ModelInstance*> blended;
    std::vector<const ModelInstance*> shields;
    shadows_.Clear();
    for (const ModelInstance* instance : scene.Instances()) {
        if (!instance->visible) continue;
        const float radius = instance->GetModel().data.shadowRadius;
        if (instance->castsShadow && radius > 0 && instance->GetMaterial().GetShader() != Shader::Shield) {
            // Lifted slightly above the model's origin so that the spot does not flicker against
            // ground at the same height.
            const glm::vec3 foot = glm::vec3(instance->world[3]) + glm::vec3(0, 0.03f, 0);
            // The length of the x axis stands for the scale in all directions: a radius of 0.5 on
            // a model scaled by 2 gives a spot of radius 1.
            const float scale = glm::length(glm::vec3(instance->world[0]));
            shadows_.Ground(foot, radius * scale, 0, softDisc_, Color{0.02f, 0.03f, 0.08f, 0.45f},
                            Blend::Alpha);
        }
        const Material& m = instance->GetMaterial();
        // Tested before the alpha, so a faint shield still lands in the shield pass and not among
        // the blended models.
        if (m.GetShader() == Shader::Shield) {
            shields.push_back(instance);
            continue;
        }
        // The margin below 1 keeps rounding from pushing a solid model into the sorted pass:
        // 0.9995 counts as solid, 0.95 does not.
        if (m.GetColor("_Color").a < 0.999f) {
            blended.push_back(instance);
            continue;
        }
        DrawModel(instance->GetModel(), instance->world, instance->NodeMatrices(), &m, instance->team);
    }
    // Half-transparent models (spawning units) go far to near over what is already drawn.
    std::sort(blended.begin(), blended.end(), [&](const ModelInstance* a, const ModelInstance* b) {
        // Compares the depth of the model origins along the view direction, so a unit 12 ahead is
        // drawn before one 5 ahead, even if it stands off to the side.
        return glm::dot(glm::vec3(a->world[3]) - camera.position, camera.Forward()) >
               glm::dot(glm::vec3(b->world[3]) - camera.position, camera.Forward());
    });
    glEnable(GL_BLEND);
    // The lit shader multiplies its colour by alpha, hence a source factor of one. Depth writes
    // stay on for these models.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const ModelInstance* instance : blended) {
        DrawModel(instance->GetModel(), instance->world, instance->NodeMatrices(), &instance->GetMaterial(),
                  instance->team);
    }
    // Shields add their light over everything solid and never hide what is behind them.
    glDepthMask(GL_FALSE);
    // Shields need no sorting: they write no depth and output zero alpha, so each one only adds to
    // what is there.
    for (const ModelInstance* instance : shields) {
        DrawModel(instance->GetModel(), instance->world, instance->NodeMatrices(), &instance->GetMaterial(),
                  instance->team);
    }
    glDepthMask(GL_TRUE);

    glUseProgram(effects_.Get());
    glUniformMatrix4fv(effectUniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    // Right and up span the plane of the picture, in which the vertex shader spreads its
    // camera-facing quads.
    const glm::vec3 right = camera.rotation * glm::vec3(1, 0, 0), up = camera.Up();
    glUniform3f(effectUniforms_.cameraPosition, camera.position.x, camera.position.y, camera.position.z);
    glUniform3f(effectUniforms_.cameraRight, right.x, right.y, right.z);
    glUniform3f(effectUniforms_.cameraUp, up.x, up.y, up.z);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, atlas_.GpuTexture());
    // Models in front still hide shadows and effects, but these do not cut holes in one another
    // where they overlap.
    glDepthMask(GL_FALSE);
    // Effect quads show whichever way their corners are wound.
    glDisable(GL_CULL_FACE);
    // Shadows go first so that effects are blended over them.
    DrawEffects(shadows_);
    DrawEffects(scene.effects);
    // The mask is restored because later depth clears obey it; blending stays on and culling off.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace ombrel::render
