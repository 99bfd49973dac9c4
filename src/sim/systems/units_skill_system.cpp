#include "sim/systems/units_skill_system.h"

#include "sim/frame.h"

namespace ombrel::sim {

void UnitsSkillSystem::Update(Frame&) {}

}  // namespace ombrel::sim
