/*
 * Supplies the texts, sprite names, pop-ups and chest openings that the progression screens share.
 * The text and sprite helpers turn ids and enums into strings, with a fallback when a store has no
 * answer. The pop-up helpers try the live hub object first and hand over to the cards module when
 * none is found, except ToastCustom, which then writes to the log. The chest path runs from
 * OpenWonChest through the server's reply into PlayChestOpening, which lifts the opening above the
 * calling screen.
 */
#include "meta/progression/quests_links.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/resources_db.h"
#include "data/unit_db.h"
#include "engine/ui/canvas.h"
#include "meta/cards/card_look.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/open_chest_gui.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/rewarded_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <stdexcept>

namespace ombrel::progression {

// Cuts the id before its second underscore, so "WIN_3_DAILY" gives "WIN_3". With one underscore
// the second find returns npos and substr keeps the whole id.
std::string MissionTextKey(std::string_view missionId) {
    const auto first = missionId.find('_');
    if (first == std::string_view::npos) return std::string(missionId);
    const auto second = missionId.find('_', first + 1);
    return std::string(missionId.substr(0, second));
}

std::string UnitName(std::string_view unitId) {
    const auto* units = Stores().units;
    if (units == nullptr) return std::string(unitId);
    // An id the catalogue lacks arrives as an out_of_range exception and becomes the id itself;
    // other exceptions pass through to the caller.
    try {
        return cards::CardName(units->GetUnitData(unitId));
    } catch (const std::out_of_range&) {
        return std::string(unitId);
    }
}

// Negative input counts as zero and fractions are dropped. 93784 seconds give 26 h, 3 min and 4 s,
// shown as "26h 3m " because an hour hides the seconds. With `hideZeroSeconds`, 300 gives "5m "
// and 0 gives an empty string.
std::string CountdownText(double seconds, bool hideZeroSeconds) {
    const auto total = static_cast<std::int64_t>(std::max(0.0, std::floor(seconds)));
    const std::int64_t hours = total / 3600, minutes = total / 60 % 60, rest = total % 60;
    std::string text;
    if (hours > 0) text += std::to_string(hours) + "h ";
    if (minutes > 0) text += std::to_string(minutes) + "m ";
    if (hours == 0 && (rest > 0 || !hideZeroSeconds)) text += std::to_string(rest) + "s";
    return text;
}

namespace {

std::string Lower(std::string_view name) {
    std::string out(name);
    // The lambda takes unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char may hold.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

}  // namespace

std::string ArenaSprite(std::int32_t arena) {
    if (const auto* resources = cards::Services().resources) {
        try {
            return resources->GetArenaIcon(arena);
        } catch (const std::out_of_range&) {
        }
    }
    // Reached without a resource store or when it has no icon for the arena. The clamp keeps the
    // name within shield0 to shield8, so arena 12 draws shield8.
    return "arenas/shield" + std::to_string(std::clamp(arena, 0, 8));
}

std::string MedalSprite(protocol::E_Medals medal) {
    if (medal == protocol::E_Medals::NONE) medal = protocol::E_Medals::ARENA_CHAMPION;
    return "medals/" + Lower(EnumName(medal));
}

std::string HordeSprite(protocol::E_GameSubMode mode) {
    return "events/" + Lower(EnumName(mode));
}

void Toast(std::string_view kind, std::vector<std::string> parameters) {
    if (auto* messages = shell::MessagingGUI::Find()) {
        // Searches the message enum by name from 1 upwards and stops at the first value named
        // "NONE", so the enum's values must be contiguous. A kind that isn't found leaves the loop
        // and goes to the cards fallback below.
        for (int i = 1; shell::MessageName(static_cast<shell::E_Messages>(i)) != "NONE"; ++i) {
            const auto value = static_cast<shell::E_Messages>(i);
            if (shell::MessageName(value) == kind) {
                messages->Show(value, parameters);
                return;
            }
        }
    }
    cards::ShowMessage(kind, std::move(parameters));
}

void ToastCustom(const std::string& text) {
    if (auto* messages = shell::MessagingGUI::Find()) {
        messages->ShowMessageCustom(text);
        return;
    }
    log::Info("Message: " + text);
}

void CoresMissing(std::int32_t cores, std::function<void()> accept) {
    if (auto* messages = shell::MessagingGUI::Find()) {
        messages->OpenPopUp(true, shell::E_PopUpMessages::CORES, 0, cores, std::move(accept));
        return;
    }
    cards::OpenCoresPopUp(cores);
}

void RewardedVideo(std::function<void()> action, std::string_view placement) {
    if (auto* hub = shell::MainMenuController::Find()) {
        // Any placement other than "HordeSpecialUnit" is passed to the hub as a quest refresh.
        const auto type = placement == "HordeSpecialUnit" ? shell::E_RewardedVideoType::HordeSpecialUnit
                                                          : shell::E_RewardedVideoType::RefreshQuest;
        hub->ShowRewardedAd(std::move(action), type);
        return;
    }
    cards::ShowRewardedAd(std::move(action), placement);
}

shell::MainMenuController* Hub() {
    return shell::MainMenuController::Find();
}

cards::OpenChestGUI* ChestOpeningOver(ui::Screen& screen) {
    auto* opening = cards::Screens().openChest;
    if (opening == nullptr) return nullptr;
    int& order = opening->GetLayout().Root().order;
    // Writes through the reference into the opening's layout and can only raise it: over a screen
    // of order 10, an opening at 5 moves to 11 and one at 20 stays.
    order = std::max(order, screen.GetLayout().Root().order + 1);
    return opening;
}

bool PlayChestOpening(ui::Screen& screen, protocol::ChestRewardOutputData contents,
                      protocol::E_ChestType type, std::function<void()> next) {
    auto* opening = ChestOpeningOver(screen);
    if (opening == nullptr) {
        // Here `next` runs before this function returns, so callers must be ready for it during
        // the call itself.
        next();
        return false;
    }
    opening->OpenGUI(std::move(contents), type, std::move(next));
    cards::RefreshAllData();
    return true;
}

void OpenWonChest(ui::Screen& screen, protocol::E_ChestFamily family, protocol::E_ChestType type,
                  std::function<void()> next) {
    auto* backend = Stores().backend;
    if (backend == nullptr) return;
    // The reply is bound to the screen's life because the callback holds the screen by reference.
    // When the reply is refused, `next` isn't called.
    backend->GetChestOpenRewards(
        family, type, -1, false,
        {screen.Life(),
         [&screen, type, next = std::move(next)](bool ok, const protocol::ChestRewardOutputData& contents) {
             if (ok) PlayChestOpening(screen, contents, type, next);
         }});
}

}  // namespace ombrel::progression
