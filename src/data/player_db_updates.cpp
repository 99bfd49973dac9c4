/*
 * Applies server replies and small local events to the player's records in place. An update
 * typically resolves its records through Need and its list positions through At, checks card
 * rewards with CardGrant, and only then starts writing, so new checks belong above the first
 * assignment. Some reply figures are changes to add and others are totals to copy, and the
 * operator used for each field records which it is. Where a value is held both as text and as an
 * enum, the two are written together.
 */
#include "core/enum_names.h"
#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/player_db.h"
#include "data/unit_db.h"

#include <algorithm>
#include <stdexcept>

namespace ombrel::data {
namespace {

using namespace protocol;

// The reference is to the shared record itself, so every holder of that pointer sees the changes.
// The second argument completes the message, as in "the player's chests are not loaded yet".
template <class T>
T& Need(const std::shared_ptr<T>& record, const char* what) {
    if (!record) throw std::logic_error(std::string("the player's ") + what + " are not loaded yet");
    return *record;
}

// Accepts 0 up to size minus one; in a list of four, both -1 and 4 throw. The reference must not
// be used after the list grows or loses an entry.
template <class T>
T& At(std::vector<T>& list, std::int32_t position, const char* what) {
    if (position < 0 || static_cast<std::size_t>(position) >= list.size())
        throw std::out_of_range(std::string("there is no ") + what + " at position " +
                                std::to_string(position));
    return list[static_cast<std::size_t>(position)];
}

// Mission and event replies carry a card only for these item kinds, so their UnitRewarded is
// ignored for any other item.
bool IsRandomCard(E_RewardItem item) {
    return item == E_RewardItem::COMMON_RANDOM || item == E_RewardItem::RARE_RANDOM ||
           item == E_RewardItem::EPIC_RANDOM || item == E_RewardItem::LEGENDARY_RANDOM;
}

// An empty id and the text NONE both mean that the reply brings no card.
bool GivesCard(const UnitReward& reward) {
    return !reward.UnitRewardID.empty() && reward.UnitRewardID != "NONE";
}

// Cards are added in two steps so that a unit missing from the catalogue fails before any change.
class CardGrant {
public:
    // Keeps references only, so the units record and the catalogue must outlive the grant; each
    // grant here lives within a single update.
    CardGrant(PlayerUnits& units, const UnitDB& catalogue) : units_(units), catalogue_(catalogue) {}

    // An owned unit needs no catalogue entry, because Add merely raises its amount. For an unowned
    // one the lookup result is dropped: the call is made so that an unknown id fails here and not
    // halfway through Add.
    void Check(const UnitReward& reward) const {
        bool owned = std::any_of(units_.UnlockedUnits.begin(), units_.UnlockedUnits.end(),
                                 [&](const PlayerUnitData& u) { return u.UnitID == reward.UnitRewardID; });
        if (!owned) catalogue_.GetUnitData(reward.UnitRewardID);
    }

