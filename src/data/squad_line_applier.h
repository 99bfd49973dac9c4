#pragma once
// Keeps the player's squad record in step with the squad's chat stream. Every pushed line goes
// through here before the squad screen draws it: joins and leaves change the member list, status
// lines change a member's flags, requests and donations change the open card requests (and the
// player's own cards when they were asked for), and the lines worth replaying are stored.
//
// A line is read whole before anything changes: a malformed line changes nothing and is reported;
// so is any line that arrives before the player's state has been downloaded.

#include "protocol/sound_enums.h"
#include "protocol/squad_chat.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::data {

class PlayerDB;

struct SquadLineOutcome {
    bool applied = false;  // false: the line changed nothing and the screen is not told
    std::string problem;   // why a line was not applied
    protocol::SquadLineKind kind = protocol::SquadLineKind::Unknown;
    std::optional<protocol::E_UISound> sound;  // played at 0.4 while the menus are shown
    bool refreshMenus = false;                 // the player's own cards changed
    bool leftSquad = false;                    // the squad was deleted, or the player left or was kicked
};

// `fromId` and `who` are the sender of a chat line as the push names it; `nowMs` stamps the
// stored line (milliseconds since 1970).
SquadLineOutcome ApplySquadLine(PlayerDB& player, std::string_view line, std::string_view fromId,
                                std::string_view who, std::int64_t nowMs);

}  // namespace ombrel::data
