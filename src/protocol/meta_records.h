/*
 * Plain data records with no behaviour beyond one address check. Every struct is followed by a
 * Boost.Describe list naming its members, which lets generic code walk a record by member name at
 * compile time. A member left out of its list still compiles but stays invisible to such code, so
 * the struct and its list must change together. Several text fields have an enum twin whose name
 * ends in Enum. ReadReply leaves filling the twins to its caller, and until then they hold NONE,
 * or an empty list for EventsOrderEnum.
 */
#pragma once
// The game's configuration as the server sends it: upgrade and experience tables, arenas, chest
// rates, general match and economy settings, events, seasons, the season pass, horde mode and
// squads. The five tables travel as {"DataID": name, "DataContent": [...]}, the other records
// with their fields at the top level of their document.

#include "protocol/reward_records.h"
#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::protocol {

// Values indexed by (level - the rarity's starting level).
struct RarityInfo {
    // Text without an enum twin, unlike RarityValue further down, so a lookup compares names.
    std::string Rarity;  // E_CardRarity name
    // If a rarity starts at level 3, its level 5 is Values[5 - 3], the third entry. A level below
    // the start gives a negative index and one past the table runs off its end, so check both
    // bounds before indexing.
    std::vector<std::int32_t> Values;
};
// The list turns member names into text as well as pointers, so renaming a member also changes the
// name that generic code sees.
BOOST_DESCRIBE_STRUCT(RarityInfo, (), (Rarity, Values))

struct CardUpgradeGoldCostData {
    // One entry per rarity, and the entry carries the rarity's name. Find it by that name, not by
    // its position.
    std::vector<RarityInfo> CardUpgradeGoldCost;
};
BOOST_DESCRIBE_STRUCT(CardUpgradeGoldCostData, (), (CardUpgradeGoldCost))

// Cards needed per upgrade, one table for all rarities; its length + 1 is the top card level.
struct CardUpgradeCostData {
    // With 12 entries the top card level is 13, and an empty table puts it at 1. Adding or
    // removing an entry therefore moves the level cap too.
    std::vector<std::int32_t> CardUpgradeCost;
};
BOOST_DESCRIBE_STRUCT(CardUpgradeCostData, (), (CardUpgradeCost))

struct CardUpgradeXPData {
    // Same shape as the gold table above, yet a separate type, so the compiler stops one from
    // being passed where the other is meant.
    std::vector<RarityInfo> CardUpgradeXP;
};
BOOST_DESCRIBE_STRUCT(CardUpgradeXPData, (), (CardUpgradeXP))

// Cumulative thresholds: entry L is the total experience at which level L ends.
struct LevelExperienceData {
    // Because the entries are running totals, the width of a level is the difference of two
    // neighbours: with 100 followed by 250, the later level takes 150 experience, not 250. The
    // list has to stay in ascending order for a search by total to work.
    std::vector<std::int32_t> LevelExperience;
};
BOOST_DESCRIBE_STRUCT(LevelExperienceData, (), (LevelExperience))

struct ArenaInfo {
    // Stored in the record in addition to the position in ArenaRankings. Nothing here ties the two
    // numbers together.
    std::int32_t ArenaID = 0;
    std::int32_t RequiredRanking = 0;
    std::int32_t Demotion = 0;
    std::int32_t GoldReward = 0;  // gold of a victory in this arena
};
BOOST_DESCRIBE_STRUCT(ArenaInfo, (), (ArenaID, RequiredRanking, Demotion, GoldReward))

// Position in the list is the arena number, from 0.
struct ArenaRankingsData {
    // Arena 3 is the fourth entry. Sorting or filtering the list in place would renumber the
    // arenas, so work on a copy if another order is needed.
    std::vector<ArenaInfo> ArenaRankings;
};
BOOST_DESCRIBE_STRUCT(ArenaRankingsData, (), (ArenaRankings))

