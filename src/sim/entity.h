#pragma once
// The entity header at the start of every pool slot, the slot layouts of the four kinds and the
// pool headers. A slot is free (no flags), live (Active) or pending destruction (Active and
// DestroyPending, still readable until the end of the tick, but no longer found by handle).

#include <array>
#include <cstdint>
#include <type_traits>

#include <boost/describe.hpp>

#include "lockstep/physics_components.h"
#include "sim/combat_records.h"
#include "sim/components.h"
#include "sim/entity_ref.h"
#include "sim/view_template_ref.h"

namespace ombrel::sim {

using lockstep::DynamicBody2D;
using lockstep::Transform2D;

enum class EntityFlags : std::int32_t {
    None = 0,
    Active = 1,
    DestroyPending = 2,
    Culled = 4,
    NotCullable = 8
};
BOOST_DESCRIBE_ENUM(EntityFlags, None, Active, DestroyPending, Culled, NotCullable)

constexpr EntityFlags operator|(EntityFlags a, EntityFlags b) {
    return static_cast<EntityFlags>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr EntityFlags operator&(EntityFlags a, EntityFlags b) {
    return static_cast<EntityFlags>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr EntityFlags operator~(EntityFlags a) {
    return static_cast<EntityFlags>(~static_cast<std::int32_t>(a));
}
constexpr bool Has(EntityFlags set, EntityFlags bit) {
    return (set & bit) == bit;
}

struct Unit;
struct Turret;
struct Projectile;
struct UnitSkill;

struct Entity {
    EntityFlags _flags = EntityFlags::None;
    EntityRef _ref;
    std::int32_t _prev = -1;  // used list, or -1 while free
    std::int32_t _next = -1;  // used list, or the free list while free

    EntityTypes Type() const { return _ref._type; }
    EntityRef GetEntityRef() const { return _ref; }
    bool IsActive() const {
        return (_flags & (EntityFlags::Active | EntityFlags::DestroyPending)) == EntityFlags::Active;
    }

    // The slot this header begins, by kind; none when it is of another kind.
    Unit* CastToUnit();
    Turret* CastToTurret();
    Projectile* CastToProjectile();
    UnitSkill* CastToUnitSkill();
    // Every kind has a transform; only units have a body.
    Transform2D* GetTransform2D();
    DynamicBody2D* GetDynamicBody();

    template <class Slot>
    static Entity* Of(Slot* slot) {
        return slot == nullptr ? nullptr : &slot->header;
    }
};

struct EntityCollectionHeader {
    std::int32_t Count = 0;     // slots ever taken from the untouched tail; never decreases
    std::int32_t FreePtr = -1;  // first free slot
    std::int32_t UsedPtr = -1;  // newest live slot
};
BOOST_DESCRIBE_STRUCT(EntityCollectionHeader, (), (Count, FreePtr, UsedPtr))

struct Unit {
    static constexpr EntityTypes kKind = EntityTypes::Unit;
    static constexpr int kMaxCount = 256;
    using Ref = EntityRefUnit;
    Entity header;
    Transform2D transform;
    DynamicBody2D body;
    DynamicData dynamic;
    ViewTemplateRef view;
    std::uint8_t _pad0[4] = {};
    UnitFields fields;

    EntityRef GetEntityRef() const { return header._ref; }
    Ref Handle() const { return {header._ref._index, header._ref._version}; }
};

struct Turret {
    static constexpr EntityTypes kKind = EntityTypes::Turret;
    static constexpr int kMaxCount = 32;
    using Ref = EntityRefTurret;
    Entity header;
    Transform2D transform;
    DynamicData dynamic;
    ViewTemplateRef view;
    std::uint8_t _pad0[4] = {};
    TurretFields fields;

    EntityRef GetEntityRef() const { return header._ref; }
    Ref Handle() const { return {header._ref._index, header._ref._version}; }
};

struct Projectile {
    static constexpr EntityTypes kKind = EntityTypes::Projectile;
    static constexpr int kMaxCount = 128;
    using Ref = EntityRefProjectile;
    Entity header;
    Transform2D transform;
    ProjectileFields fields;

    EntityRef GetEntityRef() const { return header._ref; }
    Ref Handle() const { return {header._ref._index, header._ref._version}; }
};

struct UnitSkill {
    static constexpr EntityTypes kKind = EntityTypes::UnitSkill;
    static constexpr int kMaxCount = 128;
    using Ref = EntityRefUnitSkill;
    Entity header;
    ViewTemplateRef view;
    std::uint8_t _pad0[4] = {};
    Transform2D transform;
    UnitSkillFields fields;

    EntityRef GetEntityRef() const { return header._ref; }
    Ref Handle() const { return {header._ref._index, header._ref._version}; }
};

// Every entity of the battle: the four pools in kind order, then their headers.
struct EntityBlock {
    static constexpr int kTotalSlots =
        Unit::kMaxCount + Turret::kMaxCount + Projectile::kMaxCount + UnitSkill::kMaxCount;
    std::array<Unit, Unit::kMaxCount> Units;
    std::array<Turret, Turret::kMaxCount> Turrets;
    std::array<Projectile, Projectile::kMaxCount> Projectiles;
    std::array<UnitSkill, UnitSkill::kMaxCount> UnitSkills;
    std::array<EntityCollectionHeader, 4> Headers;  // units, turrets, projectiles, unit skills
};

BOOST_DESCRIBE_STRUCT(Entity, (), (_flags, _ref, _prev, _next))
BOOST_DESCRIBE_STRUCT(Unit, (), (header, transform, body, dynamic, view, fields))
BOOST_DESCRIBE_STRUCT(Turret, (), (header, transform, dynamic, view, fields))
BOOST_DESCRIBE_STRUCT(Projectile, (), (header, transform, fields))
BOOST_DESCRIBE_STRUCT(UnitSkill, (), (header, view, transform, fields))

static_assert(std::is_standard_layout_v<Unit> && std::is_standard_layout_v<Turret> &&
                  std::is_standard_layout_v<Projectile> && std::is_standard_layout_v<UnitSkill>,
              "a slot begins with its header, so a header pointer converts to its slot");

}  // namespace ombrel::sim
