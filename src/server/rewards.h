#pragma once
// Paying a player: currencies that saturate instead of overflowing, cards added the way the
// client adds them (a new card starts at its catalogue level and is marked new), random cards
// drawn from what the player's arena offers, and chests drawn from the chest rates.

#include "protocol/card_replies.h"
#include "protocol/unit_records.h"
#include "server/request_context.h"

#include <cstdint>
#include <optional>
#include <string>

namespace ombrel::server {

// The chest's contents before the draw, as the client shows them for the same chest.
struct ChestFigures {
    std::int32_t totalCards = 0;
    std::int32_t minGold = 0;
    std::int32_t maxGold = 0;
    std::int32_t minRares = 0;
    std::int32_t minEpics = 0;
    std::int32_t minLegendaries = 0;
    std::int32_t openTimeSeconds = 0;
    std::int32_t adReduceMins = 0;
};
ChestFigures FiguresOf(const GameConfig& config, const std::string& type, std::int32_t arena,
                       bool seasonPass);

void AddGold(protocol::PlayerInfo& info, std::int64_t amount);
void AddCores(protocol::PlayerInfo& info, std::int64_t amount);
// Takes a price; false, and nothing taken, when the player holds less.
bool Spend(std::int32_t& balance, std::int64_t price);

bool OwnsUnit(const PlayerState& player, const std::string& unitId);
// A unit that players collect as a card, rather than a pick-up or a summoned or special unit.
bool IsCard(const protocol::UnitData& unit);
// Adds cards and returns the reward line, IsNew when the player did not own the unit before.
protocol::UnitReward AddCards(const GameConfig& config, PlayerState& player, const std::string& unitId,
                              std::int32_t amount);
// A card of the rarity (or the nearest lower one the arena has) unlocked by the player's arena.
std::optional<std::string> RandomCardId(RequestContext& context, std::string rarity, std::int32_t arena);

// Pays one reward of a track or a mission: currencies, random cards of a rarity (never a
// chosen card), a chest owed to the family EVENT or DAILY_OFFER, or a horde special unit.
struct GrantedReward {
    std::int32_t gold = 0;
    std::int32_t cores = 0;
    protocol::UnitReward card;  // empty id: no card
    bool specialUnit = false;
};
GrantedReward GrantReward(RequestContext& context, const std::string& itemType, const std::string& itemId,
                          std::int32_t amount, std::string_view chestFamily);

// Raises the player's level while the experience passes the level's end; each level gained pays
// its gift, added to the level-up fields of `reply` (an upgrade's or a donation's).
template <class Reply>
void LevelUp(RequestContext& context, Reply& reply) {
    auto& info = context.player.info;
    const auto& thresholds = context.config.levels.LevelExperience;
    const auto& economy = context.config.economy;
    while (info.Level >= 1 && static_cast<std::size_t>(info.Level) < thresholds.size() &&
           info.Experience >= thresholds[static_cast<std::size_t>(info.Level)]) {
        ++info.Level;
        reply.PlayerLevelUp = true;
        reply.LevelUpSoftCurrencyReward += economy.LevelUpGoldPerLevel * info.Level;
        reply.LevelUpHardCurrencyReward += economy.LevelUpCoresPerLevel;
    }
    AddGold(info, reply.LevelUpSoftCurrencyReward);
    AddCores(info, reply.LevelUpHardCurrencyReward);
}

// Draws a chest's cards, gold and cores, adds them to the player and returns the reply, with
// OpenedSlot left for the caller.
protocol::ChestRewardOutputData OpenChest(RequestContext& context, const std::string& type,
                                          std::int32_t arena);

}  // namespace ombrel::server
