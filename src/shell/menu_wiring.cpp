#include "shell/menu_wiring.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/session_persistent_data.h"
#include "engine/scene/component_types.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/shop_purchases_gui.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "shell/rewarded_ads.h"

namespace ombrel::shell {
namespace {

// The hub's services are looked up when used: the hub wakes beside the screens that call them.
template <typename Act>
void WithHub(Act act) {
    if (auto* hub = MainMenuController::Find()) act(*hub);
}

}  // namespace

MenuWiring::MenuWiring(PortraitTexture portraits) : portraits_(std::move(portraits)) {}

void MenuWiring::OnWake() {
    auto& game = GameServices::Instance();
    try {
        pictures_.Load(game.Units(), [&game](std::string_view path) { return game.SpriteExists(path); });
    } catch (const std::exception& error) {
        // A card without a picture still shows its initial; the menus go on.
        log::Error(std::string("The card pictures could not all be found: ") + error.what());
    }

    cards::MenuServices& menu = cards::Services();
    menu = cards::MenuServices{};
    menu.backend = &game.Backend();
    menu.player = &game.Player();
    menu.meta = &game.Meta();
    menu.units = &game.Units();
    menu.resources = &game.Resources();
    menu.pictures = &pictures_;
    menu.session = &game.Session();
    menu.showMessage = [](std::string_view kind, std::vector<std::string> parameters) {
        MessagingGUI::ShowMessage(kind, std::move(parameters));
    };
    menu.showRewardedAd = [](std::function<void()> action, std::string_view placement) {
        const auto type = RewardedVideoFromName(placement);
        if (!type) {
            log::Error("No rewarded video is placed at " + std::string(placement));
            return;
        }
        WithHub([&](MainMenuController& hub) { hub.ShowRewardedAd(std::move(action), *type); });
    };
    menu.refreshAllData = [] {
        if (auto* hub = MainMenuController::Find()) {
            hub->RefreshAllData();
        } else {
            cards::RefreshCardScreens();
        }
    };
    menu.sendAnalytics = [](std::string_view event, const cards::MenuServices::Properties& properties) {
        AnalyticsManager::sendEvent(event,
                                    AnalyticsManager::Properties(properties.begin(), properties.end()));
    };
    menu.sendAttributionEvent = [](std::string_view name) { AnalyticsManager::SendAdjustEvent(name); };
    menu.pointTutorialHand = [](std::string_view objectName, float x, float y) {
        WithHub([&](MainMenuController& hub) {
            hub.onTutorialHandPoint.Invoke(std::string(objectName), {x, y});
        });
    };
    menu.portraitTexture = portraits_;
    menu.blockNavigation = [](bool blocked) {
        WithHub([&](MainMenuController& hub) { hub.MainMenuScroll().BlockNavigation(blocked, true); });
    };
    menu.openCoresPopUp = [](std::int32_t cores) {
        if (auto* messaging = MessagingGUI::Find())
            messaging->OpenPopUp(true, E_PopUpMessages::CORES, 0, cores, nullptr);
    };
    // A card upgrade short of gold offers the missing gold for cores, as the shop does.
    menu.exchangeGold = [](std::int32_t gold, std::int32_t cores, std::function<void(bool)> done) {
        auto* messaging = MessagingGUI::Find();
        if (!messaging) {
            if (done) done(false);
            return;
        }
        messaging->OpenPopUp(true, E_PopUpMessages::GOLD, gold, cores, [done = std::move(done)] {
            if (done) done(true);
        });
    };
    menu.reduceChestTimer = [](std::int32_t slot, std::function<void(bool)> done) {
        GameServices::Instance().Backend().ReduceChestTimer(slot, std::move(done));
    };
    // The chests' and offers' times are the server's; ask it for its clock each time the menus
    // open, so a device set to another date, or a server on another clock, still counts right.
    const std::int64_t known = game.Session().serverClockAheadMs;
    game.Backend().GetServerTimestamp(backend::ReplyCallback<std::int64_t>(Life(), [known](std::int64_t) {
        if (GameServices::Instance().Session().serverClockAheadMs == known) return;
        // What began counting on the old reckoning starts again on the new one.
        if (auto* slots = cards::Screens().chestSlots) slots->OnResume();
        if (auto* shop = cards::Screens().shop) shop->SetPlayerShop();
    }));
}

void MenuWiring::OnDestroy() {
    cards::Services() = cards::MenuServices{};
    pictures_.Clear();
}

void RegisterMenuWiring(engine::ComponentTypes& types, PortraitTexture portraits) {
    types.Register("MenuWiring", [portraits] { return std::make_unique<MenuWiring>(portraits); });
}

}  // namespace ombrel::shell
