// The start-up downloads, the player-state fetches, the clock and presence.

#include "core/io/json_access.h"
#include "core/io/json_mapping.h"
#include "server/handlers/handler_table.h"
#include "server/request_error.h"

namespace ombrel::server {
namespace {

// {"<key>": <raw JSON>}
std::string Wrap(std::string_view key, std::string_view rawJson) {
    return "{" + nlohmann::json(std::string(key)).dump() + ":" + std::string(rawJson) + "}";
}

template <class Record>
std::string WrapRecord(std::string_view key, const Record& record) {
    return Wrap(key, io::RecordToText(record));
}

std::string ServerVersion(RequestContext& context) {
    // The answer nests an object of the same name.
    return Wrap("MinClientVersion", io::RecordToText(context.config.version));
}

std::string EnterExitGame(RequestContext& context) {
    std::string exit = context.Text("IS_EXIT");
    if (exit != "True" && exit != "False") throw BadRequest("IS_EXIT must be True or False");
    context.player.info.Online = exit == "False";
    context.player.info.LastSeen = context.nowMs;
    return "{}";
}

}  // namespace

void AddStartupHandlers(HandlerTable& table) {
    table.Add("GET_SERVER_VERSION", ServerVersion);
    table.Add("GetGameMetaData", [](RequestContext& c) { return Wrap("Game_Meta_Data", c.config.metaDataJson); });
    table.Add("GetChestsRatesData", [](RequestContext& c) { return Wrap("ChestsRatesData", c.config.chestRatesJson); });
    table.Add("GetUnitsMetaData", [](RequestContext& c) { return Wrap("Units_Data", c.config.unitsJson); });
    table.Add("GetServerTime", [](RequestContext& c) { return "{\"ServerTime\":" + std::to_string(c.nowMs) + "}"; });
    table.Add("GetPlayerInfo", [](RequestContext& c) { return WrapRecord("PlayerInfoData", c.player.info); });
    table.Add("GetPlayerChests", [](RequestContext& c) { return WrapRecord("PlayerChestsData", c.player.chests); });
    table.Add("GetPlayerUnits", [](RequestContext& c) { return WrapRecord("PlayerUnitsData", c.player.units); });
    table.Add("PLAYER_ENTER_EXIT_GAME", EnterExitGame);
}

}  // namespace ombrel::server
