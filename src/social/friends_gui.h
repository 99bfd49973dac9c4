#pragma once
// The friends tab of the social page: the player's own row and tag, the friends (online first,
// then offline) and the requests received, a field to befriend a player by tag, a badge counting
// requests and invitations, and the friendly-battle invitation at the top of the list. Rows show
// what the backend client has stored from the server's pushes; the panel reads them again every
// minute, so an offline friend's "last seen" keeps growing.
//
// Rows and the invitation are widgets of this screen's canvas, held by handle: a row removed
// while its reply is on its way is simply not there when the reply comes.

#include "backend/reply_callback.h"
#include "core/callback_list.h"
#include "core/lifetime.h"
#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "engine/ui/widget.h"
#include "protocol/friend_records.h"
#include "protocol/shared_enums.h"
#include "protocol/social_replies.h"
#include "shell/menu_screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class InputField;
class Label;
class Image;
}  // namespace ombrel::ui

namespace ombrel::social {

class FriendsGUI;

class PlayerFriendItem {
public:
    PlayerFriendItem(FriendsGUI& panel, ui::Widget& root);
    void Initialise(const protocol::FriendInfo& info);
    void SetFriendInfo(const protocol::FriendInfo& info);
    void SetStatus(bool online, bool inBattle, const std::string& lastConnection);
    void SetRanking(std::int32_t place);
    void SetSelfItem();
    void OpenContextMenu(bool open);

    const protocol::FriendInfo& Info() const { return friendInfo; }
    bool IsSelf() const { return self_; }
    bool ContextOpen() const { return contextOpen; }
    ui::Widget& Root() const { return *root_.Get(); }
    bool Alive() const { return root_.Get() != nullptr && !root_->Destroyed(); }

private:
    void OnSelfItemClick();
    void OpenContextMenuButton();
    void GetPlayerInfo();
    void AcceptFriend();
    void RejectFriend();
    void RemoveFriend();
    void InviteFriendlyBattle();
    void SpectateFriend();

    FriendsGUI& panel_;
    ui::WidgetRef<ui::Widget> root_;
    protocol::FriendInfo friendInfo;
    bool contextOpen = false;
    bool self_ = false;
    ui::Button *itemButton_, *acceptButton_, *rejectButton_, *viewProfileButton_, *inviteButton_,
        *spectateButton_, *removeButton_;
    ui::Widget *pendingContainer_, *contextMenu_, *selfHighlight_, *statusContainer_, *rankingFrame_;
    ui::Label *nameText_, *cupsText_, *statusText_, *menusText_, *rankingText_;
    ui::Image* statusImage_;
};

// The friendly-battle invitation: waiting for the friend the player challenged, or showing the
// challenge of a friend, with accept (challenged only) and a button that declines or withdraws.
class FriendlyBattleGUI {
public:
    static constexpr float kExpirySeconds = 120.0f;
    FriendlyBattleGUI(FriendsGUI& panel, ui::Widget& root);
    void OpenGUI(bool open, bool fromMessage);
    void SetData(const std::string& friendId, const std::string& friendNick, protocol::E_GameMode gameMode,
                 const std::string& matchId);
    void OnAcceptButtonClick();
    void OnRejectButtonClick();
    void AppClosed();
    void Update(float dt);
    bool IsOpen() const;
    bool FromMessage() const { return fromMessage; }
    const std::string& GetFriendId() const { return friendID; }
    const std::string& MatchId() const { return matchID; }
    ui::Widget& Root() const { return *root_.Get(); }

private:
    FriendsGUI& panel_;
    ui::WidgetRef<ui::Widget> root_;
    ui::Label *playerText_, *inviteText_;
    ui::Button *acceptButton_, *rejectButton_;
    std::string friendID, matchID;
    protocol::E_GameMode gameMode = protocol::E_GameMode::NONE;
    bool fromMessage = false;
    float autoCancel = 0;
};

class FriendsGUI : public ui::Screen, public shell::MenuScreen, public engine::Singleton<FriendsGUI> {
public:
    FriendsGUI();

    std::string_view HubName() const override { return "FriendsGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void MyAwake();
    void CloseFromBack() override {}

    void OpenAnimation(bool open);
    bool IsOpen() const;
    void SendInvite();
    void NewFriendAdded(const protocol::FriendInfo& info, int message);
    void RemoveFriend(const std::string& friendId);
    void UpdateFriendStatus(const std::string& friendId);
    void UpdateFriendsStatusCallback();
    void AddFriendNotification(int delta);
    void CloseAllContextMenus(const PlayerFriendItem* openingItem);
    std::string GetNickFromID(const std::string& friendId) const;
    void OrderFriends();
    // The player's own row takes up the pass holder's name the moment the pass is bought.
    void RefreshOwnName();
    // Told when this panel opens (true) or closes (false), so the social page can close its other
    // panels and keep its tabs in step; the page's friends tab is what opens it.
    CallbackList<bool> onShown;
    int PendingCount() const { return pendingFriendsCounter; }
    const std::vector<std::unique_ptr<PlayerFriendItem>>& Rows() const { return playerFriendPlayerItems; }

    // Friendly battles with a friend.
    void InviteFriendlyBattle(const std::string& friendId, const std::string& friendNick);
    void OnFriendlyBattleRoomCreated(const std::string& friendId, protocol::E_GameMode gameMode,
                                     const std::string& matchId);
    void OnFriendInviteReply(bool invited);
    void FriendlyBattleMessage(const std::string& friendId, protocol::E_GameMode gameMode,
                               const std::string& matchId, protocol::E_FriendlyBattleCommunication type);
    void CheckCachedInvite();
    void OpenFriendlyBattleGUI(bool open, bool fromMessage);
    FriendlyBattleGUI* Invitation() { return friendlyBattleGUI_.get(); }
    // A withdrawal or a refusal, sent once the throttle of the last invitation call has passed.
    void SendFriendlyMessage(const std::string& friendId, protocol::E_GameMode mode,
                             const std::string& matchId, protocol::E_FriendlyBattleCommunication type);
    // A request's answer, sent once the throttle of the answer before it has passed.
    void SendAnswer(std::int32_t accepted, const std::string& requesterId,
                    backend::ReplyCallback<bool, protocol::AnswerFriendRequestOutputData> done);

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void GetFriends();
    void InstantiateSelfFriend();
    PlayerFriendItem& InstantiateFriend(const protocol::FriendInfo& info);
    void RebuildLayout();
    void SendInviteOutput(bool ok, const protocol::FriendRequestOutputData& reply);
    void PurgeDeadRows();
    void SendWhenFree(double& lastCall, std::function<void()> send);

    std::vector<std::unique_ptr<PlayerFriendItem>> playerFriendPlayerItems;
    std::unique_ptr<FriendlyBattleGUI> friendlyBattleGUI_;
    protocol::FriendInfo selfFriend;
    int pendingFriendsCounter = 0;
    float updateTimeSeconds = 60;
    float currentUpdateTime = 0;
    bool awake_ = false;
    double lastFriendlyCall_ = -10, lastAnswerCall_ = -10;
    ui::Widget *popUpContainer_ = nullptr, *idContainer_ = nullptr, *friendsContent_ = nullptr,
               *notification_ = nullptr, *goldCTA_ = nullptr;
    ui::Label *playerTag_ = nullptr, *notificationText_ = nullptr;
    ui::Button *changeNickButton_ = nullptr, *sendInviteButton_ = nullptr, *closeButton_ = nullptr;
    ui::InputField* sendInviteInput_ = nullptr;
    std::unique_ptr<Lifetime> bindings_;  // the click actions of the latest set-up
};

}  // namespace ombrel::social
