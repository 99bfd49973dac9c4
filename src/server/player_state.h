#pragma once
// Everything the server keeps about one player, stored as one document: the records the client
// downloads, in the form it downloads them, and the server's own book of what the player is
// still owed and when the daily and seasonal clocks last turned for them. The book never leaves
// the server.

#include "protocol/card_records.h"
#include "protocol/chest_records.h"
#include "protocol/friend_records.h"
#include "protocol/mission_records.h"
#include "protocol/player_info.h"
#include "protocol/progress_records.h"
#include "protocol/shop_records.h"
#include "protocol/squad_records.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::server {

// A chest the player has earned outside the slots and may open once, by its family and type.
// Families: VICTORY is counted by stars instead, FREE by its time; every other chest opened
// with slot -1 or -3 must first be written here by the claim that earned it.
struct OwedChest {
    std::string Family;     // E_ChestFamily name
    std::string ChestType;  // E_ChestType name
    std::int32_t Arena = 0;
    bool Paid = false;  // bought already: opening it charges nothing
};
BOOST_DESCRIBE_STRUCT(OwedChest, (), (Family, ChestType, Arena, Paid))

struct PlayerBook {
    std::vector<OwedChest> OwedChests;
    bool FreshLogin = false;       // the login's first full download has not been served yet
    std::string LoginId;           // the login a dropped line may take up again
    bool OnlineAtDrop = false;     // in the game when the line dropped; back with the login
    std::int32_t ShopDay = -1;     // the day whose daily offers are on show
    std::int32_t MissionDay = -1;  // the day the missions and supplies last turned
    std::int32_t TutorialChestsOpened = 0;
    bool TutorialUpgradePaid = false;        // the first chest pays for one deck-card upgrade
    std::int32_t EventNumber = -1;           // the event the player's event progress belongs to
    std::int32_t SeasonNumber = 0;           // the season the player's pass and trophies belong to
    std::int32_t PendingSeasonBankGold = 0;  // bank gold paid at the season's end, reported once
    bool PendingSeasonChange = false;
    std::int32_t HordeRewardsLevel = -1;  // horde level count the reward track was built for
    std::int32_t NextMissionSerial = 0;
    std::int32_t SeasonStars = 0;     // stars toward the next season-pass step
    bool HordeBattlePending = false;  // a horde bot was handed out and its result is awaited
    // The reward tracks are the configuration's; only the positions collected are stored.
    std::vector<std::int32_t> SeasonFreeCollected;
    std::vector<std::int32_t> SeasonPassCollected;
    std::vector<std::int32_t> HordeCollected;
    std::vector<std::int32_t> EventCollected;
};
BOOST_DESCRIBE_STRUCT(PlayerBook, (),
                      (OwedChests, FreshLogin, LoginId, OnlineAtDrop, ShopDay, MissionDay,
                       TutorialChestsOpened, TutorialUpgradePaid, EventNumber, SeasonNumber,
                       PendingSeasonBankGold, PendingSeasonChange, HordeRewardsLevel, NextMissionSerial,
                       SeasonStars, HordeBattlePending, SeasonFreeCollected, SeasonPassCollected,
                       HordeCollected, EventCollected))

struct PlayerState {
    protocol::PlayerInfo info;
    protocol::PlayerChests chests;
    protocol::PlayerUnits units;
    protocol::PlayerEvents events;
    protocol::PlayerShop shop;
    protocol::PlayerMissions missions;
    protocol::PlayerFriends friends;
    protocol::PlayerSquad squad;
    protocol::PlayerMedals medals;
    protocol::PlayerHorde horde;
    PlayerBook book;
};
BOOST_DESCRIBE_STRUCT(PlayerState, (),
                      (info, chests, units, events, shop, missions, friends, squad, medals, horde, book))

struct GameConfig;

// A new player: tutorial step 0, arena 0, four empty chest slots and the starting decks.
PlayerState NewPlayerState(const GameConfig& config, const std::string& userId, std::int64_t nowMs);

// The name a player shows until choosing one.
std::string DefaultNickname(const std::string& userId);
// A player's friend tag: the name, "#" and four digits of their own.
std::string FriendTag(const std::string& nickname, const std::string& userId);

// An empty chest slot, as the game empties one.
protocol::ChestSlotInfo EmptySlot();

// The tracks travel whole but are stored as the positions collected: Pack before storing,
// Unpack after reading.
void PackTracks(PlayerState& state);
void UnpackTracks(PlayerState& state, const GameConfig& config);
// The text `state` is stored as, packed as PackTracks packs it, with `state` itself left unpacked.
std::string PackedText(PlayerState& state);

// Fills what a document stored by an older server lacks (medals, horde slots, squad and shop
// shapes), so every reply carries complete records.
void CompleteState(PlayerState& state, const std::string& userId);

}  // namespace ombrel::server
