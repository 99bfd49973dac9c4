#include "sim/systems/units_behavior_system.h"

#include "sim/frame.h"

namespace ombrel::sim {

void UnitsBehaviorSystem::Update(Frame&) {}

}  // namespace ombrel::sim
