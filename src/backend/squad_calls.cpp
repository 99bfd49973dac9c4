// Squads: creating, editing, leaving and finding them, members and applications, chat lines,
// and the card economy of requests, donations and the request timer. What other members do
// reaches the store through the squad's chat lines, not through these replies.
#include "backend/backend_manager.h"
#include "backend/record_access.h"
#include "backend/record_reply.h"

#include "core/log.h"
#include "data/player_db.h"

#include <utility>

namespace ombrel::backend {
namespace {

// A squad whose privacy text names no member, or NONE, is open to all.
void FillPrivacy(std::string_view text, protocol::E_SquadPrivacyType& privacy) {
    // The test for a found member must come before the dereference. The output is written on both
    // paths, so whatever the enum held before does not survive.
    auto member = EnumFromName<protocol::E_SquadPrivacyType>(text);
    privacy = member && *member != protocol::E_SquadPrivacyType::NONE ? *member
                                                                      : protocol::E_SquadPrivacyType::PUBLIC;
}

// Writes the seven numeric fields that creating and editing a squad have in common, so the two
// requests cannot drift apart in their keys. The texts and the privacy type are left to the
// callers, since editing sends no name.
void SetLooks(protocol::EventRequest& request, std::int32_t frame, std::int32_t icon, std::int32_t background,
              std::int32_t red, std::int32_t green, std::int32_t blue, std::int32_t minimumTrophies) {
    request.Set("SQUAD_FRAME", frame).Set("SQUAD_ICON", icon).Set("SQUAD_BACKGROUND", background);
    request.Set("SQUAD_R", red)
        .Set("SQUAD_G", green)
        .Set("SQUAD_B", blue)
        .Set("MINIMUM_TROPHIES", minimumTrophies);
}

}  // namespace

// Creates the squad from the chosen looks, then puts the returned squad into the store and takes
// the price from the player's gold. The reply sits under CreateSquadOutput, not under
// CreatorSquadOutputData as in the other squad calls, which is why SquadReply cannot be used here.
void BackendManager::CreateSquadRequest(SquadLooks looks,
                                        ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone) {
    protocol::EventRequest request("CREATE_SQUAD");
    request.Set("SQUAD_NAME", looks.name).Set("SQUAD_DESCRIPTION", looks.description);
    SetLooks(request, looks.frame, looks.icon, looks.background, looks.red, looks.green, looks.blue,
             looks.minimumTrophies);
    request.Set("PRIVACY_TYPE", std::string(EnumName(looks.privacy)));
    Request(
        "CreateSquadRequest", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            const io::JsonIn reply = data.Get("CreateSquadOutput");
            auto record = io::ReadRecord<protocol::CreatorSquadOutputData>(reply);
            // The player's info is looked up before the squad is parsed into the store, so that a
            // missing record shows up before anything has been changed.
            auto& info = Require(stores_.player.playerInfo, "the player's info");
            stores_.player.ParsePlayerSquadData(reply.Get("SquadData"));
            // The price is the client's own: the squad costs 1000 gold whatever the reply says.
            info.SoftCurrency -= kSquadCreationGold;
            // The rank is set after the parse so that it is the value that stays. The plain
            // dereference relies on ParsePlayerSquadData having filled playerSquad just before.
            stores_.player.playerSquad->SquadRank = 3;
            const auto& squad = *stores_.player.playerSquad;
            log::Info("CREATED SQUAD ID> " + squad.SquadID + " members " +
                      std::to_string(squad.SquadMembers.size()) + " messages " +
                      std::to_string(squad.SquadMessages.size()));
            return [onDone, record] { onDone(true, record); };
        },
        EmptyRecordFailure(onDone));
}

