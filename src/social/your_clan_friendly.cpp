// The own squad's friendly battles: the challenge the player posts to the squad chat and
// withdraws, the challenge rows of the members (taken up by the first who accepts), and the
// result rows of the battles played, with their details and replay.

#include "backend/backend_manager.h"
#include "core/clock.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/resources_db.h"
#include "data/session_persistent_data.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "match/match_launcher.h"
#include "protocol/squad_chat.h"
#include "shell/loading_screen_gui.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"
#include "social/badge_look.h"
#include "social/player_history_item.h"
#include "social/social_services.h"
#include "social/squad_rules.h"
#include "social/your_clan_gui.h"
#include "social/your_clan_rows.h"

#include <algorithm>

namespace ombrel::social {

namespace {

using protocol::SquadLineKind;
using shell::E_Messages;

// A challenge nobody took up is withdrawn after two minutes, as a friend's is.
constexpr double kChallengeSeconds = 120.0;
// The challenge button rests this long after a tap, so one tap cannot post and withdraw at once.
constexpr float kChallengeButtonRest = 2.0f;
// A fetch or download the client's repeat guard dropped is never answered: the buttons return.
constexpr float kReplyWaitSeconds = 30.0f;

// Returns a reference, so the empty fallback is static and outlives the call.
const std::string& OwnId() {
    static const std::string none;
    const auto* info = Info();
    return info ? info->PlayerID : none;
}
// Null both when there is no player and when the player has no squad; callers must test it.
const protocol::PlayerSquad* Squad() {
    auto* player = Player();
    return player ? player->playerSquad.get() : nullptr;
}
// The same value is posted with a challenge and later compared with a battle's version to decide
// whether its replay can be played.
std::string LocalSimVersion() {
    auto* session = Session();
    return session ? session->SimVersion : std::string();
}
// Without a squad the badge keeps the look its layout gave it.
void PaintOwnBadge(ui::Widget& badge) {
    if (const auto* squad = Squad())
        ShowBadge(badge, squad->SquadBackground, squad->SquadFrame, squad->SquadIcon, squad->ColorR,
                  squad->ColorG, squad->ColorB);
}

}  // namespace

// ---- The own challenge -------------------------------------------------------------------------

void YourClanGUI::OnFriendlyBattleButtonClick() {
    auto& button = Get<ui::Button>("FriendlyBattleButton");
    // The rest starts before any check, so a tap refused for an incomplete deck also waits out the
    // two seconds.
    button.interactable = false;
    Tweening()
        .Call(*this, kChallengeButtonRest,
              [this] { Get<ui::Button>("FriendlyBattleButton").interactable = true; })
        .SetUnscaled();
    // Withdrawing comes before the deck check, so a player whose deck has become incomplete can
    // still take the challenge back.
    if (lookingForBattle_) {
        CancelFriendlyBattle("");
        return;
    }
    // A battle needs a whole deck, whoever proposes it.
    if (!ActiveDeckComplete()) {
        Toast(E_Messages::DECKCARDS);
        return;
    }
    SendAnalytics("SQUAD_FRIENDLY_REQUEST");
    if (const auto* info = Info()) InviteFriendlyBattle(info->PlayerID, info->NickName);
}

// The first half of posting a challenge: it asks for a room and sends nothing to the chat. The
// chat line follows in OnFriendlyBattleRoomCreated, once the room has an id.
void YourClanGUI::InviteFriendlyBattle(const std::string& friendId, const std::string& friendNick) {
    // Without a launcher that makes rooms no challenge could ever be taken up.
    if (!Friendly().create) {
        log::Error("No match launcher takes friendly battles");
        return;
    }
    // Set before the room is requested, because OnFriendlyBattleRoomCreated ignores a room that
    // arrives while this is false, even one reported from within create.
    lookingForBattle_ = true;
    BlockNavigation(true);
    Friendly().create(friendId, friendNick, true);
}

// The second half of posting: sends the squad a line with the player's id, name, room and
// simulation version. The room is what a member later joins by.
void YourClanGUI::OnFriendlyBattleRoomCreated(protocol::E_GameMode, const std::string& matchId) {
    // The room of a challenge withdrawn meanwhile is announced to nobody.
    if (!lookingForBattle_) return;
    const auto* info = Info();
    auto* backend = Backend();
    if (!info || !backend) return;
    try {
        // FormatSquadLine throws before anything is sent, so the handler below withdraws a
        // challenge whose request never reached the chat.
        backend->SendSquadMEssage(
            protocol::FormatSquadLine(SquadLineKind::FriendlyMatchRequest,
                                      {info->PlayerID, info->NickName, matchId, LocalSimVersion()}),
            nullptr);
    } catch (const protocol::SquadLineError& error) {
        // A room or version that would change the line's meaning is never posted.
        CancelFriendlyBattle("");
    }
}

// An empty id withdraws the player's own challenge. Any other id announces that a member's
// challenge is taken, and needs its row in the chat. Both post the same cancel line, and neither
// removes a row here.
void YourClanGUI::CancelFriendlyBattle(const std::string& playerId) {
    std::string id = playerId;
    if (id.empty()) {
        // Makes a repeated withdrawal harmless: callers such as OpenEditMode pass an empty id
        // without knowing whether a challenge is open.
        if (!lookingForBattle_) return;
        id = OwnId();
        // The flag falls before the launch state is reset and the line is sent, so a room that
        // arrives late is not announced.
        lookingForBattle_ = false;
        ResetLaunchState();
        BlockNavigation(false);
    } else if (std::none_of(chat_.begin(), chat_.end(), [&](const auto& r) {
                   return r->kind == ChatRow::Kind::Challenge && r->playerId == id;
               })) {
        return;
    }
    if (auto* backend = Backend())
        backend->SendSquadMEssage(protocol::FormatSquadLine(SquadLineKind::FriendlyMatchCancel, {id}),
                                  nullptr);
    SendAnalytics("SQUAD_FRIENDLY_CANCEL");
}

// ---- Challenge rows ----------------------------------------------------------------------------

void YourClanGUI::AddChallengeRow(const std::string& name, const std::string& playerId,
                                  const std::string& room) {
    auto row = std::make_unique<ChatRow>();
    auto& root = static_cast<ui::Button&>(chatContent_->Add(GetLayout().Instantiate("ChallengeRow")));
    row->root = &root;
    row->kind = ChatRow::Kind::Challenge;
    row->playerId = playerId;
    // For a challenge this holds the room to join, not a battle already played.
    row->matchId = room;
    // The two-minute limit counts from the moment the row is added, not from when the challenge
    // was posted.
    row->startTime = Time().time;
    // Fixed when the row is built: it picks the button's label and whether a tap withdraws or
    // accepts.
    const bool own = playerId == OwnId();
    root.Find<ui::Label>("PlayerName")->SetText(name);
    root.Find("SelfItem")->SetActive(own);
    auto* battle = root.Find<ui::Button>("BattleButton");
    battle->Find<ui::Label>("Label")->SetTerm(own ? "ClansTexts/cancel" : "ClansTexts/friendly_battle",
                                              Text(own ? "ClansTexts/cancel" : "ClansTexts/friendly_battle"));
    // The handler keeps the player's id and not the row, which may have left the chat by the time
    // of the tap; AcceptAction and CancelAction look it up again.
    battle->onClick.Add(Life(), [this, playerId, own] {
        PlaySound(protocol::E_UISound::BUTTON_PRESSED);
        if (own)
            CancelAction(playerId);
        else
            AcceptAction(playerId);
    });
    PaintOwnBadge(*root.Find("Badge"));
    root.onClick.Add(Life(), [this, playerId] { SelectMember(playerId); });
    chat_.push_back(std::move(row));
}

// Result rows are found by match id, other kinds by player id; the first match wins. Rows are held
// by pointer, so the result survives additions to chat_ but not the removal of that row.
YourClanGUI::ChatRow* YourClanGUI::ChatRowOf(ChatKind kind, const std::string& key) {
    for (auto& row : chat_)
        if (row->kind == kind && (kind == ChatRow::Kind::Result ? row->matchId : row->playerId) == key)
            return row.get();
    return nullptr;
}

// Takes away the first challenge row of this player, if there is one. The widget is destroyed
// before the record that points to it, and the layout then closes the gap.
void YourClanGUI::RemoveFBGui(const std::string& playerId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Challenge && r->playerId == playerId;
    });
    if (it == chat_.end()) return;
    if ((*it)->root) (*it)->root->Destroy();
    chat_.erase(it);
    chatContent_->RebuildLayout();
}

