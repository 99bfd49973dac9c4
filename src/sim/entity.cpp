/*
 * Gets from an entity header to the slot around it and to that slot's components. The casts share
 * one kind-checked conversion, which the component getters reuse; none of them looks at the flags,
 * so liveness is for the caller to check.
 */
#include "sim/entity.h"

namespace ombrel::sim {

namespace {

template <class Slot>
Slot* SlotOf(Entity* header, EntityTypes kind) {
    if (header == nullptr || header->_ref._type != kind) return nullptr;
    // Relies on header being the first member of each standard-layout slot, so both share one
    // address.
    return reinterpret_cast<Slot*>(header);
}

}  // namespace

Unit* Entity::CastToUnit() {
    return SlotOf<Unit>(this, EntityTypes::Unit);
}
Turret* Entity::CastToTurret() {
    return SlotOf<Turret>(this, EntityTypes::Turret);
}
Projectile* Entity::CastToProjectile() {
    return SlotOf<Projectile>(this, EntityTypes::Projectile);
}
UnitSkill* Entity::CastToUnitSkill() {
    return SlotOf<UnitSkill>(this, EntityTypes::UnitSkill);
}

Transform2D* Entity::GetTransform2D() {
    switch (_ref._type) {
        case EntityTypes::Unit:
            // Dereferenced untested: the case label already guarantees the kind that the cast
            // checks.
            return &CastToUnit()->transform;
        case EntityTypes::Turret:
            return &CastToTurret()->transform;
        case EntityTypes::Projectile:
            return &CastToProjectile()->transform;
        case EntityTypes::UnitSkill:
            return &CastToUnitSkill()->transform;
        case EntityTypes::None:
            break;
    }
    return nullptr;
}

DynamicBody2D* Entity::GetDynamicBody() {
    Unit* unit = CastToUnit();
    return unit == nullptr ? nullptr : &unit->body;
}

}  // namespace ombrel::sim
