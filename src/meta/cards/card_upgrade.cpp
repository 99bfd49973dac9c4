/*
 * Upgrades a card in two halves: the request, which checks the price against the player's gold,
 * and the confirmation, which redraws the menus once the server has agreed. When gold is short,
 * the request half buys the difference with cores and then starts itself again from the top.
 * Screens are looked up when needed and may be absent, so the work for a missing one is skipped.
 * Balances and levels are read from the player data, not computed here.
 */
#include "meta/cards/card_upgrade.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/unit_db.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/level_up_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/shop_purchases_gui.h"
#include "meta/cards/unit_info_gui.h"

namespace ombrel::cards {

std::int32_t CoresForGold(std::int32_t gold, std::int32_t goldPerCore) {
    if (gold <= 0) return 0;
    // Also keeps the division below from dividing by zero. The fallback is one core per gold, so
    // 70 gold costs 70 cores.
    if (goldPerCore <= 0) return gold;  // a broken table never sells gold for nothing
    // Adding one less than the divisor rounds up without floating point: 101 gold at 100 gives 200
    // / 100 = 2, while an exact 200 gives 299 / 100 = 2.
    return (gold + goldPerCore - 1) / goldPerCore;
}

void UpgradeCard(const std::string& unitId, const Lifetime& owner) {
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    MenuServices& s = Services();
    if (!s.Ready() || !s.player->playerInfo) return;
    const protocol::PlayerUnitData* owned = s.player->GetPlayerUnitData(unitId);
    if (owned == nullptr) return;
    const protocol::UnitData& unit = s.units->GetUnitData(unitId);
    std::int32_t price = 0;
    try {
        price = s.meta->GetGoldCost(unit.RarityEnum, owned->UnitLevel);
    } catch (const std::out_of_range&) {
        // No price is known for this rarity and level, so nothing is sent and nothing is charged.
        return;
    }
    if (price < 0) return;  // the last level
    const auto& info = *s.player->playerInfo;
    if (info.SoftCurrency < price) {
        // Only the missing part is exchanged: a price of 500 with 350 gold held leaves 150 to buy.
        const std::int32_t shortfall = price - info.SoftCurrency;
        const std::int32_t ratio =
            s.meta->GeneralGameConfig ? s.meta->GeneralGameConfig->CoresToGoldRatio : 0;
        // Without a game config the ratio is 0, which falls back to one core per gold.
        const std::int32_t cores = CoresForGold(shortfall, ratio);
        if (!s.exchangeGold) {
            ShowMessage("NOT_ENOUGH_GOLD", {std::to_string(shortfall)});
            return;
        }
        // The unit screen is closed before the cores pop-up opens. The pop-up is given just the
        // missing cores: 12 needed with 5 held asks for 7.
        if (info.HardCurrency < cores) {
            if (auto* screen = Screens().unitInfo) screen->OpenAnimation(false);
            OpenCoresPopUp(std::max(1, cores - info.HardCurrency));
            return;
        }
        // The owner is captured by reference, so the watch has to be tested before that reference
        // is used. Running the whole upgrade again rereads level, price and balance, which may
        // have changed during the exchange.
        s.exchangeGold(shortfall, cores, [unitId, watch = owner.Watch(), &owner](bool ok) {
            if (ok && watch.Alive()) UpgradeCard(unitId, owner);
        });
        return;
    }
    // Reported before the request goes out, so the level is the one being upgraded from.
    SendAnalytics("DECK_UNIT_UPGRADE", {{"ID", unitId},
                                        {"Rarity", std::string(EnumName(unit.RarityEnum))},
                                        {"Level", std::to_string(owned->UnitLevel)}});
    SendAttributionEvent("BotUpgrade");
    s.backend->UpdateUnitLevel(unitId,
                               {owner, [unitId](bool ok, const protocol::UnitUpgrdeOutputData& reply) {
                                    ConfirmUpgradeCard(unitId, ok, reply);
                                }});
}

void ConfirmUpgradeCard(const std::string& unitId, bool response,
                        const protocol::UnitUpgrdeOutputData& reply) {
    if (!response) return;
    auto* counters = Screens().currencies;
    // A raised player level is left out here, because its balances are set further down together
    // with the level-up screen.
    if (counters != nullptr && !reply.PlayerLevelUp) {
        // Gold went out at once; the experience flies in below.
        counters->SetCoins(Services().player->playerInfo->SoftCurrency);
        counters->SetCores(Services().player->playerInfo->HardCurrency);
    }
    if (auto* deck = Screens().deck) {
        // Marked before the refresh on the next line, so the flag is already set when the deck's
        // cards are updated.
        if (DeckCardItem* tile = deck->Tile(unitId)) tile->justUpgraded = true;
        deck->UpdateDeckCardsData();
        deck->UpdateNotificationText();
    }
    // A card on sale in the shop shows the new level too.
    if (auto* shop = Screens().shop) shop->SetPlayerShop();
    if (auto* screen = Screens().unitInfo) {
        screen->UpdateData(unitId);
        screen->PlayUpgradeParticles();
    }
    auto* levelUp = Screens().levelUp;
    // Balances are set before the screen is scheduled, and the rewards go to that screen instead
    // of to the counters. Without a level-up screen, the branch below flies them in and plays the
    // sound itself.
    if (counters != nullptr && reply.PlayerLevelUp && levelUp != nullptr) {
        // The level-up screen celebrates the new level and flies its rewards in when it closes.
        counters->SetCoins(Services().player->playerInfo->SoftCurrency);
        counters->SetCores(Services().player->playerInfo->HardCurrency);
        counters->AddExpCurrency(reply.IncreasedExp);
        levelUp->OpenAfter(LevelUpGUI::kDelayAfterUpgrade, reply.LevelUpSoftCurrencyReward,
                           reply.LevelUpHardCurrencyReward);
    } else if (counters != nullptr) {
        counters->AddExpCurrency(reply.IncreasedExp);
        // The new level's rewards fly in over the balances they are already part of.
        if (reply.PlayerLevelUp) {
            counters->AddSoftCurrency(reply.LevelUpSoftCurrencyReward, true, true);
            counters->AddHardCurrency(reply.LevelUpHardCurrencyReward, true);
            PlayUISound(protocol::E_UISound::PLAYER_LEVEL_UP);
        }
    }
    PlayUISound(protocol::E_UISound::UNIT_LEVEL_UP);
    const auto& info = *Services().player->playerInfo;
    // The upgrade completes tutorial step 1: the hand is taken away and the server is told step 2,
    // so later upgrades skip this once the stored step has moved on.
    if (info.TutorialUnitUpgradeStep == 1) {
        PointTutorialHand("");
        if (Services().backend) Services().backend->UpdatePlayerUnitTutorialProgress(2);
    }
}

}  // namespace ombrel::cards