struct ChestMetaData {
    std::string ChestType;
    // Twin of ChestType. NONE means either that it has not been filled yet or that the chest has
    // no type, so fill it before choosing by chest type.
    E_ChestType ChestTypeEnum = E_ChestType::NONE;
    std::int32_t OpenTimeSeconds = 0;
    std::int32_t TotalUnitCardStacks = 0;
    std::int32_t TotalCards = 0;  // before the arena factor
    std::int32_t RareRatio = 0;
    std::int32_t EpicRatio = 0;
    std::int32_t LegendaryBaseRatio = 0;
    // The lower and upper gold bounds are two independent numbers, and both are zero until the
    // record has been read.
    std::int32_t MinGoldPerCard = 0;
    std::int32_t MaxGoldPerCard = 0;
    std::int32_t MinRares = 0;
    std::int32_t MinEpics = 0;
    std::int32_t MinLegendaries = 0;
    std::int32_t AdReduceMins = 0;
};
BOOST_DESCRIBE_STRUCT(ChestMetaData, (),
                      (ChestType, ChestTypeEnum, OpenTimeSeconds, TotalUnitCardStacks, TotalCards, RareRatio,
                       EpicRatio, LegendaryBaseRatio, MinGoldPerCard, MaxGoldPerCard, MinRares, MinEpics,
                       MinLegendaries, AdReduceMins))

struct ChestRatesData {
    float ArenaIncrementalMultiplier = 0;
    // With 600 here, 3600 remaining seconds cost 3600 / 600 = 6 cores. The default is zero, and
    // dividing an integer by zero is undefined, so the rates must have been read before a price is
    // worked out.
    std::int32_t HardCurrencyTimeReducerSeconds = 0;  // seconds of opening time one core buys
    std::int32_t GiantStoreGemsPrice = 0;
    std::int32_t MagicalStoreGemsPrice = 0;
    std::int32_t SuperMagicalStoreGemsPrice = 0;
    std::int32_t FreeChestCycleSeconds = 0;
    // Each entry names its own chest type, so a lookup goes by type and does not depend on the
    // order sent.
    std::vector<ChestMetaData> ChestData;
};
BOOST_DESCRIBE_STRUCT(ChestRatesData, (),
                      (ArenaIncrementalMultiplier, HardCurrencyTimeReducerSeconds, GiantStoreGemsPrice,
                       MagicalStoreGemsPrice, SuperMagicalStoreGemsPrice, FreeChestCycleSeconds, ChestData))

// The general settings are more than one description list holds, so they come in two parts:
// the match and its rules first, then the economy, bots and switches.
struct GeneralMatchConfig {
    // All numbers here default to zero and all switches to false, so a record that was never read
    // looks the same as one the server filled with zeros. Code that needs to know whether the
    // settings have arrived must track that separately.
    std::int32_t MinBattleSearchTime = 0;
    std::int32_t MaxBattleSearchTime = 0;
    std::int32_t MinBattleSearchTimeEvent = 0;
    std::int32_t MaxBattleSearchTimeEvent = 0;
    std::int32_t MatchTimeSeconds = 0;
    std::int32_t DoubleEnergyTimeSeconds = 0;
    std::int32_t OvertimeSeconds = 0;
    float OvertimeRegenMultiplier = 0;
    float OvertimeMovementSpeedMultiplier = 0;
    float OvertimeAttackSpeedMultiplier = 0;
    bool OvertimeDisableTurrets = false;
    float StandardEnergyRegenTime = 0;
    float RareEnergyRegenTime = 0;
    std::int32_t InitialEnergy = 0;
    std::int32_t RandomMinBotRanking = 0;
    std::int32_t RandomMaxBotRanking = 0;
    std::int32_t CoresToGoldRatio = 0;
    std::int32_t PushComeBackSeconds = 0;
    std::int32_t PushComeBackTutorialSeconds = 0;
    std::int32_t PushUnqueuedChestSeconds = 0;
    std::int32_t PushNotOpenedChestSeconds = 0;
    std::int32_t PushNotOpenedFreeChestSeconds = 0;
    std::int32_t PushD1Seconds = 0;
    std::int32_t PushD7Seconds = 0;
    std::int32_t TournamentLevelCap = 0;
    float MovementSpeedMultiplier = 0;
    float AttackSpeedMultiplier = 0;
    float ProjectileHeight = 0;
    float ProjectileGravity = 0;
};
// 29 names stand here and 29 more in the derived record, 58 in all. A new setting has to be added
// to the list of the same struct that declares it.
BOOST_DESCRIBE_STRUCT(GeneralMatchConfig, (),
                      (MinBattleSearchTime, MaxBattleSearchTime, MinBattleSearchTimeEvent,
                       MaxBattleSearchTimeEvent, MatchTimeSeconds, DoubleEnergyTimeSeconds, OvertimeSeconds,
                       OvertimeRegenMultiplier, OvertimeMovementSpeedMultiplier,
                       OvertimeAttackSpeedMultiplier, OvertimeDisableTurrets, StandardEnergyRegenTime,
                       RareEnergyRegenTime, InitialEnergy, RandomMinBotRanking, RandomMaxBotRanking,
                       CoresToGoldRatio, PushComeBackSeconds, PushComeBackTutorialSeconds,
                       PushUnqueuedChestSeconds, PushNotOpenedChestSeconds, PushNotOpenedFreeChestSeconds,
                       PushD1Seconds, PushD7Seconds, TournamentLevelCap, MovementSpeedMultiplier,
                       AttackSpeedMultiplier, ProjectileHeight, ProjectileGravity))