// Common path for deleting, joining and leaving. The three share one reply layout: the outer
// record goes to the callback, and its SquadData part goes to the store. No distinction is made
// here between entering and losing a squad; what the store ends up with depends on the SquadData
// received.
void BackendManager::SquadReply(std::string_view operation, protocol::EventRequest request,
                                ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone) {
    Request(
        operation, std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            const io::JsonIn reply = data.Get("CreatorSquadOutputData");
            auto record = io::ReadRecord<protocol::CreatorSquadOutputData>(reply);
            // The store is updated before the callback is returned, so a screen reacting to the
            // answer reads the new squad state.
            stores_.player.ParsePlayerSquadData(reply.Get("SquadData"));
            return [onDone, record] { onDone(true, record); };
        },
        EmptyRecordFailure(onDone));
}

void BackendManager::DeleteSquadRequest(std::string squadID,
                                        ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone) {
    protocol::EventRequest request("DELETE_SQUAD");
    request.Set("SQUAD_ID", std::move(squadID));
    SquadReply("DeleteSquadRequest", std::move(request), std::move(onDone));
}

void BackendManager::JoinSquadRequest(std::string squadID, std::string squadTag,
                                      ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone) {
    protocol::EventRequest request("JOIN_SQUAD");
    request.Set("SQUAD_ID", std::move(squadID)).Set("SQUAD_TAG", std::move(squadTag));
    SquadReply("JoinSquadRequest", std::move(request), std::move(onDone));
}

void BackendManager::LeaveSquadRequest(std::string /*squadID*/,
                                       ReplyCallback<bool, protocol::CreatorSquadOutputData> onDone) {
    // The server knows the player's squad; the id is not sent.
    SquadReply("LeaveSquadRequest", protocol::EventRequest("LEAVE_SQUAD"), std::move(onDone));
}

// The id is copied into the request because the step for the store needs it afterwards. There is
// room for one pending application: applying to squad A and then to squad B leaves B in
// SquadPendingInvite. The field lives in the player's squad record, which must therefore exist
// even for a player who is still looking for a squad.
void BackendManager::ApplyToSquadRequest(std::string squadID, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("APPLY_TO_SQUAD");
    request.Set("SQUAD_ID", squadID);
    Flag("ApplyToSquadRequest", std::move(request), std::move(onDone), [this, squadID] {
        Require(stores_.player.playerSquad, "the player's squad").SquadPendingInvite = squadID;
    });
}

// The sent line is not added to the local chat here, hence the empty step; adding it would show it
// twice once the squad's own chat line arrives.
void BackendManager::SendSquadMEssage(std::string message, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("SEND_TEAM_MESSAGE");
    request.Set("MESSAGE", std::move(message));
    Flag("SendSquadMEssage", std::move(request), std::move(onDone), [] {});
}

// Both filters are sent even when they are empty, so the request has the same keys for a search by
// name, by country or by both.
void BackendManager::ListSquadsRequest(std::string country, std::string name,
                                       ReplyCallback<bool, protocol::GetSquadsOutputData> onDone) {
    protocol::EventRequest request("LIST_SQUADS");
    request.Set("COUNTRY", std::move(country)).Set("NAME", std::move(name));
    SquadList("ListSquadsRequest", std::move(request), std::move(onDone));
}

void BackendManager::ListTopSquadsRequest(std::string /*country*/, std::string /*name*/,
                                          ReplyCallback<bool, protocol::GetSquadsOutputData> onDone) {
    // The top list has no scope; neither argument is sent.
    SquadList("ListTopSquadsRequest", protocol::EventRequest("LIST_TOP_SQUADS"), std::move(onDone));
}

