// Squads: creating, finding, joining and applying, the chat, ranks and kicks, editing, leaving
// and deleting, and the card economy of requests, donations and the request timer.
//
// The squad's shared state lives in its own row (StoredSquad); every member's document holds a
// copy of the looks and the member's rank. Everything a change means for the other members is
// written in the same transaction and told to them as pushed messages once it is committed:
// chat lines to the whole squad, applications to the members who may answer them. Every right
// is checked here, whatever the game's buttons allowed.

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "protocol/player_text.h"
#include "protocol/social_replies.h"
#include "protocol/squad_chat.h"
#include "server/device_secret.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/other_player.h"
#include "server/request_error.h"
#include "server/rewards.h"
#include "server/squads/squad_notices.h"
#include "server/squads/squad_presence.h"
#include "server/squads/squad_record.h"
#include "server/squads/squad_results.h"
#include "server/squads/squad_view.h"
#include "server/storage/player_store.h"
#include "server/storage/squad_store.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace ombrel::server {
namespace {

using protocol::SquadLineKind;

constexpr std::int32_t kSquadPrice = 1000;
constexpr std::size_t kMostMembers = 50;
constexpr std::size_t kShortestName = 3;
constexpr std::size_t kLongestName = 20;
constexpr std::size_t kLongestDescription = 200;
constexpr std::size_t kLongestChat = 200;
constexpr std::size_t kStoredLines = 200;
constexpr std::size_t kLongestId = 96;
constexpr int kListedSquads = 100;
// Ranks run from 0 for a newcomer to 3 for the leader. Rank 1 and above see and answer
// applications, 2 and above edit the squad's looks, and deleting goes by SquadLeaderID instead of
// the rank.
constexpr std::int32_t kLeaderRank = 3;
constexpr std::int32_t kCoLeaderRank = 2;
// A rare card uses up ten times as much of the daily donation budget as a common one: three rare
// cards count as 30.
constexpr std::int32_t kRareWeight = 10;
// The request timer's price is read a little after the player saw it.
constexpr std::int64_t kPriceLatencyMs = 15'000;

// A working copy of one squad's row. Changes to data, including chat lines added by SendLine, last
// only once Save has run, so a handler that changes the squad must end with a Save.
struct Squad {
    StoredSquad data;
    std::string country;

