// Battles: registration, the opponent or bot, and results settled once for each participant.

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "protocol/battle_replies.h"
#include "server/battle_history.h"
#include "server/bot_opponent.h"
#include "server/device_secret.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/other_player.h"
#include "server/request_error.h"
#include "server/rewards.h"
#include "server/squads/squad_notices.h"
#include "server/squads/squad_results.h"
#include "server/storage/match_store.h"
#include "server/storage/player_store.h"

#include <algorithm>
#include <array>

namespace ombrel::server {
namespace {

constexpr std::int32_t kWinTrophies = 30;
constexpr std::int32_t kLossTrophies = 20;
constexpr std::int64_t kMaxStars = 3;
// Training battles are played while the player's step is below this; the step then says how many
// are won.
constexpr std::int32_t kTrainingBattles = 5;

bool IsMatchId(std::string_view id) {
    if (id.size() < 4 || id.size() > 96) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.';
    });
}

std::string MatchIdOf(RequestContext& context) {
    std::string id = context.Text("MATCH_ID");
    if (!IsMatchId(id)) throw BadRequest("MATCH_ID is 4 to 96 letters, digits, '-', '_' or '.'");
    return id;
}

std::string Wrap(std::string_view key, const std::string& record) {
    return "{" + nlohmann::json(std::string(key)).dump() + ":" + record + "}";
}

storage::MatchStore Matches(RequestContext& context) {
    return storage::MatchStore(context.database);
}

std::string SetPlayerBattle(RequestContext& context) {
    std::string matchId = MatchIdOf(context);
    std::string mode = context.Text("GAME_MODE");
    std::string subMode = context.request.Text("GAME_SUBMODE").value_or("NONE");
    context.Number("DECK_ID", 0, static_cast<std::int64_t>(context.player.units.Decks.size()) - 1);
    auto matches = Matches(context);
    if (auto existing = matches.Load(matchId)) {
        // The bot request may have registered the match first; a repeat by its host is harmless.
        if (existing->hostId != context.userId) throw Refused("the match belongs to another player");
        return "{}";
    }
    matches.Register({matchId, context.userId, "", mode, subMode, "", "", context.nowMs});
    return "{}";
}

protocol::DeckUnit Card(const std::string& id, std::int32_t level) {
    return protocol::DeckUnit{id, level};
}

protocol::PlayerJoinedData HumanOpponent(RequestContext& context, const std::string& userId) {
    auto found = ReadPlayer(context, userId);
    if (!found) throw Refused("the opponent does not exist");
    const PlayerState& state = *found;
    protocol::PlayerJoinedData rival;
    rival.RivalNickName = state.info.NickName;
    rival.RivalRanking = state.info.Ranking;
    rival.RivalLevel = state.info.Level;
    const auto& units = state.units;
    const auto& deck = units.Decks.at(static_cast<std::size_t>(
        std::clamp<std::int32_t>(units.ActiveDeckID, 0, static_cast<std::int32_t>(units.Decks.size()) - 1)));
    auto levelOf = [&](const std::string& id) {
        for (const auto& unit : units.UnlockedUnits)
            if (unit.UnitID == id) return unit.UnitLevel;
        return 1;
    };
    for (const auto& id : deck.DeckUnits)
        rival.RivalBattleUnits.push_back(Card(id, levelOf(id)));
    rival.RivalTopTurret = Card(deck.TopTurret, levelOf(deck.TopTurret));
    rival.RivalBotTurret = Card(deck.BotTurret, levelOf(deck.BotTurret));
    return rival;
}

std::string PlayerJoined(RequestContext& context) {
    bool isPlayer = context.Number("IS_PLAYER", 0, 1) == 1;
    std::string matchId = MatchIdOf(context);
    std::string mode = context.Text("GAME_MODE");
    if (mode != "ONLINE" && mode != "ONLINE_EVENT" && mode != "FRIENDLY")
        throw BadRequest("GAME_MODE is ONLINE, ONLINE_EVENT or FRIENDLY");
    // A friendly battle is between two people who agreed to it; no bot ever takes a friend's seat.
    if (mode == "FRIENDLY" && !isPlayer) throw Refused("a friendly battle has no bot");
    auto matches = Matches(context);
    auto match = matches.Load(matchId);
    protocol::PlayerJoinedData rival;
    if (isPlayer) {
        // The caller joined a room another player created and registered.
        if (!match) throw Refused("no such match");
        if ((mode == "FRIENDLY") != (match->gameMode == "FRIENDLY"))
            throw Refused("the match is of another kind");
        if (match->hostId == context.userId) throw Refused("a player cannot join their own match");
        if (!match->guestId.empty() && match->guestId != context.userId) throw Refused("the match is full");
        matches.SetGuest(matchId, context.userId, mode);
        rival = HumanOpponent(context, match->hostId);
    } else {
        // Nobody answered the caller's room: a bot takes the other seat.
        if (match && match->hostId != context.userId) throw Refused("the match belongs to another player");
        if (match && !match->guestId.empty() && match->guestId.find("BOT") == std::string::npos)
            throw Refused("a player has already joined");
        std::string botId = match && !match->guestId.empty() ? match->guestId : RandomId("BOT", 12);
        if (!match)
            matches.Register({matchId, context.userId, botId, mode, "NONE", "", "", context.nowMs});
        else
            matches.SetGuest(matchId, botId, mode);
        rival = MakeBot(context.config, context.player.info, botId);
    }
    return Wrap("PlayerJoinedOutputData", io::RecordToText(rival));
}

