// Saving decks and tutorial progress, units and chest slots.
#include "backend/backend_manager.h"
#include "backend/record_access.h"

#include "core/io/json_mapping.h"
#include "core/log.h"
#include "data/player_db.h"
#include "protocol/reply_reader.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

namespace ombrel::backend {
namespace {

// Sends changes to tutorial steps, decks, units and chest slots to the server and mirrors them in
// the player store. Deck edits go through Save with a step that changes the local deck; the other
// calls go through Request, where the reply handler updates the store and returns a closure to run
// afterwards. DeckPlace and Slot turn an index into a reference, or throw out_of_range before
// anything is changed. Those references point into the store's own vectors, so they are for use at
// once and must not be kept while a vector may grow or be replaced.
std::string& DeckPlace(protocol::PlayerUnits& units, std::int32_t deck, std::int32_t place) {
    if (deck < 0 || static_cast<std::size_t>(deck) >= units.Decks.size())
        throw std::out_of_range("there is no deck " + std::to_string(deck));
    // Reached only with a valid deck. Places also count from 0: in a deck of 8, place 7 is the
    // last and 8 throws.
    auto& places = units.Decks[static_cast<std::size_t>(deck)].DeckUnits;
    if (place < 0 || static_cast<std::size_t>(place) >= places.size())
        throw std::out_of_range("deck " + std::to_string(deck) + " has no place " + std::to_string(place));
    return places[static_cast<std::size_t>(place)];
}

// Slots count from 0, so with 4 slots only 0 to 3 pass. The result is a reference, and writing
// through it changes the stored chest slot.
protocol::ChestSlotInfo& Slot(protocol::PlayerChests& chests, std::int32_t slot) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= chests.Slots.size())
        throw std::out_of_range("there is no chest slot " + std::to_string(slot));
    return chests.Slots[static_cast<std::size_t>(slot)];
}

}  // namespace

// The local step moves only once the reply has arrived. The failure handler is empty, so after a
// failure this code leaves the stored step as it was.
void BackendManager::UpdatePlayerTutorialProgress(std::int32_t step) {
    protocol::EventRequest request("UPDATE_TUTORIAL_PROGRESS");
    request.Set("TUTORIAL", step);
    Request("UpdatePlayerTutorialProgress", std::move(request),
            [this, step](const io::JsonIn& data) -> std::function<void()> {
                auto& info = Require(stores_.player.playerInfo, "the player's info");
                // The tutorial's last step opens the first arena; the server says which arena the
                // player is in now, so the menus show it without waiting for the next start.
                std::optional<std::int32_t> arena;
                // CurrentArena is optional in the reply; without it the stored arena stays. It is
                // read before either field is written, so an error while reading cannot leave a
                // new step beside an old arena.
                if (auto reported = data.Find("CurrentArena")) arena = reported->Int32();
                info.TutorialStep = step;
                if (arena) info.CurrentArena = *arena;
                return [] { log::Debug("UpdatePlayerTutorialProgress saved"); };
            },
            {});
}

// The reply's content is not used: the step that was sent is the step that gets stored.
void BackendManager::UpdatePlayerUnitTutorialProgress(std::int32_t step) {
    protocol::EventRequest request("UPDATE_UNIT_TUTORIAL");
    request.Set("TUTORIAL_STEP", step);
    Request("UpdatePlayerUnitTutorialProgress", std::move(request),
            [this, step](const io::JsonIn&) -> std::function<void()> {
                Require(stores_.player.playerInfo, "the player's info").TutorialUnitUpgradeStep = step;
                // Runs after the step is stored, so the shell starts the next lesson with the
                // progress already up to date. It captures this, so the manager must still exist
                // when it runs.
                return [this] {
                    log::Debug("UpdatePlayerUnitTutorialProgress saved");
                    // The upgrade lesson is over once this is saved: the next lesson is a battle.
                    if (listeners_.shell) listeners_.shell->SetTutorialHandOverBattle(0);
                };
            },
            {});
}