struct GeneralGameConfigData : GeneralMatchConfig {
    // The match settings are inherited, so one object carries both halves, and code that needs
    // just the match rules can take a GeneralMatchConfig reference. Passing by value to such a
    // parameter would cut the economy half off.
    float BotSpawnTimeMin = 0;
    float BotSpawnTimeMax = 0;
    float BotSwitchTimeMin = 0;
    float BotSwitchTimeMax = 0;
    bool HistoryReplaysEnabled = false;
    bool OmbrelReplaysEnabled = false;
    std::int32_t MatchmakingRanking = 0;
    std::int32_t MatchmakingHighRanking = 0;
    std::int32_t HighRankingTrophies = 0;
    float StandardTargetDelay = 0;
    float SuperSpeedEnergyMultiplier = 0;
    float SuperSpeedUnitsMultiplier = 0;
    float RandomNodesTime = 0;
    std::int32_t EnergyCollectableSpawnTime = 0;
    std::int32_t MegabotCollectableSpawnTime = 0;
    std::int32_t MegabotCollectablesRequired = 0;
    std::int32_t MegaBotLevel = 0;
    std::int32_t NuclearLevel = 0;
    float NuclearTime = 0;
    std::int32_t UnlockEventsLevel = 0;
    std::int32_t RankingTriggerAI = 0;
    bool RewardedAdsEnabled = false;
    bool UseTCPProtocol = false;
    bool ForceSinglePlayer = false;
    bool TwitchEnabled = false;
    std::string TwitchText;
    std::string TwitchUrl;  // opened only when IsWebAddress holds
    bool Retrocompatibility = false;
    float PanCameraMultiplier = 0;
};
// The second argument names the base class. Through it, code walking this description can reach
// the match settings, which are not repeated in the list below. With an empty base list they would
// go unnoticed.
BOOST_DESCRIBE_STRUCT(GeneralGameConfigData, (GeneralMatchConfig),
                      (BotSpawnTimeMin, BotSpawnTimeMax, BotSwitchTimeMin, BotSwitchTimeMax,
                       HistoryReplaysEnabled, OmbrelReplaysEnabled, MatchmakingRanking,
                       MatchmakingHighRanking, HighRankingTrophies, StandardTargetDelay,
                       SuperSpeedEnergyMultiplier, SuperSpeedUnitsMultiplier, RandomNodesTime,
                       EnergyCollectableSpawnTime, MegabotCollectableSpawnTime, MegabotCollectablesRequired,
                       MegaBotLevel, NuclearLevel, NuclearTime, UnlockEventsLevel, RankingTriggerAI,
                       RewardedAdsEnabled, UseTCPProtocol, ForceSinglePlayer, TwitchEnabled, TwitchText,
                       TwitchUrl, Retrocompatibility, PanCameraMultiplier))

// True for an http:// or https:// address without spaces or control characters: the only kind
// of address a configured banner may open.
inline bool IsWebAddress(std::string_view url) {
    auto starts = [&](std::string_view prefix) { return url.substr(0, prefix.size()) == prefix; };
    // 8 and 7 are the lengths of the two prefixes, and 0 stands for neither of them.
    std::size_t scheme = starts("https://") ? 8 : starts("http://") ? 7 : 0;
    if (scheme == 0 || url.size() == scheme) return false;
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there and
    // fall under the 0x20 limit. As an unsigned value it passes. The limit covers the space, tabs
    // and line breaks, while 0x7f, the delete character, lies above it and needs its own test.
    for (char c : url)
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
    return true;
}

