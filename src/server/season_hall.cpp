/*
 * Keeps one stored record of the best players for each finished season and turns the stored
 * records back into the list the hall shows. Recording takes the finished season's number from the
 * calendar, copies the current standings into a record, and stops early when the store already has
 * that number. Reading parses each stored record on its own, so one that does not parse is logged
 * and the rest still appear.
 */
#include "server/season_hall.h"

#include "core/io/json_mapping.h"
#include "core/log.h"
#include "server/game_calendar.h"
#include "server/player_state.h"
#include "server/storage/player_store.h"
#include "server/storage/season_hall_store.h"

#include <nlohmann/json.hpp>

#include <ctime>

namespace ombrel::server {
namespace {

// "2026-11-28": the day the season ended, in UTC.
std::string DateOf(std::int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm day{};
    gmtime_r(&seconds, &day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

protocol::SeasonWinner Winner(const storage::PlayerStore::Standing& row) {
    protocol::SeasonWinner winner;
    winner.UserID = row.userId;
    winner.UserName = row.nickname.empty() ? DefaultNickname(row.userId) : row.nickname;
    winner.UserRanking = row.score;
    // Parsing with exceptions off yields a discarded value for a broken document, so the winner
    // keeps name and trophies and merely lacks level and squad.
    auto doc = nlohmann::json::parse(row.document, nullptr, false);
    if (doc.is_discarded()) return winner;
    if (auto info = doc.find("info"); info != doc.end() && info->is_object())
        winner.UserLevel = info->value("Level", 0);
    if (auto squad = doc.find("squad"); squad != doc.end() && squad->is_object())
        winner.UserClan = squad->value("SquadName", std::string());
    return winner;
}

}  // namespace

void RecordFinishedSeason(RequestContext& context) {
    const SeasonWindow season = GameCalendar(context.config, context.nowMs).Season();
    const std::int32_t ended = season.number - 1;
    // While season 1 runs, the finished number is 0 and there is nothing to record.
    if (ended < 1) return;
    storage::SeasonHallStore hall(context.database);
    if (hall.Has(ended)) return;
    protocol::SeasonTopPlayers entry;
    entry.SeasonDate = DateOf(season.startMs);
    entry.SeasonNumber = ended;
    for (const auto& row :
         context.store.Standings(storage::PlayerStore::Order::Ranking, std::nullopt, kHallOfFamePlayers)) {
        // Players who never won a trophy are not famous yet.
        if (row.score > 0) entry.SeasonWinners.push_back(Winner(row));
    }
    // The record is stored even without winners. Otherwise Has would stay false, and a later
    // request would write trophies won in the new season under the old number.
    hall.Record(ended, io::RecordToText(entry));
}

std::vector<protocol::SeasonTopPlayers> HallOfFame(RequestContext& context) {
    std::vector<protocol::SeasonTopPlayers> seasons;
    for (const auto& [number, record] : storage::SeasonHallStore(context.database).Records()) {
        try {
            auto entry = io::ParseRecord<protocol::SeasonTopPlayers>(record, "season hall");
            // The season's name goes by its number, as seasons nobody played leave gaps.
            entry.SeasonNumber = number;
            // A season nobody played leaves no block.
            if (!entry.SeasonWinners.empty()) seasons.push_back(std::move(entry));
        } catch (const std::exception& e) {
            log::Error(std::string("a season of the hall of fame does not read: ") + e.what());
        }
    }
    return seasons;
}

}  // namespace ombrel::server
