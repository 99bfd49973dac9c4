/*
 * Gives the room tests a logged-in client whose callbacks are appended as text lines to one list,
 * and the loop that drives it. A test makes a request, then PollUntil polls the clients on the
 * test's own thread until a condition over those lines or the client's state holds. ConnectAs
 * follows the same pattern for the first connection.
 */
#include "online/room_fixture.h"

#include "platform/server_address.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace ombrel::online::testing {

namespace rooms = platform::rooms;

RoomPlayerUnderTest::RoomPlayerUnderTest(std::uint16_t port) : login(port) {
    auto address = platform::ParseServerAddress("ws://127.0.0.1:" + std::to_string(port) + "/socket");
    // The ticket callback and SetCallbacks both hold this object's address, so it must stay where
    // it was built while the client lives.
    client = rooms::MakeWebSocketRoomClient(*address, [this] { return login.RoomTicket(); });
    client->SetCallbacks(this);
}

bool RoomPlayerUnderTest::ConnectAs(const std::string& version, const std::string& nickName,
                                    std::int32_t ranking) {
    client->SetPlayerName(nickName);
    client->SetPlayerProperties({{"Ranking", ranking}, {"Clan", std::string("None")}});
    if (!client->Connect(version)) return false;
    // Any new line ends the wait, so a failure returns without using up the time. Counting after
    // Connect relies on the outcome arriving in Poll.
    const std::size_t before = heard.size();
    PollUntil({this}, [&] { return heard.size() > before; });
    return client->IsConnectedAndReady();
}

bool RoomPlayerUnderTest::Heard(const std::string& line) const {
    return std::ranges::find(heard, line) != heard.end();
}

std::vector<std::string> RoomPlayerUnderTest::TakeHeard() {
    // Only the mark moves: with 5 lines heard and 3 taken this returns the last 2, while Heard
    // still searches all 5.
    std::vector<std::string> lines(heard.begin() + static_cast<std::ptrdiff_t>(taken), heard.end());
    taken = heard.size();
    return lines;
}

void RoomPlayerUnderTest::OnFailedToConnect(rooms::DisconnectCause cause) {
    heard.push_back("failed " + std::string(rooms::DisconnectCauseName(cause)));
}

void RoomPlayerUnderTest::OnDisconnected(rooms::DisconnectCause cause) {
    heard.push_back("disconnected " + std::string(rooms::DisconnectCauseName(cause)));
}

void RoomPlayerUnderTest::OnRoomPropertiesChanged(const rooms::Properties& changed) {
    for (const auto& [key, value] : changed)
        heard.push_back("room " + key);
}

void RoomPlayerUnderTest::OnPlayerPropertiesChanged(const rooms::RoomPlayer& p,
                                                    const rooms::Properties& changed) {
    for (const auto& [key, value] : changed)
        heard.push_back(p.nickName + " " + key);
}

bool PollUntil(const std::vector<RoomPlayerUnderTest*>& players, const std::function<bool()>& done) {
    for (int round = 0; round < 2500; ++round) {
        for (auto* player : players)
            player->client->Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

rooms::LobbyRef RankedLobby() {
    return {"default", rooms::LobbyKind::SqlFilter};
}

rooms::RoomOptions RandomRoomOptions(std::int32_t ranking) {
    rooms::RoomOptions options;
    options.maxPlayers = 2;
    options.playerTtlMs = 35000;
    // The tests' filters compare C0, so it is both set on the room and listed in the lobby.
    options.customProperties = {{"C0", ranking}};
    options.listedInLobby = {"C0"};
    return options;
}

}  // namespace ombrel::online::testing
