/*
 * Builds boxes, wedges, cylinders and spheres as triangles appended to the caller's vertex and
 * index lists. Each corner passes through Vertex, which applies the mesh's transform, colour, node
 * and surface, so these must be set before a shape is added. Flat polygons go through Face;
 * cylinder sides and spheres write their own quads with smooth normals. Indices count on from the
 * vertices already present, so several shapes can share one mesh.
 */
#include "engine/render/part_shapes.h"

#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>
#include <numbers>

namespace ombrel::render {

namespace {

// Normals take the inverse transpose because uneven scale would tilt them off the surface if they
// went through the plain matrix. The transform must therefore be invertible; the normal may have
// whatever length but zero.
void Vertex(PartMesh& mesh, glm::vec3 position, glm::vec3 normal) {
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(mesh.transform));
    mesh.vertices.push_back({glm::vec3(mesh.transform * glm::vec4(position, 1)),
                             glm::normalize(normals * normal), mesh.color, static_cast<float>(mesh.node),
                             static_cast<float>(mesh.surface)});
}

// A flat polygon, counter-clockwise when seen from outside (from where its normal points).
void Face(PartMesh& mesh, std::initializer_list<glm::vec3> corners) {
    // The first three corners alone decide the normal, so they must not lie on one line.
    const auto* c = corners.begin();
    const glm::vec3 normal = glm::normalize(glm::cross(c[1] - c[0], c[2] - c[0]));
    const auto first = static_cast<uint32_t>(mesh.vertices.size());
    for (const glm::vec3& p : corners)
        Vertex(mesh, p, normal);
    // A fan around the first corner, which needs a convex polygon: four corners starting at vertex
    // 8 give 8, 9, 10 and 8, 10, 11.
    for (uint32_t i = 1; i + 1 < corners.size(); ++i)
        mesh.indices.insert(mesh.indices.end(), {first, first + i, first + i + 1});
}

}  // namespace

// Corners are listed so that cross(second - first, third - first) points out of the solid; in the
// left-handed world that is clockwise as seen from outside, which the renderer treats as front.
void AddBox(PartMesh& mesh, glm::vec3 size) {
    const glm::vec3 h = size / 2.0f;
    const glm::vec3 p[8] = {{-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {-h.x, h.y, -h.z},
                            {-h.x, -h.y, h.z},  {h.x, -h.y, h.z},  {h.x, h.y, h.z},  {-h.x, h.y, h.z}};
    Face(mesh, {p[0], p[3], p[2], p[1]});  // back (-z)
    Face(mesh, {p[5], p[6], p[7], p[4]});  // front (+z)
    Face(mesh, {p[4], p[7], p[3], p[0]});  // left
    Face(mesh, {p[1], p[2], p[6], p[5]});  // right
    Face(mesh, {p[3], p[7], p[6], p[2]});  // top
    Face(mesh, {p[0], p[1], p[5], p[4]});  // bottom
}

void AddWedge(PartMesh& mesh, glm::vec3 size) {
    const glm::vec3 h = size / 2.0f;
    const glm::vec3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
    const glm::vec3 fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
    Face(mesh, {bl, tl, tr, br});  // back
    Face(mesh, {tl, fl, fr, tr});  // slope
    Face(mesh, {bl, br, fr, fl});  // bottom
    Face(mesh, {fl, tl, bl});      // left
    Face(mesh, {br, tr, fr});      // right
}

void AddCylinder(PartMesh& mesh, float radius, float length, int segments, float taper) {
    const float half = length / 2;
    const float top = radius * taper;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(segments);
    auto ring = [&](int i, float r, float y) {
        return glm::vec3(std::sin(i * step) * r, y, std::cos(i * step) * r);
    };
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 b0 = ring(i, radius, -half), b1 = ring(i + 1, radius, -half);
        const glm::vec3 t0 = ring(i, top, half), t1 = ring(i + 1, top, half);
        // Sides are shaded smooth around, so a barrel reads round with few segments.
        const glm::vec3 n0 = glm::normalize(glm::vec3(b0.x, (radius - top) / length * radius, b0.z));
        // The y part leans the normal with the taper. Radius 1, length 2 and taper 0.5 give y =
        // 0.25, so (1, 0.25) is perpendicular to the side's run of (-0.5, 2).
        const glm::vec3 n1 = glm::normalize(glm::vec3(b1.x, (radius - top) / length * radius, b1.z));
        const auto first = static_cast<uint32_t>(mesh.vertices.size());
        Vertex(mesh, b0, n0);
        Vertex(mesh, b1, n1);
        Vertex(mesh, t1, n1);
        Vertex(mesh, t0, n0);
        mesh.indices.insert(mesh.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        // With taper 0 the top ring shrinks to a point, and Face would normalise a zero cross
        // product.
        if (top > 0) Face(mesh, {glm::vec3(0, half, 0), t0, t1});
        Face(mesh, {glm::vec3(0, -half, 0), b1, b0});
    }
}

void AddSphere(PartMesh& mesh, glm::vec3 size, int segments) {
    const int rings = std::max(3, segments / 2);
    const float pi = std::numbers::pi_v<float>;
    auto point = [&](int ring, int i) {
        const float lat = pi * static_cast<float>(ring) / static_cast<float>(rings) - pi / 2;
        const float lon = 2 * pi * static_cast<float>(i) / static_cast<float>(segments);
        return glm::vec3(std::cos(lat) * std::sin(lon), std::sin(lat), std::cos(lat) * std::cos(lon)) * 0.5f;
    };
    const glm::mat4 outer = mesh.transform;
    // The size goes into the transform, not the points, so that Vertex also corrects the normals
    // of a stretched sphere. No part of the size may be zero, and the caller's transform is put
    // back at the end.
    mesh.transform = outer * glm::scale(glm::mat4(1), size);
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < segments; ++i) {
            // In the first and last rows two corners meet at a pole, so one of the quad's
            // triangles has no area there.
            const glm::vec3 a = point(r, i), b = point(r, i + 1), c = point(r + 1, i + 1),
                            d = point(r + 1, i);
            const auto first = static_cast<uint32_t>(mesh.vertices.size());
            for (const glm::vec3& p : {a, b, c, d})
                Vertex(mesh, p, p);
            mesh.indices.insert(mesh.indices.end(),
                                {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    }
    mesh.transform = outer;
}

}  // namespace ombrel::render
