#pragma once
// The impact of a spell: its explosion and sound where the spell's view (or one of its falling
// projectiles) stands. Spells set no weapon, so the object removes itself a few seconds later,
// leaving its effects time to finish.

#include "engine/scene/component.h"
#include "protocol/sound_enums.h"

namespace ombrel::battleview {

class WeaponProjectile : public engine::Component {
public:
    // Long enough for a blast's particles and sound to finish.
    static constexpr float kLingerSeconds = 5;

    void Configure(const engine::Fields& fields) override;
    virtual void TriggerProjectileImpactFX(bool withSound);

    protocol::E_OneShotFX ExplosionFXType = protocol::E_OneShotFX::Classic_Medium_Explosion;
    protocol::E_ImpactSFX impactSFX = protocol::E_ImpactSFX::NONE;
};

}  // namespace ombrel::battleview
