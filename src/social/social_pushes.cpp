/*
 * Hands friend events to the friends screen, which is looked up again on each call, so the router
 * keeps no pointer that could go stale. When the screen is absent, its part of the event is
 * skipped. One shared, stateless router serves the callers, and a launch reset passes on to the
 * social services.
 */
#include "social/social_pushes.h"

#include "social/friends_gui.h"
#include "social/social_services.h"

namespace ombrel::social {

SocialPushRouter& PushRouter() {
    static SocialPushRouter router;
    return router;
}

bool SocialPushRouter::MenusOnScreen() const {
    return Hub() != nullptr;
}

void SocialPushRouter::NewFriendAdded(const protocol::FriendInfo& info, int accepted) {
    // Only the value 0 sounds, and it does so even without a friends screen.
    if (accepted == 0) PlaySound(protocol::E_UISound::FRIEND_REQUEST);
    if (auto* friends = FriendsGUI::Find()) friends->NewFriendAdded(info, accepted);
}

void SocialPushRouter::RemoveFriend(const std::string& friendId) {
    if (auto* friends = FriendsGUI::Find()) friends->RemoveFriend(friendId);
}

void SocialPushRouter::UpdateFriendStatus(const std::string& friendId) {
    if (auto* friends = FriendsGUI::Find()) friends->UpdateFriendStatus(friendId);
}

void SocialPushRouter::FriendlyBattleMessage(const std::string& friendId, protocol::E_GameMode gameMode,
                                             const std::string& matchId,
                                             protocol::E_FriendlyBattleCommunication type) {
    if (auto* friends = FriendsGUI::Find()) friends->FriendlyBattleMessage(friendId, gameMode, matchId, type);
}

// Squad pushes go to the squad screens, which register with the relay themselves.
void SocialPushRouter::InstantiateMember(const protocol::PlayerInfo&) {}
void SocialPushRouter::RemoveMember(const std::string&) {}
void SocialPushRouter::SquadApplicationAccepted() {}
void SocialPushRouter::NewTeamMessage(const std::string&, const std::string&, const std::string&,
                                      const data::SquadLineOutcome&) {}

void SocialPushRouter::ResetLaunchState() {
    // The qualifier matters: the bare name would find this method and call itself without end.
    social::ResetLaunchState();
}

void SocialPushRouter::FriendlyInvitationWithdrawn() {
    // Both the screen and its invitation may be absent, so each is tested before use.
    if (auto* friends = FriendsGUI::Find())
        if (auto* invitation = friends->Invitation()) invitation->AppClosed();
}

}  // namespace ombrel::social
