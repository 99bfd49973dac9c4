// The own squad's chat: the lines the server pushes and the history, read into messages,
// notices of joins, ranks, passes and arenas, card requests, challenges and battle results; and
// the player's own line sent.

#include "social/your_clan_gui.h"
#include "social/your_clan_kit.h"
#include "social/your_clan_rows.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rich_text_animation1.h"
#include "engine/ui/scroll_view.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "protocol/squad_chat.h"
#include "protocol/squad_records.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"
#include "social/clans_gui.h"

#include <algorithm>

namespace ombrel::social {

using namespace your_clan;

namespace {

using protocol::SquadLineKind;
using shell::E_Messages;

constexpr glm::vec4 kJoinColour{0.45f, 1.0f, 0.5f, 1.0f}, kPromoteColour{0.4f, 0.8f, 1.0f, 1.0f},
    kDemoteColour{1.0f, 0.55f, 0.4f, 1.0f}, kOwnColour{0.45f, 0.8f, 1.0f, 1.0f},
    kLeaderColour{1.0f, 0.85f, 0.3f, 1.0f};

}  // namespace

// Replays the stored lines through the same path as pushed ones, with live off. That builds the
// rows but holds back the member list changes, the gift counters and the received banner, which
// belong to the moment a line arrives. One forced scroll at the end replaces the scroll per line.
void YourClanGUI::GetPreviousChats() {
    auto* squad = Squad();
    if (!squad) return;
    const auto lines = squad->SquadMessages;  // the replay may change the record
    for (const auto& line : lines)
        OnChatMessage(line.message, line.senderName, line.senderID, line.messageTimestamp, false);
    ScrollChatToEnd(true);
}

// A pushed line gets the local clock as its stamp. It goes on as text because OnChatMessage also
// takes the history's stamps, which are strings, and reads both back in the same way.
void YourClanGUI::NewTeamMessage(const std::string& line, const std::string& fromId, const std::string& who,
                                 const data::SquadLineOutcome& outcome) {
    if (outcome.sound) shell::AudioManager::Instance().PlayOneShot(*outcome.sound, 0.4f);
    if (outcome.refreshMenus && hub_) hub_->RefreshAllData();
    OnChatMessage(line, who, fromId, std::to_string(Now()), true);
}

void YourClanGUI::SquadApplicationAccepted() {
    shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_APPLICATION_ACCEPT);
    if (auto* clans = ClansGUI::Find()) clans->GetSquadsList();
    SetSquadData();
}