void YourClanGUI::AcceptAction(const std::string& playerId) {
    auto* row = ChatRowOf(ChatRow::Kind::Challenge, playerId);
    if (!row || !row->root) return;
    if (!ActiveDeckComplete()) {
        Toast(E_Messages::DECKCARDS);
        return;
    }
    // The player must withdraw their own challenge first, so they never wait in one room while
    // joining another.
    if (lookingForBattle_) {
        Toast(E_Messages::SQUAD_CANCEL_YOURS);
        return;
    }
    // Copied first, so that joining does not depend on the row lasting through the cancel below.
    const std::string room = row->matchId;
    row->root->Find<ui::Button>("BattleButton")->interactable = false;
    // Tells the squad the challenge is taken before the room is joined. With a member's id this
    // skips the own-challenge branch, so the launch state and navigation stay untouched.
    CancelFriendlyBattle(playerId);
    Get<ui::Button>("FriendlyBattleButton").interactable = false;
    BlockNavigation(true);
    if (Friendly().join) Friendly().join(room);
    SendAnalytics("SQUAD_FRIENDLY_ACCEPT");
}

// The id serves to find the row; the withdrawal itself passes an empty id. Passing the player's
// own id would take the member branch and leave lookingForBattle_ set.
void YourClanGUI::CancelAction(const std::string& playerId) {
    if (auto* row = ChatRowOf(ChatRow::Kind::Challenge, playerId); row && row->root)
        row->root->Find<ui::Button>("BattleButton")->interactable = false;
    CancelFriendlyBattle("");
}

