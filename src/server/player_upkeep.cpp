/*
 * Settles what time has changed for a player by comparing the day, event and season numbers in the
 * player's book with the calendar's, then stamping the new number so that a change is applied
 * once. KeepUp handles the day's shop and limits, the event and a first season; RefreshMissions
 * has its own day stamp; SettleForDownload ends a season on a login's first download. KeepUp has
 * to run before SettleForDownload, for a book still at season 0 would otherwise look like one with
 * a finished season.
 */
#include "server/player_upkeep.h"

#include "server/game_calendar.h"
#include "server/game_config.h"
#include "server/rewards.h"
#include "server/squads/squad_notices.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// A draw that is the same for every request of one player on one day, so that refetching the
// shop never changes what it offers.
std::uint64_t DaySeed(const std::string& userId, std::int32_t day, std::uint64_t salt) {
    std::uint64_t hash = 1469598103934665603ull ^ salt;
    for (char c : userId)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    hash = (hash ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(day))) * 1099511628211ull;
    // Folds high bits into the low ones, on which the caller's remainder depends.
    return hash ^ (hash >> 29);
}

std::vector<protocol::EventReward> FreshTrack(std::vector<protocol::EventReward> track) {
    for (auto& reward : track)
        reward.Collected = false;
    return track;
}

void StartEvent(RequestContext& context, std::int32_t number) {
    auto& events = context.player.events;
    events.CurrentEventWin = 0;
    events.CurrentEventLoses = 0;
    events.CurrentEventWinStreak = 0;
    events.AdDefeatResetUsed = false;
    events.LastProcessedEvent = number;
    events.CurrentEventsRewards = FreshTrack(context.config.economy.EventRewards);
    context.player.book.EventNumber = number;
}

// Clears the season's bank gold along with the steps, so whoever ends a season must pay the bank
// out before calling this.
void StartSeasonTracks(RequestContext& context, std::int32_t season) {
    auto& info = context.player.info;
    info.CurrentSeasonFreeRewards = FreshTrack(context.config.pass.SeasonFreeRewards);
    info.CurrentSeasonPassRewards = FreshTrack(context.config.pass.SeasonPassRewards);
    info.CurrentSeasonStep = 0;
    info.SeasonPass = false;
    info.CurrentSeasonBankGold = 0;
    info.LastProcessedSeason = season;
    context.player.book.SeasonNumber = season;
    context.player.book.SeasonStars = 0;
}

void ShowRefreshTimes(RequestContext& context, const GameCalendar& calendar) {
    auto& shop = context.player.shop;
    shop.LastDayRefresh = calendar.Day();
    shop.HoursToNextRefresh = calendar.HoursToNextDay();
    shop.MinutesToNextRefresh = calendar.MinutesToNextDay();
    auto& missions = context.player.missions;
    missions.HoursToNextRefresh = shop.HoursToNextRefresh;
    missions.MinutesToNextRefresh = shop.MinutesToNextRefresh;
}

// The special offer on show: the configured offers take turns, each for its own duration.
void ShowSpecialOffer(RequestContext& context) {
    auto& shop = context.player.shop;
    auto& active = shop.ActiveDynamicOffers;
    std::erase_if(active, [&](const auto& offer) { return offer.OfferExpireTimestamp <= context.nowMs; });
    const auto& offers = context.config.economy.SpecialOffers;
    if (!active.empty() || offers.empty()) return;
    // The offer is picked by day and its window by its own length, both counted from
    // CalendarStartMs. With two offers of 48 hours, hour 75 falls in day 3, and 3 % 2 picks the
    // second; 75 / 48 is 1, so the window runs from hour 48 to hour 96. The duration must not be
    // zero, for it divides.
    std::int64_t sinceStart = context.nowMs - context.config.economy.CalendarStartMs;
    std::int64_t hour = sinceStart / (60LL * 60 * 1000);
    const auto& offer =
        offers[static_cast<std::size_t>((hour / 24) % static_cast<std::int64_t>(offers.size()))];
    std::int64_t blockMs = static_cast<std::int64_t>(offer.OfferHoursDuration) * 60 * 60 * 1000;
    std::int64_t start = context.config.economy.CalendarStartMs + (sinceStart / blockMs) * blockMs;
    // The start in the key tells showings of one offer apart, so an entry for this window does not
    // hide the offer in a later one.
    if (std::find(shop.LastOffersIDs.begin(), shop.LastOffersIDs.end(),
                  offer.OfferID + "@" + std::to_string(start)) != shop.LastOffersIDs.end())
        return;  // already bought out in this showing
    protocol::PlayerOffer shown{start, start + blockMs, true, offer};
    active.push_back(shown);
}

}  // namespace

