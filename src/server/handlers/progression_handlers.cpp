// Progress beside the ladder: the season pass (bought, skipped, and both tracks claimed), the
// event ladder with its defeat resets, and the horde's waves, bot and reward track. Track chests
// are owed to the family EVENT and opened next with slot -1.

#include "core/io/json_access.h"
#include "protocol/battle_replies.h"
#include "protocol/shop_replies.h"
#include "server/device_secret.h"
#include "server/game_calendar.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/request_error.h"
#include "server/rewards.h"
#include "server/squads/squad_notices.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// Moves the season, event and horde tracks forward and pays out their rewards. Claims share one
// path: TrackIndex checks the number against the track, the handler checks that the step, win or
// wave is reached, and Claim grants the reward and marks it. Paid steps go through Spend before
// progress changes, so a refusal leaves it as it was. A horde battle needs its order: HordeBot
// marks one as pending, HordeBattleEnded accepts a single result for it, and a win raises the
// level that opens rewards and strengthens the next bot.
constexpr std::int64_t kLongestTrack = 10'000;

// The index must have passed TrackIndex for the same track, because the element is reached without
// a bounds check.
protocol::EventRewardOutputData Claim(RequestContext& context, std::vector<protocol::EventReward>& track,
                                      std::int32_t index) {
    auto& reward = track[static_cast<std::size_t>(index)];
    if (reward.Collected) throw Refused("this reward was collected already");
    GrantedReward granted = GrantReward(context, reward.ItemType, reward.ItemID, reward.ItemAmount, "EVENT");
    // Set after the grant, so a grant that throws leaves this reward unmarked. reward is a
    // reference, so the mark lands in the player's own track.
    reward.Collected = true;
    protocol::EventRewardOutputData reply;
    reply.IsSpecialUnit = granted.specialUnit;
    reply.ItemID = reward.ItemID;
    reply.ItemAmount = reward.ItemAmount;
    reply.SoftCurrencyAmount = granted.gold;
    reply.HardCurrencyAmount = granted.cores;
    reply.UnitRewarded = granted.card;
    reply.RewardIndex = index;
    return reply;
}

std::int32_t TrackIndex(RequestContext& context, const std::vector<protocol::EventReward>& track) {
    auto index = context.Number("REWARD_NUMBER", 0, kLongestTrack);
    // The limit given to Number is only a coarse one; the track's length decides, so a track of 30
    // rewards takes 0 to 29. The test is made in 64 bits, before the cast narrows the number.
    if (index >= static_cast<std::int64_t>(track.size()))
        throw BadRequest("REWARD_NUMBER lies past the track");
    return static_cast<std::int32_t>(index);
}

std::string SeasonReward(RequestContext& context) {
    auto pass = context.Number("IS_PASS_REWARD", 0, 1);
    auto& info = context.player.info;
    // The two tracks keep separate Collected marks, so a step can be claimed once on each. The
    // reference makes Claim work on the player's record.
    auto& track = pass == 1 ? info.CurrentSeasonPassRewards : info.CurrentSeasonFreeRewards;
    std::int32_t index = TrackIndex(context, track);
    if (pass == 1 && !info.SeasonPass) throw Refused("the pass track needs the season pass");
    // The current step counts as reached: at step 4, indexes 0 to 4 are open.
    if (index > info.CurrentSeasonStep) throw Refused("this step is not reached yet");
    auto reply = Claim(context, track, index);
    reply.IsPassReward = static_cast<std::int32_t>(pass);
    return WrapRecord("EventRewardOutputData", reply);
}

std::string ActivateSeasonPass(RequestContext& context) {
    auto& info = context.player.info;
    // Tested before Spend, so asking again for an owned pass costs no cores.
    if (info.SeasonPass) throw Refused("the season pass is owned already");
    if (!Spend(info.HardCurrency, context.config.pass.CoresToPurchasePass)) throw Refused("not enough cores");
    info.SeasonPass = true;
    TellSquadSeasonPass(context);
    return "{}";
}

