/*
 * Fills a codec with the command types in CommandKind order; inserting one midway would renumber
 * those after it, so additions go last.
 */
#include "sim/commands.h"

namespace ombrel::sim {

void RegisterCommands(lockstep::CommandCodec& codec) {
    codec.Register<CommandSpawnTurret>();
    codec.Register<CommandSpawnUnit>();
    codec.Register<CommandSwitchNode>();
    codec.Register<CommandDropUnit>();
    codec.Register<CommandCheapHit>();
    codec.Register<CommandEnableUnits>();
    codec.Register<CommandStartMatch>();
    codec.Register<CommandChatMessage>();
}

}  // namespace ombrel::sim