struct Outcome {
    std::string result;  // VICTORY, DEFEAT or DRAW
    std::int32_t stars = 0;
};

std::string ResultOf(std::int64_t local, std::int64_t rival) {
    return local > rival ? "VICTORY" : local < rival ? "DEFEAT" : "DRAW";
}

// The chest a win earns: the fourth win of every cycle of eight is gold, the eighth giant.
std::string ChestForWin(std::int32_t wins) {
    if (wins % 8 == 0) return "GIANT";
    if (wins % 4 == 0) return "GOLD";
    return "SILVER";
}

std::int32_t PutChestInSlot(PlayerState& player, const std::string& type, std::int64_t now) {
    auto& slots = player.chests.Slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (slots[i].ChestType != "NONE") continue;
        slots[i] = protocol::ChestSlotInfo{type, {}, player.info.CurrentArena, "IDLE", {}, -1, now, false};
        player.chests.FreeSlots = std::max(0, player.chests.FreeSlots - 1);
        return static_cast<std::int32_t>(i);
    }
    return -1;
}

// Moves the arena at most one step, up when the trophies reach the next arena, down when they
// fall below a demoting arena's floor.
void MoveArena(const RequestContext& context, protocol::BattleResultOutputData& reply) {
    auto& info = context.player.info;
    const auto& arenas = context.config.arenas;
    auto arena = static_cast<std::size_t>(std::max(0, info.CurrentArena));
    if (arena + 1 < arenas.size() && info.Ranking >= arenas[arena + 1].RequiredRanking &&
        info.CurrentArena >= 1) {
        ++info.CurrentArena;
        reply.ArenaPromotion = true;
    } else if (arena < arenas.size() && arenas[arena].Demotion &&
               info.Ranking < arenas[arena].RequiredRanking) {
        --info.CurrentArena;
        reply.ArenaDemotion = true;
    }
}

// Stars count toward the victory chest and the season pass; a win also fills the season bank.
void CountStars(RequestContext& context, std::int32_t stars, bool victory) {
    auto& player = context.player;
    const auto& economy = context.config.economy;
    player.chests.VictoryChestProgress += stars;
    player.book.SeasonStars += stars;
    while (player.book.SeasonStars >= economy.SeasonStarsPerStep) {
        player.book.SeasonStars -= economy.SeasonStarsPerStep;
        ++player.info.CurrentSeasonStep;
    }
    if (victory)
        player.info.CurrentSeasonBankGold =
            std::min(context.config.pass.BankGoldMaxAmmount,
                     player.info.CurrentSeasonBankGold + economy.BankGoldPerWin);
}

protocol::BattleResultOutputData Reward(RequestContext& context, const std::string& result,
                                        std::int32_t stars, const std::string& mode, bool tutorial) {
    auto& player = context.player;
    auto& info = player.info;
    auto& events = player.events;
    protocol::BattleResultOutputData reply;
    reply.MatchResult = result;
    reply.GameMode = mode;
    reply.ChestReward = "NONE";
    reply.ChestSlotFilled = -1;
    reply.VictoryPointsReward = tutorial ? 0 : stars;
    // A friendly battle is for honour only: no trophies, stars, gold, chest or streak.
    if (mode == "FRIENDLY") {
        reply.VictoryPointsReward = 0;
        reply.CurrentVictoryPoints = player.chests.VictoryChestProgress;
        reply.CurrentSeasonStep = info.CurrentSeasonStep;
        reply.BankGoldTotal = info.CurrentSeasonBankGold;
        return reply;
    }
    bool event = mode == "ONLINE_EVENT_BOT" || mode == "ONLINE_EVENT";
    if (!tutorial) CountStars(context, stars, result == "VICTORY");
    if (result == "VICTORY") {
        if (event) {
            events.CurrentEventWin =
                std::min(events.CurrentEventWin + 1, context.config.economy.EventMaxWins);
            ++events.CurrentEventWinStreak;
        } else if (!tutorial) {
            ++info.Wins;
            info.MaxWinStreak = std::max(info.MaxWinStreak, ++info.WinStreak);
            reply.RankingReward = kWinTrophies;
        }
        std::string chest =
            tutorial ? context.config.economy.TutorialChestType : ChestForWin(std::max(1, info.Wins));
        reply.ChestSlotFilled = PutChestInSlot(player, chest, context.nowMs);
        if (reply.ChestSlotFilled >= 0) {
            reply.ChestReward = chest;
            reply.ChestObtainedTimeStamp = context.nowMs;
            reply.ChestObtainedArena = info.CurrentArena;
        }
        auto arena = static_cast<std::size_t>(std::max(0, info.CurrentArena));
        reply.GoldReward = arena < context.config.arenas.size() ? context.config.arenas[arena].GoldReward : 0;
        AddGold(info, reply.GoldReward);
    } else if (result == "DEFEAT" && !tutorial) {
        if (event) {
            events.CurrentEventLoses =
                std::min(events.CurrentEventLoses + 1, context.config.economy.EventMaxLoses);
            events.CurrentEventWinStreak = 0;
        } else {
            ++info.Loses;
            info.WinStreak = 0;
            reply.RankingReward = -std::min(info.Ranking, kLossTrophies);
        }
    } else if (result == "DRAW" && !tutorial) {
        info.WinStreak = 0;
    }
    info.Ranking += reply.RankingReward;
    info.MaxRanking = std::max(info.MaxRanking, info.Ranking);
    if (!tutorial) MoveArena(context, reply);
    reply.CurrentVictoryPoints = player.chests.VictoryChestProgress;
    reply.CurrentSeasonStep = info.CurrentSeasonStep;
    reply.BankGoldTotal = info.CurrentSeasonBankGold;
    return reply;
}

