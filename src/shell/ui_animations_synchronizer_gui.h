#pragma once
// The menus' idle animations on one clock, so that they move together rather than each on its
// own timer: the shine sweeping across the main buttons, the upgrade arrows jumping on the cards
// that can be upgraded, the clocks ticking on the chest timers, the chests that are ready shaking
// with the offers' badge, and the battle button breathing while no battle is sought.
//
// It finds what it animates in every screen of the menus, shown or hidden, when the menus start;
// a screen that makes new animated items asks for a new look with `RefreshArray`. It holds them
// weakly, so a row destroyed in between is simply skipped.

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"
#include "engine/ui/upgrade_arrow.h"
#include "engine/ui/widget.h"
#include "shell/menu_screen.h"

#include <glm/vec4.hpp>

#include <vector>

namespace ombrel::ui {
class ButtonShine;
class Label;
}  // namespace ombrel::ui

namespace ombrel::shell {

class UIAnimationsSynchronizerGUI : public engine::Component,
                                    public MenuScreen,
                                    public engine::Singleton<UIAnimationsSynchronizerGUI> {
public:
    static constexpr float kClockSeconds = 1.0f;
    static constexpr float kBattlePulseSeconds = 3.0f;
    static constexpr float kShineRestSeconds = 1.0f;

    std::string_view HubName() const override { return "UIAnimationsSynchronizerGUI"; }
    void MyAwake(MainMenuController& hub) override;
    void RefreshArray();

    float ShinyEffectFactor() const { return shinyEffectFactor_; }
    bool Refreshing() const { return refreshingArray_; }
    std::size_t ShineCount() const { return allButonShiny_.size(); }
    std::size_t ArrowCount() const { return allUpgradeArrows_.size(); }

protected:
    void Configure(const engine::Fields& fields) override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void StepShineCycle(float dt);
    void ApplyShine();
    void PlayArrows();
    void PlayChests();
    void TickClocks();
    void StepBattleButton();
    std::vector<ui::ButtonShine*> LiveShines() const;

    // Designer values.
    float animRateShines_ = 2.5f;
    float shineTween_ = 1.0f;
    float chestStrength_ = 12.0f;
    float chestDuration_ = 1.0f;
    int chestVibrato_ = 10;
    glm::vec4 battleTextColor_{1.0f, 0.71f, 0.15f, 1.0f};
    ui::ArrowPulse arrowPulse_;

    MainMenuController* hub_ = nullptr;
    std::vector<ui::WidgetRef<ui::Widget>> allButonShiny_;
    std::vector<ui::WidgetRef<ui::Widget>> allUpgradeArrows_;
    ui::WidgetRef<ui::Widget> offersNotification_;
    std::vector<ui::WidgetRef<ui::Widget>> clockImages_, clockBarImages_;
    ui::WidgetRef<ui::Widget> battleButton_;
    ui::WidgetRef<ui::Label> battleText_;
    float animTimeShines_ = 0, animTimeChest_ = 0, animTimeClocks_ = 0, animTimeBattle_ = 0;
    float shineClock_ = 0;  // seconds into the sweep and its rest
    float shinyEffectFactor_ = 0;
    bool refreshingArray_ = false;
    bool awake_ = false;
};

}  // namespace ombrel::shell
