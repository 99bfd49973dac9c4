/*
 * Reads the explosion and sound kinds from the fields, then on impact starts the effect at the
 * object's position, plays the sound if asked and schedules the object's removal.
 */
#include "battleview/fx/weapon_projectile.h"

#include "battleview/battle_context.h"
#include "battleview/enum_field.h"
#include "battleview/fx/game_fx_manager.h"
#include "engine/scene/scene_object.h"

namespace ombrel::battleview {

void WeaponProjectile::Configure(const engine::Fields& fields) {
    ExplosionFXType = EnumField(fields, "ExplosionFXType", ExplosionFXType);
    impactSFX = EnumField(fields, "impactSFX", impactSFX);
}

void WeaponProjectile::TriggerProjectileImpactFX(bool withSound) {
    GameFXManager::Instance(GetWorld()).ActiveOneShotFX(ExplosionFXType, Object().Position(), 1);
    if (withSound) PlaySound(SoundFolder::Impact, impactSFX, 1);
    Object().Destroy(kLingerSeconds);
}

}  // namespace ombrel::battleview
