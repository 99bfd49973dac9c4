#pragma once
// The room client over the game server's port: a WebSocket at the room service's path, beside
// the game's own connection, with room calls as text frames and relay messages as binary ones.

#include "platform/frame_socket.h"
#include "platform/rooms/room_client.h"
#include "platform/server_address.h"

#include <memory>

namespace ombrel::platform::rooms {

// `gameServer` is the game's own server address; the room service's path replaces its path.
std::unique_ptr<RoomClient> MakeWebSocketRoomClient(ServerAddress gameServer, FrameSocketSettings settings = {});

}  // namespace ombrel::platform::rooms
