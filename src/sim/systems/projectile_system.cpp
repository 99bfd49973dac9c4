#include "sim/systems/projectile_system.h"

#include "sim/frame.h"

namespace ombrel::sim {

void ProjectileSystem::Update(Frame&) {}

}  // namespace ombrel::sim
