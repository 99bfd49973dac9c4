// Shop purchases paid in gold or cores, and core packs already paid in the store.
#include "backend/backend_manager.h"

#include "core/io/json_mapping.h"
#include "data/player_db.h"
#include "protocol/reply_reader.h"

#include <utility>

namespace ombrel::backend {

// The reply step updates the store, reports the purchase and returns the call to onDone instead of
// making it, so whoever runs that call finds the gold purchase already applied. The empty last
// argument means that no failure step is given here: this method itself never calls onDone with
// false.
void BackendManager::GetGoldShopReward(protocol::E_GoldReward reward,
                                       ReplyCallback<bool, protocol::GoldPurchaseOutputData> onDone) {
    protocol::EventRequest request("GET_SHOP_GOLD_REWARD");
    request.Set("GOLD_REWARD", std::string(EnumName(reward)));
    Request("GetGoldShopReward", std::move(request),
            [this, reward, onDone](const io::JsonIn& data) -> std::function<void()> {
                auto record =
                    protocol::ReadReply<protocol::GoldPurchaseOutputData>(data, "GET_SHOP_GOLD_REWARD");
                stores_.player.UpdatePlayerDataAfterGoldShopReward(record);
                // The type reported is the reward that was asked for, captured with the request,
                // and not a field of the reply.
                Tell("SHOP_PURCHASE_GOLD", {{"Type", std::string(EnumName(reward))}});
                return [onDone, record] { onDone(true, record); };
            },
            {});
}

// Both outcomes reach onDone, unlike a gold purchase: true comes with the record read from the
// reply, after the store has taken it in, and false with an empty record.
void BackendManager::GetCoresShopReward(std::int32_t coresPurchased,
                                        ReplyCallback<bool, protocol::CoresPurchaseOutputData> onDone) {
    protocol::EventRequest request("PURCHASE_CORES");
    request.Set("CORES_AMMOUNT", coresPurchased);
    Request(
        "GetCoresShopReward", std::move(request),
        [this, onDone](const io::JsonIn& data) -> std::function<void()> {
            auto record = protocol::ReadReply<protocol::CoresPurchaseOutputData>(data, "PURCHASE_CORES");
            stores_.player.UpdatePlayerDataAfterCoresShopReward(record);
            return [onDone, record] { onDone(true, record); };
        },
        // The purchase is paid: the store must hear that the grant failed, to keep it pending.
        [onDone] { onDone(false, {}); });
}

}  // namespace ombrel::backend