// Puts one unit in one place and overwrites what was there. It does not look for the same unit
// elsewhere in the deck; exchanging two units is the job of SwapPlayerDeckUnits.
void BackendManager::UpdatePlayerDeckUnits(std::string unit, std::int32_t deck, std::int32_t place) {
    protocol::EventRequest request("UPDATE_DECK_UNITS");
    // The unit is passed without std::move because the local change below captures it too.
    request.Set("DECK_NUMBER", deck).Set("UNIT_ID", unit).Set("UNIT_POSITION", place);
    Save("UpdatePlayerDeckUnits", std::move(request), [this, unit, deck, place] {
        DeckPlace(Require(stores_.player.playerUnits, "the player's units"), deck, place) = unit;
    });
}

// Each name is the unit its place will hold afterwards. With first "A" at place 1 and second "B"
// at place 4, place 1 ends as "A" and place 4 as "B"; the stored names are overwritten, not read
// and exchanged.
void BackendManager::SwapPlayerDeckUnits(std::int32_t deck, std::string first, std::int32_t firstPlace,
                                         std::string second, std::int32_t secondPlace) {
    protocol::EventRequest request("SWAP_DECK_UNITS");
    request.Set("DECK_NUMBER", deck).Set("FIRST_UNIT_ID", first).Set("SECOND_UNIT_ID", second);
    request.Set("FIRST_UNIT_POSITION", firstPlace).Set("SECOND_UNIT_POSITION", secondPlace);
    Save("SwapPlayerDeckUnits", std::move(request), [this, deck, first, firstPlace, second, secondPlace] {
        auto& units = Require(stores_.player.playerUnits, "the player's units");
        // Both places are found before either changes, so a bad one changes nothing.
        std::string& a = DeckPlace(units, deck, firstPlace);
        // If both places are the same, a and b refer to one string and the second name is the one
        // that stays.
        std::string& b = DeckPlace(units, deck, secondPlace);
        a = first;
        b = second;
    });
}

// Position 0 writes the top turret and every other value writes the bottom one, so the position
// cannot be out of range here.
void BackendManager::UpdatePlayerDeckTurrets(std::string unit, std::int32_t deck,
                                             std::int32_t turretPosition) {
    protocol::EventRequest request("UPDATE_DECK_TURRETS");
    request.Set("DECK_NUMBER", deck).Set("UNIT_ID", unit).Set("TURRET_POSITION", turretPosition);
    Save("UpdatePlayerDeckTurrets", std::move(request), [this, unit, deck, turretPosition] {
        auto& units = Require(stores_.player.playerUnits, "the player's units");
        // Turrets are fields of the deck and not entries in DeckUnits, so DeckPlace cannot find
        // them and the deck index is checked here with the same rule.
        if (deck < 0 || static_cast<std::size_t>(deck) >= units.Decks.size())
            throw std::out_of_range("there is no deck " + std::to_string(deck));
        auto& chosen = units.Decks[static_cast<std::size_t>(deck)];
        (turretPosition == 0 ? chosen.TopTurret : chosen.BotTurret) = unit;
    });
}

// ActiveDeckID holds an index into Decks, so it is checked before it is stored. With 5 decks, 4 is
// accepted and 5 throws, leaving the previous active deck in place.
void BackendManager::UpdatePlayerActiveDeck(std::int32_t deck) {
    protocol::EventRequest request("UPDATE_ACTIVE_DECK");
    request.Set("DECK_NUMBER", deck);
    Save("UpdatePlayerActiveDeck", std::move(request), [this, deck] {
        auto& units = Require(stores_.player.playerUnits, "the player's units");
        if (deck < 0 || static_cast<std::size_t>(deck) >= units.Decks.size())
            throw std::out_of_range("there is no deck " + std::to_string(deck));
        units.ActiveDeckID = deck;
    });
}