// Shared by the search and the top list, which differ in operation name and request.
void BackendManager::SquadList(std::string_view operation, protocol::EventRequest request,
                               ReplyCallback<bool, protocol::GetSquadsOutputData> onDone) {
    Request(operation, std::move(request),
            RecordReply<protocol::GetSquadsOutputData>(
                "GetSquadsOutputData",
                [](auto& record) {
                    // The rows carry privacy as text, and the enum beside it is filled here for
                    // the screens. The loop takes the rows by reference, since filling copies
                    // would leave the record as it was.
                    for (auto& row : record.SquadLists)
                        FillPrivacy(row.SquadPrivacyType, row.SquadPrivacyTypeEnum);
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// The callback gets the kicked player's id on success and on failure alike, so a caller can match
// the answer to a row of the member list. The reply's content is not read.
void BackendManager::KickSquadsRequest(std::string kickedPlayerID, ReplyCallback<bool, std::string> onDone) {
    protocol::EventRequest request("KICK_SQUAD_PLAYER");
    request.Set("PLAYER_ID", kickedPlayerID);
    // The member leaves the store through the kick line the server pushes to the squad.
    Request(
        "KickSquadsRequest", std::move(request),
        [onDone, kickedPlayerID](const io::JsonIn&) -> std::function<void()> {
            return [onDone, kickedPlayerID] { onDone(true, kickedPlayerID); };
        },
        [onDone, kickedPlayerID] { onDone(false, kickedPlayerID); });
}

// Shows a squad without adopting it: the record goes to the callback and the store keeps the
// player's own squad. GetMySquadData is the call that writes to the store.
void BackendManager::GetSquadInfo(std::string squadID, std::string squadTag,
                                  ReplyCallback<bool, protocol::PlayerSquad> onDone) {
    protocol::EventRequest request("GET_SQUAD_INFO");
    request.Set("SQUAD_ID", std::move(squadID)).Set("SQUAD_TAG", std::move(squadTag));
    Request("GetSquadInfo", std::move(request),
            RecordReply<protocol::PlayerSquad>(
                "SquadInfoOutputData",
                [](auto& squad) { FillPrivacy(squad.SquadPrivacyType, squad.SquadPrivacyTypeEnum); }, onDone),
            EmptyRecordFailure(onDone));
}

void BackendManager::GetMySquadData(ReplyCallback<bool, protocol::PlayerSquad> onDone) {
    Request(
        "GetMySquadData", protocol::EventRequest("GET_MY_SQUAD_DATA"),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            const io::JsonIn squadData = data.Get("CreatorSquadOutputData").Get("SquadData");
            // The same JSON is read twice, once into a record for the callback and once by the
            // store's own parser. The privacy enum filled below belongs to the callback's copy; it
            // does not reach the store through this record.
            auto squad = io::ReadRecord<protocol::PlayerSquad>(squadData);
            FillPrivacy(squad.SquadPrivacyType, squad.SquadPrivacyTypeEnum);
            stores_.player.ParsePlayerSquadData(squadData);
            return [onDone, squad] { onDone(true, squad); };
        },
        EmptyRecordFailure(onDone));
}

// Sends the editable looks and then writes the same values to the store. The name in looks is
// neither sent nor stored, so changing it has no effect here. The step holds its own copy of
// looks, because the caller's argument is gone by the time a reply comes.
void BackendManager::UpdateSquadInfo(SquadLooks looks, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("UPDATE_SQUAD_INFO");
    request.Set("SQUAD_DESCRIPTION", looks.description);
    SetLooks(request, looks.frame, looks.icon, looks.background, looks.red, looks.green, looks.blue,
             looks.minimumTrophies);
    request.Set("PRIVACY_TYPE", std::string(EnumName(looks.privacy)));
    Flag("UpdateSquadInfo", std::move(request), std::move(onDone), [this, looks] {
        stores_.player.UpdateSquadInfo(looks.description, looks.privacy, looks.minimumTrophies, looks.frame,
                                       looks.icon, looks.background, looks.red, looks.green, looks.blue);
    });
}

// Answers an application to the squad. The failure step reports false without touching the store,
// whichever answer was sent.
void BackendManager::ProcessPendingInvite(std::string squadID, std::string memberID, std::int32_t isAccept,
                                          ReplyCallback<bool> onDone) {
    protocol::EventRequest request("PROCESS_PENDING_INVITE");
    request.Set("SQUAD_ID", std::move(squadID))
        .Set("MEMBER_ID", std::move(memberID))
        .Set("IS_ACCEPT", isAccept);
    Request(
        "ProcessPendingInvite", std::move(request),
        [this, isAccept, onDone](const io::JsonIn& data) -> std::function<void()> {
            // The squad data is read after an acceptance alone, when the member list has a reason
            // to change. With isAccept at 0 the reply is left unread and the store stays as it is,
            // but the callback still gets true.
            if (isAccept == 1)
                stores_.player.ParsePlayerSquadData(data.Get("CreatorSquadOutputData").Get("SquadData"));
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

void BackendManager::RequestUnit(std::string unitID,
                                 ReplyCallback<bool, protocol::RequestUnitOutputData> onDone) {
    protocol::EventRequest request("REQUEST_UNIT");
    request.Set("UNIT_ID", std::move(unitID));
    Request("RequestUnit", std::move(request),
            RecordReply<protocol::RequestUnitOutputData>(
                "RequestUnitOutputData",
                [this](const auto& reply) {
                    // The waiting time starts from the server's timestamp in the reply, not from
                    // the device's clock. ResetRequestTimer clears this same field.
                    Require(stores_.player.playerSquad, "the player's squad").LastUnitRequestTimestamp =
                        reply.ActiveRequest.RequestTimestamp;
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// Applies a donation to the player's data, then to two counters that grow by different amounts:
// the daily one by the increase the reply grants, the lifetime one by the number of cards sent.
// Donating 4 cards with a RequestLimitIncrease of 2 adds 2 to DailyDonatedCards and 4 to
// TotalDonatedCards.
void BackendManager::DonateUnit(std::string requesterID, std::int32_t unitAmount,
                                ReplyCallback<bool, protocol::UnitDonatedOutputData> onDone) {
    protocol::EventRequest request("DONATE_UNIT");
    request.Set("REQUESTER_ID", std::move(requesterID)).Set("DONATED_AMOUNT", unitAmount);
    Request(
        "DonateUnit", std::move(request),
        RecordReply<protocol::UnitDonatedOutputData>(
            "UnitDonatedOutputData",
            [this, unitAmount](const auto& reply) {
                // Both records are fetched before the donation is applied, so a missing one is
                // noticed while the player's data is still untouched.
                auto& squad = Require(stores_.player.playerSquad, "the player's squad");
                auto& info = Require(stores_.player.playerInfo, "the player's info");
                stores_.player.UpdatePlayerDataAfterUnitDonated(reply);  // checks before it changes anything
                squad.DailyDonatedCards += reply.RequestLimitIncrease;
                info.TotalDonatedCards += unitAmount;
            },
            onDone),
        EmptyRecordFailure(onDone));
}

// The caller sets the price, and the same amount is sent to the server and taken from the local
// balance: with 120 cores and a price of 50, 70 remain. No balance check is made here, so the
// caller has to make sure that the player can pay.
void BackendManager::ResetRequestTimer(std::int32_t coresAmount, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("RESET_REQUEST_TIMER");
    request.Set("CORES_SPENT", coresAmount);
    Flag("ResetRequestTimer", std::move(request), std::move(onDone), [this, coresAmount] {
        // Fetched first so that no cores are taken when there is no squad record whose timer could
        // be cleared.
        auto& squad = Require(stores_.player.playerSquad, "the player's squad");
        Require(stores_.player.playerInfo, "the player's info").HardCurrency -= coresAmount;
        // Zero stands for no request on record, which ends the wait that RequestUnit started.
        squad.LastUnitRequestTimestamp = 0;
    });
}

void BackendManager::EditPlayerRankRequest(std::int32_t isPromotion, std::string playerId,
                                           ReplyCallback<bool> onDone) {
    protocol::EventRequest request("EDIT_PLAYER_SQUADRANK");
    request.Set("IS_PROMOTION", isPromotion).Set("PLAYER_ID", std::move(playerId));
    // Ranks change in the store through the rank line the server pushes to the squad.
    Flag("EditPlayerRankRequest", std::move(request), std::move(onDone), [] {});
}

}  // namespace ombrel::backend
