#pragma once
// The base health of both sides as bars and numbers, each with an optional shield in front. A hit
// drains the shield first and the rest goes to the health; each change flashes the bar white.

#include "battleview/hud/hud_context.h"

namespace ombrel::ui {
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIHealthManager {
public:
    explicit GameplayGUIHealthManager(const HudContext& hud);

    void InitHealth(int localHealth, int rivalHealth, int localShield, int rivalShield);
    void RemoveHealth(bool isLocal, int removingHealth);

    float CurrentHealth(bool isLocal) const { return sides_[isLocal ? 0 : 1].current; }
    float CurrentShield(bool isLocal) const { return sides_[isLocal ? 0 : 1].shield; }

private:
    struct Side {
        ui::Image* healthBar = nullptr;
        ui::Label* healthText = nullptr;
        ui::Image* shieldBar = nullptr;
        ui::Label* shieldText = nullptr;
        glm::vec4 colour{1.0f};
        float max = 0;
        float current = 0;
        float shield = 0;
    };
    void Flash(ui::Image& bar, float fill, glm::vec4 rest) const;

    HudContext hud_;
    Side sides_[2];
    glm::vec4 shieldColor_{1.0f};
    float animTime_;
};

}  // namespace ombrel::battleview::hud
