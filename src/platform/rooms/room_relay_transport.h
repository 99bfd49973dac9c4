#pragma once
// The lock-step runner's line to the relay, over the room the two players met in. The runner
// sends and polls whole relay messages; the room carries them in order beside its own calls.
// ProposeStart hands the room this device's start parameters: the relay waits for every
// member's proposal, then gives everyone the master client's, so both devices run one battle.

#include "lockstep/simulation.h"
#include "lockstep/transport.h"
#include "platform/rooms/room_client.h"

namespace ombrel::platform::rooms {

class RoomRelayTransport final : public lockstep::Transport {
public:
    explicit RoomRelayTransport(RoomClient& room) : room_(room) {}

    void ProposeStart(const lockstep::StartParameters& start) {
        room_.ProposeStart(StartProposal{start.Config, start.PlayerData, start.TickRate});
    }

    void Send(std::vector<std::uint8_t> message) override { room_.SendRelay(std::move(message)); }
    std::optional<std::vector<std::uint8_t>> Receive() override { return room_.ReceiveRelay(); }

private:
    RoomClient& room_;
};

}  // namespace ombrel::platform::rooms
