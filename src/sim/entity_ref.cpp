/*
 * Gives printable names for entity kinds and typed handles; TypedEntityRef::From joins the two
 * into its InvalidEntityCast text.
 */
#include "sim/entity_ref.h"

namespace ombrel::sim {

const char* EntityTypeName(EntityTypes type) {
    switch (type) {
        case EntityTypes::None:
            return "None";
        case EntityTypes::Unit:
            return "Unit";
        case EntityTypes::Turret:
            return "Turret";
        case EntityTypes::Projectile:
            return "Projectile";
        case EntityTypes::UnitSkill:
            return "UnitSkill";
    }
    // Reached only by a value outside the enum; having no default label lets a compiler warn about
    // an unhandled kind.
    return "Unknown";
}

const char* TypedRefName(EntityTypes kind) {
    switch (kind) {
        case EntityTypes::Unit:
            return "EntityRefUnit";
        case EntityTypes::Turret:
            return "EntityRefTurret";
        case EntityTypes::Projectile:
            return "EntityRefProjectile";
        case EntityTypes::UnitSkill:
            return "EntityRefUnitSkill";
        case EntityTypes::None:
            break;
    }
    // None has no typed handle, so it gets the untyped name.
    return "EntityRef";
}

}  // namespace ombrel::sim
