/*
 * Passes calls from the backend on to screens and services of the shell. The class keeps no state:
 * where a call needs a screen, the screen is looked up during that call and a null result ends or
 * shortens the work, so no pointer can outlive a scene change. Restart, analytics and the replay
 * message go through static functions and need no such check here.
 */
#include "shell/shell_backend_listeners.h"

#include "engine/text/localization.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/shop_purchases_gui.h"
#include "shell/analytics_manager.h"
#include "shell/connection_error_screen_gui.h"
#include "shell/error_pop_up.h"
#include "shell/hard_reset_game.h"
#include "shell/launcher.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"

#include <algorithm>

namespace ombrel::shell {

void ShellBackendListeners::AddRequest(std::int32_t id) {
    if (auto* overlay = ConnectionErrorScreenGUI::Find()) overlay->AddRequest(id);
}

void ShellBackendListeners::RemoveRequest(std::int32_t id) {
    if (auto* overlay = ConnectionErrorScreenGUI::Find()) overlay->RemoveRequest(id);
}

void ShellBackendListeners::ShowErrorPopUp(backend::PopUpKind kind) {
    auto* popUp = ErrorPopUp::Find();
    if (!popUp) return;
    const auto& texts = engine::Localization::Instance();
    // Critical passes no callback, so accepting it starts nothing from here. Any other kind takes
    // the else branch, whose callback asks the launcher to connect again.
    if (kind == backend::PopUpKind::Critical) {
        popUp->ShowPopUp(texts.Get("ErrorTexts/critical"), texts.Get("ErrorTexts/critical_message"),
                         texts.Get("ErrorTexts/accept"), nullptr, true);
    } else {
        popUp->ShowPopUp(
            texts.Get("ErrorTexts/timeout"), texts.Get("ErrorTexts/timeout_message"),
            texts.Get("ErrorTexts/retry"), [] { Launcher::RetryConnect(); }, false);
    }
}

void ShellBackendListeners::SetPlayerId(const std::string& userId) {
    if (auto* popUp = ErrorPopUp::Find()) popUp->SetPlayerId(userId);
}

void ShellBackendListeners::RestartGame() {
    HardResetGame::RestartGame();
}

void ShellBackendListeners::ShowUnavailableReplay() {
    MessagingGUI::ShowMessage(E_Messages::UNAVAILABLE_REPLAY);
}

void ShellBackendListeners::SetTutorialHandOverBattle(float delay) {
    if (auto* hub = MainMenuController::Find()) hub->SetTutorialHandOverBattle(delay);
}

void ShellBackendListeners::SendEvent(const std::string& name, const Properties& properties) {
    // The range constructor copies the entries into the container type that analytics expects. The
    // emptiness test then picks the overload without properties for an event that carries none.
    AnalyticsManager::Properties ordered(properties.begin(), properties.end());
    if (ordered.empty()) {
        AnalyticsManager::sendEvent(name);
    } else {
        AnalyticsManager::sendEvent(name, ordered);
    }
}

void ShellBackendListeners::SetCustomId(const std::string& userId) {
    AnalyticsManager::SetCustomID(userId);
}

void ShellBackendListeners::Progression(const std::string& progression) {
    AnalyticsManager::GameAnalyticProgression(progression, ProgressionStatus::Complete);
}

void ShellBackendListeners::ShowCoresNeeded(std::int32_t cores) {
    auto* messaging = MessagingGUI::Find();
    if (!messaging) return;
    // The closing calls come before the opening one because both go to the same messaging screen;
    // in the other order the close would be the last word. A missing shop skips its own close and
    // the cores pop-up still opens.
    messaging->OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr);
    if (auto* shop = cards::Screens().shop)
        shop->OpenPopUp(false, cards::ShopPurchasesGUI::E_ShopPurchaseType::NONE, 0, -1, -1, "", -1);
    // The amount is at least one, so 0 or -3 is shown as 1 while 40 stays 40.
    messaging->OpenPopUp(true, E_PopUpMessages::CORES, 0, std::max(1, cores), nullptr);
}

void ShellBackendListeners::PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) {
    if (auto* deck = cards::Screens().deck) deck->PlaceCardWhenEmpty(unitId, inAllDecks);
}

}  // namespace ombrel::shell