// Reads one line and turns it into at most one new chat row plus its side effects. A case that
// breaks out of the switch reaches the scroll at the end; one that returns skips it, because it
// added no row or because the squad was left. Effects that must not happen again on a replay are
// guarded by live.
void YourClanGUI::OnChatMessage(const std::string& line, const std::string& who, const std::string& fromId,
                                const std::string& stamp, bool live) {
    protocol::SquadLine parsed;
    std::int64_t stampMs = 0;
    try {
        parsed = protocol::ParseSquadLine(line);
        // The stamp is read in the same block as the line, so text that is no number, or one too
        // large for 64 bits, drops the line before any row is made.
        stampMs = std::stoll(stamp);
    } catch (const std::exception&) {
        return;  // a damaged line shows nothing
    }
    auto* squad = Squad();
    if (!squad) return;
    // Counts the record as it stands now, even for an old line in a replay, so the counter ends up
    // with the present size: 23 members read "23/50".
    const std::string counter = std::to_string(squad->SquadMembers.size()) + "/50";
    try {
        switch (parsed.Kind()) {
            case SquadLineKind::Chat: {
                // The text runs to a second marker, if the player typed one.
                std::string text = parsed.ChatText();
                // With no second marker find returns npos, and substr then keeps the whole text.
                text = text.substr(0, text.find(protocol::kChatMarker));
                AddPlainRow(text, who, fromId, stampMs);
                break;
            }
            case SquadLineKind::DeleteSquad:
                shell::MessagingGUI::ShowMessage(E_Messages::DELETED_SQUAD);
                ConfirmDeleteOrLeaveSquad();
                return;
            case SquadLineKind::Join:
            case SquadLineKind::Leave:
            case SquadLineKind::Kick: {
                const std::string& id = parsed.Text("PlayerID");
                const std::string& name = parsed.Text("PlayerName");
                const auto kind = parsed.Kind();
                const char* type = kind == SquadLineKind::Join    ? "JOIN"
                                   : kind == SquadLineKind::Leave ? "LEAVE"
                                                                  : "KICK";
                // Someone who is out of the squad can no longer be given cards, so their open
                // request row goes too. This runs for replayed lines as well, where the request
                // may stand earlier in the same history.
                if (kind != SquadLineKind::Join) RemoveRequestCard(id);
                std::string text = name + " " + Term(std::string("ClansTexts/") + type);
                if (kind == SquadLineKind::Kick && parsed.Has("KickerName"))
                    text += parsed.Text("KickerName");
                AddNotice(text, kind == SquadLineKind::Join ? kJoinColour : kWhite, id);
                Get<ui::Label>("membersCounter").SetText(counter);
                if (!live) break;
                if (kind == SquadLineKind::Join) {
                    // Any row the member already has is removed first, so a repeated join does not
                    // list them twice. The new row is built from the last entry of SquadMembers,
                    // which relies on the record having been updated, with newcomers at its end,
                    // before the line gets here.
                    RemoveMember(id);
                    if (!squad->SquadMembers.empty())
                        InstantiateMember(squad->SquadMembers.back(), false, true);
                } else {
                    RemoveMember(id);
                    // When the line is about the local player the whole squad view is given up, so
                    // the method returns without touching the chat again. A kick is announced
                    // first; leaving by choice needs no message.
                    if (id == OwnId()) {
                        if (kind == SquadLineKind::Kick)
                            shell::MessagingGUI::ShowMessage(E_Messages::KICK_SQUAD);
                        ConfirmDeleteOrLeaveSquad();
                        return;
                    }
                }
                break;
            }
            case SquadLineKind::PlayerConnectedStatus:
            case SquadLineKind::PlayerUpdate:
            case SquadLineKind::PlayerBattleStatus: {
                const std::string& id = parsed.Text("PlayerID");
                // These three kinds add no chat row. The line only names the member; the values
                // shown are taken from the squad record, and an id that is not in it changes
                // nothing.
                for (const auto& member : squad->SquadMembers)
                    if (member.PlayerID == id) {
                        UpdateMemberInfo(member, false);
                        break;
                    }
                break;
            }
            case SquadLineKind::RequestUnit: {
                const std::string& id = parsed.Text("PlayerID");
                const std::int64_t asked = parsed.Int64("RequestTimestamp");
                const auto& config = Services().Meta().SquadsConfigData;
                const int hours = config ? config->RequestHoursReset : 0;
                // Whole hours are compared, so with a reset of 8 a request made 7 h 59 min ago
                // counts as 7 and is shown, and one made 8 h ago is dropped. Without a config the
                // reset is 0 and every request of zero or more whole hours is dropped.
                if ((Now() - asked) / 1000 / 3600 >= hours) return;
                const bool member = std::any_of(squad->SquadMembers.begin(), squad->SquadMembers.end(),
                                                [&](const auto& m) { return m.PlayerID == id; });
                auto open = std::find_if(squad->ActiveRequests.begin(), squad->ActiveRequests.end(),
                                         [&](const auto& r) { return r.PlayerID == id; });
                // A history line may outlive its request. The row is drawn only if the member is
                // still in the squad and the record still holds a request of theirs that is not
                // filled.
                if (!member || open == squad->ActiveRequests.end() ||
                    open->ReceivedAmount >= open->RequestedAmount)
                    return;
                // A member has one request row at a time. Removing the old one also makes the new
                // row appear at the end of the chat.
                RemoveRequestCard(id);
                AddRequestRow(parsed.Text("PlayerName"), id);
                break;
            }
            case SquadLineKind::DonatedUnit: {
                // The amounts come from the squad record and not from the line, so all request
                // rows are simply read again. The banner below is for live gifts to the local
                // player.
                RefreshAllDonates();
                if (live && parsed.Text("RequesterID") == OwnId())
                    ReceivedDonation(parsed.Text("PlayerName"), parsed.Text("UnitID"), parsed.Int("Amount"));
                break;
            }
            case SquadLineKind::EditRank: {
                const bool promotion = parsed.Text("IsPromotion") == "1";
                // Keeps the text key within rank0 to rank3 whatever number the line carries.
                const int rank = std::clamp(parsed.Int("NewRank"), 0, 3);
                std::string text = Term(promotion ? "ClansTexts/PROMOTE" : "ClansTexts/DEMOTE");
                text = shell::FormatText(text, {parsed.Text("EditorNick"), parsed.Text("EditedNick"),
                                                Term("ClansTexts/rank" + std::to_string(rank))});
                AddNotice(text, promotion ? kPromoteColour : kDemoteColour, "");
                if (!live) break;
                for (const auto& member : squad->SquadMembers)
                    if (member.PlayerID == parsed.Text("EditedID")) {
                        UpdateMemberInfo(member, false);
                        break;
                    }
                // The edited member may be the local player, whose rank decides what every other
                // row offers. The buttons of all rows are therefore checked again, not just those
                // of the changed one.
                for (auto& row : members_)
                    CheckEnableButtons(*row);
                CheckEnableActionsButtons();
                break;
            }
            case SquadLineKind::SeasonPassEnabled: {
                const std::string& id = parsed.Text("PlayerID");
                const std::string& name = parsed.Text("PlayerName");
                const std::int32_t gifted = parsed.Int("GiftedCores");  // a damaged count drops the line
                const std::string cores = std::to_string(gifted);
                // White like the other notices; only the pass's own name shimmers.
                AddNotice(shell::FormatText(Term("ClansTexts/SEASON_ENABLED"), {name, cores}), kWhite, id,
                          {"Torvel", "Pass"});
                if (!live) break;
                // The buyer's row takes up the pass colours; everyone else sees the gift fly in,
                // already counted in their cores.
                for (const auto& member : squad->SquadMembers)
                    if (member.PlayerID == id) {
                        UpdateMemberInfo(member, false);
                        break;
                    }
                if (id != OwnId()) {
                    shell::MessagingGUI::ShowMessage(E_Messages::GIFT_CORES, {name, cores});
                    if (auto* counters = cards::Screens().currencies; counters && gifted > 0)
                        counters->AddHardCurrency(gifted, false);
                }
                break;
            }
            case SquadLineKind::ArenaPromotion: {
                const std::string& name = parsed.Text("PlayerName");
                const int arena = parsed.Int("Arena");
                const auto& seasons = Services().Meta().SeasonsConfig;
                std::string text;
                // From ArenaLeagueStart on, the arena is announced by its own name; below it, or
                // with no season config, the notice carries the number as the line gave it.
                if (seasons && arena >= seasons->ArenaLeagueStart)
                    text = shell::FormatText(Term("ClansTexts/LEAGUE_PROMOTED"),
                                             {name, Term("ArenasTexts/ArenaName" + std::to_string(arena))});
                else
                    text = shell::FormatText(Term("ClansTexts/ARENA_PROMOTED"), {name, parsed.Text("Arena")});
                AddNotice(text, kWhite, parsed.Text("PlayerID"));
                break;
            }
            case SquadLineKind::FriendlyMatchRequest: {
                // Only a client of the same battle version can play the challenger; a line without
                // a version is taken to be of this one.
                const std::string local = Services().Session().SimVersion;
                const std::string version = parsed.Has("SimVersion") ? parsed.Text("SimVersion") : local;
                if (version != local) break;
                const std::string& id = parsed.Text("PlayerID");
                RemoveFBGui(id);  // a member has one open challenge
                AddChallengeRow(parsed.Text("PlayerName"), id, parsed.Text("RoomName"));
                break;
            }
            case SquadLineKind::FriendlyMatchCancel:
                RemoveFBGui(parsed.Text("PlayerID"));
                break;
            case SquadLineKind::FriendlyBattle: {
                const std::string& match = parsed.Text("MatchID");
                // The match id keeps a result from being shown twice when the same battle is
                // reported again.
                if (!ChatRowOf(ChatKind::Result, match))
                    AddResultRow(parsed.Text("HostName"), parsed.Text("GuestName"), match, stampMs);
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& error) {
        // Any standard exception from reading a field or building a row ends here, so one bad line
        // cannot stop a replay halfway through the history.
        log::Warning(std::string("A squad line was not shown: ") + error.what());
        return;
    }
    if (live) ScrollChatToEnd(false);
}

// Adds one line of player text. Messages of one sender in close succession form a block in which
// the first shows the name and the later ones hide it.
void YourClanGUI::AddPlainRow(const std::string& text, const std::string& who, const std::string& fromId,
                              std::int64_t stamp) {
    std::string previousSender;
    std::int64_t previousStamp = 0;
    // A notice or a result as the newest row ends the block, so the name is shown again after it.
    // A request or challenge row does not: the search below steps back over it to the last
    // message.
    if (!chat_.empty() && chat_.back()->kind != ChatRow::Kind::Notice &&
        chat_.back()->kind != ChatRow::Kind::Result) {
        for (auto it = chat_.rbegin(); it != chat_.rend(); ++it)
            if ((*it)->kind == ChatRow::Kind::Message) {
                previousSender = (*it)->sender;
                previousStamp = (*it)->stamp;
                break;
            }
    }
    auto row = std::make_unique<ChatRow>();
    auto& root = static_cast<ui::Button&>(chatContent_->Add(GetLayout().Instantiate("ChatMessageRow")));
    row->root = &root;
    row->kind = ChatRow::Kind::Message;
    row->sender = who;
    row->stamp = stamp;
    row->playerId = GetMemberIdByName(who);
    auto* sender = root.Find<ui::Label>("sender");
    sender->SetText(who);
    root.Find<ui::Label>("message")->SetText(text);
    if (auto age = AgeText(Now(), stamp))
        root.Find<ui::Label>("timestamp")->SetText(shell::FormatText(Term("ClansTexts/timestamp"), {*age}));
    // The gap is measured from the previous message, not from the start of the block, so lines at
    // 10:00, 10:20 and 10:45 stay together. A gap of 1,799 whole seconds still joins; 1,800 starts
    // a new block.
    const bool sameBlock = who == previousSender && (stamp - previousStamp) / 1000 < 30 * 60;
    if (sameBlock) sender->SetActive(false);
    auto* squad = Squad();
    if (fromId == OwnId())
        sender->color = kOwnColour;
    else if (squad && fromId == squad->SquadLeaderID)
        sender->color = kLeaderColour;
    // The handler keeps its own copy of the id, since it runs long after this method's locals are
    // gone.
    const std::string id = row->playerId;
    root.onClick.Add(Life(), [this, id] { SelectMember(id); });
    chat_.push_back(std::move(row));
}

// A notice with an empty playerId gets no click handler. Rainbow words are optional; the behaviour
// that colours them is added only if at least one word is left.
void YourClanGUI::AddNotice(const std::string& text, glm::vec4 colour, const std::string& playerId,
                            std::vector<std::string> rainbowWords) {
    auto row = std::make_unique<ChatRow>();
    auto& root = static_cast<ui::Button&>(chatContent_->Add(GetLayout().Instantiate("ChatNoticeRow")));
    row->root = &root;
    row->kind = ChatRow::Kind::Notice;
    row->playerId = playerId;
    auto* label = root.Find<ui::Label>("message");
    label->SetText(text);
    label->color = colour;
    std::erase(rainbowWords, std::string());
    if (!rainbowWords.empty()) {
        auto& words = ui::AddBehaviour<ui::RichTextAnimation1>(*label);
        // The words are put in while the behaviour is off, so it is switched on with its list
        // already complete.
        words.SetEnabled(false);
        words.WordsToFind = std::move(rainbowWords);
        words.SetEnabled(true);
    }
    if (!playerId.empty()) root.onClick.Add(Life(), [this, playerId] { SelectMember(playerId); });
    chat_.push_back(std::move(row));
}

// Rows other than messages and notices are given as a kind and an id. Rows whose widget is gone
// are skipped, so a position in this list can differ from the index that ChatRowWidget takes.
std::vector<std::string> YourClanGUI::ChatTexts() const {
    std::vector<std::string> texts;
    for (const auto& row : chat_) {
        if (!row->root) continue;
        if (row->kind == ChatRow::Kind::Request)
            texts.push_back("request:" + row->playerId);
        else if (row->kind == ChatRow::Kind::Challenge)
            texts.push_back("challenge:" + row->playerId);
        else if (row->kind == ChatRow::Kind::Result)
            texts.push_back("result:" + row->matchId);
        else
            texts.push_back(row->root->Find<ui::Label>("message")->Text());
    }
    return texts;
}

// The index counts all of chat_. Null means either an index past the end or a row whose widget no
// longer exists.
ui::Widget* YourClanGUI::ChatRowWidget(std::size_t index) const {
    return index < chat_.size() ? chat_[index]->root.Get() : nullptr;
}

// A view at or near the newest line follows the chat; one the player scrolled up stays put. The
// move waits for the rows added this frame to be laid out, or it would stop short of them.
void YourClanGUI::ScrollChatToEnd(bool always) {
    // A chat that still fits its view reads as scrolled to the top, yet shows its newest line.
    const bool fitted = chatScroll_->Axis(1).Range() <= 0.0f;
    // Position 0 is the newest line. A view at 0.05 follows the chat; one at 0.4 was scrolled up
    // and is left alone unless the caller forces the move.
    if (!always && !fitted && chatScroll_->NormalizedPosition().y > 0.1f) return;
    chatContent_->RebuildLayout();
    chatScroll_->SetVerticalPosition(0.0f);
    Tweening()
        .Call(*this, 0.01f,
              [this] {
                  chatContent_->RebuildLayout();
                  chatScroll_->SetVerticalPosition(0.0f);
              })
        .SetUnscaled();
}

// The text is cleared only once the line has been handed to the backend. No row is added here;
// rows come from OnChatMessage.
void YourClanGUI::SendChat() {
    const std::string text = chatInput_->Text();
    if (text.empty()) return;
    std::string line;
    try {
        line = protocol::FormatChatLine(text);
    } catch (const protocol::SquadLineError& error) {
        // The field's filter lets no such text through; should one slip by, it stays to be mended.
        log::Warning(std::string("A chat line was not sent: ") + error.what());
        return;
    }
    Services().Backend().SendSquadMEssage(line, nullptr);
    chatInput_->SetText("", false);
}

}  // namespace ombrel::social
