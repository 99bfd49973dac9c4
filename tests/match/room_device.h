#pragma once
// A second device for battles that meet in rooms: a room client logged in on the real server and,
// once both sides have loaded, a lock-step runner on the room's relay, stepped at real time.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "lockstep/network_runner.h"
#include "online/login_line.h"
#include "platform/rooms/room_relay_transport.h"
#include "platform/rooms/websocket_room_client.h"
#include "platform/server_address.h"
#include "server/embedded_server.h"

namespace ombrel::match::testing {

// A room client greeting with the ticket of `login`, which must outlive it.
inline std::unique_ptr<platform::rooms::RoomClient> RoomClientOf(const server::EmbeddedServer& server,
                                                                 const online::testing::LoginLine& login) {
    auto address = platform::ParseServerAddress("ws://127.0.0.1:" + std::to_string(server.Port()) + "/");
    return platform::rooms::MakeWebSocketRoomClient(*address, [&login] { return login.RoomTicket(); });
}

struct RoomDevice {
    std::unique_ptr<platform::rooms::RoomClient> client;
    std::unique_ptr<platform::rooms::RoomRelayTransport> transport;
    std::unique_ptr<lockstep::NetworkRunner> runner;

    void Step() {
        client->Poll();
        if (runner) runner->Update(std::chrono::microseconds(16667));
    }
};

inline std::filesystem::path FreshFolder(const std::string& name) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ombrel-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace ombrel::match::testing
