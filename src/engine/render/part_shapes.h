#pragma once
// The solid shapes models are built from, as triangles appended to a mesh. Flat faces get flat
// normals, so the robots keep their faceted toy look; round shapes use few segments for the same
// reason.

#include <cstdint>
#include <glm/mat4x4.hpp>
#include <vector>

#include "engine/render/model.h"

namespace ombrel::render {

struct PartMesh {
    std::vector<Vertex3D>& vertices;
    std::vector<uint32_t>& indices;
    glm::mat4 transform{1};  // from the part's own space to its node's
    uint32_t color = 0xffffffff;
    int node = 0;
    Surface surface = Surface::Painted;
};

// A box of `size`, centred on the origin.
void AddBox(PartMesh& mesh, glm::vec3 size);
// A box whose top slopes from full height at the back (-z) to nothing at the front (+z).
void AddWedge(PartMesh& mesh, glm::vec3 size);
// A cylinder along y of `radius` and `length`, centred on the origin; `taper` scales the top.
void AddCylinder(PartMesh& mesh, float radius, float length, int segments, float taper = 1);
// A sphere of radius 0.5 scaled to `size`, centred on the origin.
void AddSphere(PartMesh& mesh, glm::vec3 size, int segments);

}  // namespace ombrel::render
