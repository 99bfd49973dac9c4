#include "sim/systems/player_actions_manager.h"

#include "sim/frame.h"

namespace ombrel::sim {

void PlayerActionsManager::Update(Frame&) {}

}  // namespace ombrel::sim
