// Missions, the daily supplies and the mission chest. The client keeps its missions by
// position, so a claim removes exactly the claimed position and a replacement takes the old
// one's place; supplies are collected in order, some hours apart.

#include "protocol/shop_replies.h"
#include "server/game_config.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/player_upkeep.h"
#include "server/request_error.h"
#include "server/rewards.h"

#include <algorithm>
#include <limits>

namespace ombrel::server {
namespace {

// Limits one report, not the total. Added in 64 bits to a 32-bit count, it cannot overflow before
// the sum is cut.
constexpr std::int64_t kMostProgressAtOnce = 1'000'000;

// Gives the position rather than an iterator because replies name missions by position. An id that
// is not active is refused, so callers can index with the result directly.
std::size_t MissionIndex(RequestContext& context, const std::string& id) {
    const auto& active = context.player.missions.ActiveMissions;
    auto it = std::find_if(active.begin(), active.end(),
                           [&](const auto& m) { return m.MissionData.MissionID == id; });
    if (it == active.end()) throw Refused("the mission " + id + " is not active");
    return static_cast<std::size_t>(it - active.begin());
}

std::string RefreshMission(RequestContext& context) {
    auto& missions = context.player.missions;
    std::size_t index = MissionIndex(context, context.Text("MISSION_ID"));
    // The free replacement is tested before a new mission is drawn and cleared only after the
    // swap, so a refusal leaves both the mission and the allowance unchanged.
    if (!missions.FreeRefresh) throw Refused("today's mission replacement was used");
    protocol::RefreshMissionOutputData reply;
    reply.NewMission = NewMission(context);
    missions.ActiveMissions[index] = reply.NewMission;
    missions.FreeRefresh = false;
    reply.RefreshDone = true;
    reply.MissionRefreshedIndex = static_cast<std::int32_t>(index);
    return WrapRecord("RefreshMissionOutputData", reply);
}

std::string ForceNewMission(RequestContext& context) {
    auto& missions = context.player.missions;
    // The free place is checked before paying, so a full list costs no cores.
    if (static_cast<std::int32_t>(missions.ActiveMissions.size()) >= context.config.economy.ActiveMissions)
        throw Refused("every mission place is taken");
    // Spend fails when the cores do not cover the price, and the request ends before a mission is
    // made.
    if (!Spend(context.player.info.HardCurrency, context.config.economy.NewMissionCores))
        throw Refused("not enough cores");
    protocol::ForceMissionOutputData reply{context.config.economy.NewMissionCores, NewMission(context)};
    missions.ActiveMissions.push_back(reply.NewMission);
    return WrapRecord("ForceMissionOutputData", reply);
}

std::string UpdateMissionProgress(RequestContext& context) {
    auto& mission = context.player.missions.ActiveMissions[MissionIndex(context, context.Text("MISSION_ID"))];
    auto amount = context.Number("PROGRESS_AMOUNT", 1, kMostProgressAtOnce);
    // Progress past the goal is kept, as the client adds it; only overflow is cut off.
    mission.MissionProgressPoints = static_cast<std::int32_t>(std::min<std::int64_t>(
        std::int64_t{mission.MissionProgressPoints} + amount, std::numeric_limits<std::int32_t>::max()));
    // Worked out anew on each report: with a goal of 10, progress 8 plus 5 is stored as 13 and the
    // mission is completed.
    mission.MissionCompleted = mission.MissionProgressPoints >= mission.MissionData.MissionRequiredAmount;
    return "{}";
}

void Fill(protocol::MissionRewardOutputData& reply, const GrantedReward& granted) {
    reply.SoftCurrencyAmount = granted.gold;
    reply.HardCurrencyAmount = granted.cores;
    reply.UnitRewarded = granted.card;
}

// Hands out the first supply not yet collected. MissionReward calls it when the claim names the
// daily reward's id instead of a mission's.
std::string DailySupply(RequestContext& context) {
    auto& missions = context.player.missions;
    auto& supplies = missions.DailyRewards;
    auto next = std::find_if(supplies.begin(), supplies.end(), [](const auto& s) { return !s.Collected; });
    if (next == supplies.end()) throw Refused("today's supplies are collected");
    // The hours are widened to 64 bits before the multiplication: 4 hours give 14,400,000 ms,
    // while 600 hours give 2,160,000,000, more than 32 signed bits hold.
    std::int64_t interval =
        static_cast<std::int64_t>(context.config.economy.SupplyIntervalHours) * 3600 * 1000;
    // The first supply of the list needs no wait; each later one must be a full interval after the
    // last collection.
    if (next != supplies.begin() && context.nowMs < missions.LastDailyRewardCollectedTimestamp + interval)
        throw Refused("the next supply is not ready");
    protocol::MissionRewardOutputData reply;
    reply.ItemID = next->ItemID;
    Fill(reply, GrantReward(context, "", next->ItemID, next->ItemAmount, "DAILY_OFFER"));
    next->Collected = true;
    missions.LastDailyRewardCollectedTimestamp = context.nowMs;
    // Supplies fill the same mission chest as finished missions do.
    missions.CurrentMissionChestPoints += next->MissionPoints;
    reply.LastCollectionTimestamp = context.nowMs;
    reply.RewardIndex = static_cast<std::int32_t>(next - supplies.begin());
    reply.MissionID = protocol::kDailyRewardMissionId;
    reply.MissionPoints = next->MissionPoints;
    return WrapRecord("MissionRewardOutputData", reply);
}

std::string MissionReward(RequestContext& context) {
    std::string id = context.Text("MISSION_ID");
    if (id == protocol::kDailyRewardMissionId) return DailySupply(context);
    auto& missions = context.player.missions;
    std::size_t index = MissionIndex(context, id);
    // A copy, because the erase below removes the original while its points are still needed for
    // the chest and the reply.
    protocol::Mission mission = missions.ActiveMissions[index];
    // Tests the points themselves, not the MissionCompleted flag.
    if (mission.MissionProgressPoints < mission.MissionData.MissionRequiredAmount)
        throw Refused("the mission is not done");
    protocol::MissionRewardOutputData reply;
    reply.ItemID = mission.MissionReward;
    Fill(reply, GrantReward(context, "", mission.MissionReward, mission.MissionRewardAmount, "DAILY_OFFER"));
    // The missions behind the claimed one move up a place, just as in the client's list.
    missions.ActiveMissions.erase(missions.ActiveMissions.begin() + static_cast<std::ptrdiff_t>(index));
    missions.CurrentMissionChestPoints += mission.MissionData.MissionPoints;
    ++missions.TotalMissionsCompleted;
    // Every claim carries the supplies' time unchanged: the client stores it whatever was claimed.
    reply.LastCollectionTimestamp = missions.LastDailyRewardCollectedTimestamp;
    // This is the position held before the erase, the one the client has to remove.
    reply.RewardIndex = static_cast<std::int32_t>(index);
    reply.MissionID = id;
    reply.MissionPoints = mission.MissionData.MissionPoints;
    return WrapRecord("MissionRewardOutputData", reply);
}

// The full mission chest is owed as a chest to open next, and the following one is set up.
std::string MissionChest(RequestContext& context) {
    auto& missions = context.player.missions;
    // Points beyond the goal also pass, but do not carry over: with 130 points of 100 needed, the
    // next chest starts at 0.
    if (missions.CurrentMissionChestPoints < missions.NeededMissionChestPoints)
        throw Refused("the mission chest is not full");
    const auto& economy = context.config.economy;
    // Must come before the type is replaced below, or the player would be owed the following chest
    // instead of the one just filled. The current arena is recorded with it.
    context.player.book.OwedChests.push_back(
        {"DAILY_OFFER", missions.CurrentChestType, context.player.info.CurrentArena, false});
    ++missions.ChestIteration;
    // The chests repeat in a cycle: with four configured, iteration 3 uses index 3 and iteration 4
    // starts again at 0. The list must not be empty, and the points list needs an entry for each
    // chest, since both are read at the same index.
    std::size_t next = static_cast<std::size_t>(missions.ChestIteration) % economy.MissionChests.size();
    missions.CurrentChestType = economy.MissionChests[next];
    missions.NeededMissionChestPoints = economy.MissionChestPoints[next];
    missions.CurrentMissionChestPoints = 0;
    // The reply describes the following chest and its goal, not the chest now owed.
    return WrapRecord(
        "GetMissionChestOutputData",
        protocol::GetMissionChestOutputData{missions.CurrentChestType, missions.NeededMissionChestPoints});
}

}  // namespace

void AddMissionHandlers(HandlerTable& table) {
    table.Add("REFRESH_PLAYER_MISSION", RefreshMission);
    table.Add("FORCE_NEW_MISSION", ForceNewMission);
    table.Add("UPDATE_MISSION_PROGRESS", UpdateMissionProgress);
    // This one key serves both finished missions and daily supplies; the id in the request decides
    // which.
    table.Add("GET_MISSION_REWARD", MissionReward);
    table.Add("GET_MISSION_CHEST", MissionChest);
}

}  // namespace ombrel::server
