/*
 * Finds a room's member by actor number and gives each disconnect cause its name as text.
 */
#include "platform/rooms/room_client.h"

#include <algorithm>

namespace ombrel::platform::rooms {

// The pointer leads into the players vector, so adding or removing a member can leave it dangling.
const RoomPlayer* RoomState::Player(std::int32_t actorNumber) const {
    auto found = std::ranges::find(players, actorNumber, &RoomPlayer::actorNumber);
    return found == players.end() ? nullptr : &*found;
}

std::string_view DisconnectCauseName(DisconnectCause cause) {
    switch (cause) {
        case DisconnectCause::None:
            return "None";
        case DisconnectCause::ServerUnreachable:
            return "ServerUnreachable";
        case DisconnectCause::ConnectionRefused:
            return "ConnectionRefused";
        case DisconnectCause::MaxConcurrentUsers:
            return "MaxConcurrentUsers";
        case DisconnectCause::ConnectionLost:
            return "ConnectionLost";
        case DisconnectCause::ClientDisconnect:
            return "ClientDisconnect";
    }
    // Reached only by a value outside the enumerators.
    return "None";
}

}  // namespace ombrel::platform::rooms
