#pragma once
// The views of lasting skills: a buff area and a damage or healing area, made by the view updater
// when the battle creates the skill's entity. Each draws a ring on the ground in the owner's
// colour and a glow of its kind while the skill is enabled.

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "lockstep/player_ref.h"
#include "sim/battle_enums.h"
#include "sim/entity_ref.h"

namespace ombrel::battleview {

class SkillView : public engine::Component {
public:
    // The player of the viewer screens' demonstration areas: the marker keeps its colours.
    static constexpr int kDemoPlayer = 999;

    void Bind(sim::EntityRef entity) { entity_ = entity; }
    sim::EntityRef Entity() const { return entity_; }
    virtual void SkillEnable(bool enable) = 0;

    render::Color MarkerColor() const { return markerColor_; }
    float Radius() const { return radius_; }
    bool Shown() const { return shown_; }

protected:
    void ColourMarker(lockstep::PlayerRef player);
    void OnLateUpdate() override;
    void Draw(render::Color glow) const;

    sim::EntityRef entity_;
    render::Color markerColor_{1, 1, 0, 0.5f};
    render::Color glow_{1, 1, 1, 1};
    float radius_ = 1;
    bool shown_ = false;
    float pulse_ = 0;
};

class SkillBuffFX : public SkillView {
public:
    void Configure(const engine::Fields& fields) override;
    void SkillInit(lockstep::PlayerRef player, sim::E_AlteredState buffType, float range, float multiplier);
    void SkillEnable(bool enable) override { shown_ = enable; }

    render::Color MovementBoostColor{0.3f, 1, 0.5f, 1};
    render::Color AtackBoostColor{1, 0.55f, 0.2f, 1};
    render::Color FullBoostColor{1, 0.85f, 0.25f, 1};
};

class SkillDamageFX : public SkillView {
public:
    void SkillInit(lockstep::PlayerRef player, sim::E_AlteredState alteredState, float range, bool isDamage);
    void SkillEnable(bool enable) override;
    bool Initialised() const { return isInited; }
    bool IsDamage() const { return _isDamage; }

protected:
    void OnUpdate() override;

private:
    bool _isDamage = true;
    bool isInited = false;
    bool isEnabled = false;
    bool isIniting = false;
};

}  // namespace ombrel::battleview