// Text names and their enum values sit side by side here, the first as sent and the second
// derived.
struct EventsConfig {
    std::int32_t UserAllowedDefeats = 0;
    std::int32_t CoresToResetDefeats = 0;
    std::int32_t EventDurationDays = 0;
    std::int32_t EventRestDays = 0;
    // A float, so convert it before using it as an index or comparing it with a whole-number
    // counter. Whole numbers are exact in a float up to 16,777,216.
    float CurrentEventNumber = 0;
    std::vector<std::string> EventsOrder;        // E_GameSubMode names in rotation order
    // Changing EventsOrder leaves this list stale until it is built again.
    std::vector<E_GameSubMode> EventsOrderEnum;  // built from EventsOrder, never sent
};
BOOST_DESCRIBE_STRUCT(EventsConfig, (),
                      (UserAllowedDefeats, CoresToResetDefeats, EventDurationDays, EventRestDays,
                       CurrentEventNumber, EventsOrder, EventsOrderEnum))

struct SeasonsConfig {
    std::int32_t SeasonDurationDays = 0;
    // An arena number, and so a position in ArenaRankings counted from 0.
    std::int32_t ArenaLeagueStart = 0;  // first arena of the league
    std::int32_t RankingPercentageReset = 0;
};
BOOST_DESCRIBE_STRUCT(SeasonsConfig, (), (SeasonDurationDays, ArenaLeagueStart, RankingPercentageReset))

struct RarityValue {
    std::string Rarity;
    // The value carries its own rarity, so a reader searches the list for it. While the twin is
    // still NONE, a search by enum finds nothing.
    E_CardRarity RarityEnum = E_CardRarity::NONE;
    std::int32_t Value = 0;
};
BOOST_DESCRIBE_STRUCT(RarityValue, (), (Rarity, RarityEnum, Value))

struct DonationsArenasInfo {
    std::int32_t MaxDonationCommon = 0;
    std::int32_t MaxDonationRare = 0;
    std::int32_t MaxRequestCommon = 0;
    std::int32_t MaxRequestRare = 0;
    std::int32_t MaxDonationLimit = 0;  // cards a player may donate per day
};
BOOST_DESCRIBE_STRUCT(DonationsArenasInfo, (),
                      (MaxDonationCommon, MaxDonationRare, MaxRequestCommon, MaxRequestRare,
                       MaxDonationLimit))

struct SquadsConfigData {
    std::int32_t MaxSquadMembers = 0;
    std::int32_t MaxSquadPendingInvites = 0;
    std::int32_t RequestHoursReset = 0;
    std::int32_t LimitRarityMultiplier = 0;
    // Experience and gold are two separate lists. Look the rarity up in each, since neither
    // promises the order or length of the other.
    std::vector<RarityValue> DonationRewardsExp;
    std::vector<RarityValue> DonationRewardsGold;
    // The entries hold no arena number, so their position is what links them to an arena. Compare
    // the arena with the list's size before indexing.
    std::vector<DonationsArenasInfo> ArenaLimits;  // one per arena
};
BOOST_DESCRIBE_STRUCT(SquadsConfigData, (),
                      (MaxSquadMembers, MaxSquadPendingInvites, RequestHoursReset, LimitRarityMultiplier,
                       DonationRewardsExp, DonationRewardsGold, ArenaLimits))

struct SeasonPassConfig {
    std::int32_t CoresToUnlockTier = 0;
    std::int32_t BankGoldMaxAmmount = 0;
    std::int32_t BankGoldIncrease = 0;
    std::int32_t CoresToPurchasePass = 0;
    // The same record type serves the player's own tracks in PlayerInfo, so Collected exists here
    // as well. What a particular player has collected is read from PlayerInfo, not from this
    // shared configuration.
    std::vector<EventReward> SeasonFreeRewards;
    std::vector<EventReward> SeasonPassRewards;
};
BOOST_DESCRIBE_STRUCT(SeasonPassConfig, (),
                      (CoresToUnlockTier, BankGoldMaxAmmount, BankGoldIncrease, CoresToPurchasePass,
                       SeasonFreeRewards, SeasonPassRewards))