// ---- Result rows -------------------------------------------------------------------------------

void YourClanGUI::AddResultRow(const std::string& host, const std::string& guest, const std::string& matchId,
                               std::int64_t stamp) {
    auto row = std::make_unique<ChatRow>();
    auto& root = chatContent_->Add(GetLayout().Instantiate("ResultRow"));
    row->root = &root;
    row->kind = ChatRow::Kind::Result;
    row->matchId = matchId;
    row->stamp = stamp;
    // The player always stands on the first side.
    const auto* info = Info();
    // Compared by name, as the row is given names and no ids. With host Ann and guest Bo, Bo sees
    // Bo first while the other members see Ann first.
    const bool guestIsOwn = info && guest == info->NickName;
    root.Find<ui::Label>("HostName")->SetText(guestIsOwn ? guest : host);
    root.Find<ui::Label>("GuestName")->SetText(guestIsOwn ? host : guest);
    // Both buttons share one handler; the flag tells GetReplayBattleData what to do once the
    // battle is there.
    for (bool replay : {true, false})
        root.Find<ui::Button>(replay ? "ReplayButton" : "InfoButton")
            ->onClick.Add(Life(), [this, matchId, replay] {
                PlaySound(protocol::E_UISound::BUTTON_PRESSED);
                GetReplayBattleData(matchId, replay);
            });
    PaintOwnBadge(*root.Find("Badge"));
    chat_.push_back(std::move(row));
    // Fills in the age at once instead of waiting for the next frame's update. The row has been
    // moved into chat_, so it is reached through back().
    UpdateResultTimestamp(*chat_.back(), Clock::Current().UtcMilliseconds());
}

// When AgeText gives nothing, the label keeps its previous text.
void YourClanGUI::UpdateResultTimestamp(ChatRow& row, std::int64_t now) {
    if (!row.root) return;
    if (auto age = AgeText(now, row.stamp))
        row.root->Find<ui::Label>("TimestampText")
            ->SetText(shell::FormatText(Text("ClansTexts/timestamp"), {*age}));
}

