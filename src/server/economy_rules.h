#pragma once
// The designer's economy beyond the downloaded meta-data: the victory and free chests, the shop's
// gold and core packs, the daily offer slots and special offers, missions and daily supplies,
// level-up gifts and the anchors from which events and seasons turn for ever. Read from
// economy.json and missions.json and checked at start.

#include "protocol/mission_records.h"
#include "protocol/reward_records.h"
#include "protocol/shop_records.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::server {

struct GoldPack {
    std::string Reward;  // E_GoldReward name
    std::int32_t Gold = 0;
    std::int32_t Cores = 0;
};
BOOST_DESCRIBE_STRUCT(GoldPack, (), (Reward, Gold, Cores))

// One thing a daily offer slot may sell. Cards are drawn by rarity from the player's arena.
struct DailyOfferChoice {
    std::string ItemType;  // CHEST, CURRENCY or CARD
    std::string ItemID;    // a chest type, a currency, or a card rarity for CARD
    std::int32_t ItemAmount = 0;
    std::int32_t PriceGems = -1;  // -1: not sold for cores
    std::int32_t PriceGold = -1;  // -1: not sold for gold
};
BOOST_DESCRIBE_STRUCT(DailyOfferChoice, (), (ItemType, ItemID, ItemAmount, PriceGems, PriceGold))

struct DailyOfferSlot {
    std::int32_t UnlockLevel = 0;  // a locked slot shows its item but cannot be bought
    std::vector<DailyOfferChoice> Choices;
};
BOOST_DESCRIBE_STRUCT(DailyOfferSlot, (), (UnlockLevel, Choices))

struct SupplyReward {
    std::string ItemID;  // E_RewardItem name
    std::int32_t ItemAmount = 0;
    std::int32_t MissionPoints = 0;
};
BOOST_DESCRIBE_STRUCT(SupplyReward, (), (ItemID, ItemAmount, MissionPoints))

// A content creator players may support by code.
struct CreatorCode {
    std::string Code;  // upper case
    std::string NickName;
};
BOOST_DESCRIBE_STRUCT(CreatorCode, (), (Code, NickName))

struct EconomyRules {
    std::int32_t VictoryChestStars = 10;
    std::int32_t VictoryChestsPerDay = 2;
    std::string FreeChestType;           // the free chest's type
    std::string TutorialChestType;       // the chest a tutorial win gives
    std::int32_t EarlyOpeningMs = 1500;  // a slot chest may open this much before its time
    std::vector<GoldPack> GoldPacks;
    std::vector<std::int32_t> CorePacks;  // the store's core packs, smallest first
    std::vector<DailyOfferSlot> DailyOffers;
    std::vector<protocol::OfferData> SpecialOffers;
    std::int32_t LevelUpGoldPerLevel = 0;
    std::int32_t LevelUpCoresPerLevel = 0;
    std::int32_t NewMissionCores = 25;
    std::int32_t ActiveMissions = 3;
    std::int32_t SupplyIntervalHours = 4;
    std::vector<SupplyReward> DailySupplies;
    std::vector<std::string> MissionChests;  // the mission chest's types in turn
    std::vector<std::int32_t> MissionChestPoints;
    std::int64_t CalendarStartMs = 0;                 // day 0 of the event and season rotations
    std::vector<protocol::EventReward> EventRewards;  // the event ladder: tile i needs more than i wins
    std::int32_t EventMaxWins = 8;
    std::int32_t EventMaxLoses = 3;
    std::int32_t SeasonStarsPerStep = 10;
    std::int32_t BankGoldPerWin = 0;
    std::int32_t SquadPassGiftCores = 0;  // what a member's season pass gives each other member
};
BOOST_DESCRIBE_STRUCT(EconomyRules, (),
                      (VictoryChestStars, VictoryChestsPerDay, FreeChestType, TutorialChestType,
                       EarlyOpeningMs, GoldPacks, CorePacks, DailyOffers, SpecialOffers, LevelUpGoldPerLevel,
                       LevelUpCoresPerLevel, NewMissionCores, ActiveMissions, SupplyIntervalHours,
                       DailySupplies, MissionChests, MissionChestPoints, CalendarStartMs, EventRewards,
                       EventMaxWins, EventMaxLoses, SeasonStarsPerStep, BankGoldPerWin, SquadPassGiftCores))

}  // namespace ombrel::server