// DaySeed fixes the choice for each slot, but a card is drawn from the request's generator, so a
// second roll on the same day could bring another card. KeepUp's ShopDay check keeps the first
// roll.
void RollDailyOffers(RequestContext& context, std::int32_t day) {
    auto& shop = context.player.shop;
    shop.PlayerDailyOffers.clear();
    const auto& slots = context.config.economy.DailyOffers;
    for (std::size_t s = 0; s < slots.size(); ++s) {
        const auto& choices = slots[s].Choices;
        std::uint64_t seed = DaySeed(context.userId, day, s);
        const DailyOfferChoice& choice = choices[seed % choices.size()];
        protocol::ShopSlotData offer;
        offer.ItemType = choice.ItemType;
        offer.ItemID = choice.ItemType == "CARD" ? "" : choice.ItemID;
        offer.ItemAmount = choice.ItemAmount;
        bool free = s == 0 || choice.ItemType == "CHEST";
        offer.PriceGems = free ? -1 : choice.PriceGems;
        offer.PriceGold = free ? -1 : choice.PriceGold;
        if (choice.ItemType == "CARD") {
            // For a card the choice's ItemID is a rarity, not a unit. The drawn id goes into both
            // fields, or an empty string when there is no card to give.
            auto id = RandomCardId(context, choice.ItemID, context.player.info.CurrentArena);
            offer.CardID = id.value_or("");
            offer.ItemID = offer.CardID;
        }
        shop.PlayerDailyOffers.push_back(offer);
    }
}

void KeepUp(RequestContext& context) {
    GameCalendar calendar(context.config, context.nowMs);
    auto& player = context.player;
    auto& book = player.book;
    if (book.ShopDay != calendar.Day()) {
        RollDailyOffers(context, calendar.Day());
        book.ShopDay = calendar.Day();
        player.chests.CurrentVictoryOpened = 0;
        player.chests.AdVictoryResetUsed = false;
        player.squad.DailyDonatedCards = 0;
        player.squad.LastDayDonationsReset = calendar.Day();
    }
    ShowRefreshTimes(context, calendar);
    ShowSpecialOffer(context);
    EventWindow event = calendar.Event();
    if (book.EventNumber != event.number) StartEvent(context, event.number);
    // Only a book that has no season yet starts one here. A finished season waits for
    // SettleForDownload, which reads the old trophies and bank before they are cleared.
    if (book.SeasonNumber == 0) StartSeasonTracks(context, calendar.Season().number);
}

// Does not add the mission to ActiveMissions. The caller must do so before asking for another, or
// the held check could let the same one through.
protocol::Mission NewMission(RequestContext& context) {
    auto& missions = context.player.missions;
    std::vector<const protocol::MissionData*> candidates;
    auto held = [&](const std::string& id) {
        return std::any_of(missions.ActiveMissions.begin(), missions.ActiveMissions.end(),
                           [&](const auto& m) { return m.MissionData.MissionID == id; });
    };
    auto seen = [&](const std::string& id) {
        return std::find(missions.LastMissionsIDs.begin(), missions.LastMissionsIDs.end(), id) !=
               missions.LastMissionsIDs.end();
    };
    for (const auto& data : context.config.missions)
        if (data.ArenaUnlock <= context.player.info.CurrentArena && !held(data.MissionID) &&
            !seen(data.MissionID))
            candidates.push_back(&data);
    // When the recent list blocks the whole choice it is forgotten and the search runs again,
    // barring only the missions held.
    if (candidates.empty()) {
        missions.LastMissionsIDs.clear();
        for (const auto& data : context.config.missions)
            if (data.ArenaUnlock <= context.player.info.CurrentArena && !held(data.MissionID))
                candidates.push_back(&data);
    }
    if (candidates.empty()) throw Refused("no mission is free to hand out");
    const auto& data = *candidates[static_cast<std::size_t>(
        context.Draw(0, static_cast<std::int64_t>(candidates.size()) - 1))];
    protocol::Mission mission;
    mission.MissionData = data;
    const auto& reward = data.MissionRewards.front();
    mission.MissionReward = reward.ItemID;
    auto arena = static_cast<std::size_t>(std::max(0, context.player.info.CurrentArena));
    // Arenas past the end of the list take its last amount: with 3 stacks, arena 5 reads index 2.
    // The list must not be empty, for size() - 1 would wrap.
    mission.MissionRewardAmount = reward.ItemStacks[std::min(arena, reward.ItemStacks.size() - 1)];
    missions.LastMissionsIDs.push_back(data.MissionID);
    if (missions.LastMissionsIDs.size() > 6) missions.LastMissionsIDs.erase(missions.LastMissionsIDs.begin());
    return mission;
}

