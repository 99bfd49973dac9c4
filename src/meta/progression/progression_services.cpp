/*
 * Connects the progression screens to the game's shell. BridgeServices fills the shared services
 * table with pointers to the game's stores and with callbacks, while the other functions are thin
 * calls that look up the hub, the messaging layer or the counters at the moment of use. Nothing
 * found is cached here, so a screen that comes or goes between calls is handled, and a missing one
 * mostly turns the call into nothing; Confirm instead accepts at once.
 */
#include "meta/progression/progression_services.h"

#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/hard_reset_game.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"

#include <string>

namespace ombrel::progression {

namespace {

// Finds a message by comparing names from value 0 up to and including MEMBER_NOT_IN. A message
// placed after that value in the enum would not be found, and an unknown name gives nullopt, which
// shows no message.
std::optional<shell::E_Messages> MessageOf(std::string_view name) {
    for (int i = 0; i <= static_cast<int>(shell::E_Messages::MEMBER_NOT_IN); ++i) {
        const auto kind = static_cast<shell::E_Messages>(i);
        if (shell::MessageName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace

void BridgeServices() {
    auto& services = cards::Services();
    // A table that is already ready is left whole, and without game services nothing is filled,
    // not even the callbacks.
    if (services.Ready() || !shell::GameServices::Exists()) return;
    auto& game = shell::GameServices::Instance();
    services.backend = &game.Backend();
    services.player = &game.Player();
    services.meta = &game.Meta();
    services.units = &game.Units();
    services.resources = &game.Resources();
    services.session = &game.Session();
    // Each callback is set just where none is present, so one installed earlier by someone else
    // stays in force.
    if (!services.showMessage) {
        services.showMessage = [](std::string_view kind, std::vector<std::string> parameters) {
            if (auto message = MessageOf(kind))
                shell::MessagingGUI::ShowMessage(*message, std::move(parameters));
        };
    }
    if (!services.openCoresPopUp) {
        services.openCoresPopUp = [](std::int32_t missing) {
            if (auto* messaging = shell::MessagingGUI::Find())
                messaging->OpenPopUp(true, shell::E_PopUpMessages::CORES, 0, missing, nullptr);
        };
    }
    if (!services.refreshAllData) {
        services.refreshAllData = [] {
            if (auto* hub = shell::MainMenuController::Find()) hub->RefreshAllData();
        };
    }
    if (!services.sendAnalytics) {
        services.sendAnalytics = [](std::string_view event,
                                    const cards::MenuServices::Properties& properties) {
            shell::AnalyticsManager::Properties sent;
            for (const auto& [key, value] : properties)
                sent.emplace_back(key, value);
            shell::AnalyticsManager::sendEvent(event, sent);
        };
    }
    if (!services.sendAttributionEvent) {
        services.sendAttributionEvent = [](std::string_view name) {
            shell::AnalyticsManager::SendAdjustEvent(name);
        };
    }
}

// Runs accept straight away when there is no messaging layer, so callers must be ready for it to
// run before Confirm returns.
void Confirm(shell::E_PopUpMessages kind, std::int32_t cores, std::function<void()> accept) {
    if (auto* messaging = shell::MessagingGUI::Find()) {
        messaging->OpenPopUp(true, kind, 0, cores, std::move(accept));
        return;
    }
    if (accept) accept();
}

void CloseConfirmation() {
    if (auto* messaging = shell::MessagingGUI::Find())
        messaging->OpenPopUp(false, shell::E_PopUpMessages::NONE, 0, 0, nullptr);
}

void ShowMessageCustom(std::string_view text) {
    if (auto* messaging = shell::MessagingGUI::Find()) messaging->ShowMessageCustom(std::string(text));
}

void SetHubFlag(bool shell::MainMenuController::*flag, bool open) {
    if (auto* hub = shell::MainMenuController::Find()) hub->*flag = open;
}

// Without a hub the flag reads as false.
bool HubFlag(bool shell::MainMenuController::*flag) {
    auto* hub = shell::MainMenuController::Find();
    return hub != nullptr && hub->*flag;
}

void BlockNavigation(bool block, bool withButton) {
    if (auto* hub = shell::MainMenuController::Find())
        hub->MainMenuScroll().BlockNavigation(block, withButton);
}

void RestartGame() {
    // A restart already under way is not started a second time.
    if (shell::HardResetGame::Restarting()) return;
    shell::HardResetGame::RestartGame();
}

void CountRewardCurrencies(std::int32_t cores, std::int32_t gold, bool substracting) {
    auto* counters = cards::Screens().currencies;
    if (!counters) return;
    // Zero and negative amounts are skipped, so a reward of gold alone leaves the cores counter
    // untouched.
    if (cores > 0) counters->AddHardCurrency(cores, substracting);
    if (gold > 0) counters->AddSoftCurrency(gold, substracting, true);
}

}  // namespace ombrel::progression