// A reply can still mean that the upgrade was refused: the first value given to onDone is the
// record's UpgradeSuccessful, not the mere arrival of a reply. The failure handler is empty, so
// onDone is answered here only after a reply.
void BackendManager::UpdateUnitLevel(std::string unitID,
                                     ReplyCallback<bool, protocol::UnitUpgrdeOutputData> onDone) {
    protocol::EventRequest request("UPDATE_UNIT_LEVEL");
    request.Set("UNIT_ID", unitID);
    Request("UpdateUnitLevel", std::move(request),
            [this, unitID, onDone](const io::JsonIn& data) -> std::function<void()> {
                auto record = protocol::ReadReply<protocol::UnitUpgrdeOutputData>(data, "UPDATE_UNIT_LEVEL");
                // The record goes to the store whatever UpgradeSuccessful says, and before the
                // caller hears of it.
                stores_.player.UpdatePlayerDataAfterUnitUpgraded(unitID, record);
                return [onDone, record] { onDone(record.UpgradeSuccessful, record); };
            },
            {});
}

// Nothing is read from the reply; the unit named in the request is the one updated in the store.
// The failure handler is empty, so onDone is only ever called with true here.
void BackendManager::UpdateUnitNovelty(std::string unitID, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("UPDATE_UNIT_NOVELTY");
    request.Set("UNIT_ID", unitID);
    Request("UpdateUnitNovelty", std::move(request),
            [this, unitID, onDone](const io::JsonIn&) -> std::function<void()> {
                stores_.player.UpdatePlayerDataAfterUnitNoveltyUpdate(unitID);
                return [onDone] { onDone(true); };
            },
            {});
}

// The caller gets false both when the server refuses the activation and when the request fails;
// the two cannot be told apart from the answer.
void BackendManager::SetChestActive(std::int32_t chestSlot, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("SET_CHEST_ACTIVE");
    request.Set("CHEST_SLOT", chestSlot);
    Request(
        "SetChestActive", std::move(request),
        [this, chestSlot, onDone](const io::JsonIn& data) -> std::function<void()> {
            const io::JsonIn activation = data.Get("ChestActivationData");
            // The server's stamp is used and not the device's clock, so the stored opening time
            // agrees with the server's.
            const std::int64_t stamp = activation.Get("ActivationDateTimeStamp").Int64();
            const bool activated = activation.Get("ActivationSuccessful").Bool();
            // A refused activation leaves the stored slot untouched; the stamp is then only
            // logged.
            if (activated)
                stores_.player.UpdateChestStatus(chestSlot, protocol::E_ChestStatus::OPENING, stamp);
            return [onDone, activated, stamp] {
                log::Debug("OnChestOpenedResponse> " + std::string(activated ? "True" : "False") +
                           " stamp> " + std::to_string(stamp));
                onDone(activated);
            };
        },
        [onDone] { onDone(false); });
}

// Opens a chest from the shop, the victory track or a slot, applies its rewards and reports the
// opening. Every handled reply answers true with the record; the failure handler is empty, so a
// failure does not reach onDone from here.
void BackendManager::GetChestOpenRewards(protocol::E_ChestFamily family, protocol::E_ChestType type,
                                         std::int32_t chestSlot, bool forceWithCurrency,
                                         ReplyCallback<bool, protocol::ChestRewardOutputData> onDone) {
    protocol::EventRequest request("GET_CHEST_OPEN_REWARDS");
    // The enums travel as their names and the currency flag as the text "true" or "false"; the
    // analytics event below spells the same flag "True" or "False".
    request.Set("CHEST_SLOT", chestSlot).Set("CHEST_FAMILY", std::string(EnumName(family)));
    request.Set("FORCE_WITH_CURRENCY", forceWithCurrency ? "true" : "false")
        .Set("CHEST_TYPE", std::string(EnumName(type)));
    Request("GetChestOpenRewards", std::move(request),
            [this, family, type, chestSlot, forceWithCurrency,
             onDone](const io::JsonIn& data) -> std::function<void()> {
                auto record =
                    protocol::ReadReply<protocol::ChestRewardOutputData>(data, "GET_CHEST_OPEN_REWARDS");
                AnalyticsListener::Properties properties;
                // A caller may pass NONE for a slot chest, and the type is then taken from the
                // stored slot. This happens before the rewards are applied, so it is the type the
                // slot held when the reply came in. If the slot cannot be found either, the event
                // goes out without a Type.
                if (type != protocol::E_ChestType::NONE) {
                    properties["Type"] = std::string(EnumName(type));
                } else if (family == protocol::E_ChestFamily::SLOT && stores_.player.playerChests &&
                           chestSlot >= 0 &&
                           static_cast<std::size_t>(chestSlot) < stores_.player.playerChests->Slots.size()) {
                    properties["Type"] =
                        stores_.player.playerChests->Slots[static_cast<std::size_t>(chestSlot)].ChestType;
                }
                properties["Family"] = std::string(EnumName(family));
                // The deck listener goes along with the unit store, so this step may use it as
                // well as the player's data.
                stores_.player.UpdatePlayerDataAfterChestReward(record, stores_.units, listeners_.deck);
                std::string event;
                // At most one of these three tests matches. A family outside them leaves the name
                // empty, and no event is sent.
                if (family == protocol::E_ChestFamily::SHOP) event = "SHOP_PURCHASE_CHEST";
                if (family == protocol::E_ChestFamily::VICTORY) event = "MAIN_CHEST_OPEN";
                if (family == protocol::E_ChestFamily::SLOT) {
                    properties["ForceOpen"] = forceWithCurrency ? "True" : "False";
                    event = "MAIN_CHEST_OPEN";
                }
                if (!event.empty()) Tell(event, properties);
                return [onDone, record] { onDone(true, record); };
            },
            {});
}

