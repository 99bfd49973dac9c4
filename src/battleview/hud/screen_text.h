#pragma once
// The centre banner of the battle HUD: "FIGHT!" at the start, the double-energy warning, overtime,
// the end of time and the megabot's arrival. A banner fades in at once and out after its show
// time; some bring a follow-up of their own (double energy names the new regeneration a few
// seconds later, overtime says what energy does now). Banner texts are the terms "BattleTexts/"
// and the banner's name.
//
// A banner's fade-out timer is never cancelled: a second banner raised within the first one's show
// time is faded out by the first one's timer, which keeps quick announcements from stacking up.
// Every timer runs on unscaled time, so a paused or slowed replay still reads its banners.
//
// The training's opening banner has a place of its own above the trainer's box, which opens
// while it is still up; every other banner stands in the label's own place.

#include "battleview/hud/hud_context.h"
#include "engine/ui/rect_transform.h"

#include <glm/vec4.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace ombrel::ui {
class Label;
}

namespace ombrel::battleview::hud {

class ScreenText {
public:
    // The banners by name, in the battle's own order.
    enum class Banner { None, Start_Tutorial, Start, Time, Energy, Over, Megabot, Overtime, NoEnergyRegen };
    static std::optional<Banner> FromName(std::string_view name);
    static std::string_view Name(Banner banner);

    explicit ScreenText(const HudContext& hud);

    // Shows a banner; in `Energy` a non-empty `replacing` takes the place of every "2" of the text.
    void SetText(Banner banner, std::string_view replacing = {});

    ui::Label& Label() const { return *text_; }

private:
    // How long a banner stays up before it fades.
    static float ShowTime(Banner banner);
    void Later(float seconds, Banner banner, std::string replacing);

    HudContext hud_;
    ui::Label* text_;
    ui::RectTransform home_;
    ui::RectTransform trainingPlace_;
    glm::vec4 defColor_;
    glm::vec4 defOutline_;
    glm::vec4 overtimeColor_;
    glm::vec4 overtimeOutline_;
};

}  // namespace ombrel::battleview::hud