// Both buttons lead here. The first tap fetches the battle and stores it in the row; later taps
// use the stored one.
void YourClanGUI::GetReplayBattleData(const std::string& matchId, bool replayClick) {
    auto* row = ChatRowOf(ChatRow::Kind::Result, matchId);
    if (!row || !row->root) return;
    // Once fetched, the buttons act at once.
    if (row->battle) {
        if (replayClick)
            OnResultReplayClick(matchId);
        else
            OpenFriendBattleInfo(true, &*row->battle);
        return;
    }
    if (row->fetching) return;
    auto* backend = Backend();
    if (!backend) return;
    row->fetching = true;
    // Remembers which button was tapped, so the reply can carry on with a replay or with the
    // details.
    row->replayClick = replayClick;
    SetResultButtons(*row, false);
    // The reply finds its row again by match id, since the row may be gone by then. Success
    // without data is passed on as a failure.
    backend->GetMatchInfo(
        matchId, {Life(), [this, matchId](bool ok, std::optional<protocol::GetBattleOutputData> reply) {
                      OnGetReplayBattleData(matchId, ok && reply,
                                            reply ? reply->BattleData : protocol::BattleHistoryData{});
                  }});
    // The timer belongs to the row's widget, not to the form. If the fetch is still open after 30
    // seconds it gives the buttons back; clearing the flag also means a later reply is ignored
    // unless a new fetch has begun.
    Tweening()
        .Call(engine::TweenOwner(row->root->Life()), kReplyWaitSeconds,
              [this, matchId] {
                  if (auto* again = ChatRowOf(ChatRow::Kind::Result, matchId); again && again->fetching) {
                      again->fetching = false;
                      SetResultButtons(*again, true);
                  }
              })
        .SetUnscaled();
}

// Changes whether the buttons respond, not whether they are visible; visibility is decided in
// OnGetReplayBattleData.
void YourClanGUI::SetResultButtons(ChatRow& row, bool interactable) {
    if (!row.root) return;
    for (const char* name : {"ReplayButton", "InfoButton"})
        row.root->Find<ui::Button>(name)->interactable = interactable;
}

void YourClanGUI::OnGetReplayBattleData(const std::string& matchId, bool ok,
                                        const protocol::BattleHistoryData& battle) {
    auto* row = ChatRowOf(ChatRow::Kind::Result, matchId);
    // A reply counts only while the row is waiting for one, so one that comes after the time limit
    // changes nothing.
    if (!row || !row->root || !row->fetching) return;
    row->fetching = false;
    SetResultButtons(*row, true);
    ui::Widget& root = *row->root.Get();
    // With both buttons hidden, this row cannot ask again; the text takes their place.
    if (!ok) {
        root.Find("ReplayButton")->SetActive(false);
        root.Find("InfoButton")->SetActive(false);
        root.Find("NoReplayText")->SetActive(true);
        return;
    }
    // Stored before use, because the calls below work from the row's copy and not from the
    // argument, which lasts only for this call.
    row->battle = battle;
    // A replay needs the same simulation version as this client and an uploaded recording; an
    // upload id of "0" or an empty one counts as none.
    const bool playable = battle.SimVersion == LocalSimVersion() && battle.ReplayUploadID != "0" &&
                          !battle.ReplayUploadID.empty();
    root.Find("ReplayButton")->SetActive(playable);
    root.Find("NoReplayText")->SetActive(!playable);
    // The details open even when the replay cannot be played. A tap for such a replay ends with
    // the text shown above.
    if (row->replayClick && playable)
        OnResultReplayClick(matchId);
    else if (!row->replayClick)
        OpenFriendBattleInfo(true, &*row->battle);
}

// Needs the battle already stored in the row, as its upload id names the download. The button and
// the loading screen stay as set here until OnReplayDownloadCompleted.
void YourClanGUI::OnResultReplayClick(const std::string& matchId) {
    auto* row = ChatRowOf(ChatRow::Kind::Result, matchId);
    auto* backend = Backend();
    if (!row || !row->root || !row->battle || !backend) return;
    row->root->Find<ui::Button>("ReplayButton")->interactable = false;
    if (auto* loading = shell::LoadingScreenGUI::Find()) loading->SetActive(true);
    backend->DownloadReplay(row->battle->ReplayUploadID,
                            {Life(), [this, matchId](bool ok, std::optional<std::string> replay) {
                                 // A failed, missing or empty download all become null. Otherwise
                                 // the pointer refers to this callback's own argument and must not
                                 // be kept after the call.
                                 OnReplayDownloadCompleted(
                                     matchId, ok && replay && !replay->empty() ? &*replay : nullptr);
                             }});
}

