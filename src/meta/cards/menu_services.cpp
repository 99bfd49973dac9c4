/*
 * Holds the two tables the menu screens share, the services and the pointers to live screens, and
 * wraps the optional service calls so that callers need no checks of their own. These wrappers
 * look the service up at call time, so one set later takes effect from the next call. Where it is
 * not set, they fall back to a simpler action or do nothing.
 */
#include "meta/cards/menu_services.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/text/localization.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout_library.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/deck_menu_gui.h"
#include "shell/game_services.h"
#include "shell/text_format.h"

namespace ombrel::cards {

MenuServices& Services() {
    static MenuServices services;
    return services;
}

StoreReach Stores() {
    const auto& menu = Services();
    // Ready does not look at the session, so that pointer can be null here even when the other
    // four are set.
    if (menu.Ready()) return {menu.backend, menu.player, menu.meta, menu.units, menu.session};
    // Checked first, so that Instance is not asked for when the game has no services.
    if (!shell::GameServices::Exists()) return {};
    auto& game = shell::GameServices::Instance();
    return {&game.Backend(), &game.Player(), &game.Meta(), &game.Units(), &game.Session()};
}

CardScreens& Screens() {
    static CardScreens screens;
    return screens;
}

void PlayUISound(protocol::E_UISound sound) {
    // The interface library plays sounds by name, so the enum value is passed as its name.
    const auto& play = ui::Interface::Instance().Library().Services().playSound;
    if (play) play(EnumName(sound));
}

void ShowMessage(std::string_view kind, std::vector<std::string> parameters) {
    if (Services().showMessage) {
        Services().showMessage(kind, std::move(parameters));
        return;
    }
    log::Info("Message: " + shell::FormatText(Text("MessagingTexts/" + std::string(kind)), parameters));
}

void ShowRewardedAd(std::function<void()> action, std::string_view placement) {
    // Without a video service the reward is given as it is when videos are switched off.
    if (Services().showRewardedAd) {
        Services().showRewardedAd(std::move(action), placement);
    } else {
        // Runs before ShowRewardedAd returns, so callers must be ready for the reward at once.
        action();
    }
}

void RefreshAllData() {
    if (Services().refreshAllData) {
        Services().refreshAllData();
        return;
    }
    RefreshCardScreens();
}

// A screen without an entry is skipped, so this can be called whichever screens are awake.
void RefreshCardScreens() {
    if (auto* slots = Screens().chestSlots) slots->UpdateChestSlots();
    if (auto* counters = Screens().currencies) counters->SettleOnStore();
    if (auto* deck = Screens().deck) deck->UpdateDeckCardsData();
}

void SendAnalytics(std::string_view event, const MenuServices::Properties& properties) {
    if (Services().sendAnalytics) Services().sendAnalytics(event, properties);
}

void SendAttributionEvent(std::string_view name) {
    if (Services().sendAttributionEvent) Services().sendAttributionEvent(name);
}

void PointTutorialHand(std::string_view objectName, float x, float y) {
    if (Services().pointTutorialHand) Services().pointTutorialHand(objectName, x, y);
}

void OpenCoresPopUp(std::int32_t coresMissing) {
    if (Services().openCoresPopUp) {
        Services().openCoresPopUp(coresMissing);
        return;
    }
    ShowMessage("NOT_ENOUGH_CORES", {std::to_string(coresMissing)});
}

std::string Text(std::string_view term) {
    return engine::Localization::Instance().Get(term);
}

}  // namespace ombrel::cards
