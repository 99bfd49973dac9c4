#pragma once
// What the leaderboards, the battle history, the replay TV and the news share: the squad badge
// drawn from its three indices, the arena shield, the turning spinner, the menu hub's open flags
// and the way to another player's profile.

#include "protocol/social_replies.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace ombrel::ui {
class Widget;
}

namespace ombrel::social {

// Draws a squad badge into `badge` ("BadgeColor", "BadgeSymbol"): one of nine frame shapes in one
// of sixteen colours, and one of ten symbols tinted (r, g, b). Indices out of
// range are clamped, so a bad record never fails a list.
void PaintBadge(ui::Widget& badge, std::int32_t background, std::int32_t frame, std::int32_t icon,
                std::int32_t red, std::int32_t green, std::int32_t blue);
// The same from the decimal texts battle records carry; false when they do not read.
bool PaintBadge(ui::Widget& badge, const std::string& background, const std::string& frame,
                const std::string& icon, const std::string& red, const std::string& green,
                const std::string& blue);
// Whether a squad name names a squad ("NONE" and empty do not).
bool IsSquadName(std::string_view name);
// The shield sprite of an arena.
std::string ArenaSprite(std::int32_t arena);
// A number as decimal text that only a whole, plain decimal number reads as.
bool ReadNumber(const std::string& text, std::int32_t& value);

// The hub's open flag of a screen, by its hub name; a game without the hub keeps none.
void SetOpenFlag(std::string_view hubName, bool open);
bool OpenFlag(std::string_view hubName);

// A toast of a text of ours; the menus' messaging shows it, or the log when there are no menus.
using TextToast = std::function<void(const std::string& text)>;
TextToast& ShowTextHook();
void ShowText(const std::string& text);

// Opens another player's profile in place of the menus' profile pop-up, when set.
using ProfileOpener = std::function<void(const protocol::OtherPlayerProfileData& profile)>;
ProfileOpener& OpenProfile();
// Asks the server for a player's profile and opens it; a failure does nothing. `complete` may
// change the record first.
void RequestProfile(const std::string& playerId,
                    std::function<void(protocol::OtherPlayerProfileData&)> complete = {});

}  // namespace ombrel::social
