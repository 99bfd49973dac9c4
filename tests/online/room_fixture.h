#pragma once
// Players of the room service: each a real room client on the embedded server's port, whose
// callbacks are written down as short lines so that a test can read what happened, in order.
// Each is logged in on a game connection of its own first, whose room ticket it greets with.

#include "online/login_line.h"
#include "platform/rooms/websocket_room_client.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::online::testing {

struct RoomPlayerUnderTest final : platform::rooms::RoomCallbacks {
    explicit RoomPlayerUnderTest(std::uint16_t port);

    // Connects with the version and waits for the master server (or the failure).
    bool ConnectAs(const std::string& version, const std::string& nickName, std::int32_t ranking);
    bool Heard(const std::string& line) const;
    // The lines heard since the last call.
    std::vector<std::string> TakeHeard();

    void OnConnectedToMaster() override { heard.push_back("connected"); }
    void OnFailedToConnect(platform::rooms::DisconnectCause cause) override;
    void OnConcurrentUserLimit() override { heard.push_back("full"); }
    void OnDisconnected(platform::rooms::DisconnectCause cause) override;
    void OnJoinRandomFailed(const std::string&) override { heard.push_back("random failed"); }
    void OnJoinRoomFailed(const std::string&) override { heard.push_back("join failed"); }
    void OnCreateRoomFailed(const std::string&) override { heard.push_back("create failed"); }
    void OnCreatedRoom() override { heard.push_back("created"); }
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnLeftRoom() override { heard.push_back("left room"); }
    void OnPlayerEntered(const platform::rooms::RoomPlayer& p) override {
        heard.push_back("entered " + p.nickName);
    }
    void OnPlayerLeft(const platform::rooms::RoomPlayer& p) override {
        heard.push_back("gone " + p.nickName);
    }
    void OnMasterClientSwitched(const platform::rooms::RoomPlayer& p) override {
        heard.push_back("master " + p.nickName);
    }
    void OnRoomPropertiesChanged(const platform::rooms::Properties& changed) override;
    void OnPlayerPropertiesChanged(const platform::rooms::RoomPlayer& p,
                                   const platform::rooms::Properties& changed) override;

    LoginLine login;
    std::unique_ptr<platform::rooms::RoomClient> client;
    std::vector<std::string> heard;
    std::size_t taken = 0;
};

// Polls every player until `done` holds or about five seconds passed.
bool PollUntil(const std::vector<RoomPlayerUnderTest*>& players, const std::function<bool()>& done);

platform::rooms::LobbyRef RankedLobby();
platform::rooms::RoomOptions RandomRoomOptions(std::int32_t ranking);

}  // namespace ombrel::online::testing
