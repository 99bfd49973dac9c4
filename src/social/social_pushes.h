#pragma once
// Where the server's friend pushes meet the friends tab: the tab registers this router with the
// game's social relay while it exists, and the router finds the tab and its invitation. It also
// hears of an invitation's fate that the backend client learns outside the tab: a lost server.

#include "backend/backend_listeners.h"
#include "backend/instant_communications.h"

namespace ombrel::social {

class SocialPushRouter final : public backend::SocialListener, public backend::MatchListener {
public:
    bool MenusOnScreen() const override;
    void NewFriendAdded(const protocol::FriendInfo& info, int accepted) override;
    void RemoveFriend(const std::string& friendId) override;
    void UpdateFriendStatus(const std::string& friendId) override;
    void FriendlyBattleMessage(const std::string& friendId, protocol::E_GameMode gameMode,
                               const std::string& matchId,
                               protocol::E_FriendlyBattleCommunication type) override;
    void InstantiateMember(const protocol::PlayerInfo& applicant) override;
    void RemoveMember(const std::string& playerId) override;
    void SquadApplicationAccepted() override;
    void NewTeamMessage(const std::string& line, const std::string& fromId, const std::string& who,
                        const data::SquadLineOutcome& outcome) override;

    void ResetLaunchState() override;
    void FriendlyInvitationWithdrawn() override;
};

SocialPushRouter& PushRouter();

}  // namespace ombrel::social
