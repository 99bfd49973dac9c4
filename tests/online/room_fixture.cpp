#include "online/room_fixture.h"

#include "platform/server_address.h"
#include "protocol/envelope.h"

#include <unistd.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <thread>

namespace ombrel::online::testing {

namespace rooms = platform::rooms;

struct LoginLine::Impl {
    boost::asio::io_context io;
    boost::beast::websocket::stream<boost::asio::ip::tcp::socket> socket{io};
};

LoginLine::LoginLine(std::uint16_t port) : impl_(std::make_unique<Impl>()) {
    static int made = 0;
    const std::string device =
        "room-player-" + std::to_string(::getpid()) + "-" + std::to_string(++made) + "-0123456789";
    namespace wire = protocol::wire;
    boost::beast::error_code ec;
    impl_->socket.next_layer().connect({boost::asio::ip::make_address("127.0.0.1"), port}, ec);
    if (!ec) impl_->socket.handshake("127.0.0.1", std::string(wire::kSocketPath), ec);
    if (!ec)
        impl_->socket.write(
            boost::asio::buffer(wire::Encode(wire::ClientMessage{1, wire::DeviceAuth{device}})), ec);
    boost::beast::flat_buffer buffer;
    if (!ec) impl_->socket.read(buffer, ec);
    if (ec) return;
    auto reply =
        std::get<wire::Reply>(wire::DecodeServerMessage(boost::beast::buffers_to_string(buffer.data())));
    auto data = nlohmann::json::parse(reply.scriptData);
    ticket_ = data.value("roomTicket", "");
    userId_ = data.value("userId", "");
}

LoginLine::~LoginLine() {
    boost::beast::error_code ignored;
    impl_->socket.next_layer().close(ignored);
}

RoomPlayerUnderTest::RoomPlayerUnderTest(std::uint16_t port) : login(port) {
    auto address = platform::ParseServerAddress("ws://127.0.0.1:" + std::to_string(port) + "/socket");
    client = rooms::MakeWebSocketRoomClient(*address, [this] { return login.RoomTicket(); });
    client->SetCallbacks(this);
}

bool RoomPlayerUnderTest::ConnectAs(const std::string& version, const std::string& nickName, std::int32_t ranking) {
    client->SetPlayerName(nickName);
    client->SetPlayerProperties({{"Ranking", ranking}, {"Clan", std::string("None")}});
    if (!client->Connect(version)) return false;
    const std::size_t before = heard.size();
    PollUntil({this}, [&] { return heard.size() > before; });
    return client->IsConnectedAndReady();
}

bool RoomPlayerUnderTest::Heard(const std::string& line) const { return std::ranges::find(heard, line) != heard.end(); }

std::vector<std::string> RoomPlayerUnderTest::TakeHeard() {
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
    for (const auto& [key, value] : changed) heard.push_back("room " + key);
}

void RoomPlayerUnderTest::OnPlayerPropertiesChanged(const rooms::RoomPlayer& p, const rooms::Properties& changed) {
    for (const auto& [key, value] : changed) heard.push_back(p.nickName + " " + key);
}

bool PollUntil(const std::vector<RoomPlayerUnderTest*>& players, const std::function<bool()>& done) {
    for (int round = 0; round < 2500; ++round) {
        for (auto* player : players) player->client->Poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

rooms::LobbyRef RankedLobby() { return {"default", rooms::LobbyKind::SqlFilter}; }

rooms::RoomOptions RandomRoomOptions(std::int32_t ranking) {
    rooms::RoomOptions options;
    options.maxPlayers = 2;
    options.playerTtlMs = 35000;
    options.customProperties = {{"C0", ranking}};
    options.propertiesListedInLobby = {"C0"};
    return options;
}

}  // namespace ombrel::online::testing
