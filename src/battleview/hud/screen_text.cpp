/*
 * Shows all banners through one shared label. SetText resets the label's look, applies what the
 * banner needs, fades it in and schedules its fade-out. Some banners also queue a follow-up
 * through Later, which comes back into SetText. The timing ignores the time scale, so banners keep
 * their pace when the battle slows or pauses.
 */
#include "battleview/hud/screen_text.h"

#include "battleview/hud/hud_format.h"
#include "data/game_meta_data_db.h"
#include "engine/ui/label.h"

#include <array>

namespace ombrel::battleview::hud {

namespace {

// A name's position is its Banner value, so the order must match the enum. The names also complete
// the localisation terms, so renaming one changes the text that is looked up.
constexpr std::array<std::string_view, 9> kNames = {
    "None", "Start_Tutorial", "Start", "Time", "Energy", "Over", "Megabot", "Overtime", "NoEnergyRegen"};
constexpr float kFadeIn = 0.25f;
constexpr float kFadeOut = 0.5f;
// The follow-ups wait for their own banner to have been read.
constexpr float kEnergyAfterTime = 3.0f;
constexpr float kRegenAfterOvertime = 4.0f;
// The big banners open and close the fight.
constexpr float kLargeScale = 2.0f;

}  // namespace

// Needs an exact match, including case; an unknown name gives no banner.
std::optional<ScreenText::Banner> ScreenText::FromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<Banner>(i);
    }
    return std::nullopt;
}

std::string_view ScreenText::Name(Banner banner) {
    return kNames[static_cast<std::size_t>(banner)];
}

// Takes the label's place and colours before any banner changes them, as SetText returns to these.
// Members initialise in declaration order, so text_ must be declared before those that read it.
ScreenText::ScreenText(const HudContext& hud)
    : hud_(hud),
      text_(&hud.Get<ui::Label>("ScreenText")),
      home_(text_->rect),
      trainingPlace_(hud.Get<ui::Widget>("ScreenTextTrainingPlace").rect),
      defColor_(text_->color),
      defOutline_(text_->Style().outlineColor),
      overtimeColor_(ColourValue(hud, "ScreenTextOvertimeColour")),
      overtimeOutline_(ColourValue(hud, "ScreenTextOvertimeOutline")) {
    text_->alpha = 0;
}

// Counted from SetText, fade-in included. Time starts to fade at 2.5 and is gone at 3, just when
// its Energy follow-up is due; Overtime is gone at 4, when the regeneration banner is due.
float ScreenText::ShowTime(Banner banner) {
    return banner == Banner::Overtime ? 3.5f : 2.5f;
}

void ScreenText::SetText(Banner banner, std::string_view replacing) {
    std::string text = HudContext::Text("BattleTexts/" + std::string(Name(banner)));
    const ui::RectTransform& place = banner == Banner::Start_Tutorial ? trainingPlace_ : home_;
    // Everything an earlier banner may have changed is reset first, or the overtime colours and
    // the large scale would carry over to the next one.
    text_->rect.anchorMin = place.anchorMin;
    text_->rect.anchorMax = place.anchorMax;
    text_->rect.pivot = place.pivot;
    text_->rect.position = place.position;
    text_->rect.scale = glm::vec2(1);
    text_->EditStyle().outlineColor = defOutline_;
    text_->color = defColor_;
    const auto* meta = hud_.services.meta;
    // Without game data the config stays null and the numbers below read 0.
    const protocol::GeneralGameConfigData* config = meta ? meta->GeneralGameConfig.get() : nullptr;
    switch (banner) {
        case Banner::Start:
            text_->rect.scale = glm::vec2(kLargeScale);
            break;
        case Banner::Time: {
            // A match of 180 seconds with 60 of double energy writes 120 in place of {0}.
            const int left = config ? config->MatchTimeSeconds - config->DoubleEnergyTimeSeconds : 0;
            text = ReplaceAll(std::move(text), "{0}", std::to_string(left));
            Later(kEnergyAfterTime, Banner::Energy, {});
            break;
        }
        case Banner::Energy:
            // The text's own "2" serves as the placeholder: after Overtime a multiplier of 1.5
            // replaces it, and after Time the empty value leaves it as written. Every "2" in the
            // term is replaced, so a translation should hold no other.
            if (!replacing.empty()) text = ReplaceAll(std::move(text), "2", replacing);
            break;
        case Banner::Overtime: {
            text_->rect.scale = glm::vec2(kLargeScale);
            text_->EditStyle().outlineColor = overtimeOutline_;
            text_->color = overtimeColor_;
            text = ReplaceAll(std::move(text), "{0}", std::to_string(config ? config->OvertimeSeconds : 0));
            const float multiplier = config ? config->OvertimeRegenMultiplier : 0;
            // A multiplier of 0 means no regeneration, and a missing config takes the same path.
            if (multiplier != 0) {
                Later(kRegenAfterOvertime, Banner::Energy, FormatNumber(multiplier));
            } else {
                Later(kRegenAfterOvertime, Banner::NoEnergyRegen, {});
            }
            break;
        }
        default:
            break;
    }
    text_->SetText(std::move(text));
    auto& tweens = hud_.Tweens();
    tweens.Fade(hud_.owner, *text_, 1.0f, kFadeIn).SetUnscaled();
    ui::Label* label = text_;
    tweens
        .Call(hud_.owner, ShowTime(banner),
              [this, label] { hud_.Tweens().Fade(hud_.owner, *label, 0.0f, kFadeOut).SetUnscaled(); })
        .SetUnscaled();
}

// Takes the replacement as an owned string and moves it into the closure, since a view could
// outlive its text before the call runs.
void ScreenText::Later(float seconds, Banner banner, std::string replacing) {
    hud_.Tweens()
        .Call(hud_.owner, seconds,
              [this, banner, replacing = std::move(replacing)] { SetText(banner, replacing); })
        .SetUnscaled();
}

}  // namespace ombrel::battleview::hud
