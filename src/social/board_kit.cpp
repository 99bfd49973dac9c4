/*
 * Helpers the social screens call to paint badges, read numbers, keep the hub's open flags, show a
 * toast and open a profile. The toast and the profile each try an installed hook first and fall
 * back to the menus' own screens. The menu objects are looked up at the moment of use, so without
 * a hub the flags read false and setting them does nothing.
 */
#include "social/board_kit.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "meta/cards/menu_services.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "social/badge_look.h"
#include "social/profile_gui.h"

#include <algorithm>
#include <charconv>

namespace ombrel::social {
namespace {

// Maps a hub name to the hub's bool as a pointer to member, so reading and writing a flag share
// one table. An unlisted name gives null, which both callers test before applying it.
bool shell::MainMenuController::*FlagOf(std::string_view hubName) {
    using M = shell::MainMenuController;
    if (hubName == "LeaderboardGUI") return &M::isLeaderboardOpened;
    if (hubName == "HordeLeaderboardGUI") return &M::isHordeLeaderboardOpened;
    if (hubName == "HistoryGUI") return &M::isHistoryOpened;
    if (hubName == "TopHistoryGUI") return &M::isTopHistoryOpened;
    if (hubName == "SpecificHistoryGUI") return &M::isSpecificHistoryOpened;
    if (hubName == "EmailGUI") return &M::isEmailOpened;
    if (hubName == "CommunityGUI") return &M::isCommsOpened;
    if (hubName == "ProfileGUI") return &M::isPlayerInfoOpened;
    return nullptr;
}

}  // namespace

void PaintBadge(ui::Widget& badge, std::int32_t background, std::int32_t frame, std::int32_t icon,
                std::int32_t red, std::int32_t green, std::int32_t blue) {
    // The frame's shape carries the background colour, in the palette the squad chose it from;
    // its rim is part of the shape.
    if (auto* colour = badge.Find<ui::Image>("BadgeColor")) {
        colour->sprite = FrameSprite(frame);
        colour->color = BadgeColour(background);
    }
    if (auto* symbol = badge.Find<ui::Image>("BadgeSymbol")) {
        symbol->sprite = SymbolSprite(icon);
        symbol->color = BadgeTint(red, green, blue);
    }
}

bool ReadNumber(const std::string& text, std::int32_t& value) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // Parsing stops at the first character that does not fit, so "12a" is refused because `at`
    // falls short of the end. `value` already holds 12 by then, so callers must go by the result.
    return error == std::errc() && at == end;
}

bool PaintBadge(ui::Widget& badge, const std::string& background, const std::string& frame,
                const std::string& icon, const std::string& red, const std::string& green,
                const std::string& blue) {
    std::int32_t b = 0, f = 0, i = 0, r = 255, g = 255, bl = 255;
    // The first text that fails ends the chain, and those after it keep their defaults: index 0
    // for the shapes, 255 for the tint. The badge is painted either way.
    const bool read = ReadNumber(background, b) && ReadNumber(frame, f) && ReadNumber(icon, i) &&
                      ReadNumber(red, r) && ReadNumber(green, g) && ReadNumber(blue, bl);
    PaintBadge(badge, b, f, i, r, g, bl);
    return read;
}

bool IsSquadName(std::string_view name) {
    return !name.empty() && name != "NONE";
}

std::string ArenaSprite(std::int32_t arena) {
    return "arenas/shield" + std::to_string(std::clamp(arena, 0, 8));
}

void SetOpenFlag(std::string_view hubName, bool open) {
    auto* hub = shell::MainMenuController::Find();
    if (auto flag = FlagOf(hubName); hub && flag) hub->*flag = open;
}

bool OpenFlag(std::string_view hubName) {
    auto* hub = shell::MainMenuController::Find();
    auto flag = FlagOf(hubName);
    return hub && flag && hub->*flag;
}

TextToast& ShowTextHook() {
    static TextToast hook;
    // One hook for the whole program, empty until a caller assigns through the returned reference.
    return hook;
}

void ShowText(const std::string& text) {
    if (ShowTextHook()) {
        ShowTextHook()(text);
    } else if (auto* messaging = shell::MessagingGUI::Find()) {
        messaging->ShowMessageCustom(text);
    } else {
        log::Info("Message: " + text);
    }
}

ProfileOpener& OpenProfile() {
    static ProfileOpener opener;
    return opener;
}

void RequestProfile(const std::string& playerId,
                    std::function<void(protocol::OtherPlayerProfileData&)> complete) {
    auto* backend = cards::Stores().backend;
    // Leaving here also means `complete` is never called, so callers must not wait on it.
    if (!backend || playerId.empty()) return;
    backend->GetOtherPlayerProfile(playerId, [complete](bool ok, protocol::OtherPlayerProfileData profile) {
        if (!ok) return;
        // Runs before either way of opening, so its changes to the record are what the player
        // sees.
        if (complete) complete(profile);
        if (OpenProfile()) {
            OpenProfile()(profile);
            return;
        }
        auto* hub = shell::MainMenuController::Find();
        if (auto* screen = hub ? dynamic_cast<ProfileGUI*>(hub->Screen("ProfileGUI")) : nullptr)
            screen->OpenAnimation(true, &profile);
    });
}

}  // namespace ombrel::social
