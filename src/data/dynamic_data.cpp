/*
 * Turns one downloaded document into fresh records, then installs them in the two stores.
 * Everything that can be refused is read into locals first, through ReadPart, which gives every
 * failure the same DataError form. Season flags come next, then the adjustment of the new player
 * record, and last the moves into the stores. A reader added here belongs before the first of
 * those moves.
 */
#include "data/dynamic_data.h"

#include "core/io/io_error.h"
#include "data/data_error.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_state_reader.h"

#include <memory>
#include <string>

namespace ombrel::data {
namespace {

// Reads one sub-document, naming it in any failure. Absent sub-documents that may be absent
// give nothing; any other absence is a failure.
template <class Reader>
auto ReadPart(const io::JsonIn& document, const char* key, bool mayBeAbsent, Reader read)
    -> std::shared_ptr<decltype(read(document))> {
    using Record = decltype(read(document));
    try {
        auto part = document.Find(key);
        if (!part) {
            if (mayBeAbsent) return nullptr;
            // Raised inside the try, so a missing document gets the same "Error Parsing" heading
            // as a malformed one.
            document.Fail(std::string("the document holds no ") + key);
        }
        // The part is wrapped again with its key as the whole path, so a fault reads
        // "PlayerChestsData.Slots[2].ChestType" whatever path the outer document had.
        return std::make_shared<Record>(read(io::JsonIn(part->Raw(), key)));
    } catch (const io::JsonError& error) {
        throw DataError(std::string("Error Parsing ") + key + "...\n" + error.what());
    }
}

}  // namespace

void ApplyDynamicData(const io::JsonIn& document, PlayerDB& player, GameMetaDataDB& meta) {
    const std::string you = player.LocalisedYou();
    auto events = ReadPart(document, "PlayerEventsData", false, ReadPlayerEvents);
    auto chests = ReadPart(document, "PlayerChestsData", false, ReadPlayerChests);
    auto info = ReadPart(document, "PlayerInfoData", false,
                         [&](const io::JsonIn& d) { return ReadPlayerInfo(d, you); });
    auto shop = ReadPart(document, "PlayerShopData", false, ReadPlayerShop);
    auto units = ReadPart(document, "PlayerUnits", false, ReadPlayerUnits);
    auto friends = ReadPart(document, "PlayerFriendsData", false, ReadPlayerFriends);
    auto missions = ReadPart(document, "PlayerMissionsData", false, ReadPlayerMissions);
    auto squad = ReadPart(document, "PlayerSquadData", false, ReadPlayerSquad);
    auto medals = ReadPart(document, "PlayerMedalsData", true, ReadPlayerMedals);
    auto horde = ReadPart(document, "PlayerHordeData", true, ReadPlayerHorde);
    auto eventsWorld = ReadPart(document, "EventsDynamicData", false, ReadEventsDynamicData);
    auto hordesWorld = ReadPart(document, "HordesDynamicData", true, ReadHordesDynamicData);
    auto seasons = ReadPart(document, "SeasonsDynamicData", false, ReadSeasonsDynamicData);
    auto comms = ReadPart(document, "GameCommsData", false, ReadGameCommunications);

    bool seasonChanged = false;
    bool cupsReset = false;
    std::int32_t bankGold = 0;
    try {
        // This flag is required; the two below may be absent and then keep false and 0.
        seasonChanged = document.Get("hasSeasonChanged").Bool();
        if (auto flag = document.Find("hasCupsReset")) cupsReset = flag->Bool();
        if (auto gold = document.Find("LastSeasonBankGold")) bankGold = gold->Int32();
    } catch (const io::JsonError& error) {
        throw DataError(std::string("Error Parsing season flags...\n") + error.what());
    }

    // The new record is adjusted while it is still local; `info` cannot be null, as its part is
    // required. With 500 SoftCurrency and 120 bank gold, the player ends with 620, but only when
    // the season changed.
    if (seasonChanged) {
        info->CurrentSeasonStep = 0;
        if (bankGold > 0) info->SoftCurrency += bankGold;
    }
    player.playerEvents = std::move(events);
    player.playerChests = std::move(chests);
    player.playerInfo = std::move(info);
    player.playerShop = std::move(shop);
    player.playerUnits = std::move(units);
    player.playerFriends = std::move(friends);
    player.playerMissions = std::move(missions);
    player.playerSquad = std::move(squad);
    // An absent optional part leaves the store's earlier record in place, here and for the horde
    // parts below.
    if (medals) player.playerMedals = std::move(medals);
    if (horde) player.playerHorde = std::move(horde);
    meta.EventsData = std::move(eventsWorld);
    if (hordesWorld) meta.HordesData = std::move(hordesWorld);
    meta.SeasonsData = std::move(seasons);
    meta.GameCommsData = std::move(comms);
    // The flags are overwritten on every call, so those of an earlier download do not linger.
    player.HasSeasonChanged = seasonChanged;
    player.HasCupsReset = cupsReset;
    player.LastSeasonBankGold = bankGold;
}

}  // namespace ombrel::data
