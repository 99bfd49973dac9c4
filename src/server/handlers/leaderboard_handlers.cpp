// The leaderboards: players by trophies and by the horde wave reached, of the whole world or of
// the caller's country, each row with the player's squad badge and season pass.

#include "protocol/social_replies.h"
#include "protocol/squad_records.h"
#include "server/handlers/handler_table.h"
#include "server/handlers/reply_wrap.h"
#include "server/player_state.h"
#include "server/request_error.h"
#include "server/storage/player_store.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace ombrel::server {
namespace {

constexpr int kLeaderboardRows = 100;

// A missing channel counts as 0, and values outside a byte are pulled in: 300 becomes 255 and -5
// becomes 0.
std::int32_t Colour(const nlohmann::json& squad, const char* key) {
    return std::clamp(squad.value(key, 0), 0, 255);
}

// The row's squad and pass come from the player's stored document.
void FillFromDocument(protocol::RankingPlayerData& line, const std::string& document) {
    // The values of a player without a squad are set first, so each early return below leaves a
    // complete row.
    line.SquadName = protocol::kNoSquad;
    line.SquadPrivacyType = "PUBLIC";
    line.SquadPrivacyTypeEnum = protocol::E_SquadPrivacyType::PUBLIC;
    // With exceptions turned off, a broken document yields a discarded value, and one bad row does
    // not fail the whole board.
    auto doc = nlohmann::json::parse(document, nullptr, false);
    if (doc.is_discarded()) return;
    if (auto info = doc.find("info"); info != doc.end() && info->is_object())
        line.SeasonPass = info->value("SeasonPass", false);
    auto squad = doc.find("squad");
    if (squad == doc.end() || !squad->is_object()) return;
    std::string id = squad->value("SquadID", std::string());
    // An empty id and the no-squad marker both mean that the player has no squad, whatever other
    // squad fields are stored.
    if (id.empty() || id == protocol::kNoSquad) return;
    line.SquadName = squad->value("SquadName", std::string(protocol::kNoSquad));
    // The badge numbers are held to fixed ranges, so a stored icon of 12 is sent as 9.
    line.SquadIcon = std::clamp(squad->value("SquadIcon", 0), 0, 9);
    line.SquadFrame = std::clamp(squad->value("SquadFrame", 0), 0, 8);
    line.SquadBackground = std::clamp(squad->value("SquadBackground", 0), 0, 15);
    line.ColorR = Colour(*squad, "ColorR");
    line.ColorG = Colour(*squad, "ColorG");
    line.ColorB = Colour(*squad, "ColorB");
    line.SquadMinimumTrophies = squad->value("SquadMinimumTrophies", 0);
    std::string privacy = squad->value("SquadPrivacyType", std::string("PUBLIC"));
    // Anything but PRIVATE is shown as PUBLIC. The text and the enum use the same test, so they
    // cannot disagree.
    line.SquadPrivacyType = privacy == "PRIVATE" ? "PRIVATE" : "PUBLIC";
    line.SquadPrivacyTypeEnum =
        privacy == "PRIVATE" ? protocol::E_SquadPrivacyType::PRIVATE : protocol::E_SquadPrivacyType::PUBLIC;
}

// Both boards share this path and differ only in the order asked of the store.
std::string Board(RequestContext& context, storage::PlayerStore::Order order) {
    std::string scope = context.Text("IS_GLOBAL");
    if (scope != "True" && scope != "False") throw BadRequest("IS_GLOBAL must be True or False");
    // "True" asks for the player's own country.
    std::optional<std::string> country;
    // Left empty for "False", which asks for the standings of the whole world.
    if (scope == "True") country = context.player.info.Country;
    protocol::GetLeaderboardOutputData reply;
    std::int32_t position = 0;
    for (const auto& row : context.store.Standings(order, country, kLeaderboardRows)) {
        protocol::RankingPlayerData line;
        line.PlayerID = row.userId;
        // Positions follow the order of the returned rows, starting at 1. Equal scores still get
        // different positions: two leaders with 500 each stand at 1 and 2.
        line.LeaderBoardPosition = ++position;
        // A player without a stored nickname is shown under the default one derived from the id.
        line.UserName = row.nickname.empty() ? DefaultNickname(row.userId) : row.nickname;
        line.Ranking = row.score;
        FillFromDocument(line, row.document);
        reply.RankingData.push_back(line);
    }
    return WrapRecord("GetLeaderboardOutputData", reply);
}

std::string TrophyBoard(RequestContext& context) {
    return Board(context, storage::PlayerStore::Order::Ranking);
}
std::string HordeBoard(RequestContext& context) {
    return Board(context, storage::PlayerStore::Order::HordeWave);
}

}  // namespace

void AddLeaderboardHandlers(HandlerTable& table) {
    table.Add("GET_PLAYER_LEADERBOARD", TrophyBoard);
    table.Add("GET_PLAYER_HORDE_LEADERBOARD", HordeBoard);
}

}  // namespace ombrel::server
