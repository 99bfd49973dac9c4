#include "sim/systems/projectile_system.h"

#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"
#include "sim/unit_queries.h"

namespace ombrel::sim {

void ProjectileSystem::Update(Frame& f) {
    for (Projectile* projectile : f.GetAllProjectiles()) {
        ProjectileFields& fields = projectile->fields;
        projectile->transform.Position = fields.TargetPosition;
        if (fields.LaunchTime >= fields.FlightTime) {
            Land(f, *projectile);
            continue;
        }
        fields.LaunchTime += f.DeltaTime();
    }
}

// The impact hits whatever enemy stands in the area now, whether or not the unit shot at is still
// there, and whether or not the shooter is still alive.
void ProjectileSystem::Land(Frame& f, Projectile& projectile) {
    const ProjectileFields& fields = projectile.fields;
    const UnitDataAsset* shooter = f.Resolve(fields._UnitData);
    const bool hasSkills = shooter != nullptr && !shooter->SkillData.empty();
    lockstep::OverlapHits hits;
    OverlapUnits(f, fields.TargetPosition, fields.AreaRange, hits);
    for (const lockstep::OverlapHit hit : hits) {
        Unit& unit = UnitAt(f, hit);
        // A unit the impact has already killed is passed over.
        if (!unit.header.IsActive() || unit.fields.PlayerOwner == fields.PlayerOwner ||
            unit.fields.UnitState == E_UnitState::SPAWNING)
            continue;
        const UnitDataAsset* data = f.Resolve(unit.fields._UnitData);
        if (data == nullptr || data->UnitType == E_UnitType::TRIGGER) continue;
        // Projectile hits carry no attacker: they earn no life steal, boost or kill.
        f.Signals().UnitDamaged(&unit, FP::FromInt(fields.Damage), EntityRef::None(), false, fields.OwnerCode,
                                fields.AlteredStateInfo);
        // Each unit hit leaves the shooter's skills behind, owned by the projectile.
        if (hasSkills)
            f.Signals().OnCreateSkill(projectile.GetEntityRef(), fields.Level, shooter->InitLevel,
                                      E_SkillOwnerType::PROJECTILE);
    }
    f.DestroyEntity(projectile.GetEntityRef());
}

}  // namespace ombrel::sim
