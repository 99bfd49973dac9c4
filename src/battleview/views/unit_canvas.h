#pragma once
// The small display that floats over every unit and turret: its health bar, its shield bar, its
// level in a frame coloured by side, the spawn clock while it deploys, and the floating texts of
// energy spent and energy or items collected. It draws itself as camera-facing pieces of the
// frame's effects, so sixty bars cost no draw call of their own.

#include <string>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "protocol/client_enums.h"
#include "sim/battle_enums.h"

namespace ombrel::battleview {

using protocol::E_Owner;

// The deploy clock: a dial that fills and a hand that makes one full turn while the unit
// deploys, with a punch a quarter second before the end.
struct SpawnClock {
    bool running = false;
    float fill = 0;  // 0..1 of the dial
    float handDegrees = 0;
    float punch = 0;  // extra scale of the punch
};

class UnitCanvas : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;

    void Init(E_Owner owner, int level, float deployTimer);
    void Hide(bool turret);
    void EnableLevelFrame(bool enable) { levelFrameShown_ = enable; }
    void PlayEnergyAnimation(int cost);
    void PlayCollectAnimation(int add, int type);
    void OnDamageTaken(float healthBarScaleValue, int currentHealth, bool isDamage);
    void OnChangeState(sim::E_UnitState state);
    void OnUnitShielded(float value);
    void OnUnitShieldDamaged(float fillValue);

    // What is shown, for tests and the drawing.
    bool HealthBarShown() const { return healthShown_; }
    float HealthFill() const { return healthFill_; }
    render::Color HealthColor() const { return healthColor_; }
    bool ShieldBarShown() const { return shieldShown_; }
    float ShieldFill() const { return shieldFill_; }
    bool LevelFrameShown() const { return levelFrameShown_; }
    bool OwnerMarkerShown() const { return ownerMarkerShown_; }
    const std::string& LevelText() const { return levelText_; }
    render::Color SideColor() const { return originalColor_; }
    const SpawnClock& Clock() const { return clock_; }
    const std::string& FloatingText() const { return floatingText_; }
    float FloatingAlpha() const { return floatingAlpha_; }
    render::Color FloatingColor() const { return floatingColor_; }
    int FloatingPicture() const { return floatingPicture_; }

    render::Color blueColor = *render::Color::FromHex("#2F9BFF");
    render::Color colorRed = *render::Color::FromHex("#FF4B4B");
    render::Color shieldColor = *render::Color::FromHex("#7FE9FF");
    float _hitBlinkDuration = 0.1f;
    float height = 1.6f;  // above the view's pivot, in world units

protected:
    void OnLateUpdate() override;

private:
    void StartFloating(std::string text, render::Color color);
    void KillFloating();
    void Draw() const;

    bool healthShown_ = false;
    float healthFill_ = 1;
    render::Color healthColor_{1, 1, 1, 1};
    render::Color originalColor_{1, 1, 1, 1};
    bool shieldShown_ = false;
    float shieldFill_ = 1;
    render::Color shieldBarColor_{1, 1, 1, 1};
    bool levelFrameShown_ = true;
    bool ownerMarkerShown_ = true;
    std::string levelText_;
    SpawnClock clock_;
    std::string floatingText_;
    float floatingAlpha_ = 0;
    float floatingRise_ = 0;  // world units above the bar
    render::Color floatingColor_{1, 1, 1, 1};
    int floatingPicture_ = -1;
    float energyStartRise_ = 0;
    engine::Tween floatTweens_[3];
    engine::Tween healthTweens_[2];
    engine::Tween shieldTweens_[2];
    engine::Tween clockTweens_[3];
};

}  // namespace ombrel::battleview
