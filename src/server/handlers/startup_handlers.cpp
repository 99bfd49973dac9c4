// The start-up downloads, the player-state fetches and the clock.

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "server/game_calendar.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/player_upkeep.h"
#include "server/request_error.h"
#include "server/season_hall.h"
#include "server/squads/squad_view.h"

namespace ombrel::server {
namespace {

// Answers a client's first requests with configuration, single parts of the player's record, or
// one large document that joins the record with the calendar's events, hordes and seasons. Records
// are turned into JSON text before they are wrapped under their key, while configuration already
// held as JSON is wrapped as it stands. Replies that include missions refresh them first, so the
// text is made from the refreshed record.
std::string ServerVersion(RequestContext& context) {
    // The answer nests an object of the same name.
    return WrapJson("MinClientVersion", io::RecordToText(context.config.version));
}

// The player's whole state and the world's, as one document. A login's first download also
// settles a finished season and reports it; later fetches (the events screen's) never do.
std::string EventsDynamicData(RequestContext& context) {
    RefreshMissions(context);
    // Settling, like the mission refresh, has to come before any part is written, or the document
    // would show the player's state from before it.
    DownloadNews news = SettleForDownload(context);
    GameCalendar calendar(context.config, context.nowMs);
    const PlayerState& player = context.player;
    // A copy, so the gold taken off below is missing from the reply only. With 1,200 gold of which
    // 200 came from the season bank, the client is sent 1,000 and a LastSeasonBankGold of 200, and
    // arrives at 1,200 again.
    protocol::PlayerInfo info = player.info;
    if (news.seasonChanged) info.SoftCurrency -= news.lastSeasonBankGold;  // the client adds it back
    std::string body = "{";
    // Adds one key and its value. At the first call body holds only the opening brace, so a size
    // above 1 means a comma is due. The value must already be valid JSON, because nothing is
    // quoted or escaped here.
    auto part = [&](std::string_view key, const std::string& json) {
        if (body.size() > 1) body += ",";
        body += "\"";
        body += key;
        body += "\":" + json;
    };
    part("PlayerEventsData", io::RecordToText(player.events));
    part("PlayerChestsData", io::RecordToText(player.chests));
    part("PlayerInfoData", io::RecordToText(info));
    part("PlayerShopData", io::RecordToText(player.shop));
    part("PlayerUnits", io::RecordToText(player.units));
    part("PlayerFriendsData", io::RecordToText(player.friends));
    part("PlayerMissionsData", io::RecordToText(player.missions));
    part("PlayerSquadData", io::RecordToText(OwnSquadForDownload(context)));
    part("PlayerMedalsData", io::RecordToText(player.medals));
    part("PlayerHordeData", io::RecordToText(player.horde));
    part("EventsDynamicData", io::RecordToText(calendar.EventsData()));
    part("HordesDynamicData", io::RecordToText(calendar.HordesData()));
    protocol::SeasonsDynamicData seasons = calendar.SeasonsData();
    // The top players are filled in on the calendar's record before it becomes text.
    seasons.SeasonsTopPlayers = HallOfFame(context);
    part("SeasonsDynamicData", io::RecordToText(seasons));
    part("GameCommsData", io::RecordToText(context.config.news));
    part("hasSeasonChanged", news.seasonChanged ? "true" : "false");
    // A finished season alone is not enough: a player whose ranking still equals LastSeasonRanking
    // gets false.
    part("hasCupsReset", news.seasonChanged && info.LastSeasonRanking != info.Ranking ? "true" : "false");
    part("LastSeasonBankGold", std::to_string(news.lastSeasonBankGold));
    // The closing brace completes the document, which goes under the same name as the calendar
    // part inside it.
    return WrapJson("EventsDynamicData", body + "}");
}

std::string PlayerMissions(RequestContext& context) {
    RefreshMissions(context);
    return WrapRecord("PlayerMissionsData", context.player.missions);
}

}  // namespace

void AddStartupHandlers(HandlerTable& table) {
    // Needs::Nothing goes with answers made only from configuration or the clock; the requests
    // registered without it all read the player's record.
    table.Add("GET_SERVER_VERSION", ServerVersion, Needs::Nothing);
    table.Add(
        "GetGameMetaData",
        [](RequestContext& c) { return WrapJson("Game_Meta_Data", c.config.metaDataJson); }, Needs::Nothing);
    table.Add(
        "GetChestsRatesData",
        [](RequestContext& c) { return WrapJson("ChestsRatesData", c.config.chestRatesJson); },
        Needs::Nothing);
    table.Add(
        "GetUnitsMetaData", [](RequestContext& c) { return WrapJson("Units_Data", c.config.unitsJson); },
        Needs::Nothing);
    table.Add(
        "GetServerTime", [](RequestContext& c) { return "{\"ServerTime\":" + std::to_string(c.nowMs) + "}"; },
        Needs::Nothing);
    table.Add("GetPlayerInfo", [](RequestContext& c) { return WrapRecord("PlayerInfoData", c.player.info); });
    table.Add("GetPlayerChests",
              [](RequestContext& c) { return WrapRecord("PlayerChestsData", c.player.chests); });
    table.Add("GetPlayerUnits",
              [](RequestContext& c) { return WrapRecord("PlayerUnitsData", c.player.units); });
    table.Add("GetEventsDynamicData", EventsDynamicData);
    table.Add("GetPlayerMissions", PlayerMissions);
    table.Add("GET_PLAYER_SHOP_CONFIG",
              [](RequestContext& c) { return WrapRecord("PlayerShopData", c.player.shop); });
}

}  // namespace ombrel::server
