// Gold for cores, daily and special offers, missions and their chest, the event, horde and season
// tracks, event defeats, the season pass, the nickname and the content-creator link.
#include "backend/backend_manager.h"
#include "backend/record_access.h"
#include "backend/record_reply.h"

#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/unit_db.h"

#include <algorithm>
#include <utility>

namespace ombrel::backend {
namespace {

// Handles what the player buys, claims or links, and keeps the local balances and progress in step
// with the server. Calls whose reply carries a record give RecordReply a step that updates the
// player store. Calls with no data in the reply go through Flag, whose step makes the change from
// what the client already knows, such as a price in stores_.meta; those settings must be loaded by
// the time the reply is handled. The event, horde and season tracks share TrackReward and differ
// only in their request, reply key and kind.
void FillDailyOfferTwins(protocol::DailyOfferPurchaseOutputData& r) {
    r.ItemTypeEnum = RequireMember<protocol::E_ShopItemType>(r.ItemType, "ItemType");
    // ItemID is one text with two readings, so ItemType has to be turned into its enum first. For
    // CURRENCY the ID is looked up among the currencies and the chest twin is set to NONE; for
    // CHEST it is the other way round. With another type neither twin is touched.
    if (r.ItemTypeEnum == protocol::E_ShopItemType::CURRENCY) {
        r.ItemIDCurrencyEnum = RequireMember<protocol::E_Currencies>(r.ItemID, "ItemID");
        r.ItemIDChestEnum = protocol::E_ChestType::NONE;
    } else if (r.ItemTypeEnum == protocol::E_ShopItemType::CHEST) {
        r.ItemIDChestEnum = RequireMember<protocol::E_ChestType>(r.ItemID, "ItemID");
        r.ItemIDCurrencyEnum = protocol::E_Currencies::NONE;
    }
}

}  // namespace

// Asks for an amount of gold, not for a number of cores to spend. The failure step speaks to the
// shop listener and not to onDone.
void BackendManager::GetExchangeCurrency(std::int32_t goldNeeded,
                                         ReplyCallback<bool, protocol::ExchangeCurrencyOutputData> onDone) {
    protocol::EventRequest request("EXCHANGE_CURRENCY");
    request.Set("SOFT_CURRENCY_NEEDED", goldNeeded);
    // In the failure step ten gold count as one core, in whole numbers: 250 gold gives 25, and 255
    // also gives 25 because the division drops the rest.
    Request("GetExchangeCurrency", std::move(request),
            RecordReply<protocol::ExchangeCurrencyOutputData>(
                "ExchangeCurrencyOutputData",
                [this](const auto& record) { stores_.player.UpdatePlayerDataAfterCurrencyExchange(record); },
                onDone),
            [this, goldNeeded] {
                // The shop closes its pop-ups and says how many cores the gold would have cost.
                if (listeners_.shop) listeners_.shop->ShowCoresNeeded(goldNeeded / 10);
            });
}

// Buys by slot number alone; what the slot held is learned from the record in the reply.
void BackendManager::GetDailyOfferReward(std::int32_t dailyOfferSlot,
                                         ReplyCallback<bool, protocol::DailyOfferPurchaseOutputData> onDone) {
    protocol::EventRequest request("PURCHASE_DAILY_OFFER");
    request.Set("SLOT_NUMBER", dailyOfferSlot);
    Request("GetDailyOfferReward", std::move(request),
            RecordReply<protocol::DailyOfferPurchaseOutputData>(
                "DailyOfferPurchaseOutputData",
                [this](auto& record) {
                    // The twins come first because the store update is given this same record. The
                    // step takes the record by non-const reference for that reason, while steps
                    // that only read it take it as const.
                    FillDailyOfferTwins(record);
                    stores_.player.UpdatePlayerDataAfterDailyOfferReward(record, stores_.units);
                    // Sent after the purchase is applied, with the balances taken from the record
                    // and not from the store.
                    Tell("SHOP_PURCHASE_DAILY",
                         {{"ItemType", record.ItemType},
                          {"ItemID", record.ItemID},
                          {"ItemAmount", std::to_string(record.ItemAmount)},
                          {"CardID", record.CardID},
                          {"SoftCurrencyBalance", std::to_string(record.SoftCurrencyBalance)},
                          {"HardCurrencyBalance", std::to_string(record.HardCurrencyBalance)}});
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// The reply has no content that is used; its arrival alone clears the novelty marks in the player
// store.
void BackendManager::RemoveOffersNovelty(ReplyCallback<bool> onDone) {
    Request(
        "RemoveOffersNovelty", protocol::EventRequest("REMOVE_OFFERS_NOVELTY"),
        [this, onDone](const io::JsonIn&) -> std::function<void()> {
            stores_.player.UpdatePlayerDataAfterOfferNoveltyUpdate();
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

// Sends two ids, the offer's own and its store id. Both can be moved into the request because the
// reply step works only from the record.
void BackendManager::GetDynamicOfferRewards(
    std::string offerID, std::string storeOfferID,
    ReplyCallback<bool, protocol::DynamicOfferPurchaseOutputData> onDone) {
    protocol::EventRequest request("GET_DYNAMIC_OFFER_REWARD");
    request.Set("OFFER_ID", std::move(offerID)).Set("OFFER_STORE_ID", std::move(storeOfferID));
    Request("GetDynamicOfferRewards", std::move(request),
            RecordReply<protocol::DynamicOfferPurchaseOutputData>(
                "DynamicOfferPurchaseOutputData",
                [this](const auto& record) {
                    stores_.player.UpdatePlayerDataAfterDynamicOfferPurchaseReceived(record, stores_.units);
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// Names the mission to replace. The store update gets only the record, so the new state has to
// come from the reply and not from the id that was sent.
void BackendManager::RefreshMission(std::string missionID,
                                    ReplyCallback<bool, protocol::RefreshMissionOutputData> onDone) {
    protocol::EventRequest request("REFRESH_PLAYER_MISSION");
    request.Set("MISSION_ID", std::move(missionID));
    Request("RefreshMission", std::move(request),
            RecordReply<protocol::RefreshMissionOutputData>(
                "RefreshMissionOutputData",
                [this](const auto& record) { stores_.player.UpdatePlayerDataAfterMissionRefreshed(record); },
                onDone),
            EmptyRecordFailure(onDone));
}

// Unlike RefreshMission it names no mission; the request carries no values, and the record
// supplies the new one.
void BackendManager::ForceNewMission(ReplyCallback<bool, protocol::ForceMissionOutputData> onDone) {
    Request("ForceNewMission", protocol::EventRequest("FORCE_NEW_MISSION"),
            RecordReply<protocol::ForceMissionOutputData>(
                "ForceMissionOutputData",
                [this](const auto& record) { stores_.player.UpdatePlayerDataAfterNewForcedMission(record); },
                onDone),
            EmptyRecordFailure(onDone));
}

// The amount is passed to the store as it was sent, because the reply is not read for a new total.
// The local change waits for the reply, so failed progress is not counted here.
void BackendManager::UpdateMissionProgress(std::string missionID, std::int32_t progressAmount,
                                           ReplyCallback<bool> onDone) {
    protocol::EventRequest request("UPDATE_MISSION_PROGRESS");
    // The mission id is not moved, since the reply handler needs it again.
    request.Set("MISSION_ID", missionID).Set("PROGRESS_AMOUNT", progressAmount);
    Request(
        "UpdateMissionProgress", std::move(request),
        [this, missionID, progressAmount, onDone](const io::JsonIn&) -> std::function<void()> {
            stores_.player.UpdateMissionProgress(missionID, progressAmount);
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

// The id is needed only for the request, so it is moved; the reward itself comes from the record.
void BackendManager::GetMissionReward(std::string missionID,
                                      ReplyCallback<bool, protocol::MissionRewardOutputData> onDone) {
    protocol::EventRequest request("GET_MISSION_REWARD");
    request.Set("MISSION_ID", std::move(missionID));
    Request("GetMissionReward", std::move(request),
            RecordReply<protocol::MissionRewardOutputData>(
                "MissionRewardOutputData",
                [this](auto& record) {
                    // The enum form of ItemID has to be in place before the store update, which
                    // receives the record and not the text alone.
                    record.ItemIDEnum = RequireMember<protocol::E_RewardItem>(record.ItemID, "ItemID");
                    stores_.player.UpdatePlayerDataAfterMissionReward(record, stores_.units);
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// The id is left unnamed since it is not used: any value leads to the same request.
void BackendManager::GetMissionChest(std::string /*missionID*/,
                                     ReplyCallback<bool, protocol::GetMissionChestOutputData> onDone) {
    // The server knows which chest the points have earned; the mission is not sent.
    Request(
        "GetMissionChest", protocol::EventRequest("GET_MISSION_CHEST"),
        RecordReply<protocol::GetMissionChestOutputData>(
            "GetMissionChestOutputData",
            [this](const auto& record) { stores_.player.UpdatePlayerDataAfterMissionChest(record); }, onDone),
        EmptyRecordFailure(onDone));
}

// The shared path of the three reward tracks. The callers build the request, and this method
// applies the reward according to kind. Both names arrive as string views; the callers here pass
// literals, which last as long as the program.
void BackendManager::TrackReward(std::string_view operation, std::string_view replyKey,
                                 protocol::EventRequest request, TrackKind kind, std::int32_t isPassReward,
                                 ReplyCallback<bool, protocol::EventRewardOutputData> onDone) {
    // onDone goes to both the reply and the failure handler, so it is not moved. The order in
    // which arguments are evaluated is not fixed, and a move into one could leave the other with
    // an empty callback.
    Request(operation, std::move(request),
            RecordReply<protocol::EventRewardOutputData>(
                replyKey,
                [this, kind, isPassReward](auto& record) {
                    // A special unit on the horde track has an ItemID that is not looked up among
                    // the reward items, so its enum is left as it was read. A horde reward that is
                    // no special unit, and any event or season reward, is looked up.
                    if (!(kind == TrackKind::Horde && record.IsSpecialUnit))
                        record.ItemIDEnum = RequireMember<protocol::E_RewardItem>(record.ItemID, "ItemID");
                    // The kind is split into two flags: Season sets the first, Horde the second,
                    // and Event leaves both false. A new kind would need its own handling here or
                    // it would be applied as an event reward.
                    stores_.player.UpdatePlayerDataAfterEventReward(record, kind == TrackKind::Season,
                                                                    isPassReward, kind == TrackKind::Horde,
                                                                    stores_.units);
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// The event track has no pass rewards, so isPassReward is a fixed 0.
void BackendManager::GetEventReward(std::int32_t rewardIndex,
                                    ReplyCallback<bool, protocol::EventRewardOutputData> onDone) {
    protocol::EventRequest request("GET_EVENT_REWARD");
    request.Set("REWARD_NUMBER", rewardIndex);
    TrackReward("GetEventReward", "EventRewardOutputData", std::move(request), TrackKind::Event, 0,
                std::move(onDone));
}

// The record type is the same as for the other tracks, but the reply key is HordeRewardOutputData.
void BackendManager::GetHordeReward(std::int32_t rewardIndex,
                                    ReplyCallback<bool, protocol::EventRewardOutputData> onDone) {
    protocol::EventRequest request("GET_HORDE_REWARD");
    request.Set("REWARD_NUMBER", rewardIndex);
    TrackReward("GetHordeReward", "HordeRewardOutputData", std::move(request), TrackKind::Horde, 0,
                std::move(onDone));
}

// The season track is the only one with pass rewards: isPassReward is sent to the server and also
// handed on, so that the store update knows which reward was claimed.
void BackendManager::GetSeasonReward(std::int32_t rewardIndex, std::int32_t isPassReward,
                                     ReplyCallback<bool, protocol::EventRewardOutputData> onDone) {
    protocol::EventRequest request("GET_SEASON_REWARD");
    request.Set("REWARD_NUMBER", rewardIndex).Set("IS_PASS_REWARD", isPassReward);
    TrackReward("GetSeasonReward", "EventRewardOutputData", std::move(request), TrackKind::Season,
                isPassReward, std::move(onDone));
}

// Marks the finished events as seen by copying their total count into the player's data. The count
// is read when the reply is handled, not when the request is sent.
void BackendManager::UpdatePlayerLastSeenEvent(ReplyCallback<bool> onDone) {
    Flag("UpdatePlayerLastSeenEvent", protocol::EventRequest("UPDATE_LAST_SEEN_EVENT"), std::move(onDone),
         [this] {
             const auto& events = Require(stores_.meta.EventsData, "the events");
             Require(stores_.player.playerEvents, "the player's events").LastSeenEvent =
                 events.TotalCompletedEvents;
         });
}

void BackendManager::ResetPlayerEventLoses(ReplyCallback<bool> onDone) {
    Flag("ResetPlayerEventLoses", protocol::EventRequest("RESET_EVENT_LOSES"), std::move(onDone), [this] {
        // The reply carries no balance: the client takes the price it knows off its own copy.
        const std::int32_t price = Require(stores_.meta.EventsConfig, "the event rules").CoresToResetDefeats;
        // Price, events and info are all fetched before the first write, so the defeats are not
        // cleared before the balance to charge has been found.
        auto& events = Require(stores_.player.playerEvents, "the player's events");
        auto& info = Require(stores_.player.playerInfo, "the player's info");
        events.CurrentEventLoses = 0;
        info.HardCurrency -= price;
    });
}

// The free counterpart of ResetPlayerEventLoses: it takes away one defeat instead of all of them,
// marks the ad reset as used and leaves the balance alone.
void BackendManager::RemoveEventDefeat(ReplyCallback<bool> onDone) {
    Flag("RemoveEventDefeat", protocol::EventRequest("REMOVE_EVENT_DEFEAT"), std::move(onDone), [this] {
        auto& events = Require(stores_.player.playerEvents, "the player's events");
        events.AdDefeatResetUsed = true;
        // Stops at zero: 2 defeats become 1, and 0 stays 0.
        events.CurrentEventLoses = std::max(0, events.CurrentEventLoses - 1);
    });
}

// The pass and its price change together in the local copy. With 500 cores and a price of 300, the
// player info ends with the pass set and 200 cores.
void BackendManager::ActivateSeasonPass(ReplyCallback<bool> onDone) {
    Flag("ActivateSeasonPass", protocol::EventRequest("ACTIVATE_SEASON_PASS"), std::move(onDone), [this] {
        const std::int32_t price =
            Require(stores_.meta.SeasonPassConfig, "the season pass").CoresToPurchasePass;
        auto& info = Require(stores_.player.playerInfo, "the player's info");
        info.SeasonPass = true;
        info.HardCurrency -= price;
    });
}

// Each handled reply moves the season on by exactly one step and charges one tier price; unlocking
// three steps takes three calls.
void BackendManager::UnlockSeasonStep(ReplyCallback<bool> onDone) {
    Flag("UnlockSeasonStep", protocol::EventRequest("UNLOCK_SEASON_STEP"), std::move(onDone), [this] {
        const std::int32_t price =
            Require(stores_.meta.SeasonPassConfig, "the season pass").CoresToUnlockTier;
        auto& info = Require(stores_.player.playerInfo, "the player's info");
        info.CurrentSeasonStep += 1;
        info.HardCurrency -= price;
    });
}

// onDone receives two flags, whether the name changed and whether it was already taken, so a
// caller can explain a refusal. A failed request is only reported through Tell and does not reach
// onDone from here.
void BackendManager::SetUserNickName(std::string nickName, ReplyCallback<bool, bool> onDone) {
    protocol::EventRequest request("SET_USER_NICKNAME");
    request.Set("NICK_NAME", nickName);
    Request(
        "SetUserNickName", std::move(request),
        [this, nickName, onDone](const io::JsonIn& data) -> std::function<void()> {
            log::Info("Set Player NickName Response " + data.Text());
            const io::JsonIn change = data.Get("NickChangeData");
            const bool changed = change.Get("ChangeSuccessful").Bool();
            const bool taken = change.Get("NickTaken").Bool();
            // A refusal leaves the stored name and tag as they were. When the change succeeds, the
            // tag is read and both records are fetched before the first write, so name and tag
            // change together.
            if (changed) {
                std::string tag = change.Get("MorvikTag").String();
                auto& info = Require(stores_.player.playerInfo, "the player's info");
                auto& friends = Require(stores_.player.playerFriends, "the player's friends");
                info.NickChanged = true;
                info.NickName = nickName;
                // The tag comes from the server with the new name and is kept with the friends'
                // data, not in the player's info.
                friends.MorvikTag = std::move(tag);
            }
            // The flags are captured as plain values, so this closure does not depend on the reply
            // still being there when it runs. The caller is answered first and the event follows.
            return [this, nickName, onDone, changed, taken] {
                onDone(changed, taken);
                Tell("MAIN_NAME_CHANGED_REPLY", {{"NickName", nickName}, {"ValidName", "true"}});
            };
        },
        [this, nickName] {
            Tell("MAIN_NAME_CHANGED_REPLY", {{"NickName", nickName}, {"ValidName", "false"}});
        });
}

// The record tells the caller how the attempt ended; a reply alone does not mean that the code was
// linked.
void BackendManager::LinkCreatorCode(std::string creatorCode,
                                     ReplyCallback<bool, protocol::CreatorLinkOutputData> onDone) {
    protocol::EventRequest request("SET_CREATOR_ID");
    request.Set("CREATOR_ID", creatorCode);
    Request("LinkCreatorCode", std::move(request),
            RecordReply<protocol::CreatorLinkOutputData>(
                "CreatorLinkOutputData",
                [this, creatorCode](const auto& record) {
                    // Stored only for a creator who exists and when there was no link before. If a
                    // link already exists, the old code, nickname and time stay in place.
                    if (!record.LinkAlreadyExists && record.CreatorExists) {
                        auto& info = Require(stores_.player.playerInfo, "the player's info");
                        info.CreatorCode = creatorCode;
                        info.CreatorNickname = record.CreatorNickName;
                        info.CreatorLinkTimestamp = record.CreatorLinkTimestamp;
                    }
                    // Outside the test on purpose of reporting each attempt that got a reply,
                    // whether or not the link was made.
                    Tell("SHOP_CREATOR_CODE", {{"Code", creatorCode}});
                },
                onDone),
            EmptyRecordFailure(onDone));
}

// Clears the three fields that LinkCreatorCode sets, so no nickname or time is left behind without
// its code.
void BackendManager::UnlinkCreatorCode(ReplyCallback<bool> onDone) {
    Flag("UnlinkCreatorCode", protocol::EventRequest("UNLINK_CREATOR"), std::move(onDone), [this] {
        auto& info = Require(stores_.player.playerInfo, "the player's info");
        // No link is written as the text "NONE" with a time of 0, not as an empty string, so code
        // that tests for a link has to compare with that text.
        info.CreatorCode = "NONE";
        info.CreatorNickname = "NONE";
        info.CreatorLinkTimestamp = 0;
    });
}

// The common path for calls whose reply carries nothing to read. The caller supplies the local
// change as apply, which must not be empty because it is called without a test.
void BackendManager::Flag(std::string_view operation, protocol::EventRequest request,
                          ReplyCallback<bool> onDone, std::function<void()> apply) {
    Request(
        operation, std::move(request),
        [apply, onDone](const io::JsonIn&) -> std::function<void()> {
            // Runs before the success closure is returned, so the stores are already changed when
            // onDone hears true. If apply throws, no such closure is returned, and the caller is
            // not told of a success that was never stored.
            apply();
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

}  // namespace ombrel::backend
