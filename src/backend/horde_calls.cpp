// The horde's special units: buying a copy (or counting a watched video toward one) and equipping
// a unit into one of the two slots of the horde screen.
#include "backend/backend_manager.h"

#include "data/player_db.h"
#include "data/player_state_reader.h"

#include <memory>
#include <utility>

namespace ombrel::backend {

void BackendManager::PurchaseSpecialUnit(std::string specialUnitID, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("PURCHASE_SPECIAL_UNIT");
    request.Set("SPECIAL_UNIT_ID", std::move(specialUnitID));
    Request(
        "PurchaseSpecialUnit", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            const io::JsonIn output = data.Get("PurchaseUnitOutput");
            // Reads the new horde into a record of its own, so the one in the store stays whole if
            // a later read or check throws.
            auto horde =
                std::make_shared<protocol::PlayerHorde>(data::ReadPlayerHorde(output.Get("PlayerHorde")));
            const std::int32_t gold = output.Get("GoldSpent").Int32();
            const std::int32_t cores = output.Get("CoresSpent").Int32();
            // The amounts are subtracted below, so a negative one would raise the balance: -50
            // spent would add 50. Zero passes and leaves that currency unchanged.
            if (gold < 0 || cores < 0) throw std::runtime_error("a purchase cannot give currency back");
            if (!stores_.player.playerInfo) throw std::runtime_error("no profile to charge");
            // The store is first written here, after the last check that can throw, so horde and
            // balances change together. With 500 soft currency and 120 gold spent, 380 remain.
            stores_.player.playerHorde = std::move(horde);
            stores_.player.playerInfo->SoftCurrency -= gold;
            stores_.player.playerInfo->HardCurrency -= cores;
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

void BackendManager::EquipSpecialUnit(std::string specialUnitID, std::int32_t slot,
                                      ReplyCallback<bool, bool> onDone) {
    protocol::EventRequest request("EQUIP_SPECIAL_UNIT");
    // The unit id is copied, not moved, because the handler needs it again: it ignores the reply's
    // content and writes the requested unit and slot itself.
    request.Set("SPECIAL_UNIT_ID", specialUnitID).Set("SLOT_NUMBER", slot);
    Request(
        "EquipSpecialUnit", std::move(request),
        [this, onDone, specialUnitID, slot](const io::JsonIn&) -> std::function<void()> {
            if (!stores_.player.playerHorde) throw std::runtime_error("no horde progress to equip into");
            // Must come before the casts below: as std::size_t, -1 would become a huge index.
            if (slot < 0) throw std::runtime_error("no such slot");
            auto& equipped = stores_.player.playerHorde->EquipedSpecialUnits;
            // The unit goes into its own slot, the places before it padded with "NONE", so
            // the copy keeps the server's slots: the second slot never slides into the first.
            if (static_cast<std::size_t>(slot) >= equipped.size())
                equipped.resize(static_cast<std::size_t>(slot) + 1, "NONE");
            // With an empty list and slot 1, the list first grows to two "NONE" entries and then
            // holds "NONE" and the unit. When the slot already exists, the list keeps its size and
            // that entry is overwritten.
            equipped[static_cast<std::size_t>(slot)] = specialUnitID;
            return [onDone] { onDone(true, true); };
        },
        [onDone] { onDone(false, false); });
}

void BackendManager::UseSpecialUnit(std::int32_t slot, ReplyCallback<bool> onDone) {
    protocol::EventRequest request("USE_SPECIAL_UNIT");
    request.Set("SLOT_NUMBER", slot);
    Request(
        "UseSpecialUnit", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            const io::JsonIn output = data.Get("UseSpecialUnitOutput");
            // Unlike equipping, which edits the list in place, using a unit swaps in the horde the
            // server sent. If reading it throws, the old record stays.
            stores_.player.playerHorde =
                std::make_shared<protocol::PlayerHorde>(data::ReadPlayerHorde(output.Get("PlayerHorde")));
            return [onDone] { onDone(true); };
        },
        [onDone] { onDone(false); });
}

}  // namespace ombrel::backend
