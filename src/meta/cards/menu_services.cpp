#include "meta/cards/menu_services.h"

#include "core/enum_names.h"
#include "core/log.h"
#include "engine/text/localization.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout_library.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/deck_menu_gui.h"

namespace ombrel::cards {

MenuServices& Services() {
    static MenuServices services;
    return services;
}

CardScreens& Screens() {
    static CardScreens screens;
    return screens;
}

void PlayUISound(protocol::E_UISound sound) {
    const auto& play = ui::Interface::Instance().Library().Services().playSound;
    if (play) play(EnumName(sound));
}

void ShowMessage(std::string_view kind, std::vector<std::string> parameters) {
    if (Services().showMessage) {
        Services().showMessage(kind, std::move(parameters));
        return;
    }
    std::string text = Text("MessagingTexts/" + std::string(kind));
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const std::string mark = "{" + std::to_string(i) + "}";
        if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), parameters[i]);
    }
    log::Info("Message: " + text);
}

void ShowRewardedAd(std::function<void()> action, std::string_view placement) {
    // Without a video service the reward is given as it is when videos are switched off.
    if (Services().showRewardedAd) {
        Services().showRewardedAd(std::move(action), placement);
    } else {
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

std::string Text(std::string_view term) { return engine::Localization::Instance().Get(term); }

}  // namespace ombrel::cards