    // Five cards of a unit held with 3 make 8; for an unowned unit they create an entry with
    // amount 5, the catalogue's InitLevel and the new flag set. If one reply names the same new
    // unit twice, the second reward finds the entry the first one appended.
    void Add(const UnitReward& reward) {
        bool matched = false;
        for (auto& unit : units_.UnlockedUnits)
            if (unit.UnitID == reward.UnitRewardID) {
                unit.UnitAmount += reward.UnitRewardAmount;
                matched = true;
            }
        if (!matched)
            units_.UnlockedUnits.push_back({reward.UnitRewardID, reward.UnitRewardAmount,
                                            catalogue_.GetUnitData(reward.UnitRewardID).InitLevel, true});
    }

private:
    PlayerUnits& units_;
    const UnitDB& catalogue_;
};

// Resets text and enum forms alike, so that code reading either sees an empty slot. FreeSlots is
// left to the caller.
void EmptySlot(ChestSlotInfo& slot) {
    slot.ChestArena = -1;
    slot.ObtainedDateTimeStamp = -1;
    slot.ActivationDateTimeStamp = -1;
    slot.ChestType = "NONE";
    slot.ChestStatus = "NONE";
    slot.ChestTypeEnum = E_ChestType::NONE;
    slot.ChestStatusEnum = E_ChestStatus::NONE;
}

// The nested MissionData needs its own call. Callers run this before their first change to the
// store, so a failure here leaves the records untouched.
void FillNewMissionTwins(Mission& mission) {
    io::FillTwins(mission, "NewMission");
    io::FillTwins(mission.MissionData, "NewMission.MissionData");
}

// The amounts count only when the level-up flag is set. The new level itself is written by the
// callers.
void ApplyLevelUp(PlayerInfo& info, bool levelUp, std::int32_t gold, std::int32_t cores) {
    if (!levelUp) return;
    info.SoftCurrency += gold;
    info.HardCurrency += cores;
}

}  // namespace

// Splits into defeat, victory and everything else, which is treated as a draw. Tutorial and
// friendly matches leave early at different points, so the position of each return decides what
// such a match may still change.
void PlayerDB::UpdatePlayerDataAfterBattle(const BattleResultOutputData& result, bool tutorial,
                                           bool friendly) {
    auto& info = Need(playerInfo, "profile");
    auto& chests = Need(playerChests, "chests");
    const E_GameMode mode = result.GameModeEnum;
    const bool regular = mode == E_GameMode::ONLINE || mode == E_GameMode::ONLINE_BOT;
    const bool event = mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT;
    // Guards wins, losses, streaks, ranking and season progress. A tutorial or friendly victory
    // still fills its chest slot and pays its gold.
    const bool counts = !tutorial && !friendly;
    const bool won = result.MatchResultEnum == E_GameResults::VICTORY;
    const bool lost = result.MatchResultEnum == E_GameResults::DEFEAT;
    // The result is dropped because only the check matters: the event branches below use
    // playerEvents directly. An event draw writes nothing to that record and so does not require
    // it.
    if (counts && event && (won || lost)) Need(playerEvents, "events");
    ChestSlotInfo* slot = nullptr;
    // ChestSlotFilled is looked at only for a victory that brings a chest, so its value in other
    // results cannot cause an error.
    if (won && result.ChestTypeRewardEnum != E_ChestType::NONE)
        slot = &At(chests.Slots, result.ChestSlotFilled, "chest slot");

    log::Debug("UpdatePlayerDataAfterBattle GAME MODE SESSION " + std::string(EnumName(mode)));
    // These are the server's totals and are copied, not added. A draw does not use this and adds
    // its victory points to the local figure instead.
    auto progressCopy = [&] {
        chests.VictoryChestProgress = result.CurrentVictoryPoints;
        info.CurrentSeasonStep = result.CurrentSeasonStep;
        info.CurrentSeasonBankGold = result.BankGoldTotal;
    };
    if (lost) {
        if (!counts) return;
        if (regular) {
            info.Loses += 1;
            info.WinStreak = 0;
            // The sign comes from the server: a reward of -20 takes a ranking of 500 to 480.
            info.Ranking += result.RankingReward;
        } else if (event) {
            playerEvents->CurrentEventLoses += 1;
            playerEvents->CurrentEventWinStreak = 0;
        }
        progressCopy();
    } else if (won) {
        // Taking the slot lowers FreeSlots by one, and UpdatePlayerDataAfterChestReward gives it
        // back when the chest is opened. AdUsed is cleared so that a mark left by the previous
        // chest does not carry over to this one.
        if (slot) {
            chests.FreeSlots -= 1;
            slot->ChestArena = result.ChestObtainedArena;
            slot->ChestStatus = "IDLE";
            slot->ChestStatusEnum = E_ChestStatus::IDLE;
            slot->ObtainedDateTimeStamp = result.ChestObtainedTimeStamp;
            slot->ChestType = std::string(EnumName(result.ChestTypeRewardEnum));
            slot->ChestTypeEnum = result.ChestTypeRewardEnum;
            slot->AdUsed = false;
        }
        if (counts) {
            if (regular) {
                info.Wins += 1;
                info.WinStreak += 1;
                // The profile shows the longest streak; the server keeps it, and so does the copy.
                info.MaxWinStreak = std::max(info.MaxWinStreak, info.WinStreak);
                info.Ranking += result.RankingReward;
                // Must follow the addition above: with a ranking and maximum of 500, a reward of
                // 30 moves both to 530.
                info.MaxRanking = std::max(info.MaxRanking, info.Ranking);
            } else if (event) {
                playerEvents->CurrentEventWin += 1;
                playerEvents->CurrentEventWinStreak += 1;
            }
            progressCopy();
        }
        // Outside the counts block on purpose of effect: gold is paid for every victory, in any
        // mode, while defeats and draws add none.
        info.SoftCurrency += result.GoldReward;
        if (tutorial) return;
    } else {
        if (!counts) return;
        chests.VictoryChestProgress += result.VictoryPointsReward;
        info.WinStreak = 0;  // event draws too: the general streak ends
        info.Ranking += result.RankingReward;
    }
    // Only a friendly victory gets this far, since friendly defeats and draws have already
    // returned. The arena moves by one step at most, and promotion is tested first.
    if (friendly) return;
    if (result.ArenaPromotion)
        info.CurrentArena += 1;
    else if (result.ArenaDemotion)
        info.CurrentArena -= 1;
}

// Gold is an amount to add, while the horde level is a total that replaces the old one. Both
// records are fetched before either is written.
void PlayerDB::UpdatePlayerDataAfterHordeBattle(const BattleHordeResultOutputData& result) {
    auto& info = Need(playerInfo, "profile");
    auto& horde = Need(playerHorde, "horde progress");
    info.SoftCurrency += result.GoldReward;
    horde.CurrentHordeLevel = result.CurrentHordeLevel;
}

// The spent amount arrives as a positive number and is subtracted: spending 50 for 500 turns 200
// hard and 1000 soft into 150 and 1500.
void PlayerDB::UpdatePlayerDataAfterGoldShopReward(const GoldPurchaseOutputData& reply) {
    auto& info = Need(playerInfo, "profile");
    info.HardCurrency -= reply.HardCurrencySpent;
    info.SoftCurrency += reply.SoftCurrencyRewarded;
}

void PlayerDB::UpdatePlayerDataAfterCurrencyExchange(const ExchangeCurrencyOutputData& reply) {
    auto& info = Need(playerInfo, "profile");
    info.HardCurrency -= reply.HardCurrencySpent;
    info.SoftCurrency += reply.SoftCurrencyRewarded;
}

void PlayerDB::UpdatePlayerDataAfterCoresShopReward(const CoresPurchaseOutputData& reply) {
    Need(playerInfo, "profile").HardCurrency += reply.HardCurrencyPurchased;
}

void PlayerDB::UpdatePlayerDataAfterDailyOfferReward(const DailyOfferPurchaseOutputData& reply,
                                                     const UnitDB& units) {
    if (!reply.PurchaseCompleted) return;
    auto& info = Need(playerInfo, "profile");
    auto& offer = At(Need(playerShop, "shop").PlayerDailyOffers, reply.PurchasedSlot, "daily offer");
    // The units record is required only when the offer really is a card, so a currency offer can
    // be applied without it.
    bool card = reply.ItemTypeEnum == E_ShopItemType::CARD && GivesCard(reply.UnitReward);
    // Holds a value only once a card has been found and checked, so it also serves as the flag for
    // the later Add.
    std::optional<CardGrant> grant;
    if (card) {
        grant.emplace(Need(playerUnits, "cards"), units);
        grant->Check(reply.UnitReward);
    }
    // Both figures are added to what the player has, so they act as changes and not as new totals.
    info.HardCurrency += reply.HardCurrencyBalance;
    info.SoftCurrency += reply.SoftCurrencyBalance;
    if (grant) grant->Add(reply.UnitReward);
    offer.ItemPurchased = true;
}

void PlayerDB::UpdatePlayerDataAfterChestReward(const ChestRewardOutputData& reply, const UnitDB& units,
                                                DeckPlacementListener* deckScreen) {
    auto& info = Need(playerInfo, "profile");
    auto& chests = Need(playerChests, "chests");
    auto& cards = Need(playerUnits, "cards");
    // A negative OpenedSlot stands for no position in Slots and skips the range check. The free
    // chest is handled in the branch without a slot, so kFreeChestSlot has to be negative to be
    // recognised.
    ChestSlotInfo* slot = reply.OpenedSlot >= 0 ? &At(chests.Slots, reply.OpenedSlot, "chest slot") : nullptr;
    CardGrant grant(cards, units);
    // All rewards are checked before any is added; if the third of three is unknown, the first two
    // are not granted either.
    for (const auto& reward : reply.UnitsRewarded)
        if (GivesCard(reward)) grant.Check(reward);

    info.HardCurrency += reply.HardCurrencyAmount;
    info.SoftCurrency += reply.SoftCurrencyAmount;
    // Applied on top of the reward: 100 with 10 won and 30 paid to force the chest open leaves 80.
    if (reply.HardCurrencyToForceOpen > 0) info.HardCurrency -= reply.HardCurrencyToForceOpen;
    if (slot) {
        EmptySlot(*slot);
        chests.FreeSlots += 1;
    } else if (reply.OpenedSlot == kFreeChestSlot) {
        chests.FreeChestNextTimeStamp = reply.NextFreeChestTimeStamp;
    }
    for (const auto& reward : reply.UnitsRewarded)
        if (GivesCard(reward)) grant.Add(reward);
    if (!reply.DeckWasModified) return;
    for (const auto& added : reply.DeckUnitsAdded) {
        // The card is appended to every deck, but the screen hears of it only for the active one,
        // so at most once per added card. By then the record already holds the card. A null
        // listener just skips the call.
        for (std::size_t d = 0; d < cards.Decks.size(); ++d) {
            cards.Decks[d].DeckUnits.push_back(added.UnitID);
            if (deckScreen && static_cast<std::int32_t>(d) == cards.ActiveDeckID)
                deckScreen->PlaceCardWhenEmpty(added.UnitID, true);
        }
    }
}

void PlayerDB::UpdatePlayerDataAfterDynamicOfferPurchaseReceived(DynamicOfferPurchaseOutputData reply,
                                                                 const UnitDB& units) {
    auto& info = Need(playerInfo, "profile");
    auto& shop = Need(playerShop, "shop");
    // Done on the reply's own copy before any balance changes, so a failure here leaves the store
    // as it was.
    io::FillTwins(reply.QueuedOfferChests, "QueuedOfferChests");
    std::optional<CardGrant> grant;
    if (GivesCard(reply.UnitRewarded)) {
        grant.emplace(Need(playerUnits, "cards"), units);
        grant->Check(reply.UnitRewarded);
    }
    info.HardCurrency += reply.HardCurrencyAmount;
    info.SoftCurrency += reply.SoftCurrencyAmount;
    if (grant) grant->Add(reply.UnitRewarded);
    // The reply's queue replaces the stored one; nothing is appended to it.
    shop.QueuedOfferChests = std::move(reply.QueuedOfferChests);
}

void PlayerDB::UpdatePlayerDataAfterMissionRefreshed(RefreshMissionOutputData reply) {
    auto& info = Need(playerInfo, "profile");
    auto& missions = Need(playerMissions, "missions");
    auto& replaced = At(missions.ActiveMissions, reply.MissionRefreshedIndex, "mission");
    FillNewMissionTwins(reply.NewMission);
    info.HardCurrency -= reply.HardCurrencySpent;
    // The new mission takes the old one's position, so the indices of the other missions stay
    // valid for later replies.
    replaced = std::move(reply.NewMission);
    missions.FreeRefresh = false;
}

void PlayerDB::UpdatePlayerDataAfterNewForcedMission(ForceMissionOutputData reply) {
    auto& info = Need(playerInfo, "profile");
    auto& missions = Need(playerMissions, "missions");
    FillNewMissionTwins(reply.NewMission);
    info.HardCurrency -= reply.HardCurrencySpent;
    // Appending at the end keeps the positions of the existing missions, by which rewards and
    // refreshes refer to them.
    missions.ActiveMissions.push_back(std::move(reply.NewMission));
}

// An id that matches no active mission changes nothing and is no error. Completion is worked out
// afresh each time: 7 points of a required 10 plus 3 makes 10, which counts as done.
void PlayerDB::UpdateMissionProgress(std::string_view missionId, std::int32_t amount) {
    for (auto& mission : Need(playerMissions, "missions").ActiveMissions) {
        if (mission.MissionData.MissionID != missionId) continue;
        mission.MissionProgressPoints += amount;
        // The server marks a mission done the moment its goal is met; the copy follows suit.
        mission.MissionCompleted = mission.MissionProgressPoints >= mission.MissionData.MissionRequiredAmount;
    }
}

void PlayerDB::UpdatePlayerDataAfterMissionReward(const MissionRewardOutputData& reply, const UnitDB& units) {
    auto& info = Need(playerInfo, "profile");
    auto& missions = Need(playerMissions, "missions");
    // The mission id decides which list RewardIndex refers to. The At calls below serve only as
    // range checks; the plain indexing and the erase further down depend on them.
    const bool daily = reply.MissionID == kDailyRewardMissionId;
    if (daily)
        At(missions.DailyRewards, reply.RewardIndex, "daily reward");
    else
        At(missions.ActiveMissions, reply.RewardIndex, "mission");
    std::optional<CardGrant> grant;
    if (IsRandomCard(reply.ItemIDEnum) && GivesCard(reply.UnitRewarded)) {
        grant.emplace(Need(playerUnits, "cards"), units);
        grant->Check(reply.UnitRewarded);
    }
    missions.LastDailyRewardCollectedTimestamp = reply.LastCollectionTimestamp;
    info.HardCurrency += reply.HardCurrencyAmount;
    info.SoftCurrency += reply.SoftCurrencyAmount;
    if (grant) grant->Add(reply.UnitRewarded);
    missions.CurrentMissionChestPoints += reply.MissionPoints;
    if (daily) {
        missions.DailyRewards[static_cast<std::size_t>(reply.RewardIndex)].Collected = true;
    } else {
        // Erasing moves later missions down: after the claim at index 0 of three, the former 1 and
        // 2 become 0 and 1. A daily reward stays in its list and is only marked collected.
        missions.ActiveMissions.erase(missions.ActiveMissions.begin() + reply.RewardIndex);
        ++missions.TotalMissionsCompleted;  // a daily supply is no mission
    }
}

void PlayerDB::UpdatePlayerDataAfterEventReward(const EventRewardOutputData& reply, bool season,
                                                std::int32_t pass, bool horde, const UnitDB& units) {
    auto& info = Need(playerInfo, "profile");
    std::vector<EventReward>* track = nullptr;
    // The season flag is tested first, so horde affects the choice of track only when it is false.
    // Any pass value other than 1 selects the free track.
    if (season)
        track = pass == 1 ? &info.CurrentSeasonPassRewards : &info.CurrentSeasonFreeRewards;
    else if (horde)
        track = &Need(playerHorde, "horde progress").CurrentHordeRewards;
    else
        track = &Need(playerEvents, "events").CurrentEventsRewards;
    auto& reward = At(*track, reply.RewardIndex, "reward");
    std::optional<CardGrant> grant;
    if (IsRandomCard(reply.ItemIDEnum) && GivesCard(reply.UnitRewarded)) {
        grant.emplace(Need(playerUnits, "cards"), units);
        grant->Check(reply.UnitRewarded);
    }
    info.HardCurrency += reply.HardCurrencyAmount;
    info.SoftCurrency += reply.SoftCurrencyAmount;
    reward.Collected = true;
    if (horde && reply.IsSpecialUnit) {
        auto& specials = playerHorde->SpecialUnits;
        // Searches from the back, so a repeated id resolves to its last entry, as in
        // GetPlayerUnitData. A missing unit is appended with zero amount and then raised: a first
        // grant of 4 gives 4, a further 2 gives 6.
        auto last = std::find_if(specials.rbegin(), specials.rend(), [&](const PlayerSpecialUnits& s) {
            return s.SpecialUnitID == reply.ItemID;
        });
        PlayerSpecialUnits* special =
            last != specials.rend() ? &*last : &specials.emplace_back(PlayerSpecialUnits{reply.ItemID, 0, 0});
        special->Amount += reply.ItemAmount;
    }
    if (grant) grant->Add(reply.UnitRewarded);
}

void PlayerDB::UpdatePlayerDataAfterMissionChest(const GetMissionChestOutputData& reply) {
    auto& missions = Need(playerMissions, "missions");
    // The enum is worked out in a local first, so a failed conversion happens before the points
    // are reset. Points start again from zero and any surplus is not carried over.
    E_ChestType next{};
    io::FillTwin(next, std::string_view(reply.NewChestType), "NewChestType");
    missions.CurrentMissionChestPoints = 0;
    missions.NeededMissionChestPoints = reply.NeededMissionPoints;
    missions.CurrentChestType = reply.NewChestType;
    missions.CurrentChestTypeEnum = next;
}

void PlayerDB::UpdatePlayerChestAfterTimerReduce(std::int64_t activationTime, std::int32_t slot) {
    auto& chest = At(Need(playerChests, "chests").Slots, slot, "chest slot");
    chest.ActivationDateTimeStamp = activationTime;
    // Stays set when the chest is emptied; the next chest won into this slot clears it.
    chest.AdUsed = true;
}

// An unsuccessful upgrade returns before the records are even required. Level is copied as a total
// while experience is added. A unit at level 3 with 20 cards and a cost of 10 ends at level 4 with
// 10.
void PlayerDB::UpdatePlayerDataAfterUnitUpgraded(std::string_view unitId, const UnitUpgrdeOutputData& reply) {
    if (!reply.UpgradeSuccessful) return;
    auto& info = Need(playerInfo, "profile");
    auto& cards = Need(playerUnits, "cards");
    info.SoftCurrency -= reply.SoftCurrencySpent;
    info.Level = reply.CurrentPlayerLevel;
    info.Experience += reply.IncreasedExp;
    ApplyLevelUp(info, reply.PlayerLevelUp, reply.LevelUpSoftCurrencyReward, reply.LevelUpHardCurrencyReward);
    for (auto& unit : cards.UnlockedUnits)
        if (unit.UnitID == unitId) {
            unit.UnitLevel += 1;
            unit.UnitAmount -= reply.UnitCardsSpent;
        }
}

void PlayerDB::UpdatePlayerDataAfterUnitDonated(const UnitDonatedOutputData& reply) {
    auto& info = Need(playerInfo, "profile");
    auto& cards = Need(playerUnits, "cards");
    info.SoftCurrency += reply.DonateSoftCurrencyReward;
    info.Level = reply.CurrentPlayerLevel;
    info.Experience += reply.IncreasedExp;
    ApplyLevelUp(info, reply.PlayerLevelUp, reply.LevelUpSoftCurrencyReward, reply.LevelUpHardCurrencyReward);
    // A donation lowers the card count but leaves the unit's level and its entry in place, even
    // when the count reaches zero.
    for (auto& unit : cards.UnlockedUnits)
        if (unit.UnitID == reply.DonatedUnitID) unit.UnitAmount -= reply.UnitCardsSpent;
}

void PlayerDB::UpdatePlayerDataAfterUnitNoveltyUpdate(std::string_view unitId) {
    for (auto& unit : Need(playerUnits, "cards").UnlockedUnits)
        if (unit.UnitID == unitId) unit.IsNew = false;
}

// Clears the flag on the whole list of dynamic offers at once; the daily offers are not touched.
void PlayerDB::UpdatePlayerDataAfterOfferNoveltyUpdate() {
    for (auto& offer : Need(playerShop, "shop").ActiveDynamicOffers)
        offer.IsNew = false;
}

void PlayerDB::UpdateChestStatus(std::int32_t slot, E_ChestStatus status, std::int64_t activationTime) {
    auto& chest = At(Need(playerChests, "chests").Slots, slot, "chest slot");
    chest.ChestStatus = std::string(EnumName(status));
    chest.ChestStatusEnum = status;
    if (status != E_ChestStatus::OPENING) return;
    // Zero means that no time was given. The status is already OPENING by then, the previous
    // timestamp is kept and the error is logged without a throw.
    if (activationTime != 0)
        chest.ActivationDateTimeStamp = activationTime;
    else
        log::Error("Missing activationTimestamp on assigning Openning status to chest");
}

void PlayerDB::RemoveFriendLocally(std::string_view friendId) {
    auto& list = Need(playerFriends, "friends").PlayerFriendsReq;
    auto last =
        std::find_if(list.rbegin(), list.rend(), [&](const FriendInfo& f) { return f.FriendID == friendId; });
    // A reverse iterator's base lies one past its element, hence the step: in A, B, A the match is
    // index 2, its own base is 3, and the base of the next one is 2. Only that last match is
    // removed.
    if (last != list.rend()) list.erase(std::next(last).base());
}

void PlayerDB::UpdateFriendStatus(std::string_view friendId, const std::string& matchId, bool insideMatch,
                                  std::int32_t ranking, bool online, std::int64_t nowMs) {
    for (auto& entry : Need(playerFriends, "friends").PlayerFriendsReq) {
        if (entry.FriendID != friendId) continue;
        entry.FriendRanking = ranking;
        entry.InsideMatch = insideMatch;
        entry.LastMatchID = matchId;
        entry.IsOnline = online;
        // Written only when the friend is offline, so an online update keeps the earlier date. The
        // milliseconds are stored as decimal text.
        if (!online) entry.LastConnectionDate = std::to_string(nowMs);
    }
}

void PlayerDB::UpdateSquadInfo(const std::string& description, E_SquadPrivacyType privacy,
                               std::int32_t minimumTrophies, std::int32_t frame, std::int32_t icon,
                               std::int32_t background, std::int32_t red, std::int32_t green,
                               std::int32_t blue) {
    // The loaded record is the only precondition; the values are stored as given, with no range
    // check on trophies or colours.
    auto& squad = Need(playerSquad, "squad");
    squad.SquadDescription = description;
    squad.SquadPrivacyTypeEnum = privacy;
    squad.SquadPrivacyType = std::string(EnumName(privacy));
    squad.SquadMinimumTrophies = minimumTrophies;
    squad.SquadFrame = frame;
    squad.SquadIcon = icon;
    squad.SquadBackground = background;
    squad.ColorR = red;
    squad.ColorG = green;
    squad.ColorB = blue;
}

}  // namespace ombrel::data
