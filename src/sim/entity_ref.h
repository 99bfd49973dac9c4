#pragma once
// Handles: how battle entities refer to each other.
//
// The frame holds no pointers. An entity is named by its pool kind, its slot index and the slot's
// version, which rises on every creation and destruction; a handle kept past its entity's end never
// resolves again, and all of this survives copies, rollbacks and the byte form unchanged. The
// typed handles drop the kind, which their type implies.

#include <cstdint>
#include <stdexcept>
#include <string>

#include <boost/describe.hpp>

namespace ombrel::sim {

enum class EntityTypes : std::int32_t { None = 0, Unit = 1, Turret = 2, Projectile = 3, UnitSkill = 4 };
BOOST_DESCRIBE_ENUM(EntityTypes, None, Unit, Turret, Projectile, UnitSkill)

const char* EntityTypeName(EntityTypes type);

struct EntityRef {
    std::int32_t _index = 0;
    std::int32_t _version = 0;
    EntityTypes _type = EntityTypes::None;

    static constexpr EntityRef None() { return {}; }
    constexpr EntityTypes Type() const { return _type; }
    constexpr bool IsNone() const { return _index == 0 && _version == 0 && _type == EntityTypes::None; }
    friend constexpr bool operator==(EntityRef, EntityRef) = default;

    // h = 17, then index, version and kind, each h = h * 31 + value, wrapping.
    constexpr std::int32_t Hash() const {
        std::uint32_t h = 17;
        h = h * 31u + static_cast<std::uint32_t>(_index);
        h = h * 31u + static_cast<std::uint32_t>(_version);
        h = h * 31u + static_cast<std::uint32_t>(_type);
        return static_cast<std::int32_t>(h);
    }
};

// Thrown when a handle of one kind is converted to a typed handle of another.
class InvalidEntityCast : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

template <EntityTypes Kind, std::uint32_t Seed>
struct TypedEntityRef {
    static constexpr EntityTypes kKind = Kind;

    std::int32_t _index = 0;
    std::int32_t _version = 0;

    static constexpr TypedEntityRef None() { return {}; }
    constexpr bool IsNone() const { return _index == 0 && _version == 0; }

    constexpr operator EntityRef() const { return {_index, _version, Kind}; }  // NOLINT: widening is lossless
    static TypedEntityRef From(EntityRef ref);

    friend constexpr bool operator==(TypedEntityRef, TypedEntityRef) = default;

    // The record hash: seed * 31 + index, then * 31 + version, wrapping.
    constexpr std::int32_t Hash() const {
        std::uint32_t h = Seed;
        h = h * 31u + static_cast<std::uint32_t>(_index);
        h = h * 31u + static_cast<std::uint32_t>(_version);
        return static_cast<std::int32_t>(h);
    }
};

using EntityRefUnit = TypedEntityRef<EntityTypes::Unit, 37>;
using EntityRefTurret = TypedEntityRef<EntityTypes::Turret, 41>;
using EntityRefProjectile = TypedEntityRef<EntityTypes::Projectile, 43>;
using EntityRefUnitSkill = TypedEntityRef<EntityTypes::UnitSkill, 47>;

const char* TypedRefName(EntityTypes kind);

template <EntityTypes Kind, std::uint32_t Seed>
TypedEntityRef<Kind, Seed> TypedEntityRef<Kind, Seed>::From(EntityRef ref) {
    if (ref._type == EntityTypes::None) return None();
    if (ref._type != Kind) {
        throw InvalidEntityCast(std::string("entity_ref can't be converted to ") + TypedRefName(Kind) +
                                ", it has type " + EntityTypeName(ref._type));
    }
    return {ref._index, ref._version};
}

}  // namespace ombrel::sim
