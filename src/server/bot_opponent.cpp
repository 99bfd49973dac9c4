/*
 * Derives a bot's whole profile from a hash of its id, the caller's ranking and level, and the
 * unit catalogue, without a random source or stored state. The hash picks the name, the ranking
 * offset and where the card list starts, so equal inputs give an equal bot.
 */
#include "server/bot_opponent.h"

#include "server/game_config.h"
#include "server/rewards.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace ombrel::server {

protocol::PlayerJoinedData MakeBot(const GameConfig& config, const protocol::PlayerInfo& caller,
                                   const std::string& botId) {
    static constexpr std::array kNames = {"Marlo",    "Tessaly", "Quinby",   "Ardent", "Velka",    "Jorun",
                                          "Pim-Sato", "Kerrow",  "Lisandre", "Ozzet",  "Brannock", "Nyla-7"};
    // For the id "BOT" the seed is (66 * 31 + 79) * 31 + 84 = 65959, which picks name 7, "Kerrow",
    // and a ranking offset of 18 - 20 = -2. Longer ids wrap around in unsigned arithmetic.
    std::uint32_t seed = 0;
    for (char c : botId)
        seed = seed * 31 + static_cast<unsigned char>(c);
    protocol::PlayerJoinedData bot;
    bot.BotID = botId;
    bot.RivalNickName = kNames[seed % kNames.size()];
    // The offset runs from -20 to +40.
    bot.RivalRanking = std::max(0, caller.Ranking + static_cast<std::int32_t>(seed % 61) - 20);
    bot.RivalLevel = std::max(1, caller.Level);
    std::int32_t level = std::max(1, caller.Level);
    std::vector<std::string> cards, turrets;
    for (const auto& unit : config.units) {
        if (!IsCard(unit)) continue;
        if (unit.Type == "TURRET")
            turrets.push_back(unit.ID);
        else
            cards.push_back(unit.ID);
    }
    // The stable partition below keeps this rotated order within the troops and within the rest.
    std::rotate(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(seed % cards.size()), cards.end());
    // Troops first, so that every deck position past the first holds enough of them.
    std::stable_partition(cards.begin(), cards.end(),
                          [&](const std::string& id) { return config.FindUnit(id)->Type == "TROOP"; });
    for (std::size_t i = 0; i < cards.size() && bot.RivalBattleUnits.size() < 8; ++i)
        bot.RivalBattleUnits.push_back({cards[i], level});
    bot.RivalTopTurret = {turrets.front(), level};
    bot.RivalBotTurret = {turrets.back(), level};
    return bot;
}

}  // namespace ombrel::server