std::string BattleEnded(RequestContext& context) {
    bool tutorial = context.Number("IS_TUTORIAL", 0, 1) == 1;
    auto local = context.Number("LOCAL_VICTORY_POINTS", 0, kMaxStars);
    auto rival = context.Number("RIVAL_VICTORY_POINTS", 0, kMaxStars);
    std::string matchId = MatchIdOf(context);
    auto simId = context.Number("SIM_ID", 0, 1);
    auto matches = Matches(context);
    std::string result = ResultOf(local, rival);
    std::string mode = "TUTORIAL";
    std::optional<storage::MatchRow> settled;
    bool settledHost = false;
    if (tutorial) {
        // Tutorial matches are never registered and their ids may repeat between players: the
        // player's own copy of the id is settled once. The client draws a new id for every
        // battle, so the step, not the id, bounds what the training pays: nothing once its
        // battles are won, and one win for each battle, however often it is lost first.
        const std::int32_t step = context.player.info.TutorialStep;
        if (step >= kTrainingBattles) throw Refused("the training battles are over");
        std::string key = matchId + "#" + context.userId;
        if (matches.Load(key)) throw Refused("this result was already reported");
        if (result == "VICTORY" &&
            !matches.Register({"TUTORIAL-WIN-" + std::to_string(step) + "#" + context.userId, context.userId,
                               "TUTORIAL", "TUTORIAL", "NONE", "", "", context.nowMs}))
            throw Refused("this training battle was already won");
        matches.Register({key, context.userId, "TUTORIAL", "TUTORIAL", "NONE", "", "", context.nowMs});
        matches.Settle(key, true, result, simId);
    } else {
        auto match = matches.Load(matchId);
        if (!match) throw Refused("no such match");
        bool host = match->hostId == context.userId;
        if (!host && match->guestId != context.userId) throw Refused("the caller did not play this match");
        if (!(host ? match->hostResult : match->guestResult).empty())
            throw Refused("this result was already reported");
        // When both sides are people, the first report stands: the second side gets its mirror,
        // so two players cannot both be paid a win.
        const std::string& other = host ? match->guestResult : match->hostResult;
        if (other == "VICTORY")
            result = "DEFEAT";
        else if (other == "DEFEAT")
            result = "VICTORY";
        else if (other == "DRAW")
            result = "DRAW";
        bool bot = match->guestId.find("BOT") != std::string::npos;
        mode = match->gameMode.empty() || match->gameMode == "NONE" ? "ONLINE" : match->gameMode;
        if (bot) mode += "_BOT";
        matches.Settle(matchId, host, result, simId);
        // The squad hears of a friendly battle between its members once, from the first report.
        if (mode == "FRIENDLY" && other.empty())
            PostSquadFriendlyResult(context, matchId, match->hostId, match->guestId);
        settled = std::move(match);
        settledHost = host;
    }
    auto reply = Reward(context, result, static_cast<std::int32_t>(local), mode, tutorial);
    if (reply.RankingReward != 0 || reply.ArenaPromotion || reply.ArenaDemotion)
        TellSquadRanking(context, reply.ArenaPromotion);
    if (settled)
        RecordBattleSide(context, *settled,
                         {settledHost, static_cast<std::int32_t>(local), static_cast<std::int32_t>(rival),
                          reply.RankingReward, static_cast<std::int32_t>(simId), mode});
    context.player.info.LastMatchID = matchId;
    context.player.info.LastMatchTimeStamp = context.nowMs;
    return Wrap("BattleResultData", io::RecordToText(reply));
}

}  // namespace

void AddBattleHandlers(HandlerTable& table) {
    table.Add("SET_PLAYER_BATTLE", SetPlayerBattle);
    table.Add("UPDATE_BATTLE_PLAYER_JOINED", PlayerJoined);
    table.Add("PLAYER_BATTLE_ENDED", BattleEnded);
}
}  // namespace ombrel::server
