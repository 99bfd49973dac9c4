/*
 * Turns the server's JSON sub-documents into the store's records and answers questions about
 * names, owned cards and the active deck. A parse hands its document to a reader, and the finished
 * result replaces the shared record in a single assignment. Card queries then walk the units
 * record and give a default while it is absent, whereas the deck queries go through ActiveDeck,
 * which throws. PublicNickName draws on both the profile and the friends records, so its answer
 * can change when either is parsed.
 */
#include "data/player_db.h"

#include "core/log.h"
#include "data/player_state_reader.h"
#include "data/unit_db.h"

#include <stdexcept>

namespace ombrel::data {

PlayerDB::PlayerDB(TextLookup texts) : texts_(std::move(texts)) {}

// With no lookup supplied the term itself is the answer, so ReadPlayerInfo still receives a
// non-empty text.
std::string PlayerDB::LocalisedYou() const {
    constexpr std::string_view kTerm = "MainMenusTexts/You";
    return texts_ ? texts_(kTerm) : std::string(kTerm);
}

// Empty without a profile. While NickChanged is false, a tag such as Rook#4821 yields Rook; a tag
// that lacks the # or starts with it would give no name, so NickName is used instead.
std::string PlayerDB::PublicNickName() const {
    if (!playerInfo) return {};
    if (!playerInfo->NickChanged && playerFriends) {
        const std::string& tag = playerFriends->MorvikTag;
        const std::size_t mark = tag.find('#');
        if (mark != std::string::npos && mark > 0) return tag.substr(0, mark);
    }
    return playerInfo->NickName;
}

void PlayerDB::ParsePlayerUnitsData(const io::JsonIn& document) {
    // The reader finishes before the pointer is assigned, so if it throws the previous record
    // stays in place; the other parses rely on the same order.
    playerUnits = std::make_shared<protocol::PlayerUnits>(ReadPlayerUnits(document));
}

void PlayerDB::ParsePlayerEventsData(const io::JsonIn& document) {
    playerEvents = std::make_shared<protocol::PlayerEvents>(ReadPlayerEvents(document));
}

void PlayerDB::ParsePlayerHordeData(const std::optional<io::JsonIn>& document) {
    if (document) playerHorde = std::make_shared<protocol::PlayerHorde>(ReadPlayerHorde(*document));
}

void PlayerDB::ParsePlayerInfoData(const io::JsonIn& document) {
    playerInfo = std::make_shared<protocol::PlayerInfo>(ReadPlayerInfo(document, LocalisedYou()));
    log::Info("PlayerID: " + playerInfo->PlayerID);
}

void PlayerDB::ParsePlayerChestsData(const io::JsonIn& document) {
    playerChests = std::make_shared<protocol::PlayerChests>(ReadPlayerChests(document));
}

void PlayerDB::ParsePlayerShopData(const io::JsonIn& document) {
    playerShop = std::make_shared<protocol::PlayerShop>(ReadPlayerShop(document));
}

void PlayerDB::ParsePlayerFriendsData(const io::JsonIn& document) {
    playerFriends = std::make_shared<protocol::PlayerFriends>(ReadPlayerFriends(document));
}

void PlayerDB::ParsePlayerMissions(const io::JsonIn& document) {
    playerMissions = std::make_shared<protocol::PlayerMissions>(ReadPlayerMissions(document));
}

void PlayerDB::ParsePlayerSquadData(const io::JsonIn& document) {
    playerSquad = std::make_shared<protocol::PlayerSquad>(ReadPlayerSquad(document));
    // The squad document holds other players' chat; only its identity goes to the log.
    log::Info("Parsed Squad Data, SquadID: " + playerSquad->SquadID);
}

void PlayerDB::ParsePlayersMedalsData(const std::optional<io::JsonIn>& document) {
    if (document) playerMedals = std::make_shared<protocol::PlayerMedals>(ReadPlayerMedals(*document));
}

// The pointer leads into UnlockedUnits itself, and changes made through it reach the shared record
// despite the const method. Do not keep it across a parse or a card grant, which can replace or
// move the entries.
protocol::PlayerUnitData* PlayerDB::GetPlayerUnitData(std::string_view unitId) const {
    if (!playerUnits) return nullptr;
    protocol::PlayerUnitData* found = nullptr;
    for (auto& unit : playerUnits->UnlockedUnits)
        if (unit.UnitID == unitId) found = &unit;
    return found;
}

std::int32_t PlayerDB::GetPlayerUnitLevel(std::string_view unitId) const {
    if (playerUnits)
        for (const auto& unit : playerUnits->UnlockedUnits)
            if (unit.UnitID == unitId) return unit.UnitLevel;
    return 1;
}

// Takes the rarity's display offset off the stored level: a unit stored at 7 with an offset of 4
// gives 3.
std::int32_t PlayerDB::GetPlayerUnitInternalLevel(std::string_view unitId, const UnitDB& units) const {
    if (playerUnits)
        for (const auto& unit : playerUnits->UnlockedUnits)
            if (unit.UnitID == unitId)
                return unit.UnitLevel - units.GetUnitRarityIncrementalDisplayLevel(unitId);
    return -1;
}

std::int32_t PlayerDB::GetPlayerUnitTournamentLevel(std::string_view unitId, const UnitDB& units) const {
    switch (units.GetUnitData(unitId).RarityEnum) {
        case protocol::E_CardRarity::COMMON:
            return 9;
        case protocol::E_CardRarity::RARE:
            return 7;
        case protocol::E_CardRarity::EPIC:
            return 4;
        case protocol::E_CardRarity::LEGENDARY:
            return 1;
        default:
            return -1;
    }
}

bool PlayerDB::UnitIsNew(std::string_view unitId) const {
    if (!playerUnits) return false;
    for (const auto& unit : playerUnits->UnlockedUnits)
        if (unit.UnitID == unitId && unit.IsNew) return true;
    return false;
}

// ActiveDeckID is used as a position: with three decks 0 to 2 pass, while -1 and 3 throw. The
// reference lives only as long as the current units record.
const protocol::PlayerDeck& PlayerDB::ActiveDeck() const {
    if (!playerUnits) throw std::logic_error("the player's cards are not loaded yet");
    auto position = playerUnits->ActiveDeckID;
    if (position < 0 || static_cast<std::size_t>(position) >= playerUnits->Decks.size())
        throw std::logic_error("the active deck " + std::to_string(position) + " is not among the player's " +
                               std::to_string(playerUnits->Decks.size()) + " decks");
    return playerUnits->Decks[static_cast<std::size_t>(position)];
}

// Zero marks a deck card the player does not own, where GetPlayerUnitLevel would give 1.
std::int32_t PlayerDB::OwnedLevelOrZero(std::string_view unitId) const {
    const auto* owned = GetPlayerUnitData(unitId);
    return owned ? owned->UnitLevel : 0;
}

std::vector<protocol::DeckUnit> PlayerDB::GetPlayerDeckUnits() const {
    const auto& deck = ActiveDeck();
    std::vector<protocol::DeckUnit> units;
    units.reserve(deck.DeckUnits.size());
    for (const auto& id : deck.DeckUnits)
        units.push_back({id, OwnedLevelOrZero(id)});
    return units;
}

protocol::DeckUnit PlayerDB::GetPlayerTurretUnit(sim::E_TurretLoc location) const {
    const auto& deck = ActiveDeck();
    std::string id;
    if (location == sim::E_TurretLoc::LOCAL_TOP) id = deck.TopTurret;
    if (location == sim::E_TurretLoc::LOCAL_BOT) id = deck.BotTurret;
    return {id, id.empty() ? 0 : OwnedLevelOrZero(id)};
}

void PlayerDB::SetNotificationSettings(bool freeChestUnlocked, float freeChestRemainingSeconds,
                                       bool chestUnqueued, bool chestReady, float chestRemainingSeconds,
                                       std::string notificationChest, float eventRemainingSeconds) {
    // Filled by position, so the order must match the fields of NotificationSettings; two swapped
    // flags or times would still compile.
    notificationSettings = {freeChestUnlocked,    freeChestRemainingSeconds, chestUnqueued,
                            chestReady,           chestRemainingSeconds,     std::move(notificationChest),
                            eventRemainingSeconds};
}

}  // namespace ombrel::data
