/*
 * Keeps health and shield per side as floats and mirrors each change into a bar and a whole
 * number. InitHealth must run before the first hit, because it sets the maximum by which the bar
 * fills are divided. RemoveHealth then does the arithmetic and hands the new fill to Flash, which
 * animates it. Index 0 is the local side and index 1 the rival.
 */
#include "battleview/hud/gameplay_gui_health_manager.h"

#include "battleview/hud/hud_format.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <algorithm>

namespace ombrel::battleview::hud {

GameplayGUIHealthManager::GameplayGUIHealthManager(const HudContext& hud)
    : hud_(hud), animTime_(hud.Number("healthAnimTime")) {
    const char* names[2] = {"Local", "Rival"};
    for (int s = 0; s < 2; ++s) {
        Side& side = sides_[s];
        const std::string name = names[s];
        side.healthBar = &hud.Get<ui::Image>(name + "HealthBarImage");
        side.healthText = &hud.Get<ui::Label>(name + "HealthBarText");
        side.shieldBar = &hud.Get<ui::Image>(name + "ShieldBarImage");
        side.shieldText = &hud.Get<ui::Label>(name + "ShieldBarText");
        // The resting colour is read here, before a flash can run; read in the middle of one, it
        // would be a half-white tint.
        side.colour = side.healthBar->color;
    }
    shieldColor_ = sides_[0].shieldBar->color;
}

// Negative inputs count as 0. The shield bar is measured against maximum health, not against a
// maximum of its own: health 1000 with shield 250 fills it to 0.25.
void GameplayGUIHealthManager::InitHealth(int localHealth, int rivalHealth, int localShield,
                                          int rivalShield) {
    const int health[2] = {localHealth, rivalHealth};
    const int shield[2] = {localShield, rivalShield};
    for (int s = 0; s < 2; ++s) {
        Side& side = sides_[s];
        side.max = side.current = static_cast<float>(std::max(health[s], 0));
        side.shield = static_cast<float>(std::max(shield[s], 0));
        side.healthText->SetText(std::to_string(std::max(health[s], 0)));
        side.healthBar->SetFillAmount(side.max > 0 ? 1.0f : 0.0f);
        side.shieldText->SetText(std::to_string(std::max(shield[s], 0)));
        side.shieldText->SetActive(side.shield > 0);
        side.shieldBar->SetFillAmount(side.max > 0 ? side.shield / side.max : 0.0f);
    }
}

// The fill takes the whole animTime_, while the colour takes half to reach white and half to
// return to rest, so both end together.
void GameplayGUIHealthManager::Flash(ui::Image& bar, float fill, glm::vec4 rest) const {
    auto& tweens = hud_.Tweens();
    tweens.Fill(hud_.owner, bar, fill, animTime_);
    ui::Image* image = &bar;
    tweens.Colour(hud_.owner, bar, glm::vec4(1), animTime_ / 2).OnComplete([this, image, rest] {
        hud_.Tweens().Colour(hud_.owner, *image, rest, animTime_ / 2);
    });
}

void GameplayGUIHealthManager::RemoveHealth(bool isLocal, int removingHealth) {
    Side& side = sides_[isLocal ? 0 : 1];
    int toHealth = removingHealth;
    if (side.shield > 0) {
        const float before = side.shield;
        side.shield = std::max(0.0f, side.shield - static_cast<float>(removingHealth));
        Flash(*side.shieldBar, side.max > 0 ? side.shield / side.max : 0.0f, shieldColor_);
        side.shieldText->SetText(std::to_string(static_cast<int>(side.shield)));
        // Uses the shield from before the hit, since the clamp at 0 loses the excess. Shield 30
        // and hit 50 leave 20 for the health; shield 50 and hit 30 give -20, and the method
        // returns with the shield still up.
        toHealth = static_cast<int>(static_cast<float>(removingHealth) - before);
        if (toHealth < 0) return;
        side.shieldText->SetActive(false);
    }
    // A hit that equals the shield exactly ends here, after the shield number has been hidden.
    if (toHealth == 0) return;
    side.current = std::max(0.0f, side.current - static_cast<float>(toHealth));
    Flash(*side.healthBar, side.max > 0 ? side.current / side.max : 0.0f, side.colour);
    side.healthText->SetText(std::to_string(static_cast<int>(side.current)));
}

}  // namespace ombrel::battleview::hud
