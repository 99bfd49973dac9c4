/*
 * Draws the friends list and carries friend requests and friendly battle invitations between the
 * player, the backend and the match launcher. The screen owns one item per row and a single
 * invitation card, and both call back into it to send messages or change the list. OnWake finds
 * the widgets and creates the card; MyAwake then builds the rows from the stored friends and can
 * be run again to rebuild them. Replies and pushes find their row by friend id, and changes to the
 * list end in OrderFriends, which sorts and numbers the rows. Requests and received challenges
 * share one notification counter.
 */
#include "social/friends_gui.h"

#include "backend/backend_manager.h"
#include "core/clock.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/scene/world.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "social/friend_rules.h"
#include "social/pass_holder_name.h"
#include "social/player_name_gui.h"
#include "social/profile_gui.h"
#include "social/social_pushes.h"
#include "social/social_services.h"

#include <algorithm>
#include <charconv>

namespace ombrel::social {

using protocol::E_FriendlyBattleCommunication;
using protocol::E_FriendRequestStatus;
using protocol::E_GameMode;
using shell::E_Messages;

namespace {

// While TutorialStep is below this, MyAwake returns early: no rows are built and new friends
// pushed in are ignored.
constexpr int kTutorialDone = 6;
// The least time between two calls of one kind sent through SendWhenFree.
constexpr double kThrottleSeconds = 0.45;

const glm::vec4 kOnline{0, 1, 0, 1};
const glm::vec4 kOffline{0.5f, 0.5f, 0.5f, 1};
const glm::vec4 kInBattle{1, 0, 1, 1};
const glm::vec4 kWhite{1, 1, 1, 1};
// Places 1, 2 and 3, then every other place.
const glm::vec4 kRankingColors[] = {
    {1.0f, 0.84f, 0.29f, 1}, {0.78f, 0.82f, 0.9f, 1}, {0.85f, 0.55f, 0.3f, 1}, {0.72f, 0.78f, 0.93f, 1}};

// Points into the player's own data, not at a copy, and is null without a player or a friends
// record, so callers check it each time.
std::vector<protocol::FriendInfo>* StoredFriends() {
    auto* player = Player();
    return player && player->playerFriends ? &player->playerFriends->PlayerFriendsReq : nullptr;
}

void PunchOpen(engine::Tweens& tweens, const Lifetime& owner, ui::Widget& widget) {
    // Stopping the old punch and restoring scale 1 keeps repeated openings from building on a
    // widget caught in mid-swing.
    tweens.Kill(&widget);
    widget.rect.scale = {1, 1};
    tweens.PunchScale(owner, widget, glm::vec2(0.12f), 0.15f, 10, 1);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// A friend's row.

PlayerFriendItem::PlayerFriendItem(FriendsGUI& panel, ui::Widget& root) : panel_(panel), root_(&root) {
    // The row's root must itself be a button, since Initialise adds the row's click to this
    // pointer.
    itemButton_ = dynamic_cast<ui::Button*>(&root);
    // The lookups start at this row's root because all rows come from one template and share the
    // same widget names.
    auto button = [&](std::string_view name) { return root.Find<ui::Button>(name); };
    auto label = [&](std::string_view name) { return root.Find<ui::Label>(name); };
    acceptButton_ = button("FriendAcceptButton");
    rejectButton_ = button("FriendRejectButton");
    viewProfileButton_ = button("ViewProfileButton");
    inviteButton_ = button("InviteButton");
    spectateButton_ = button("SpectateButton");
    removeButton_ = button("RemoveButton");
    pendingContainer_ = root.Find("PendingContainer");
    contextMenu_ = root.Find("ContextMenu");
    selfHighlight_ = root.Find("SelfHighlight");
    statusContainer_ = root.Find("statusContainer");
    rankingFrame_ = root.Find("RankingFrameImage");
    nameText_ = label("PlayerNameText");
    cupsText_ = label("CupsText");
    statusText_ = label("statusText");
    menusText_ = label("menusText");
    rankingText_ = label("RankingText");
    statusImage_ = root.Find<ui::Image>("statusImage");
}

// Runs once for each row, from InstantiateFriend. Later changes go through SetFriendInfo alone, as
// a second run would add the click handlers twice.
void PlayerFriendItem::Initialise(const protocol::FriendInfo& info) {
    const Lifetime& life = panel_.Life();
    itemButton_->onClick.Add(life, [this] { OpenContextMenuButton(); });
    viewProfileButton_->onClick.Add(life, [this] { GetPlayerInfo(); });
    acceptButton_->onClick.Add(life, [this] { AcceptFriend(); });
    rejectButton_->onClick.Add(life, [this] { RejectFriend(); });
    removeButton_->onClick.Add(life, [this] { RemoveFriend(); });
    inviteButton_->onClick.Add(life, [this] { InviteFriendlyBattle(); });
    spectateButton_->onClick.Add(life, [this] { SpectateFriend(); });
    SetFriendInfo(info);
}

// Serves both the first fill and the refreshes. The record is copied, so the row keeps its own
// facts until the next call, and self_ decides whether the status and the request buttons may
// appear at all.
void PlayerFriendItem::SetFriendInfo(const protocol::FriendInfo& info) {
    friendInfo = info;
    nameText_->SetText(info.FriendNickName);
    ShowPassHolderName(*nameText_, info.SeasonPass);
    cupsText_->SetText(std::to_string(info.FriendRanking));
    const bool accepted = info.StatusEnum == E_FriendRequestStatus::ACCEPTED;
    pendingContainer_->SetActive(info.StatusEnum == E_FriendRequestStatus::PENDING && !self_);
    rankingFrame_->SetActive(accepted);
    statusContainer_->SetActive(accepted && !self_);
    // Requests and the player's own row skip the status, and with it the check that closes an
    // invitation to a friend who went offline.
    if (accepted && !self_) SetStatus(info.IsOnline, info.InsideMatch, info.LastConnectionDate);
}

// Besides drawing the status, this ends an open invitation when its friend turns out to be
// offline, so an ordinary list refresh can close the card.
void PlayerFriendItem::SetStatus(bool online, bool inBattle, const std::string& lastConnection) {
    statusImage_->color = online ? kOnline : kOffline;
    statusText_->color = online ? kOnline : kOffline;
    menusText_->SetActive(online);
    if (inBattle) {
        menusText_->color = kInBattle;
        menusText_->SetText(Text("FriendsTexts/in_battle"));
    } else {
        menusText_->color = kWhite;
        menusText_->SetText(Text("FriendsTexts/in_menus"));
    }
    // A challenge can go only to a friend who is online and not in a match.
    inviteButton_->SetActive(online && !inBattle);
    if (online) {
        statusText_->SetText(Text("FriendsTexts/Online"));
        return;
    }
    std::string text = Text("FriendsTexts/Last_Online");
    std::int64_t then = 0;
    const auto* end = lastConnection.data() + lastConnection.size();
    // The last connection is text holding whole milliseconds. The age is added only if the entire
    // text is a number: "12x" stops the parse before the end, and the label then stays without a
    // time.
    if (auto [ptr, ec] = std::from_chars(lastConnection.data(), end, then);
        ec == std::errc() && ptr == end && !lastConnection.empty())
        text += ElapsedText(Clock::Current().UtcMilliseconds(), then);
    statusText_->SetText(text);
    // The card may be the player's own challenge or one from this friend; AppClosed withdraws or
    // declines it accordingly, and the player is told why it vanished.
    auto* invitation = panel_.Invitation();
    if (invitation && invitation->IsOpen() && invitation->GetFriendId() == friendInfo.FriendID) {
        invitation->AppClosed();
        Toast(E_Messages::FRIEND_DISCONNECTED);
    }
}

void PlayerFriendItem::SetRanking(std::int32_t place) {
    rankingText_->SetText(std::to_string(place));
    // Places 1 to 3 use colours 0 to 2; place 4 and beyond use the last one, index 3.
    const glm::vec4& colour = kRankingColors[place >= 1 && place <= 3 ? place - 1 : 3];
    if (auto* frame = dynamic_cast<ui::Image*>(rankingFrame_)) frame->color = colour;
}

// Turns an ordinary row into the player's own. Initialise has already given it the context menu
// click, which has to be cleared first or a click would open both the menu and the profile.
void PlayerFriendItem::SetSelfItem() {
    self_ = true;
    itemButton_->onClick.Clear();
    itemButton_->onClick.Add(panel_.Life(), [this] { OnSelfItemClick(); });
    selfHighlight_->SetActive(true);
    pendingContainer_->SetActive(false);
    statusContainer_->SetActive(false);
    statusImage_->color = kOnline;
}

void PlayerFriendItem::OnSelfItemClick() {
    // No profile is passed here, whereas GetPlayerInfo hands over the one it fetched for another
    // player.
    if (auto* profile = ProfileGUI::Find()) profile->OpenAnimation(true, nullptr);
    panel_.CloseAllContextMenus(nullptr);
}

void PlayerFriendItem::OpenContextMenuButton() {
    // A row still waiting for an answer has no context menu to offer, so a click on it shows the
    // sender's profile instead.
    if (pendingContainer_->Active()) return GetPlayerInfo();
    OpenContextMenu(!contextOpen);
}

void PlayerFriendItem::OpenContextMenu(bool open) {
    // The row passes itself as the exception, so the others close and at most one menu is open.
    if (open) panel_.CloseAllContextMenus(this);
    contextOpen = open;
    contextMenu_->SetActive(open);
    if (open) {
        PlaySound(protocol::E_UISound::BUTTON_PRESSED);
        PunchOpen(panel_.Tweening(), panel_.Life(), *contextMenu_);
    }
}

void PlayerFriendItem::GetPlayerInfo() {
    panel_.CloseAllContextMenus(nullptr);
    // The menus are closed even when there is no backend to ask; the profile screen opens only
    // once a successful reply arrives.
    auto* backend = Backend();
    if (!backend) return;
    backend->GetOtherPlayerProfile(
        friendInfo.FriendID, Tie(panel_.Life(), [](bool ok, const protocol::OtherPlayerProfileData& profile) {
            if (!ok) return;
            if (auto* screen = ProfileGUI::Find()) screen->OpenAnimation(true, &profile);
        }));
}

// Replies name the friend by a copied id and find the row again, which may be gone by then.
void PlayerFriendItem::AcceptFriend() {
    if (!Backend()) return;
    FriendsGUI* panel = &panel_;
    const std::string id = friendInfo.FriendID;
    // Both buttons go off until the reply, so one request can't be accepted and rejected at the
    // same time.
    acceptButton_->interactable = rejectButton_->interactable = false;
    panel_.SendAnswer(
        1, id, Tie(panel_.Life(), [panel, id](bool ok, const protocol::AnswerFriendRequestOutputData&) {
            // The buttons come back on failure and success alike. After a failure the player can
            // try again; after a success the row is refilled from its stored record, which decides
            // whether they still show.
            for (const auto& row : panel->Rows())
                if (row->Alive() && row->Info().FriendID == id)
                    row->Root().Find("FriendAcceptButton")->interactable = true,
                    row->Root().Find("FriendRejectButton")->interactable = true;
            if (!ok) return;
            SendAnalytics("SOCIAL_ACCEPT_FRIEND");
            // The request was counted when it arrived or when the list was built, so answering it
            // takes that one off again.
            panel->AddFriendNotification(-1);
            panel->UpdateFriendStatus(id);
        }));
}

void PlayerFriendItem::RejectFriend() {
    if (!Backend()) return;
    FriendsGUI* panel = &panel_;
    const std::string id = friendInfo.FriendID;
    acceptButton_->interactable = rejectButton_->interactable = false;
    panel_.SendAnswer(
        0, id, Tie(panel_.Life(), [panel, id](bool ok, const protocol::AnswerFriendRequestOutputData&) {
            // Only a failure needs the buttons back, since after a success the whole row is
            // removed.
            if (!ok) {
                for (const auto& row : panel->Rows())
                    if (row->Alive() && row->Info().FriendID == id)
                        row->Root().Find("FriendAcceptButton")->interactable = true,
                        row->Root().Find("FriendRejectButton")->interactable = true;
                return;
            }
            SendAnalytics("SOCIAL_REJECT_FRIEND");
            panel->RemoveFriend(id);
            panel->AddFriendNotification(-1);
        }));
}

// Nothing is deleted until the player confirms in the pop-up. The pop-up then closes without
// waiting for the reply, while the row stays until the backend reports success.
void PlayerFriendItem::RemoveFriend() {
    auto* messaging = shell::MessagingGUI::Find();
    if (!messaging) return;
    FriendsGUI* panel = &panel_;
    const std::string id = friendInfo.FriendID;
    messaging->OpenPopUp(true, shell::E_PopUpMessages::REMOVE_FRIEND, 0, 0, [panel, id] {
        if (auto* backend = Backend()) {
            backend->RemoveFriend(
                id, Tie(panel->Life(), [panel, id](bool ok, const protocol::FriendDeleteOutputData&) {
                    if (!ok) return;
                    SendAnalytics("SOCIAL_DELETE_FRIEND");
                    panel->RemoveFriend(id);
                }));
        }
        if (auto* pop = shell::MessagingGUI::Find())
            pop->OpenPopUp(false, shell::E_PopUpMessages::NONE, 0, 0, nullptr);
    });
}

void PlayerFriendItem::InviteFriendlyBattle() {
    // The deck is checked before anything is created, so an incomplete one costs no room and no
    // message.
    if (!ActiveDeckComplete()) return Toast(E_Messages::DECKCARDS);
    auto* invitation = panel_.Invitation();
    // There is a single card for both directions, so a challenge received from someone also stands
    // in the way of sending one.
    if (invitation && invitation->IsOpen()) return Toast(E_Messages::PENDING_INVITE);
    panel_.InviteFriendlyBattle(friendInfo.FriendID, friendInfo.FriendNickName);
    OpenContextMenu(false);
}

void PlayerFriendItem::SpectateFriend() {
    OpenContextMenu(false);
}

// ---------------------------------------------------------------------------------------------
// The invitation.

FriendlyBattleGUI::FriendlyBattleGUI(FriendsGUI& panel, ui::Widget& root) : panel_(panel), root_(&root) {
    playerText_ = root.Find<ui::Label>("playerText");
    inviteText_ = root.Find<ui::Label>("inviteText");
    acceptButton_ = root.Find<ui::Button>("acceptButton");
    rejectButton_ = root.Find<ui::Button>("rejectButton");
}

bool FriendlyBattleGUI::IsOpen() const {
    // The widget can be gone before this object is, so the pointer is tested before asking whether
    // it is active.
    return root_.Get() && root_->Active();
}

// Each call starts from cleared handlers and enabled buttons, so reopening never stacks a second
// click handler and a card disabled by an earlier accept works again. Closing returns before
// fromMessage is written; it keeps its old value, and callers therefore test IsOpen first.
void FriendlyBattleGUI::OpenGUI(bool open, bool fromMessageMode) {
    root_->SetActive(open);
    acceptButton_->interactable = rejectButton_->interactable = true;
    acceptButton_->onClick.Clear();
    rejectButton_->onClick.Clear();
    if (!open) return;
    autoCancel = 0;
    fromMessage = fromMessageMode;
    rejectButton_->onClick.Add(panel_.Life(), [this] { OnRejectButtonClick(); });
    acceptButton_->onClick.Add(panel_.Life(), [this] { OnAcceptButtonClick(); });
    // A received challenge can be accepted or rejected. The player's own challenge only waits, so
    // it shows one button, labelled as cancel.
    acceptButton_->SetActive(fromMessage);
    if (auto* label = rejectButton_->Find<ui::Label>("Label"))
        label->SetText(Text(fromMessage ? "FriendsTexts/reject" : "FriendsTexts/frbat_cancel"));
    inviteText_->SetText(Text(fromMessage ? "FriendsTexts/frbat_challenged" : "FriendsTexts/frbat_waiting"));
    PunchOpen(panel_.Tweening(), panel_.Life(), *root_.Get());
}

// Only stores and shows the data; opening is a separate step. The player's own challenge comes
// through here twice: first with no mode and an empty match id, then with the real ones once the
// room exists.
void FriendlyBattleGUI::SetData(const std::string& friendId, const std::string& friendNick, E_GameMode mode,
                                const std::string& matchId) {
    friendID = friendId;
    playerText_->SetText(friendNick);
    gameMode = mode;
    matchID = matchId;
}

void FriendlyBattleGUI::OnAcceptButtonClick() {
    if (!ActiveDeckComplete()) {
        Toast(E_Messages::DECKCARDS);
        // Without a complete deck the challenge is declined outright, so the friend gets an answer
        // instead of waiting.
        return OnRejectButtonClick();
    }
    SendAnalytics("SOCIAL_ACCEPT_BATTLE");
    // Switched off before joining, so a second click can't join the same match twice. OpenGUI
    // enables them again.
    acceptButton_->interactable = rejectButton_->interactable = false;
    if (Friendly().join) {
        Friendly().join(matchID);
    } else {
        log::Error("No match launcher takes friendly battles");
    }
    panel_.AddFriendNotification(-1);
}

// The common way out for a click, an expired wait, a closing app and a newer invitation.
// fromMessage decides what the friend is told: a received challenge is rejected and leaves the
// counter, while the player's own is cancelled and the launch state reset.
void FriendlyBattleGUI::OnRejectButtonClick() {
    if (!IsOpen()) return;
    const std::string id = friendID, room = matchID;
    const E_GameMode mode = gameMode;
    const bool challenged = fromMessage;
    panel_.OpenFriendlyBattleGUI(false, false);
    if (challenged) {
        panel_.AddFriendNotification(-1);
        panel_.SendFriendlyMessage(id, mode, room, E_FriendlyBattleCommunication::REJECT_INVITE);
    } else {
        panel_.SendFriendlyMessage(id, mode, room, E_FriendlyBattleCommunication::CANCEL_INVITE);
        ResetLaunchState();
    }
}

void FriendlyBattleGUI::AppClosed() {
    // Safe to call at any moment, since without an open card nothing is sent.
    if (IsOpen()) OnRejectButtonClick();
}

void FriendlyBattleGUI::Update(float dt) {
    // Only the player's own challenge runs out. A received one stays until it is answered, or its
    // sender withdraws it.
    if (!IsOpen() || fromMessage) return;
    autoCancel += dt;
    if (autoCancel >= kExpirySeconds) {
        OnRejectButtonClick();
        Toast(E_Messages::INVITE_EXPIRED);
    }
}

// ---------------------------------------------------------------------------------------------
// The panel.

FriendsGUI::FriendsGUI() = default;

void FriendsGUI::OnWake() {
    ui::Screen::OnWake();
    ReplaceInPlace();
    // Pushes from the server reach this screen through the router registered here; OnDestroy takes
    // it out again.
    if (shell::GameServices::Exists()) shell::GameServices::Instance().Social().friends = &PushRouter();
    popUpContainer_ = &Get<ui::Widget>("PopUpContainer");
    idContainer_ = &Get<ui::Widget>("IDContainer");
    friendsContent_ = Get<ui::Widget>("FriendsScroll").Find("Content");
    notification_ = &Get<ui::Widget>("Notification");
    goldCTA_ = &Get<ui::Widget>("GoldCTA");
    playerTag_ = &Get<ui::Label>("playerTag");
    notificationText_ = &Get<ui::Label>("NotificationText");
    changeNickButton_ = &Get<ui::Button>("ChangeNickButton");
    sendInviteButton_ = &Get<ui::Button>("SendInviteButton");
    closeButton_ = &Get<ui::Button>("CloseButton");
    sendInviteInput_ = &Get<ui::InputField>("SendInviteInput");
    sendInviteInput_->characterLimit = 40;
    updateTimeSeconds = GetLayout().Number("updateTimeSeconds");
    // The card sits in the same scroll content as the rows, which is why OrderFriends has to put
    // it back on top after moving them.
    auto& panel = friendsContent_->Add(GetLayout().Instantiate("FriendlyBattlePanel"));
    friendlyBattleGUI_ = std::make_unique<FriendlyBattleGUI>(*this, panel);
    auto& input = GetWorld().Input();
    // Pausing, losing focus and quitting each end an open invitation, so that the friend isn't
    // left waiting for a player who has gone.
    input.pauseChanged.Add(Life(), [this](bool paused) {
        if (paused && friendlyBattleGUI_) friendlyBattleGUI_->AppClosed();
    });
    input.focusChanged.Add(Life(), [this](bool focused) {
        if (!focused && friendlyBattleGUI_) friendlyBattleGUI_->AppClosed();
    });
    input.quitRequested.Add(Life(), [this] {
        if (friendlyBattleGUI_) friendlyBattleGUI_->AppClosed();
    });
}

void FriendsGUI::OnDestroy() {
    LeavePlace();
    // Cleared only while it still points at this screen's router; a newer screen that has
    // registered its own in the meantime keeps it.
    if (shell::GameServices::Exists() && shell::GameServices::Instance().Social().friends == &PushRouter())
        shell::GameServices::Instance().Social().friends = nullptr;
    ui::Screen::OnDestroy();
}

void FriendsGUI::MyAwake(shell::MainMenuController& hub) {
    // Bound to the screen's Life() and not to bindings_, so rebuilding the list through the other
    // MyAwake leaves this subscription in place.
    hub.onUnselectEverything.Add(Life(), [this] { CloseAllContextMenus(nullptr); });
    MyAwake();
    // Without the squad panels beside it, the friends tab is the social page.
    if (!hub.Screen("YourClanGUI") && !hub.Screen("ClansGUI")) OpenAnimation(true);
}

// Builds the whole list from stored data and may run repeatedly. Each run throws away the old
// rows, counter and button handlers first, then fills them again.
void FriendsGUI::MyAwake() {
    const auto* info = Info();
    if (!info || info->TutorialStep < kTutorialDone) return;
    awake_ = true;
    const bool named = info->NickChanged;
    // Until the player has chosen a name, the button for choosing one stands where the tag would
    // be.
    idContainer_->SetActive(named);
    changeNickButton_->SetActive(!named);
    if (named && Player() && Player()->playerFriends) playerTag_->SetText(Player()->playerFriends->MorvikTag);
    for (auto& row : playerFriendPlayerItems)
        if (row->Alive()) row->Root().Destroy();
    playerFriendPlayerItems.clear();
    // GetFriends adds its pending total to this counter, so it has to start from zero: with two
    // requests waiting, a second run would otherwise show 4.
    pendingFriendsCounter = 0;
    // Replacing the lifetime ends the handlers bound to the previous one; without it, every
    // rebuild would make a click act once more.
    bindings_ = std::make_unique<Lifetime>();
    closeButton_->onClick.Add(*bindings_, [this] { OpenAnimation(false); });
    changeNickButton_->onClick.Add(*bindings_, [] {
        if (auto* names = PlayerNameGUI::Find()) names->SetActive(true);
    });
    sendInviteButton_->onClick.Add(*bindings_, [this] { SendInvite(); });
    sendInviteInput_->onSubmit.Add(*bindings_, [this](const std::string&) { SendInvite(); });
    GetFriends();
    // Comes after GetFriends because the invitation looks up the challenger's name among the rows.
    CheckCachedInvite();
}

bool FriendsGUI::IsOpen() const {
    return popUpContainer_->Active();
}

void FriendsGUI::OpenAnimation(bool open) {
    const bool was = popUpContainer_->Active();
    popUpContainer_->SetActive(open);
    // Listeners hear only real changes; opening an open panel tells them nothing.
    if (was != open) onShown.Invoke(open);
}

// The player's own row is added first, then one for each stored record. Requests are totalled and
// reported in one call, so the counter and the possible opening of the panel are handled once, not
// per request.
void FriendsGUI::GetFriends() {
    InstantiateSelfFriend();
    int pending = 0;
    if (auto* stored = StoredFriends()) {
        for (const auto& record : *stored) {
            InstantiateFriend(record);
            if (record.StatusEnum == E_FriendRequestStatus::PENDING) ++pending;
        }
    }
    AddFriendNotification(pending);
    OrderFriends();
    RebuildLayout();
}

void FriendsGUI::InstantiateSelfFriend() {
    // Used without a check because MyAwake, which leads here, has already returned if there is no
    // info.
    const auto* info = Info();
    selfFriend = {};
    selfFriend.FriendID = info->PlayerID;
    selfFriend.FriendNickName = info->NickName;
    selfFriend.FriendRanking = info->Ranking;
    selfFriend.SeasonPass = info->SeasonPass;
    if (Player() && Player()->playerFriends) selfFriend.FriendMorvikTag = Player()->playerFriends->MorvikTag;
    selfFriend.StatusEnum = E_FriendRequestStatus::ACCEPTED;
    selfFriend.Status = "ACCEPTED";
    selfFriend.IsOnline = true;
    // Initialise fills the row while it still counts as an ordinary friend, which shows its
    // status. It is then marked as the player's own and filled again, so that the second pass
    // applies the rules for that row.
    auto& row = InstantiateFriend(selfFriend);
    row.SetSelfItem();
    row.SetFriendInfo(selfFriend);
}

void FriendsGUI::RefreshOwnName() {
    const auto* info = Info();
    if (info == nullptr) return;
    // Only the season pass is taken over here; the nickname and trophies shown stay as they were
    // when the row was built.
    selfFriend.SeasonPass = info->SeasonPass;
    for (auto& row : playerFriendPlayerItems)
        if (row->Alive() && row->IsSelf()) row->SetFriendInfo(selfFriend);
}

PlayerFriendItem& FriendsGUI::InstantiateFriend(const protocol::FriendInfo& record) {
    auto& root = friendsContent_->Add(GetLayout().Instantiate("FriendRow"));
    root.rect.scale = {1, 1};
    root.SetActive(true);
    auto item = std::make_unique<PlayerFriendItem>(*this, root);
    item->Initialise(record);
    // The vector holds pointers, so the reference returned here stays valid when later rows make
    // it grow.
    playerFriendPlayerItems.push_back(std::move(item));
    return *playerFriendPlayerItems.back();
}

// Drops items whose widget was destroyed elsewhere, which would otherwise be moved or numbered
// without a root.
void FriendsGUI::PurgeDeadRows() {
    std::erase_if(playerFriendPlayerItems, [](const auto& row) { return !row->Alive(); });
}

void FriendsGUI::OrderFriends() {
    // Has to come first: facts, order and places below all use the same index as the item vector,
    // so nothing may be removed in between.
    PurgeDeadRows();
    if (playerFriendPlayerItems.size() > 1) {
        std::vector<FriendRowFacts> facts;
        for (const auto& row : playerFriendPlayerItems) {
            const auto& info = row->Info();
            // The player's own row counts as an accepted friend who is online, whatever its record
            // says, so it is ranked along with the others.
            const bool self = row->IsSelf();
            facts.push_back({self || info.StatusEnum == E_FriendRequestStatus::ACCEPTED,
                             self || info.IsOnline, info.FriendRanking});
        }
        const FriendOrder order = social::OrderFriends(facts);
        // order.display holds item indices, so {2, 0, 1} puts item 2 on top. Only the widgets
        // move; the vector keeps its order.
        for (std::size_t k = 0; k < order.display.size(); ++k)
            playerFriendPlayerItems[order.display[k]]->Root().SetSiblingIndex(k);
        // Place 0 marks a request, which gets no number.
        for (std::size_t i = 0; i < playerFriendPlayerItems.size(); ++i)
            if (order.place[i] > 0) playerFriendPlayerItems[i]->SetRanking(order.place[i]);
    } else if (playerFriendPlayerItems.size() == 1) {
        playerFriendPlayerItems.front()->SetRanking(1);
    }
    // Done last, since giving rows their positions from 0 upwards pushes the card down.
    if (friendlyBattleGUI_) friendlyBattleGUI_->Root().SetSiblingIndex(0);
}

void FriendsGUI::RebuildLayout() {
    // The rebuild happens 0.01 seconds later and not inside the current call, on unscaled time so
    // that a slowed or stopped game clock doesn't hold it back.
    Tweening().Call(*this, 0.01f, [this] { friendsContent_->RebuildLayout(); }).SetUnscaled();
}

// A positive delta means something new has come in, and opens the panel unless the player is
// already on the social page. Negative ones only count down.
void FriendsGUI::AddFriendNotification(int delta) {
    if (delta > 0) {
        auto* hub = Hub();
        if (hub && hub->currentScreen != shell::MainMenuScrollActions::kSocialPage) OpenAnimation(true);
    }
    // Never below zero: with the counter at 0, a further -1 leaves it at 0.
    pendingFriendsCounter = std::max(0, pendingFriendsCounter + delta);
    notificationText_->SetText(std::to_string(pendingFriendsCounter));
    notification_->SetActive(pendingFriendsCounter > 0);
    goldCTA_->SetActive(pendingFriendsCounter > 0);
    RebuildLayout();
}

// The tag is checked here first, against the stored friends and the player's own tag as shown on
// the label, so a malformed or known one is refused without a request.
void FriendsGUI::SendInvite() {
    const std::string tag = sendInviteInput_->Text();
    const auto* stored = StoredFriends();
    const TagCheck check =
        ValidateTag(tag, playerTag_->Text(), stored ? *stored : std::vector<protocol::FriendInfo>{});
    if (check == TagCheck::Invalid) return Toast(E_Messages::FRIEND_INVALID_TAG);
    if (check == TagCheck::AlreadyAdded) return Toast(E_Messages::FRIEND_ALREADY_ADDED);
    auto* backend = Backend();
    if (!backend) return;
    backend->SendFriendRequest(tag,
                               Tie(Life(), [this](bool ok, const protocol::FriendRequestOutputData& reply) {
                                   SendInviteOutput(ok, reply);
                               }));
}

void FriendsGUI::SendInviteOutput(bool ok, const protocol::FriendRequestOutputData& reply) {
    // A failed call shows no message here. In this and the other refusals the typed tag stays in
    // the field, to be corrected or sent again.
    if (!ok) return;
    if (!reply.MorviktagExist) return Toast(E_Messages::FRIEND_REQUEST_TAGERR);
    if (!reply.RequestSuccessful) return Toast(E_Messages::FRIEND_REQUEST_ERR);
    SendAnalytics("SOCIAL_INVITE_FRIEND");
    Toast(E_Messages::INVITE_SENT);
    sendInviteInput_->SetText("");
}

void FriendsGUI::NewFriendAdded(const protocol::FriendInfo& info, int message) {
    // Before the list has been built there is nothing to add to; MyAwake creates the rows from the
    // stored friends when it runs.
    if (!awake_) return;
    InstantiateFriend(info);
    if (info.StatusEnum == E_FriendRequestStatus::PENDING) AddFriendNotification(1);
    // 0 announces a received request and 1 an accepted one; other values add the row without a
    // message.
    if (message == 0) Toast(E_Messages::FRIEND_REQUEST_REC);
    if (message == 1) Toast(E_Messages::FRIEND_REQUEST_ACP);
    OrderFriends();
    RebuildLayout();
}

void FriendsGUI::RemoveFriend(const std::string& friendId) {
    auto found = std::ranges::find_if(playerFriendPlayerItems, [&](const auto& row) {
        // The player's own row is excluded, so no id can remove it.
        return row->Alive() && !row->IsSelf() && row->Info().FriendID == friendId;
    });
    if (found == playerFriendPlayerItems.end()) return;
    (*found)->Root().Destroy();
    playerFriendPlayerItems.erase(found);
    // The rows below move up, so places have to be given out again: losing place 2 turns 3 into 2.
    OrderFriends();
    RebuildLayout();
}

// Copies the stored record into the matching row. The sort runs even if nothing matched; after an
// accepted request it moves the row from the requests to the friends.
void FriendsGUI::UpdateFriendStatus(const std::string& friendId) {
    if (auto* stored = StoredFriends()) {
        auto record = std::ranges::find(*stored, friendId, &protocol::FriendInfo::FriendID);
        if (record != stored->end()) {
            for (auto& row : playerFriendPlayerItems) {
                if (row->Alive() && !row->IsSelf() && row->Info().FriendID == friendId) {
                    row->SetFriendInfo(*record);
                    break;
                }
            }
        }
    }
    OrderFriends();
}

// Brings the rows in line with the stored records without asking the server. It only refills rows
// that exist: a record without a row gets none, and a row without a record stays as it is.
void FriendsGUI::UpdateFriendsStatusCallback() {
    const auto* info = Info();
    if (auto* stored = StoredFriends()) {
        for (const auto& record : *stored) {
            // The player's own row is filled from selfFriend, so a stored record with the same id
            // must not touch it.
            if (info && record.FriendID == info->PlayerID) continue;
            for (auto& row : playerFriendPlayerItems) {
                if (row->Alive() && !row->IsSelf() && row->Info().FriendID == record.FriendID) {
                    row->SetFriendInfo(record);
                    break;
                }
            }
        }
    }
    OrderFriends();
}

// Passing null closes every open menu; passing a row spares that one.
void FriendsGUI::CloseAllContextMenus(const PlayerFriendItem* openingItem) {
    for (auto& row : playerFriendPlayerItems)
        if (row.get() != openingItem && row->Alive() && row->ContextOpen()) row->OpenContextMenu(false);
}

std::string FriendsGUI::GetNickFromID(const std::string& friendId) const {
    for (const auto& row : playerFriendPlayerItems)
        if (row->Alive() && row->Info().FriendID == friendId) return row->Info().FriendNickName;
    // An unknown id gives an empty name, which then goes into the message as it is.
    return {};
}

void FriendsGUI::OnUpdate() {
    const float dt = Time().unscaledDelta;
    // The wait for an answer is counted even while the list has not been built, unlike the refresh
    // below.
    if (friendlyBattleGUI_) friendlyBattleGUI_->Update(dt);
    if (!awake_) return;
    currentUpdateTime += dt;
    if (currentUpdateTime >= updateTimeSeconds) {
        currentUpdateTime = 0;
        UpdateFriendsStatusCallback();
    }
}

// ---------------------------------------------------------------------------------------------
// Friendly battles with a friend.

void FriendsGUI::InviteFriendlyBattle(const std::string& friendId, const std::string& friendNick) {
    // Lifted again when OpenFriendlyBattleGUI closes the card, so each way a challenge ends has to
    // pass through there.
    BlockNavigation(true);
    if (Friendly().create) {
        Friendly().create(friendId, friendNick, false);
    } else {
        log::Error("No match launcher takes friendly battles");
    }
    // The mode and match id are not known yet. OnFriendlyBattleRoomCreated fills them in, and it
    // relies on the friend id set here to tell whether its room is still wanted.
    friendlyBattleGUI_->SetData(friendId, friendNick, E_GameMode::NONE, "");
    OpenFriendlyBattleGUI(true, false);
}

void FriendsGUI::OnFriendlyBattleRoomCreated(const std::string& friendId, E_GameMode gameMode,
                                             const std::string& matchId) {
    // The room of a challenge that was withdrawn meanwhile invites nobody.
    if (!friendlyBattleGUI_->IsOpen() || friendlyBattleGUI_->FromMessage() ||
        friendlyBattleGUI_->GetFriendId() != friendId)
        return;
    auto* backend = Backend();
    if (!backend) return;
    // This message goes out directly, but its time is noted for SendWhenFree: if the invitation
    // leaves at 20.0 and is cancelled at 20.2, the cancel waits another 0.25 seconds and is sent
    // after it.
    lastFriendlyCall_ = Time().unscaledTime;
    backend->FriendlyMatchMessage(friendId, std::string(EnumName(gameMode)), matchId,
                                  E_FriendlyBattleCommunication::RECEIVE_INVITE,
                                  Tie(Life(), [this](bool invited) { OnFriendInviteReply(invited); }));
    // From here on, cancelling names the real room.
    friendlyBattleGUI_->SetData(friendId, GetNickFromID(friendId), gameMode, matchId);
}

// An invitation that got through needs nothing more than waiting. One that didn't is undone
// entirely: the pending match, the launch state, the card and the navigation block.
void FriendsGUI::OnFriendInviteReply(bool invited) {
    if (invited) return;
    if (auto* session = Session()) session->MatchPendingData.IsMatchPending = false;
    ResetLaunchState();
    const std::string nick = GetNickFromID(friendlyBattleGUI_->GetFriendId());
    OpenFriendlyBattleGUI(false, false);
    Toast(E_Messages::FRIEND_BUSY, {nick});
}

// Handles both messages pushed by the server and the invitation kept by CheckCachedInvite. Those
// that end a challenge count only if the open card has the right direction and friend, so a late
// one can't close somebody else's.
void FriendsGUI::FriendlyBattleMessage(const std::string& friendId, E_GameMode gameMode,
                                       const std::string& matchId, E_FriendlyBattleCommunication type) {
    auto& panel = *friendlyBattleGUI_;
    const std::string nick = GetNickFromID(friendId);
    switch (type) {
        case E_FriendlyBattleCommunication::RECEIVE_INVITE: {
            // One invitation at a time: the one shown before is declined or withdrawn first.
            if (panel.IsOpen()) panel.OnRejectButtonClick();
            // Counted after an older card has been declined, so the counter goes from 1 to 0 and
            // back to 1 instead of growing.
            AddFriendNotification(1);
            Toast(E_Messages::FRBAT_INVITED, {nick});
            panel.SetData(friendId, nick, gameMode, matchId);
            OpenFriendlyBattleGUI(true, true);
            PlaySound(protocol::E_UISound::FRIENDLY_BATTLE_RECIEVED);
            break;
        }
        case E_FriendlyBattleCommunication::CANCEL_INVITE:
            // Only the invitation of that friend, shown as a challenge, is withdrawn.
            if (!panel.IsOpen() || !panel.FromMessage() || panel.GetFriendId() != friendId) return;
            Toast(E_Messages::FRBAT_CANCEL, {nick});
            // Takes back what RECEIVE_INVITE added. A rejection below changes no counter, as the
            // player's own challenge was never counted.
            AddFriendNotification(-1);
            OpenFriendlyBattleGUI(false, false);
            PlaySound(protocol::E_UISound::FRIENDLY_BATTLE_CANCELED);
            break;
        case E_FriendlyBattleCommunication::REJECT_INVITE:
            // Only the player's own waiting challenge to that friend is refused.
            if (!panel.IsOpen() || panel.FromMessage() || panel.GetFriendId() != friendId) return;
            Toast(E_Messages::FRBAT_REJECT, {nick});
            OpenFriendlyBattleGUI(false, false);
            ResetLaunchState();
            PlaySound(protocol::E_UISound::FRIENDLY_BATTLE_CANCELED);
            break;
        case E_FriendlyBattleCommunication::NONE:
            break;
    }
}

void FriendsGUI::CheckCachedInvite() {
    auto* session = Session();
    if (!session || !session->MatchPendingData.IsMatchPending) return;
    // Copied and then marked as handled before it is shown, so that a later MyAwake doesn't bring
    // the same invitation up again.
    const auto pending = session->MatchPendingData;
    session->MatchPendingData.IsMatchPending = false;
    FriendlyBattleMessage(pending.FriendID, E_GameMode::FRIENDLY, pending.MatchID,
                          E_FriendlyBattleCommunication::RECEIVE_INVITE);
}

void FriendsGUI::OpenFriendlyBattleGUI(bool open, bool fromMessage) {
    friendlyBattleGUI_->OpenGUI(open, fromMessage);
    // Opening sets no block of its own, so a received challenge leaves navigation free;
    // InviteFriendlyBattle sets one for the player's own.
    if (!open) BlockNavigation(false);
    RebuildLayout();
}

void FriendsGUI::SendWhenFree(double& lastCall, std::function<void()> send) {
    // A call within the throttle of the one before would be dropped unheard: it waits its turn.
    const double wait = lastCall + kThrottleSeconds - Time().unscaledTime;
    // Holds the time reserved for this call, not the present one, so waiting calls queue up. With
    // the last call at 10.0, one made at 10.1 waits 0.35 seconds and reserves 10.45; another made
    // at once waits 0.8 and reserves 10.9.
    lastCall = Time().unscaledTime + std::max(0.0, wait);
    if (wait <= 0) return send();
    Tweening().Call(*this, static_cast<float>(wait), std::move(send)).SetUnscaled();
}

// The values are copied into the closure, because the card may be closed or show another friend by
// the time it runs. The backend is looked up again then for the same reason, and no reply is
// awaited.
void FriendsGUI::SendFriendlyMessage(const std::string& friendId, E_GameMode mode, const std::string& matchId,
                                     E_FriendlyBattleCommunication type) {
    if (!Backend()) return;
    SendWhenFree(lastFriendlyCall_, [friendId, mode, matchId, type] {
        if (auto* b = Backend())
            b->FriendlyMatchMessage(friendId, std::string(EnumName(mode)), matchId, type, nullptr);
    });
}

void FriendsGUI::SendAnswer(std::int32_t accepted, const std::string& requesterId,
                            backend::ReplyCallback<bool, protocol::AnswerFriendRequestOutputData> done) {
    // Requests answered one after another each get their answer sent, and their buttons back.
    SendWhenFree(lastAnswerCall_, [accepted, requesterId, done = std::move(done)]() mutable {
        if (auto* b = Backend()) b->SendFrienRequestAnswer(accepted, requesterId, std::move(done));
    });
}

}  // namespace ombrel::social