// The slot is emptied locally only after the server has answered, so a failed call keeps the
// chest.
void BackendManager::DeleteSlotChest(std::int32_t slotIndex, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("DELETE_SLOT_CHEST");
    request.Set("SLOT_NUMBER", slotIndex);
    Request(
        "DeleteSlotChest", std::move(request),
        [this, slotIndex, onDone](const io::JsonIn&) -> std::function<void()> {
            auto& chests = Require(stores_.player.playerChests, "the player's chests");
            // Found before the count of free slots goes up, so a bad index throws with the count
            // unchanged.
            auto& slot = Slot(chests, slotIndex);
            chests.FreeSlots += 1;
            // An empty slot is marked with -1 for the arena and both stamps, and with NONE for
            // type and status. All of them are reset, so no trace of the old chest is left for the
            // next reader.
            slot.ChestArena = -1;
            slot.ObtainedDateTimeStamp = -1;
            slot.ActivationDateTimeStamp = -1;
            // Text and twin change together, so that nothing reads a stale chest type.
            slot.ChestType = "NONE";
            slot.ChestTypeEnum = protocol::E_ChestType::NONE;
            slot.ChestStatus = "NONE";
            slot.ChestStatusEnum = protocol::E_ChestStatus::NONE;
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

// The client does not work out the shorter time itself: the reply brings a new activation stamp,
// which replaces the stored one.
void BackendManager::ReduceChestTimer(std::int32_t chestSlotNumber, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("Reduce_Chest_Time");
    request.Set("SLOT_NUMBER", chestSlotNumber);
    Request(
        "ReduceChestTimer", std::move(request),
        [this, chestSlotNumber, onDone](const io::JsonIn& data) -> std::function<void()> {
            // Read before the slot is looked up or changed, so an error while reading leaves both
            // the stamp and AdUsed as they were.
            const std::int64_t stamp = data.Get("ActivationDateTimeStamp").Int64();
            auto& slot = Slot(Require(stores_.player.playerChests, "the player's chests"), chestSlotNumber);
            slot.ActivationDateTimeStamp = stamp;
            slot.AdUsed = true;
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

// Gives back one victory chest opening and marks the reset as used. It sends no values.
void BackendManager::RemoveVictoryLimit(ReplyCallback<bool> onDone) {
    Request(
        "RemoveVictoryLimit", protocol::EventRequest("RESET_VICTORY_CHEST"),
        [this, onDone](const io::JsonIn&) -> std::function<void()> {
            auto& chests = Require(stores_.player.playerChests, "the player's chests");
            chests.AdVictoryResetUsed = true;
            // Lowered by one but never below zero: 3 becomes 2, and 0 stays 0.
            chests.CurrentVictoryOpened = std::max(0, chests.CurrentVictoryOpened - 1);
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

}  // namespace ombrel::backend
