#include "engine/render/scene_3d.h"

namespace ombrel::render {

void Scene3D::Clear() {
    instances_.clear();
    statics_.clear();
    effects.Clear();
}

}  // namespace ombrel::render
