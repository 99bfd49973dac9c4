#pragma once
// The small questions every part of a battle asks about the game mode: is it a tutorial, does a
// bot play, is the horde path locked, what is the mode called.

#include <string>

#include "protocol/shared_enums.h"

namespace ombrel::match {

bool IsTutorialMode(protocol::E_GameMode mode);   // TUTORIAL1 to TUTORIAL5
bool IsBotMatch(protocol::E_GameMode mode);       // ONLINE_BOT, ONLINE_EVENT_BOT
bool IsTwoHumanMatch(protocol::E_GameMode mode);  // ONLINE, ONLINE_EVENT, FRIENDLY
// Horde battles whose configuration keeps the path locked.
bool HordePathLocked();
std::string ModeName(protocol::E_GameMode mode);
std::string SubModeName(protocol::E_GameSubMode mode);

}  // namespace ombrel::match
