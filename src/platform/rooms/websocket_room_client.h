#pragma once
// The room client over the game server's port: a WebSocket at the room service's path, beside
// the game's own connection, with room calls as text frames and relay messages as binary ones.

#include "platform/frame_socket.h"
#include "platform/rooms/room_client.h"
#include "platform/server_address.h"

#include <functional>
#include <memory>
#include <string>

namespace ombrel::platform::rooms {

// The room ticket of the player's login on the game connection, read at each connect: the room
// service refuses anyone who is not logged in.
using RoomTicketSource = std::function<std::string()>;

// `gameServer` is the game's own server address; the room service's path replaces its path.
std::unique_ptr<RoomClient> MakeWebSocketRoomClient(ServerAddress gameServer, RoomTicketSource ticket,
                                                    FrameSocketSettings settings = {});

}  // namespace ombrel::platform::rooms