    // The pointer leads into the Members vector. Adding or erasing a seat can invalidate it, so
    // read what is needed from the seat before changing the list.
    SquadSeat* Seat(const std::string& id) {
        auto it = std::find_if(data.Members.begin(), data.Members.end(),
                               [&](const SquadSeat& s) { return s.PlayerID == id; });
        return it == data.Members.end() ? nullptr : &*it;
    }
    bool IsApplicant(const std::string& id) const {
        return std::find(data.Applicants.begin(), data.Applicants.end(), id) != data.Applicants.end();
    }
    // Trophy sum and member count are worked out again from the seats at each save, so they cannot
    // drift from the document: seats with 1200 and 800 trophies give a ranking of 2000 and 2
    // members. The sum is as fresh as the seats' Ranking values, which Members and
    // TellSquadRanking update.
    void Save(RequestContext& context) const {
        std::int32_t ranking = 0;
        for (const auto& seat : data.Members)
            ranking += seat.Ranking;
        storage::SquadStore(context.database)
            .Save({data.SquadID, data.SquadName, data.SquadTag, data.Country, ranking,
                   static_cast<std::int32_t>(data.Members.size()), io::RecordToText(data)});
    }
};

// An empty id, the no-squad marker and an id over 96 bytes give nothing without asking the store.
// Each call parses a separate copy, and Save writes the whole document, so of two copies of one
// squad the one saved last wins.
std::optional<Squad> LoadSquad(RequestContext& context, const std::string& squadId) {
    if (squadId.empty() || squadId == protocol::kNoSquad || squadId.size() > kLongestId) return std::nullopt;
    auto row = storage::SquadStore(context.database).Load(squadId);
    if (!row) return std::nullopt;
    return Squad{io::ParseRecord<StoredSquad>(row->document, "squad"), row->country};
}

// Goes by the player's document alone, where both an empty id and the marker mean no squad. The
// squad's row may be gone all the same, which is why NeedNoSquad and OwnView look further.
bool InSquad(const PlayerState& player) {
    return !player.squad.SquadID.empty() && player.squad.SquadID != protocol::kNoSquad;
}

// Demands both a squad id in the player's document and a seat in the squad's row. Callers rely on
// this when they use Seat(context.userId) without checking for null.
Squad OwnSquad(RequestContext& context) {
    auto squad = LoadSquad(context, context.player.squad.SquadID);
    if (!squad || !squad->Seat(context.userId)) throw Refused("the player is in no squad");
    return std::move(*squad);
}

// What a squad shows wherever it is named, in a member's document as in a search's list: its name,
// words, leader, privacy, the trophies it asks for and its badge.
template <class Shown>
void CopyFace(const StoredSquad& squad, Shown& into) {
    into.SquadID = squad.SquadID;
    into.SquadName = squad.SquadName;
    into.SquadDescription = squad.SquadDescription;
    into.SquadLeaderID = squad.SquadLeaderID;
    // Privacy is given twice, as the enum and as its name, and both come from the same value so
    // that they agree.
    into.SquadPrivacyTypeEnum = squad.Privacy;
    into.SquadPrivacyType = std::string(EnumName(squad.Privacy));
    into.SquadMinimumTrophies = squad.SquadMinimumTrophies;
    into.SquadIcon = squad.SquadIcon;
    into.SquadFrame = squad.SquadFrame;
    into.SquadBackground = squad.SquadBackground;
    into.ColorR = squad.ColorR;
    into.ColorG = squad.ColorG;
    into.ColorB = squad.ColorB;
}

// The looks every member's document carries, and the member's own rank.
void CopyLooks(const StoredSquad& squad, protocol::PlayerSquad& into, std::int32_t rank) {
    // The rank comes in as an argument because it belongs to a seat and not to the squad. Callers
    // writing to a member's document pass that member's own seat rank.
    CopyFace(squad, into);
    into.SquadTag = squad.SquadTag;
    into.HordeChampionID = squad.HordeChampionID;
    into.HordeChampionWave = squad.HordeChampionWave;
    into.SquadRank = rank;
}

// Resets the squad part of a player's document but carries five fields across: the pending
// application, the daily donation count, its reset day, the last request time and the donations
// not yet shown. Without this, leaving a squad and joining another would refill the donation
// budget and end the request timer early.
void ClearLooks(protocol::PlayerSquad& squad) {
    std::string pending = squad.SquadPendingInvite;
    auto daily = squad.DailyDonatedCards;
    auto dailyReset = squad.LastDayDonationsReset;
    auto lastRequest = squad.LastUnitRequestTimestamp;
    auto offline = std::move(squad.OfflineDonations);
    squad = protocol::PlayerSquad{};
    squad.SquadID = protocol::kNoSquad;
    squad.SquadPrivacyType = "PUBLIC";
    squad.HordeChampionID = "NONE";
    squad.SquadPendingInvite = pending;
    squad.DailyDonatedCards = daily;
    squad.LastDayDonationsReset = dailyReset;
    squad.LastUnitRequestTimestamp = lastRequest;
    squad.OfflineDonations = std::move(offline);
}

// What other players may see of a member.
protocol::PlayerInfo PublicInfo(const PlayerState& player, std::int32_t rank) {
    // Fields are copied one by one instead of copying the whole record, so balances such as
    // SoftCurrency stay private, and a field added to PlayerInfo later stays hidden until it is
    // listed here.
    const auto& info = player.info;
    protocol::PlayerInfo shown;
    shown.PlayerID = info.PlayerID;
    shown.NickName = info.NickName;
    shown.NickChanged = info.NickChanged;
    shown.Ranking = info.Ranking;
    shown.MaxRanking = info.MaxRanking;
    shown.Level = info.Level;
    shown.CurrentArena = info.CurrentArena;
    shown.Online = info.Online;
    shown.InsideMatch = info.InsideMatch;
    shown.LastSeen = info.LastSeen;
    shown.SeasonPass = info.SeasonPass;
    shown.TotalDonatedCards = info.TotalDonatedCards;
    shown.Country = info.Country;
    shown.SquadRank = rank;
    return shown;
}

// The caller is read from context.player, which may already hold changes made by this request, and
// others are loaded. A player who cannot be loaded gives nothing, and it is up to the caller to
// leave them out.
std::optional<protocol::PlayerInfo> MemberInfo(RequestContext& context, const std::string& id,
                                               std::int32_t rank) {
    if (id == context.userId) return PublicInfo(context.player, rank);
    auto other = LoadOther(context, id);
    if (!other) return std::nullopt;
    return PublicInfo(other->state, rank);
}

// The squad with its members as they are now; the seats' trophies are brought up to date.
std::vector<protocol::PlayerInfo> Members(RequestContext& context, Squad& squad) {
    std::vector<protocol::PlayerInfo> members;
    for (auto& seat : squad.data.Members) {
        auto info = MemberInfo(context, seat.PlayerID, seat.SquadRank);
        // A member who does not load is missing from the list but keeps the seat and its last
        // known trophies. The updated trophies are in memory only: OwnView saves them, PublicView
        // does not.
        if (!info) continue;
        seat.Ranking = info->Ranking;
        members.push_back(std::move(*info));
    }
    return members;
}

// Starts from an empty record instead of the caller's own, so chat, applicants, card requests and
// the caller's donation counters do not appear in what an outsider sees.
protocol::PlayerSquad PublicView(RequestContext& context, Squad& squad) {
    protocol::PlayerSquad view;
    CopyLooks(squad.data, view, 0);
    view.SquadPendingInvite.clear();
    view.SquadMembers = Members(context, squad);
    return view;
}

protocol::PlayerSquad NoSquadView(const PlayerState& player) {
    protocol::PlayerSquad view = player.squad;
    ClearLooks(view);
    view.SquadMembers.clear();
    view.SquadPendingMembers.clear();
    view.SquadMessages.clear();
    view.ActiveRequests.clear();
    return view;
}

// The caller's own squad, whole: members, applicants for ranks from 1, chat and requests.
protocol::PlayerSquad OwnView(RequestContext& context) {
    // A missing row and a row without the caller's seat end the same way: the stale looks are
    // cleared from the player's document and the reply shows no squad. The row is loaded afresh
    // here, so a handler must save its changes before building its reply.
    auto squad = InSquad(context.player) ? LoadSquad(context, context.player.squad.SquadID) : std::nullopt;
    const SquadSeat* seat = squad ? squad->Seat(context.userId) : nullptr;
    if (!seat) {
        if (InSquad(context.player)) ClearLooks(context.player.squad);  // the squad went while away
        return NoSquadView(context.player);
    }
    const std::int32_t rank = seat->SquadRank;
    // The view starts from the caller's own squad data, which brings in the personal fields such
    // as the daily donation count and the last request time; the squad's shared state is then laid
    // over it.
    protocol::PlayerSquad view = context.player.squad;
    CopyLooks(squad->data, view, rank);
    view.SquadMembers = Members(context, *squad);
    view.SquadPendingMembers.clear();
    // A member of rank 0 gets an empty applicant list. An applicant whose player does not load is
    // left out of the view but stays in the squad's list.
    if (rank >= 1)
        for (const auto& id : squad->data.Applicants)
            if (auto info = MemberInfo(context, id, 0)) view.SquadPendingMembers.push_back(std::move(*info));
    view.SquadMessages = squad->data.Messages;
    view.ActiveRequests = squad->data.Requests;
    squad->Save(context);  // the trophy sum follows the members
    return view;
}

// The record inside is the same for each caller; just the key around it changes, as creating a
// squad answers under a key of its own.
std::string SquadReply(RequestContext& context, std::string_view key = "CreatorSquadOutputData") {
    return WrapRecord(key, protocol::CreatorSquadOutputData{OwnView(context)});
}

// ---- Lines and pushes ----------------------------------------------------------------------

void Push(RequestContext& context, const std::string& userId, const nlohmann::json& data) {
    // The message is only queued in the context's outbox here. The order of calls is the order in
    // the queue, which ProcessPendingInvite counts on.
    context.outbox.push_back({userId, data.dump()});
}

// Stored kinds form the history a member gets with the squad. The others, such as rank edits,
// challenges, donations and online status, are pushed once and kept nowhere, so sending one of
// them does not by itself require saving the squad.
bool IsStoredKind(SquadLineKind kind) {
    switch (kind) {
        case SquadLineKind::Chat:
        case SquadLineKind::Join:
        case SquadLineKind::Leave:
        case SquadLineKind::Kick:
        case SquadLineKind::FriendlyBattle:
        case SquadLineKind::RequestUnit:
        case SquadLineKind::SeasonPassEnabled:
        case SquadLineKind::ArenaPromotion:
            return true;
        default:
            return false;
    }
}

// Sender id and name stay empty for notices the server writes itself. SendTeamMessage fills them
// in for lines a player posts.
struct LineOptions {
    std::string senderId;
    std::string senderName;
    std::vector<std::string> alsoTo;  // players outside the squad who hear the line (the kicked)
    std::string except;               // a member who does not hear it (the joiner)
};

// Stores the line when it is worth replaying and pushes it to every member.
void SendLine(RequestContext& context, Squad& squad, SquadLineKind kind, const std::string& line,
              const LineOptions& options) {
    if (IsStoredKind(kind)) {
        protocol::SquadMessage message;
        message.senderID = options.senderId;
        message.senderName = options.senderName;
        message.squadID = squad.data.SquadID;
        message.message = line;
        // The number keeps counting up while old lines are dropped, so a message id does not come
        // back within a squad.
        message.messageID = std::to_string(squad.data.NextMessageNumber++);
        message.messageTimestamp = std::to_string(context.nowMs);
        auto& stored = squad.data.Messages;
        stored.push_back(std::move(message));
        // Drops the oldest lines from the front: with 201 stored after the push, one goes and the
        // newest 200 stay.
        if (stored.size() > kStoredLines)
            stored.erase(stored.begin(), stored.begin() + (stored.size() - kStoredLines));
    }
    nlohmann::json data = {{"MESSAGE_TYPE", "SQUAD_MESSAGE"},
                           {"MESSAGE", line},
                           {"SENDER_ID", options.senderId},
                           {"SENDER_NAME", options.senderName},
                           {"SQUAD_ID", squad.data.SquadID}};
    // The line goes to the seats as they are at this moment. Whether a player hears it thus
    // depends on whether the caller changes Members before or after sending.
    for (const auto& seat : squad.data.Members)
        if (seat.PlayerID != options.except) Push(context, seat.PlayerID, data);
    for (const auto& id : options.alsoTo)
        Push(context, id, data);
}

// The values are passed by position, so their order is part of the line's format. They are views,
// often into temporary strings that live until the calling statement ends, so they must be used up
// within the call and not kept.
void SendNotice(RequestContext& context, Squad& squad, SquadLineKind kind,
                std::initializer_list<std::string_view> values, LineOptions options = {}) {
    SendLine(context, squad, kind, protocol::FormatSquadLine(kind, values), options);
}

// Application messages go to the members who may answer them.
void PushToAnswerers(RequestContext& context, const Squad& squad, const nlohmann::json& data) {
    for (const auto& seat : squad.data.Members)
        if (seat.SquadRank >= 1) Push(context, seat.PlayerID, data);
}

// Does nothing when the player has no open challenge. It changes the squad in memory only, so the
// caller saves. Leaving and kicking call it while the seat still exists, so the departing player
// hears the cancellation too.
void WithdrawChallenge(RequestContext& context, Squad& squad, const std::string& playerId) {
    auto& open = squad.data.OpenChallenges;
    auto it = std::find(open.begin(), open.end(), playerId);
    if (it == open.end()) return;
    open.erase(it);
    SendNotice(context, squad, SquadLineKind::FriendlyMatchCancel, {playerId});
}

// Together with RequestUnit, which calls this before adding, it keeps the list at one request per
// player. DonateUnit depends on that, as it looks a request up by the requester's id alone.
void DropRequest(Squad& squad, const std::string& playerId) {
    auto& requests = squad.data.Requests;
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [&](const auto& r) { return r.PlayerID == playerId; }),
                   requests.end());
}