void RefreshMissions(RequestContext& context) {
    GameCalendar calendar(context.config, context.nowMs);
    auto& missions = context.player.missions;
    auto& book = context.player.book;
    if (book.MissionDay == calendar.Day()) return;
    book.MissionDay = calendar.Day();
    missions.LastDayRefresh = calendar.Day();
    missions.FreeRefresh = true;
    missions.DailyRewards.clear();
    for (const auto& supply : context.config.economy.DailySupplies)
        missions.DailyRewards.push_back({supply.ItemID, {}, supply.ItemAmount, false, supply.MissionPoints});
    missions.LastDailyRewardCollectedTimestamp = 0;
    // Tops up only: missions still held carry over to the new day. Each one is pushed before the
    // next NewMission call, which then sees it as held.
    while (static_cast<std::int32_t>(missions.ActiveMissions.size()) < context.config.economy.ActiveMissions)
        missions.ActiveMissions.push_back(NewMission(context));
}

DownloadNews SettleForDownload(RequestContext& context) {
    DownloadNews news;
    auto& book = context.player.book;
    if (!book.FreshLogin) return news;
    book.FreshLogin = false;
    // Chests earned but never opened (the client never asks twice) wait in the shop's queue.
    auto& queue = context.player.shop.QueuedOfferChests;
    // The predicate does the moving as well; std::erase_if calls it exactly once for each element.
    // Two owed chests of one type, not yet queued, become one entry with amount 2. Season chests
    // stay owed.
    std::erase_if(book.OwedChests, [&](const OwedChest& owed) {
        if (owed.Family == "SEASON") return false;
        auto it = std::find_if(queue.begin(), queue.end(),
                               [&](const auto& q) { return q.ChestType == owed.ChestType; });
        if (it != queue.end())
            ++it->ChestAmount;
        else
            queue.push_back({owed.ChestType, {}, 1});
        return true;
    });

    GameCalendar calendar(context.config, context.nowMs);
    std::int32_t season = calendar.Season().number;
    if (book.SeasonNumber >= season) return news;
    auto& info = context.player.info;
    const auto& seasons = context.config.seasons;
    info.LastSeasonArena = info.CurrentArena;
    info.LastSeasonRanking = info.Ranking;
    if (info.CurrentArena >= seasons.ArenaLeagueStart) {
        // League trophies fall back part of the way to the league's floor.
        std::int32_t floor =
            context.config.arenas[static_cast<std::size_t>(seasons.ArenaLeagueStart)].RequiredRanking;
        // With a floor of 4000, a ranking of 5000 and a reset of 50 percent, `above` is 1000 and
        // the ranking falls by 500 to 4500.
        std::int64_t above = std::int64_t{info.Ranking} - floor;
        info.Ranking = static_cast<std::int32_t>(info.Ranking - seasons.RankingPercentageReset * above / 100);
        // Added after the sweep above, so it is not queued now, and before the loop below, so it
        // keeps the arena the season ended in.
        book.OwedChests.push_back({"SEASON", "SEASON", info.CurrentArena, false});
        while (info.CurrentArena > 1 &&
               info.Ranking <
                   context.config.arenas[static_cast<std::size_t>(info.CurrentArena)].RequiredRanking)
            --info.CurrentArena;
        // The squad's member list shows the trophies after the reset, not the ones before it.
        if (info.Ranking != info.LastSeasonRanking || info.CurrentArena != info.LastSeasonArena)
            TellSquadRanking(context, false);
    }
    news.seasonChanged = true;
    // Both the report and the payment read the bank before StartSeasonTracks sets it to zero.
    news.lastSeasonBankGold = info.CurrentSeasonBankGold;
    // The bank is paid into the stored gold; the download reports it apart, for the client adds it.
    AddGold(info, info.CurrentSeasonBankGold);
    StartSeasonTracks(context, season);
    return news;
}

}  // namespace ombrel::server
