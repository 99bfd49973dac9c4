#pragma once
// The one receiver of what the server pushes unasked: friend requests and answers, friends'
// status, friendly-battle invitations, squad applications and every squad chat line. Each kind
// is read whole first (a message missing a number or a flag is ignored), then applied to the
// player store in every scene, and only then told to the screens, which hear of it only while
// the menus are on screen. An invitation that arrives during a battle waits in the run's data
// until the menus are built again.

#include "backend/backend_manager.h"
#include "data/squad_line_applier.h"
#include "protocol/friend_records.h"
#include "protocol/player_info.h"
#include "protocol/shared_enums.h"
#include "protocol/squad_records.h"

#include <string>

namespace ombrel::backend {

// The friends and squad screens, as the pushes reach them.
class SocialListener {
public:
    virtual ~SocialListener() = default;
    // False outside the menus: then the screens are not told and nothing is shown or played.
    virtual bool MenusOnScreen() const = 0;
    // `accepted` 0: a request came in (row, toast, sound); 1: the player's request was accepted.
    virtual void NewFriendAdded(const protocol::FriendInfo& info, int accepted) = 0;
    virtual void RemoveFriend(const std::string& friendId) = 0;
    virtual void UpdateFriendStatus(const std::string& friendId) = 0;
    virtual void FriendlyBattleMessage(const std::string& friendId, protocol::E_GameMode gameMode,
                                       const std::string& matchId,
                                       protocol::E_FriendlyBattleCommunication type) = 0;
    virtual void InstantiateMember(const protocol::PlayerInfo& applicant) = 0;
    virtual void RemoveMember(const std::string& playerId) = 0;
    virtual void SquadApplicationAccepted() = 0;
    // A squad chat line the store has taken; `line` is as pushed.
    virtual void NewTeamMessage(const std::string& line, const std::string& fromId, const std::string& who,
                                const data::SquadLineOutcome& outcome) = 0;
};

class InstantCommunications final : public PushedMessageListener {
public:
    InstantCommunications(BackendManager& backend, BackendStores stores, BackendListeners listeners,
                          SocialListener* screens);

    void OnNewInstantCommunication(const io::JsonIn& data) override;

private:
    void FriendRequest(const io::JsonIn& data);
    void FriendRequestAccepted(const io::JsonIn& data);
    void RemovedFromFriends(const io::JsonIn& data);
    void FriendStatus(const io::JsonIn& data);
    void FriendlyMatch(const io::JsonIn& data);
    void SquadApplication(const io::JsonIn& data);
    void SquadApplicationWithdrawn(const io::JsonIn& data);
    void SquadApplicationAccepted();
    void SquadMessage(const io::JsonIn& data);
    bool InMenus() const { return screens_ && screens_->MenusOnScreen(); }

    BackendManager& backend_;
    BackendStores stores_;
    BackendListeners listeners_;
    SocialListener* screens_;
    Lifetime lifetime_;
};

}  // namespace ombrel::backend