// Withdraws the player's application to another squad, as a new squad or application replaces it.
void WithdrawApplication(RequestContext& context) {
    // Works on its own copy of the other squad and saves it at once. The player's field is cleared
    // even when that squad is gone or no longer lists the player, so a dead application cannot
    // linger.
    std::string& pending = context.player.squad.SquadPendingInvite;
    if (pending.empty() || pending == protocol::kNoSquad) return;
    if (auto squad = LoadSquad(context, pending)) {
        auto& applicants = squad->data.Applicants;
        if (auto it = std::find(applicants.begin(), applicants.end(), context.userId);
            it != applicants.end()) {
            applicants.erase(it);
            squad->Save(context);
            PushToAnswerers(context, *squad,
                            {{"MESSAGE_TYPE", "SQUAD_REMOVE_APPLY_COMM"}, {"PlayerID", context.userId}});
        }
    }
    pending.clear();
}

// ---- Checks --------------------------------------------------------------------------------

std::int32_t Colour(RequestContext& context, std::string_view name) {
    return static_cast<std::int32_t>(context.Number(name, 0, 255));
}

struct Looks {
    std::string description;
    protocol::E_SquadPrivacyType privacy;
    std::int32_t minimumTrophies, frame, icon, background, red, green, blue;
};

// Reads the whole set of looks before the caller changes anything, so one bad value refuses the
// call with the squad untouched. An empty description is allowed.
Looks ReadLooks(RequestContext& context) {
    Looks looks;
    looks.description = context.Text("SQUAD_DESCRIPTION");
    if (!protocol::IsPermittedText(looks.description, 0, kLongestDescription))
        throw BadRequest("a description is at most 200 letters, digits, spaces or punctuation");
    looks.privacy = context.Member<protocol::E_SquadPrivacyType>("PRIVACY_TYPE");
    // NONE is turned into PUBLIC so that no squad is stored without a real privacy. Joining and
    // applying each test for PRIVATE, and the two together must cover all cases.
    if (looks.privacy == protocol::E_SquadPrivacyType::NONE)
        looks.privacy = protocol::E_SquadPrivacyType::PUBLIC;
    looks.minimumTrophies = static_cast<std::int32_t>(context.Number("MINIMUM_TROPHIES", 0, 100'000));
    looks.frame = static_cast<std::int32_t>(context.Number("SQUAD_FRAME", 0, 8));
    looks.icon = static_cast<std::int32_t>(context.Number("SQUAD_ICON", 0, 9));
    looks.background = static_cast<std::int32_t>(context.Number("SQUAD_BACKGROUND", 0, 15));
    looks.red = Colour(context, "SQUAD_R");
    looks.green = Colour(context, "SQUAD_G");
    looks.blue = Colour(context, "SQUAD_B");
    return looks;
}

// Covers just what an edit may change. Name, tag, country, leader and members are left alone,
// which lets UpdateSquadInfo use it on a living squad.
void ApplyLooks(StoredSquad& squad, const Looks& looks) {
    squad.SquadDescription = looks.description;
    squad.Privacy = looks.privacy;
    squad.SquadMinimumTrophies = looks.minimumTrophies;
    squad.SquadFrame = looks.frame;
    squad.SquadIcon = looks.icon;
    squad.SquadBackground = looks.background;
    squad.ColorR = looks.red;
    squad.ColorG = looks.green;
    squad.ColorB = looks.blue;
}

void NeedNickname(const RequestContext& context) {
    if (!context.player.info.NickChanged) throw Refused("a squad needs a chosen nickname");
}

// A document can still name a squad whose row no longer exists. Such a player is freed here
// instead of refused, or the dead id would bar them from creating, joining and applying.
void NeedNoSquad(RequestContext& context) {
    if (!InSquad(context.player)) return;
    if (LoadSquad(context, context.player.squad.SquadID)) throw Refused("the player is in a squad already");
    ClearLooks(context.player.squad);  // a squad deleted while the player was away
}

// A tag is # and seven characters out of 36, about 78 billion combinations, so a clash is rare and
// simply drawn again. The bounds 0 and 35 match the character table, whose next element is the
// string's terminating zero. After 50 taken tags the call is refused instead of looping on.
std::string NewTag(RequestContext& context) {
    static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    storage::SquadStore squads(context.database);
    for (int attempt = 0; attempt < 50; ++attempt) {
        std::string tag = "#";
        for (int i = 0; i < 7; ++i)
            tag += kDigits[context.Draw(0, 35)];
        if (!squads.TagTaken(tag)) return tag;
    }
    throw Refused("no squad tag is free");
}

// Shared by direct joins and accepted applications, so both announce a newcomer with the same
// values in the same order. It reads the newcomer's state, which in the second case is not the
// caller's.
std::string JoinLine(const PlayerState& player) {
    return protocol::FormatSquadLine(
        SquadLineKind::Join,
        {player.info.PlayerID, player.info.NickName, std::to_string(player.info.Ranking),
         std::to_string(player.info.CurrentArena), protocol::SquadBool(player.info.Online),
         protocol::SquadBool(player.info.SeasonPass)});
}

// ---- Handlers ------------------------------------------------------------------------------

std::string CreateSquad(RequestContext& context) {
    std::string name = context.Text("SQUAD_NAME");
    Looks looks = ReadLooks(context);
    NeedNickname(context);
    // This may clear stale looks from the player's document, so it comes before the new squad's
    // looks are copied in.
    NeedNoSquad(context);
    if (!protocol::IsPermittedText(name, kShortestName, kLongestName))
        throw BadRequest("a squad name is 3 to 20 letters, digits, spaces or punctuation");
    auto& info = context.player.info;
    if (!Spend(info.SoftCurrency, kSquadPrice)) throw Refused("a squad costs 1000 gold");
    WithdrawApplication(context);
    Squad squad;
    squad.data.SquadID = RandomId("S", 16);
    squad.data.SquadName = name;
    squad.data.SquadTag = NewTag(context);
    squad.data.SquadLeaderID = context.userId;
    squad.data.Country = info.Country;
    ApplyLooks(squad.data, looks);
    squad.data.Members.push_back({context.userId, kLeaderRank, info.Ranking});
    // Both this save and the copy into the player's document must come before SquadReply. OwnView
    // finds the squad through the document and loads its row; without the row it would take the
    // new squad for a deleted one and clear the looks again.
    squad.Save(context);
    CopyLooks(squad.data, context.player.squad, kLeaderRank);
    return SquadReply(context, "CreateSquadOutput");
}

// The id in the request is only a confirmation: the squad comes from the player's own document,
// and a different id is refused. The line is sent while the seats still say who must hear it, the
// documents of members and applicants are cleared next, and the row goes last.
std::string DeleteSquad(RequestContext& context) {
    std::string squadId = context.Text("SQUAD_ID");
    Squad squad = OwnSquad(context);
    if (squadId != squad.data.SquadID) throw Refused("that is not the player's squad");
    if (squad.data.SquadLeaderID != context.userId) throw Refused("only the leader deletes a squad");
    // The deletion is told, never stored: the squad and its history are gone.
    std::string line = protocol::FormatSquadLine(SquadLineKind::DeleteSquad, {});
    LineOptions options;
    options.except = context.userId;
    SendLine(context, squad, SquadLineKind::DeleteSquad, line, options);
    for (const auto& seat : squad.data.Members) {
        if (auto other = LoadOther(context, seat.PlayerID)) {
            ClearLooks(other->state.squad);
            other->Save(context);
        }
    }
    for (const auto& id : squad.data.Applicants) {
        // The pending field is cleared only while it still names this squad, so an application the
        // player has since sent elsewhere survives.
        if (auto other = LoadOther(context, id); other && other->state.squad.SquadPendingInvite == squadId) {
            other->state.squad.SquadPendingInvite.clear();
            other->Save(context);
        }
    }
    storage::SquadStore(context.database).Remove(squadId);
    ClearLooks(context.player.squad);
    return SquadReply(context);
}

// An id takes precedence over a tag: when an id is given but leads nowhere, the tag is not tried.
// The tag is folded before the lookup, and one over 32 bytes finds nothing.
std::optional<Squad> FindSquad(RequestContext& context, const std::string& id, const std::string& tag) {
    if (!id.empty()) return LoadSquad(context, id);
    if (tag.empty() || tag.size() > 32) return std::nullopt;
    auto found = storage::SquadStore(context.database).FindByTag(storage::SquadStore::Fold(tag));
    return found ? LoadSquad(context, *found) : std::nullopt;
}

// With 49 members there is room for one more, with 50 there is none. Having exactly the minimum
// trophies is enough.
void NeedRoomAndTrophies(const RequestContext& context, const Squad& squad) {
    if (squad.data.Members.size() >= kMostMembers) throw Refused("the squad is full");
    if (context.player.info.Ranking < squad.data.SquadMinimumTrophies)
        throw Refused("the squad asks for more trophies");
}

std::string JoinSquad(RequestContext& context) {
    std::string id = context.request.Text("SQUAD_ID").value_or("");
    std::string tag = context.request.Text("SQUAD_TAG").value_or("");
    NeedNickname(context);
    NeedNoSquad(context);
    auto squad = FindSquad(context, id, tag);
    if (!squad) throw Refused("no such squad");
    if (squad->data.Privacy == protocol::E_SquadPrivacyType::PRIVATE)
        throw Refused("a private squad takes applications");
    NeedRoomAndTrophies(context, *squad);
    WithdrawApplication(context);
    auto& applicants = squad->data.Applicants;
    // WithdrawApplication changed and saved a separate copy of the squad. If the player had
    // applied to this same squad while it was private, the copy loaded above still lists them, and
    // saving it without this line would bring the application back.
    applicants.erase(std::remove(applicants.begin(), applicants.end(), context.userId), applicants.end());
    squad->data.Members.push_back({context.userId, 0, context.player.info.Ranking});
    CopyLooks(squad->data, context.player.squad, 0);
    // The newcomer finds the join in the history; the others hear it.
    LineOptions options;
    options.except = context.userId;
    // The join line is stored in the squad's history by this call, so it must come before the
    // save. The new seat is already in the list, which is why the joiner has to be excepted.
    SendLine(context, *squad, SquadLineKind::Join, JoinLine(context.player), options);
    squad->Save(context);
    return SquadReply(context);
}

std::string ApplyToSquad(RequestContext& context) {
    std::string id = context.Text("SQUAD_ID");
    NeedNickname(context);
    NeedNoSquad(context);
    auto squad = LoadSquad(context, id);
    if (!squad) throw Refused("no such squad");
    if (squad->data.Privacy != protocol::E_SquadPrivacyType::PRIVATE)
        throw Refused("a public squad is joined, not applied to");
    NeedRoomAndTrophies(context, *squad);
    if (squad->IsApplicant(context.userId)) throw Refused("the application is already sent");
    // A configured limit of zero or less still lets one application through. With a limit of 30,
    // the application that finds 30 waiting is refused.
    const auto most = std::max(1, context.config.squads.MaxSquadPendingInvites);
    if (squad->data.Applicants.size() >= static_cast<std::size_t>(most))
        throw Refused("the squad has too many applications");
    WithdrawApplication(context);
    squad->data.Applicants.push_back(context.userId);
    squad->Save(context);
    // Set only after WithdrawApplication, which ends by clearing this very field. The application
    // is now recorded on both sides, in the squad's list and in the player's document, and
    // ProcessPendingInvite compares the two.
    context.player.squad.SquadPendingInvite = id;
    const auto& info = context.player.info;
    PushToAnswerers(context, *squad,
                    {{"MESSAGE_TYPE", "SQUAD_ADD_APPLY_COMM"},
                     {"PlayerID", context.userId},
                     {"PlayerName", info.NickName},
                     {"Ranking", info.Ranking},
                     {"Arena", info.CurrentArena},
                     {"SeasonPass", info.SeasonPass}});
    return "{}";
}

std::string ProcessPendingInvite(RequestContext& context) {
    std::string squadId = context.Text("SQUAD_ID");
    std::string memberId = context.Text("MEMBER_ID");
    bool accept = context.Number("IS_ACCEPT", 0, 1) == 1;
    Squad squad = OwnSquad(context);
    if (squadId != squad.data.SquadID) throw Refused("that is not the player's squad");
    if (squad.Seat(context.userId)->SquadRank < 1) throw Refused("only promoted members answer applications");
    auto& applicants = squad.data.Applicants;
    auto it = std::find(applicants.begin(), applicants.end(), memberId);
    if (it == applicants.end()) throw Refused("no application from that player");
    applicants.erase(it);
    auto applicant = LoadOther(context, memberId);
    // The squad's list alone does not prove that the application still stands. It counts only
    // while the applicant's own document names this squad; otherwise their pending field belongs
    // to another application and is left as it is.
    const bool pendingHere = applicant && applicant->state.squad.SquadPendingInvite == squadId;
    if (pendingHere) applicant->state.squad.SquadPendingInvite.clear();
    // The row leaves every answerer's list before the newcomer's join line arrives.
    PushToAnswerers(context, squad, {{"MESSAGE_TYPE", "SQUAD_REMOVE_APPLY_COMM"}, {"PlayerID", memberId}});
    if (accept) {
        // Accepting has no effect when the applicant cannot be loaded, no longer applies here or
        // has found a squad meanwhile. The stale entry is still removed and saved, so it does not
        // come up again.
        if (!applicant || !pendingHere || InSquad(applicant->state)) {
            squad.Save(context);
            if (applicant) applicant->Save(context);
            return SquadReply(context);  // the application lapsed: it is only removed
        }
        if (squad.data.Members.size() >= kMostMembers) throw Refused("the squad is full");
        squad.data.Members.push_back({memberId, 0, applicant->state.info.Ranking});
        CopyLooks(squad.data, applicant->state.squad, 0);
        LineOptions options;
        // The newcomer is told by the acceptance message instead of the join line, which goes to
        // the members who were there before. A declined applicant gets no message.
        options.except = memberId;
        SendLine(context, squad, SquadLineKind::Join, JoinLine(applicant->state), options);
        Push(context, memberId, {{"MESSAGE_TYPE", "SQUAD_APPLY_ACCEPTED_COMM"}, {"SQUAD_ID", squadId}});
    }
    if (applicant) applicant->Save(context);
    squad.Save(context);
    return SquadReply(context);
}

// The leader cannot leave, so a squad keeps a leader for as long as it exists. The challenge is
// withdrawn while the seat is still there, and the leave line is sent after it is gone, so the
// leaver hears the first and not the second.
std::string LeaveSquad(RequestContext& context) {
    Squad squad = OwnSquad(context);
    if (squad.data.SquadLeaderID == context.userId) throw Refused("the leader deletes the squad instead");
    WithdrawChallenge(context, squad, context.userId);
    DropRequest(squad, context.userId);
    auto& seats = squad.data.Members;
    seats.erase(std::remove_if(seats.begin(), seats.end(),
                               [&](const SquadSeat& s) { return s.PlayerID == context.userId; }),
                seats.end());
    SendNotice(context, squad, SquadLineKind::Leave, {context.userId, context.player.info.NickName});
    squad.Save(context);
    ClearLooks(context.player.squad);
    return SquadReply(context);
}

std::string KickPlayer(RequestContext& context) {
    std::string id = context.Text("PLAYER_ID");
    Squad squad = OwnSquad(context);
    const std::int32_t own = squad.Seat(context.userId)->SquadRank;
    // Asking to kick oneself is treated like naming a stranger. The seat pointer is good only
    // until the erase below, so the rank is checked first.
    SquadSeat* seat = id == context.userId ? nullptr : squad.Seat(id);
    if (!seat) throw Refused("that player is not in the squad");
    // Equal ranks cannot kick each other: a member of rank 1 can remove rank 0 only, and nobody
    // can remove the leader.
    if (seat->SquadRank >= own) throw Refused("only a higher rank kicks");
    WithdrawChallenge(context, squad, id);
    DropRequest(squad, id);
    auto kicked = LoadOther(context, id);
    // A player who does not load is still removed from the seats, and the kick line then carries
    // an empty name.
    std::string name = kicked ? kicked->state.info.NickName : std::string();
    if (kicked) {
        ClearLooks(kicked->state.squad);
        kicked->Save(context);
    }
    auto& seats = squad.data.Members;
    seats.erase(
        std::remove_if(seats.begin(), seats.end(), [&](const SquadSeat& s) { return s.PlayerID == id; }),
        seats.end());
    LineOptions options;
    // The seat is already gone, so the kicked player would not hear the line without being named
    // here.
    options.alsoTo = {id};
    SendNotice(context, squad, SquadLineKind::Kick, {id, name, context.player.info.NickName}, options);
    squad.Save(context);
    return "{}";
}

std::string EditRank(RequestContext& context) {
    bool promote = context.Number("IS_PROMOTION", 0, 1) == 1;
    std::string id = context.Text("PLAYER_ID");
    Squad squad = OwnSquad(context);
    const std::int32_t own = squad.Seat(context.userId)->SquadRank;
    SquadSeat* seat = id == context.userId ? nullptr : squad.Seat(id);
    if (!seat) throw Refused("that player is not in the squad");
    const std::int32_t rank = seat->SquadRank;
    // A promotion must leave the target below both the leader's rank and the caller's own. A
    // leader (3) raises 0 to 1 and 1 to 2 but not 2 to 3, a co-leader (2) raises only 0 to 1, and
    // rank 1 promotes nobody.
    if (promote && !(rank < kCoLeaderRank && rank < own - 1))
        throw Refused("that promotion is beyond the player's rank");
    // Demoting needs a target above 0 and below the caller, so a rank cannot turn negative and a
    // co-leader can lower rank 1 but not another co-leader.
    if (!promote && !(rank > 0 && rank < own)) throw Refused("that demotion is beyond the player's rank");
    seat->SquadRank = rank + (promote ? 1 : -1);
    auto member = LoadOther(context, id);
    if (member) {
        // The rank is kept both in the seat and in the member's document, so both change together.
        // If the document does not load, the seat changes alone; the rights checks read the seat.
        member->state.squad.SquadRank = seat->SquadRank;
        member->Save(context);
    }
    std::string memberName = member ? member->state.info.NickName : std::string();
    const std::int32_t newRank = seat->SquadRank;
    SendNotice(context, squad, SquadLineKind::EditRank,
               {context.player.info.NickName, id, memberName, std::to_string(newRank), promote ? "1" : "0"});
    squad.Save(context);
    return "{}";
}

std::string UpdateSquadInfo(RequestContext& context) {
    Looks looks = ReadLooks(context);
    Squad squad = OwnSquad(context);
    if (squad.Seat(context.userId)->SquadRank < kCoLeaderRank)
        throw Refused("only co-leaders and the leader edit a squad");
    ApplyLooks(squad.data, looks);
    squad.Save(context);
    // Each member's document carries its own copy of the looks, so an edit has to be written to
    // all of them. The caller's copy is changed in context.player, and the others are loaded,
    // changed and saved one by one, each with its own seat's rank.
    for (const auto& seat : squad.data.Members) {
        if (seat.PlayerID == context.userId) {
            CopyLooks(squad.data, context.player.squad, seat.SquadRank);
        } else if (auto other = LoadOther(context, seat.PlayerID)) {
            CopyLooks(squad.data, other->state.squad, seat.SquadRank);
            other->Save(context);
        }
    }
    return "{}";
}

std::string SendTeamMessage(RequestContext& context) {
    std::string line = context.Text("MESSAGE");
    Squad squad = OwnSquad(context);
    if (auto refusal = protocol::RefusePostedSquadLine(line, context.userId)) throw BadRequest(*refusal);
    auto parsed = protocol::ParseSquadLine(line);
    LineOptions options;
    options.senderId = context.userId;
    options.senderName = context.player.info.NickName;
    switch (parsed.Kind()) {
        case SquadLineKind::Chat:
            // rfind with position 0 matches only at the very start, so the line must begin with
            // the chat marker. The length and character check is then applied to the chat text
            // alone.
            if (line.rfind(protocol::kChatMarker, 0) != 0 ||
                !protocol::IsPermittedText(parsed.ChatText(), 1, kLongestChat))
                throw BadRequest("a chat line is 1 to 200 letters, digits, spaces or punctuation");
            break;
        case SquadLineKind::FriendlyMatchRequest: {
            // Rebuilt with the sender's own name: a challenge speaks for its sender only.
            std::string room = parsed.Text("RoomName");
            std::string version = parsed.Has("SimVersion") ? parsed.Text("SimVersion") : std::string();
            if (room.empty() || room.size() > 64 || version.size() > 32)
                throw BadRequest("a challenge names a room");
            line =
                parsed.Has("SimVersion")
                    ? protocol::FormatSquadLine(SquadLineKind::FriendlyMatchRequest,
                                                {context.userId, context.player.info.NickName, room, version})
                    : protocol::FormatSquadLine(SquadLineKind::FriendlyMatchRequest,
                                                {context.userId, context.player.info.NickName, room});
            auto& open = squad.data.OpenChallenges;
            // A member has at most one entry among the open challenges. A second challenge is
            // still sent as a line, but one cancellation is enough to close it.
            if (std::find(open.begin(), open.end(), context.userId) == open.end())
                open.push_back(context.userId);
            break;
        }
        case SquadLineKind::FriendlyMatchCancel: {
            // The challenger withdraws it, or another member takes it up; either way it must be up.
            const std::string& challenger = parsed.Text("PlayerID");
            auto& open = squad.data.OpenChallenges;
            auto it = std::find(open.begin(), open.end(), challenger);
            // The erased entry is what makes taking up a challenge happen once: a second member
            // who tries finds it gone and is refused.
            if (it == open.end()) throw Refused("that challenge is not open");
            open.erase(it);
            break;
        }
        default:
            throw BadRequest("players post chat and challenges only");
    }
    // The kind comes from the parsed original, which rebuilding a challenge does not change.
    // Sending precedes the save because a chat line is added to the history here.
    SendLine(context, squad, parsed.Kind(), line, options);
    squad.Save(context);
    return "{}";
}

// Trophy sum and member count come from the row's own columns, as written by the squad's last
// save, so listing does not load any member.
protocol::SquadReducedData Reduced(const storage::SquadRow& row) {
    auto data = io::ParseRecord<StoredSquad>(row.document, "squad");
    protocol::SquadReducedData reduced;
    CopyFace(data, reduced);
    reduced.SquadRanking = row.ranking;
    reduced.MembersCount = row.members;
    return reduced;
}

std::string SquadList(const std::vector<storage::SquadRow>& rows) {
    protocol::GetSquadsOutputData reply;
    for (const auto& row : rows)
        reply.SquadLists.push_back(Reduced(row));
    return WrapRecord("GetSquadsOutputData", reply);
}

std::string ListSquads(RequestContext& context) {
    std::string country = context.request.Text("COUNTRY").value_or("");
    std::string name = context.request.Text("NAME").value_or("");
    if (country.size() > 64 || name.size() > 64) throw BadRequest("a search is at most 64 bytes");
    std::optional<std::string> scope;
    // An empty country leaves the scope unset, which is also how ListTopSquads searches without a
    // country.
    if (!country.empty()) scope = country;
    return SquadList(storage::SquadStore(context.database).Search(scope, name, kListedSquads));
}

std::string ListTopSquads(RequestContext& context) {
    return SquadList(storage::SquadStore(context.database).Search(std::nullopt, "", kListedSquads));
}

std::string SquadInfo(RequestContext& context) {
    std::string id = context.request.Text("SQUAD_ID").value_or("");
    std::string tag = context.request.Text("SQUAD_TAG").value_or("");
    auto squad = FindSquad(context, id, tag);
    if (!squad) throw Refused("no such squad");
    return WrapRecord("SquadInfoOutputData", PublicView(context, *squad));
}

std::string MySquadData(RequestContext& context) {
    return SquadReply(context);
}

// ---- Card requests and donations -------------------------------------------------------------

const protocol::DonationsArenasInfo& LimitsOf(const GameConfig& config, std::int32_t arena) {
    // An arena outside the table takes the nearest entry: with 5 entries, arena 7 uses index 4 and
    // arena -1 uses index 0. The table must have at least one entry, since the upper bound may not
    // fall below the lower.
    const auto& limits = config.squads.ArenaLimits;
    return limits[static_cast<std::size_t>(
        std::clamp<std::int32_t>(arena, 0, static_cast<std::int32_t>(limits.size()) - 1))];
}

// Points into the player's card list, so the result is good only until cards are added to or
// removed from that list. Null means the player does not own the card.
protocol::PlayerUnitData* OwnedCard(PlayerState& player, const std::string& unitId) {
    auto& cards = player.units.UnlockedUnits;
    auto it = std::find_if(cards.begin(), cards.end(), [&](const auto& c) { return c.UnitID == unitId; });
    return it == cards.end() ? nullptr : &*it;
}

// Multiplied in 64 bits, as 597 hours in milliseconds already exceed a 32-bit integer. Eight hours
// give 28,800,000. The same span limits how often a player asks and how long a request accepts
// donations.
std::int64_t CooldownMs(const GameConfig& config) {
    return std::int64_t{config.squads.RequestHoursReset} * 3'600'000;
}

std::string RequestUnit(RequestContext& context) {
    std::string unitId = context.Text("UNIT_ID");
    Squad squad = OwnSquad(context);
    const protocol::UnitData* unit = context.config.FindUnit(unitId);
    if (!unit || !IsCard(*unit)) throw Refused(unitId + " is not a card");
    const bool common = unit->Rarity == "COMMON";
    if (!common && unit->Rarity != "RARE") throw Refused("only common and rare cards are asked for");
    if (!OwnedCard(context.player, unitId)) throw Refused("only an owned card is asked for");
    auto& own = context.player.squad;
    // A time of 0 means no timer is running: either the player has not asked yet or has paid to
    // reset it. Asking is allowed again exactly when the full span has passed.
    if (own.LastUnitRequestTimestamp != 0 &&
        context.nowMs - own.LastUnitRequestTimestamp < CooldownMs(context.config))
        throw Refused("the request timer is still running");
    const auto& limits = LimitsOf(context.config, context.player.info.CurrentArena);
    protocol::ActiveRequests request;
    request.PlayerID = context.userId;
    request.UnitID = unitId;
    request.RequestTimestamp = context.nowMs;
    request.RequestedAmount = common ? limits.MaxRequestCommon : limits.MaxRequestRare;
    // The player's previous request is replaced whether or not it was filled. After a paid reset
    // it may still be open, and without this the player would hold two.
    DropRequest(squad, context.userId);
    squad.data.Requests.push_back(request);
    own.LastUnitRequestTimestamp = context.nowMs;
    SendNotice(context, squad, SquadLineKind::RequestUnit,
               {context.userId, context.player.info.NickName, unitId, std::to_string(request.RequestedAmount),
                std::to_string(request.RequestTimestamp)});
    squad.Save(context);
    return WrapRecord("RequestUnitOutputData", protocol::RequestUnitOutputData{request});
}

// A rarity missing from the table is worth 0, so donating such a card pays nothing instead of
// failing.
std::int32_t RarityValue(const std::vector<protocol::RarityValue>& table, const std::string& rarity) {
    for (const auto& entry : table)
        if (entry.Rarity == rarity) return entry.Value;
    return 0;
}

std::string DonateUnit(RequestContext& context) {
    std::string requesterId = context.Text("REQUESTER_ID");
    const auto amount = static_cast<std::int32_t>(context.Number("DONATED_AMOUNT", 1, 1000));
    Squad squad = OwnSquad(context);
    if (requesterId == context.userId) throw Refused("a player does not donate to their own request");
    if (!squad.Seat(requesterId)) throw Refused("the requester is not in the squad");
    auto& requests = squad.data.Requests;
    auto request = std::find_if(requests.begin(), requests.end(),
                                [&](const auto& r) { return r.PlayerID == requesterId; });
    if (request == requests.end()) throw Refused("that player asks for nothing");
    // At exactly the full span the request has lapsed, the same moment the requester may ask
    // again. Lapsed requests remain in the list until replaced or until the requester leaves or is
    // kicked, so age has to be checked here.
    if (context.nowMs - request->RequestTimestamp >= CooldownMs(context.config))
        throw Refused("that request has lapsed");
    if (request->ReceivedAmount + amount > request->RequestedAmount)
        throw Refused("the request needs fewer cards");
    const protocol::UnitData* unit = context.config.FindUnit(request->UnitID);
    if (!unit) throw Refused("that card is gone");
    const bool common = unit->Rarity == "COMMON";
    // How much may be given follows the donor's arena, while the size of the request was fixed by
    // the requester's arena when it was made.
    const auto& limits = LimitsOf(context.config, context.player.info.CurrentArena);
    const std::int32_t perRequest = common ? limits.MaxDonationCommon : limits.MaxDonationRare;
    std::int32_t given = 0;
    for (const auto& donator : request->Donators)
        if (donator.PlayerID == context.userId) given += donator.DonatedAmount;
    // Counts what this player already gave to the same request: with a limit of 10 and 6 given, 4
    // more pass and 5 are refused.
    if (given + amount > perRequest) throw Refused("that is more than one player gives to one request");
    const std::int32_t weight = common ? 1 : kRareWeight;
    auto& own = context.player.squad;
    // The last card of a batch may start below the daily budget and end above it.
    if (own.DailyDonatedCards + weight * (amount - 1) >= limits.MaxDonationLimit)
        throw Refused("the daily donations are spent");
    protocol::PlayerUnitData* card = OwnedCard(context.player, request->UnitID);
    if (!card || card->UnitAmount < amount) throw Refused("the player has too few of that card");
    auto requester = LoadOther(context, requesterId);
    if (!requester) throw Refused("the requester is gone");

    // The refusals above all come before this point, so cards, rewards and the request change
    // together or not at all.
    card->UnitAmount -= amount;
    own.DailyDonatedCards += weight * amount;
    auto& info = context.player.info;
    info.TotalDonatedCards += amount;
    protocol::UnitDonatedOutputData reply;
    reply.IncreasedExp = RarityValue(context.config.squads.DonationRewardsExp, unit->Rarity) * amount;
    reply.DonateSoftCurrencyReward =
        RarityValue(context.config.squads.DonationRewardsGold, unit->Rarity) * amount;
    reply.UnitCardsSpent = amount;
    reply.DonatedUnitID = request->UnitID;
    reply.RequestLimitIncrease = weight * amount;
    // Added in 64 bits and capped at the largest 32-bit value, so experience stops there instead
    // of overflowing into a negative number.
    info.Experience = static_cast<std::int32_t>(
        std::min<std::int64_t>(std::int64_t{info.Experience} + reply.IncreasedExp, INT32_MAX));
    AddGold(info, reply.DonateSoftCurrencyReward);
    LevelUp(context, reply);
    // Read after LevelUp, which works on the experience just added, so the reply carries the level
    // reached by this donation.
    reply.CurrentPlayerLevel = info.Level;

    // A request that is now full is not removed; the check against the requested amount turns
    // further donations away.
    request->ReceivedAmount += amount;
    auto known = std::find_if(request->Donators.begin(), request->Donators.end(),
                              [&](const auto& d) { return d.PlayerID == context.userId; });
    // Repeated gifts are added to the player's existing entry, so a request lists each donor once.
    if (known != request->Donators.end())
        known->DonatedAmount += amount;
    else
        request->Donators.push_back({context.userId, info.NickName, amount});
    AddCards(context.config, requester->state, request->UnitID, amount);
    // A requester who is away has the gift noted in their document, where it waits for
    // OwnSquadForDownload. One who is online learns of it from the pushed line, which is not kept
    // in the history.
    if (!requester->state.info.Online)
        requester->state.squad.OfflineDonations.push_back({context.userId, info.NickName, amount});
    requester->Save(context);
    SendNotice(context, squad, SquadLineKind::DonatedUnit,
               {context.userId, requesterId, info.NickName, request->UnitID, std::to_string(amount)});
    squad.Save(context);
    return WrapRecord("UnitDonatedOutputData", reply);
}

// Rounds up twice, to whole seconds and then to whole cores. With 60 seconds per core, 61,500 ms
// become 62 seconds and cost 2. Time already past costs 0, and the floor of 1 on the reducer
// prevents a division by zero.
std::int64_t TimerPrice(const GameConfig& config, std::int64_t remainingMs) {
    const std::int64_t reducer = std::max(1, config.chestRates.HardCurrencyTimeReducerSeconds);
    const std::int64_t seconds = (std::max<std::int64_t>(remainingMs, 0) + 999) / 1000;
    return (seconds + reducer - 1) / reducer;
}

std::string ResetRequestTimer(RequestContext& context) {
    const auto spent = context.Number("CORES_SPENT", 1, 1'000'000);
    // Called only for its refusal when the player has no seat in a squad; the squad itself is not
    // needed.
    OwnSquad(context);
    auto& own = context.player.squad;
    const std::int64_t end = own.LastUnitRequestTimestamp + CooldownMs(context.config);
    if (own.LastUnitRequestTimestamp == 0 || end <= context.nowMs)
        throw Refused("the request timer is not running");
    // The price the player saw was read a moment ago, when a little more time remained.
    const std::int64_t lowest = TimerPrice(context.config, end - context.nowMs);
    // With 60 seconds per core and 590 seconds left, the lowest price is 10. Adding 15 seconds
    // gives 605 and a highest price of 11, so 10 and 11 are both accepted, and the player pays the
    // amount they sent.
    const std::int64_t highest = TimerPrice(context.config, end - context.nowMs + kPriceLatencyMs);
    if (spent < lowest || spent > highest)
        throw Refused("the price of the request timer is " + std::to_string(lowest));
    if (!Spend(context.player.info.HardCurrency, spent)) throw Refused("too few cores");
    // Zero is the mark of a timer that is not running, so RequestUnit accepts a new request at
    // once and a second reset is refused.
    own.LastUnitRequestTimestamp = 0;
    return "{}";
}

}  // namespace

void PostSquadFriendlyResult(RequestContext& context, const std::string& matchId, const std::string& hostId,
                             const std::string& guestId) {
    // A side is the caller's own state or another player's stored one.
    auto sideOf = [&](const std::string& id) -> std::optional<std::pair<std::string, std::string>> {
        if (id == context.userId)
            return std::pair{context.player.squad.SquadID, context.player.info.NickName};
        auto other = LoadOther(context, id);
        if (!other) return std::nullopt;
        return std::pair{other->state.squad.SquadID, other->state.info.NickName};
    };
    auto host = sideOf(hostId);
    auto guest = sideOf(guestId);
    // Two players without a squad can pass this comparison with equal empty ids or markers.
    // LoadSquad then returns nothing and the function ends without posting.
    if (!host || !guest || host->first != guest->first) return;
    auto squad = LoadSquad(context, host->first);
    // A document may name a squad in which the player no longer has a seat, so both seats are
    // checked in the row itself.
    if (!squad || !squad->Seat(hostId) || !squad->Seat(guestId)) return;
    // A value that would change the line's meaning leaves the chat alone, never the battle's report.
    for (std::string_view value :
         {std::string_view(matchId), std::string_view(host->second), std::string_view(guest->second)})
        if (!protocol::IsSafeSquadFieldValue(value)) return;
    SendNotice(context, *squad, SquadLineKind::FriendlyBattle, {matchId, host->second, guest->second});
    squad->Save(context);
}

protocol::PlayerSquad OwnSquadForDownload(RequestContext& context) {
    // The view is a copy that already holds the offline donations, so clearing them in the
    // player's state afterwards leaves the reply intact.
    protocol::PlayerSquad view = OwnView(context);
    context.player.squad.OfflineDonations.clear();  // shown once
    return view;
}

namespace {

// The member's squad when the member still holds a seat in it.
std::optional<Squad> SeatedSquad(RequestContext& context) {
    // The counterpart of OwnSquad for notices: lacking a squad is normal here and gives nothing
    // instead of a refusal, so the request that causes the notice carries on.
    if (!InSquad(context.player)) return std::nullopt;
    auto squad = LoadSquad(context, context.player.squad.SquadID);
    if (!squad || !squad->Seat(context.userId)) return std::nullopt;
    return squad;
}

}  // namespace

void TellSquadOnline(RequestContext& context, bool online) {
    // A connection status is not a stored kind and the squad itself does not change, so there is
    // nothing to save. The same holds for the battle status below.
    if (auto squad = SeatedSquad(context))
        SendNotice(context, *squad, SquadLineKind::PlayerConnectedStatus,
                   {context.userId, protocol::SquadBool(online)}, {.except = context.userId});
}

void TellSquadInsideMatch(RequestContext& context, bool insideMatch) {
    if (auto squad = SeatedSquad(context))
        SendNotice(context, *squad, SquadLineKind::PlayerBattleStatus,
                   {context.userId, protocol::SquadBool(insideMatch)}, {.except = context.userId});
}

void TellSquadSeasonPass(RequestContext& context) {
    auto squad = SeatedSquad(context);
    if (!squad) return;
    // The gift is paid into the stored states here; a member who is online adds it to the shown
    // balance on hearing the line, and one who is away finds it at the next download.
    const std::int32_t gift = context.config.economy.SquadPassGiftCores;
    for (const auto& seat : squad->data.Members) {
        auto member = LoadOther(context, seat.PlayerID);
        if (!member) continue;
        AddCores(member->state.info, gift);
        member->Save(context);
    }
    SendNotice(context, *squad, SquadLineKind::SeasonPassEnabled,
               {context.userId, context.player.info.NickName, std::to_string(gift)});
    // Needed because this line is kept in the history; the gifts were already saved with each
    // member.
    squad->Save(context);
}

void TellSquadRanking(RequestContext& context, bool promoted) {
    auto squad = SeatedSquad(context);
    if (!squad) return;
    const auto& info = context.player.info;
    // Save sums the seats' trophies, so the seat must take the new figure first for the squad's
    // ranking to include it.
    squad->Seat(context.userId)->Ranking = info.Ranking;
    // Every member's list, the player's own included, shows the new figures.
    SendNotice(
        context, *squad, SquadLineKind::PlayerUpdate,
        {context.userId, info.NickName, std::to_string(info.Ranking), std::to_string(info.CurrentArena)});
    if (promoted)
        SendNotice(context, *squad, SquadLineKind::ArenaPromotion,
                   {context.userId, info.NickName, std::to_string(info.CurrentArena)});
    squad->Save(context);
}

void WithdrawChallengeOfGonePlayer(RequestContext& context) {
    auto squad = SeatedSquad(context);
    if (!squad) return;
    const auto& open = squad->data.OpenChallenges;
    // WithdrawChallenge makes the same test but does not report the outcome. Checking here avoids
    // writing the squad's row when the player had no challenge open.
    if (std::find(open.begin(), open.end(), context.userId) == open.end()) return;
    WithdrawChallenge(context, *squad, context.userId);
    squad->Save(context);
}

void AddSquadHandlers(HandlerTable& table) {
    table.Add("CREATE_SQUAD", CreateSquad);
    table.Add("DELETE_SQUAD", DeleteSquad);
    table.Add("JOIN_SQUAD", JoinSquad);
    table.Add("APPLY_TO_SQUAD", ApplyToSquad);
    table.Add("PROCESS_PENDING_INVITE", ProcessPendingInvite);
    table.Add("LEAVE_SQUAD", LeaveSquad);
    table.Add("KICK_SQUAD_PLAYER", KickPlayer);
    table.Add("EDIT_PLAYER_SQUADRANK", EditRank);
    table.Add("UPDATE_SQUAD_INFO", UpdateSquadInfo);
    table.Add("SEND_TEAM_MESSAGE", SendTeamMessage);
    table.Add("LIST_SQUADS", ListSquads);
    table.Add("LIST_TOP_SQUADS", ListTopSquads);
    table.Add("GET_SQUAD_INFO", SquadInfo);
    table.Add("GET_MY_SQUAD_DATA", MySquadData);
    table.Add("REQUEST_UNIT", RequestUnit);
    table.Add("DONATE_UNIT", DonateUnit);
    table.Add("RESET_REQUEST_TIMER", ResetRequestTimer);
}

}  // namespace ombrel::server
