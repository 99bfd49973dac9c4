#pragma once
// Where the server's pushes about friends and squads reach the menus. The pushes are applied to
// the stores in every scene; the screens hear of them only while they are registered here,
// which the social screens do while the menus run: the squad screen takes the squad pushes, the
// friends screen the friend pushes.

#include "backend/instant_communications.h"

namespace ombrel::shell {

class SocialRelay final : public backend::SocialListener {
public:
    backend::SocialListener* squads = nullptr;
    backend::SocialListener* friends = nullptr;

    bool MenusOnScreen() const override { return squads || friends; }
    void NewFriendAdded(const protocol::FriendInfo& info, int accepted) override {
        if (friends) friends->NewFriendAdded(info, accepted);
    }
    void RemoveFriend(const std::string& friendId) override {
        if (friends) friends->RemoveFriend(friendId);
    }
    void UpdateFriendStatus(const std::string& friendId) override {
        if (friends) friends->UpdateFriendStatus(friendId);
    }
    void FriendlyBattleMessage(const std::string& friendId, protocol::E_GameMode gameMode,
                               const std::string& matchId,
                               protocol::E_FriendlyBattleCommunication type) override {
        if (friends) friends->FriendlyBattleMessage(friendId, gameMode, matchId, type);
    }
    void InstantiateMember(const protocol::PlayerInfo& applicant) override {
        if (squads) squads->InstantiateMember(applicant);
    }
    void RemoveMember(const std::string& playerId) override {
        if (squads) squads->RemoveMember(playerId);
    }
    void SquadApplicationAccepted() override {
        if (squads) squads->SquadApplicationAccepted();
    }
    void NewTeamMessage(const std::string& line, const std::string& fromId, const std::string& who,
                        const data::SquadLineOutcome& outcome) override {
        if (squads) squads->NewTeamMessage(line, fromId, who, outcome);
    }
};

}  // namespace ombrel::shell