// Ends every download, good or bad. The button comes back first, and the row may be gone, which is
// treated like a failed download.
void YourClanGUI::OnReplayDownloadCompleted(const std::string& matchId, const std::string* replay) {
    auto* row = ChatRowOf(ChatRow::Kind::Result, matchId);
    if (row && row->root) row->root->Find<ui::Button>("ReplayButton")->interactable = true;
    auto* loading = shell::LoadingScreenGUI::Find();
    if (!replay || !row || !row->battle) {
        if (loading) loading->SetActive(false);
        Toast(E_Messages::REPLAY_ERROR);
        return;
    }
    const auto& battle = *row->battle;
    // The player watches from their own side: the guest's when they were the guest.
    const bool invertPlayersData = battle.GuestID == OwnId();
    // True when the player's own simulation id is not the usual one for their side, 0 for the host
    // and 1 for the guest. A host with id 1 or a guest with id 0 gives true; a host with 0 or a
    // guest with 1 gives false.
    const bool invertHost = invertPlayersData ? battle.GuestSimID == 0 : battle.HostSimID == 1;
    auto* launcher = match::MatchLauncher::Find();
    const bool launched =
        launcher && launcher->LaunchReplayGame(*replay, battle, invertPlayersData, invertHost);
    // After a successful launch the loading screen is left up; it is taken down here only when
    // nothing started.
    if (!launched && loading) loading->SetActive(false);
    SendAnalytics("MAIN_WATCH_REPLAY", {{"ReplayType", "Squad"}, {"DownloadSuccess", "true"}});
}

// ---- The battle's details ----------------------------------------------------------------------

void YourClanGUI::OpenFriendBattleInfo(bool open, const protocol::BattleHistoryData* battle) {
    if (hub_) hub_->isSquadFriendlyInfoOpened = open;
    auto& root = Get<ui::Widget>("FriendlyInfoRoot");
    auto& background = Get<ui::Widget>("FriendlyInfoBackground");
    root.SetActive(open);
    // Fading in starts from fully clear, whatever an earlier fade left behind.
    if (open) background.alpha = 0.0f;
    Tweening().Fade(*this, background, open ? 0.85f : 0.0f, 0.15f);
    BlockNavigation(open);
    // Closing ends here; the steps below fill and animate the window and need a battle.
    if (!open || !battle) return;
    SetFriendBattleInfo(*battle);
    auto& popUp = Get<ui::Widget>("FriendlyInfo");
    // A punch cut short would leave the window at an odd size, so the old tween is stopped and the
    // scale set to 1 before the next begins.
    Tweening().Kill(&popUp);
    popUp.rect.scale = {1, 1};
    Tweening().PunchScale(*this, popUp, glm::vec2(0.12f), 0.15f, 10, 1);
}

void YourClanGUI::SetFriendBattleInfo(const protocol::BattleHistoryData& battle) {
    auto& item = Get<ui::Widget>("FriendlyInfoItem");
    // Built on first use and kept; later battles are loaded into the same item.
    if (!friendlyInfoItem_) friendlyInfoItem_ = std::make_unique<PlayerHistoryItem>(*this, item);
    friendlyInfoItem_->Initialize(battle, true, false);
    // Hidden after Initialize, so that whatever it does with these three does not last.
    for (const char* name : {"ReplayButton", "NoReplayText", "BattleResultText"})
        item.Find(name)->SetActive(false);
}

// The widget itself is the record of whether the window is open.
bool YourClanGUI::FriendBattleInfoOpen() {
    return Get<ui::Widget>("FriendlyInfoRoot").Active();
}

// ---- Once a frame ------------------------------------------------------------------------------

void YourClanGUI::UpdateFriendlyRows(std::int64_t now, bool inView) {
    // Ids are gathered first and withdrawn after the loop, so nothing done by a withdrawal can
    // disturb the walk over chat_.
    std::vector<std::string> expired;
    for (auto& row : chat_) {
        // Ages are refreshed only while the rows can be seen; the expiry check below runs either
        // way.
        if (inView && row->kind == ChatRow::Kind::Result) UpdateResultTimestamp(*row, now);
        // Only the player's own challenge is timed out here; members' rows stay. A row added at
        // 300 seconds expires once the clock passes 420.
        if (row->kind == ChatRow::Kind::Challenge && row->playerId == OwnId() &&
            Time().time - row->startTime > kChallengeSeconds)
            expired.push_back(row->playerId);
    }
    // Withdrawing only acts while the own challenge is open, so an expiry takes effect once.
    for (const auto& id : expired)
        CancelAction(id);
}

}  // namespace ombrel::social