struct SpecialUnitData {
    // Has no enum twin: special units are known by this text alone, and PlayerSpecialUnits refers
    // to them with a field of the same name.
    std::string SpecialUnitID;
    bool CanUseAds = false;
    std::string Currency;  // E_Currencies name of the price
    E_Currencies CurrencyEnum = E_Currencies::NONE;
    std::int32_t CurrencyAmount = 0;
};
BOOST_DESCRIBE_STRUCT(SpecialUnitData, (), (SpecialUnitID, CanUseAds, Currency, CurrencyEnum, CurrencyAmount))

// Replaces one position of the horde track; its item may be a special unit's id.
struct OverridedEventReward {
    // Names the position to replace, so an override's place in its own list means nothing. Check
    // it against the track's length before applying it.
    std::int32_t Index = 0;
    std::string ItemType;
    E_ShopItemType ItemTypeEnum = E_ShopItemType::NONE;
    std::string ItemID;
    // NONE has two readings here: the twin is not filled yet, or the item is something else, such
    // as a special unit. In both cases ItemID is the field to trust.
    E_RewardItem ItemIDEnum = E_RewardItem::NONE;  // NONE when ItemID names no reward item
    std::int32_t ItemAmount = 0;
    bool Collected = false;
};
BOOST_DESCRIBE_STRUCT(OverridedEventReward, (),
                      (Index, ItemType, ItemTypeEnum, ItemID, ItemIDEnum, ItemAmount, Collected))

// Percentages applied to the horde's units at one horde level.
struct BalanceStats {
    // The level is part of the entry, so look it up by this value and do not take the index in
    // HordeBalance for it.
    std::int32_t Level = 0;
    std::int32_t HP = 0;
    std::int32_t Damage = 0;
    std::int32_t EnergyRegen = 0;
    std::int32_t Speed = 0;
};
BOOST_DESCRIBE_STRUCT(BalanceStats, (), (Level, HP, Damage, EnergyRegen, Speed))

struct HordeData {
    std::string HordeMode;  // E_GameSubMode name
    E_GameSubMode HordeModeEnum = E_GameSubMode::NONE;
    std::vector<BalanceStats> HordeBalance;
    // Plain ids without enum twins.
    std::vector<std::string> HordeUnits;
    std::int32_t HordeArena = 0;
};
BOOST_DESCRIBE_STRUCT(HordeData, (), (HordeMode, HordeModeEnum, HordeBalance, HordeUnits, HordeArena))

struct HordeConfig {
    std::int32_t MatchesPerLevel = 0;
    std::int32_t HordeLevelUnlockSecondSpecialUnit = 0;
    std::int32_t EnergyRegenIncreasePerMatch = 0;
    std::int32_t MegabotDecreaseSpeedPercentage = 0;
    float UnitEnableTime = 0;
    float UnitReenableTime = 0;
    std::string HordeType;
    E_GameSubMode HordeTypeEnum = E_GameSubMode::NONE;
    // HordeData has a field of the same name. They are stored separately, and nothing here keeps
    // them equal.
    std::int32_t HordeArena = 0;
    std::int32_t MaxHordeLevel = 0;
    std::int32_t BossMatches = 0;
    std::vector<SpecialUnitData> SpecialUnits;
    std::vector<EventReward> MatchesReward;
    // Kept apart from MatchesReward, so the ordinary track stays as sent until a reader lays these
    // entries over it by Index.
    std::vector<OverridedEventReward> OverridedMatchesReward;
    // Each entry names its mode, so the entry for the running horde is found by comparing modes,
    // once both twins are filled.
    std::vector<HordeData> HordesData;
    float IncrementalRewardPercentage = 0;
    bool HordeModeEnabled = false;
    bool HordePathLocked = false;
};
BOOST_DESCRIBE_STRUCT(HordeConfig, (),
                      (MatchesPerLevel, HordeLevelUnlockSecondSpecialUnit, EnergyRegenIncreasePerMatch,
                       MegabotDecreaseSpeedPercentage, UnitEnableTime, UnitReenableTime, HordeType,
                       HordeTypeEnum, HordeArena, MaxHordeLevel, BossMatches, SpecialUnits, MatchesReward,
                       OverridedMatchesReward, HordesData, IncrementalRewardPercentage, HordeModeEnabled,
                       HordePathLocked))

}  // namespace ombrel::protocol