std::string UnlockSeasonStep(RequestContext& context) {
    auto& info = context.player.info;
    // The step may count past the last tier; the stars toward the next step stay.
    if (!Spend(info.HardCurrency, context.config.pass.CoresToUnlockTier)) throw Refused("not enough cores");
    ++info.CurrentSeasonStep;
    return "{}";
}

std::string EventReward(RequestContext& context) {
    auto& events = context.player.events;
    std::int32_t index = TrackIndex(context, events.CurrentEventsRewards);
    // Unlike season steps, wins are one ahead of the index: 3 wins open tiles 0 to 2, and no wins
    // open none.
    if (events.CurrentEventWin <= index) throw Refused("this tile needs more wins");
    return WrapRecord("EventRewardOutputData", Claim(context, events.CurrentEventsRewards, index));
}

std::string UpdateLastSeenEvent(RequestContext& context) {
    // The mark is the calendar's own count of completed events at this moment; nothing is taken
    // from the request.
    context.player.events.LastSeenEvent =
        GameCalendar(context.config, context.nowMs).EventsData().TotalCompletedEvents;
    return "{}";
}

std::string ResetEventLoses(RequestContext& context) {
    auto& events = context.player.events;
    // Comes before Spend, so no cores are taken when there is nothing to clear.
    if (events.CurrentEventLoses == 0) throw Refused("there are no defeats to clear");
    if (!Spend(context.player.info.HardCurrency, context.config.events.CoresToResetDefeats))
        throw Refused("not enough cores");
    events.CurrentEventLoses = 0;
    ++events.TotalLosesReset;
    return "{}";
}

// Takes off a single defeat for no cores, where ResetEventLoses clears them all for a price. Both
// conditions are tested before the flag is set, so a request without defeats does not use up the
// advert.
std::string RemoveEventDefeat(RequestContext& context) {
    auto& events = context.player.events;
    if (events.AdDefeatResetUsed) throw Refused("this event's advert was used");
    if (events.CurrentEventLoses == 0) throw Refused("there is no defeat to remove");
    events.AdDefeatResetUsed = true;
    --events.CurrentEventLoses;
    return "{}";
}

std::string HordeReward(RequestContext& context) {
    auto& horde = context.player.horde;
    std::int32_t index = TrackIndex(context, horde.CurrentHordeRewards);
    // Same rule as the event tiles: the level counts waves won, so winning the first one opens
    // index 0.
    if (horde.CurrentHordeLevel <= index) throw Refused("this wave is not won yet");
    return WrapRecord("HordeRewardOutputData", Claim(context, horde.CurrentHordeRewards, index));
}

// The horde's bot plays the horde's own units, filled up from the catalogue's troops.
std::string HordeBot(RequestContext& context) {
    context.Text("GAME_MODE");
    const auto& config = context.config;
    auto world = GameCalendar(config, context.nowMs).HordesData();
    std::vector<std::string> cards;
    // The current horde's units go in first and in their configured order; ids missing from the
    // catalogue and repeats are dropped.
    for (const auto& horde : config.horde.HordesData)
        if (horde.HordeMode == world.CurrentHorde)
            for (const auto& id : horde.HordeUnits)
                if (config.FindUnit(id) && std::find(cards.begin(), cards.end(), id) == cards.end())
                    cards.push_back(id);
    std::vector<std::string> turrets;
    // One pass does two jobs: with 5 horde units it adds the first 3 other cards that are not
    // turrets, and it gathers turrets to the very end because the last one is used too.
    for (const auto& unit : config.units) {
        if (!IsCard(unit)) continue;
        if (unit.Type == "TURRET")
            turrets.push_back(unit.ID);
        else if (cards.size() < 8 && std::find(cards.begin(), cards.end(), unit.ID) == cards.end())
            cards.push_back(unit.ID);
    }
    // Must come before the resize, which would pad a short list with empty ids, and before front
    // and back, which need at least one turret. A list longer than 8 is then cut to its first 8.
    if (cards.size() < 8 || turrets.empty()) throw Refused("the catalogue cannot field a horde");
    cards.resize(8);
    // The bot gains a level for every MatchesPerLevel waves won: with 3 per level, 2 waves give
    // level 1 and 7 waves give 1 + 7 / 3 = 3. The max keeps a configured 0 from becoming a
    // division by zero.
    std::int32_t level =
        1 + context.player.horde.CurrentHordeLevel / std::max(1, config.horde.MatchesPerLevel);
    protocol::PlayerJoinedData bot;
    bot.BotID = RandomId("BOT", 12);
    bot.RivalNickName = "Horde";
    bot.RivalLevel = level;
    bot.RivalRanking = context.player.info.Ranking;
    for (const auto& id : cards)
        bot.RivalBattleUnits.push_back({id, level});
    // With a single turret in the catalogue, front and back are the same one and it fills both
    // places.
    bot.RivalTopTurret = {turrets.front(), level};
    bot.RivalBotTurret = {turrets.back(), level};
    // A flag and not a count: asking for two bots before reporting still allows only one result.
    context.player.book.HordeBattlePending = true;
    return WrapRecord("PlayerJoinedOutputData", bot);
}

// Horde results carry no match id, so only a battle begun with a horde bot can be reported.
std::string HordeBattleEnded(RequestContext& context) {
    auto local = context.Number("LOCAL_VICTORY_POINTS", 0, 3);
    auto rival = context.Number("RIVAL_VICTORY_POINTS", 0, 3);
    auto& book = context.player.book;
    if (!book.HordeBattlePending) throw Refused("no horde battle is under way");
    // Cleared whatever the outcome, so a defeat or a draw uses up the battle as well.
    book.HordeBattlePending = false;
    auto& horde = context.player.horde;
    protocol::BattleHordeResultOutputData reply;
    reply.GameMode = "HORDE";
    reply.MatchResult = local > rival ? "VICTORY" : local < rival ? "DEFEAT" : "DRAW";
    // The most waves that can be won: 10 levels of 3 matches make 30. From there a win still reads
    // VICTORY but adds neither a wave nor gold.
    std::int32_t waves = context.config.horde.MaxHordeLevel * context.config.horde.MatchesPerLevel;
    if (local > rival && horde.CurrentHordeLevel < waves) {
        ++horde.CurrentHordeLevel;
        // The arena number is clamped to the configured list, so a number past its end pays the
        // last arena's gold.
        auto arena =
            static_cast<std::size_t>(std::clamp(context.player.info.CurrentArena, 0,
                                                static_cast<std::int32_t>(context.config.arenas.size()) - 1));
        reply.GoldReward = context.config.arenas[arena].GoldReward;
        AddGold(context.player.info, reply.GoldReward);
    }
    reply.CurrentHordeLevel = horde.CurrentHordeLevel;
    return WrapRecord("BattleHordeResultData", reply);
}

}  // namespace

void AddProgressionHandlers(HandlerTable& table) {
    table.Add("GET_SEASON_REWARD", SeasonReward);
    table.Add("ACTIVATE_SEASON_PASS", ActivateSeasonPass);
    table.Add("UNLOCK_SEASON_STEP", UnlockSeasonStep);
    table.Add("GET_EVENT_REWARD", EventReward);
    table.Add("UPDATE_LAST_SEEN_EVENT", UpdateLastSeenEvent);
    table.Add("RESET_EVENT_LOSES", ResetEventLoses);
    table.Add("REMOVE_EVENT_DEFEAT", RemoveEventDefeat);
    table.Add("GET_HORDE_REWARD", HordeReward);
    table.Add("GET_HORDE_BOT", HordeBot);
    table.Add("PLAYER_HORDEBATTLE_ENDED", HordeBattleEnded);
}

}  // namespace ombrel::server
