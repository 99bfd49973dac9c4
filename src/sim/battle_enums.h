/*
 * Defines the closed value sets that the battle's records, assets and commands share, and the
 * check that a raw number belongs to one. Each enumeration is paired with a describe list, which
 * is what IsKnownValue walks at compile time. A new enumerator therefore has to be added in both
 * places: left out of the list, it would count as unknown.
 */
#pragma once
// The battle's enumerations. Each is stored as a 32-bit integer in the frame, on the wire and in
// assets; the numeric values are part of the byte forms and never change.

#include <cstdint>

#include <boost/describe.hpp>

namespace ombrel::sim {

enum class E_AlteredState : std::int32_t {
    NONE = 0,
    STUN = 1,
    MOVEMENT = 2,
    ATTACKSPEED = 3,
    FULL_BUFF = 4,
    POISON = 5,
    FREEZE = 6,
    SHIELD_IMMUNE = 7,
    SHIELD_DAMAGE = 8,
    SHIELD_REFLEX = 9
};
BOOST_DESCRIBE_ENUM(E_AlteredState, NONE, STUN, MOVEMENT, ATTACKSPEED, FULL_BUFF, POISON, FREEZE,
                    SHIELD_IMMUNE, SHIELD_DAMAGE, SHIELD_REFLEX)

enum class E_UnitState : std::int32_t {
    // Zero has to stay the spawning state, because a new entity's components start out zeroed and
    // must read as not yet deployed.
    SPAWNING = 0,
    WALKING = 1,
    ATTACKING = 2,
    STUNNED = 3,
    DISABLED = 4,
    FROZEN = 5
};
BOOST_DESCRIBE_ENUM(E_UnitState, SPAWNING, WALKING, ATTACKING, STUNNED, DISABLED, FROZEN)

enum class E_TurretLoc : std::int32_t {
    NONE = 0,
    RIVAL_TOP = 1,
    RIVAL_BOT = 2,
    LOCAL_TOP = 3,
    LOCAL_BOT = 4
};
BOOST_DESCRIBE_ENUM(E_TurretLoc, NONE, RIVAL_TOP, RIVAL_BOT, LOCAL_TOP, LOCAL_BOT)

enum class E_ProjectileType : std::int32_t { LINEAR = 0, PARABOLIC = 1 };
BOOST_DESCRIBE_ENUM(E_ProjectileType, LINEAR, PARABOLIC)

enum class E_SkillOwnerType : std::int32_t {
    NONE = 0,
    UNIT = 1,
    TOP_TURRET = 2,
    BOT_TURRET = 3,
    PROJECTILE = 4
};
BOOST_DESCRIBE_ENUM(E_SkillOwnerType, NONE, UNIT, TOP_TURRET, BOT_TURRET, PROJECTILE)

enum class E_SkillID : std::int32_t { NONE = 0, SKILL_BUFF = 1, SKILL_DAMAGE = 2, SKILL_SPAWN = 3 };
BOOST_DESCRIBE_ENUM(E_SkillID, NONE, SKILL_BUFF, SKILL_DAMAGE, SKILL_SPAWN)

enum class E_SkillTrigger : std::int32_t {
    NONE = 0,
    SPAWN = 1,
    DEATH = 2,
    BEING_ATTACKED = 3,
    HEALTH_PERCENTAGE = 4,
    PROXIMITY = 5,
    REACH_ALLY_BASE = 6,
    REACH_ENEMY_BASE = 7,
    ATTACK = 8,
    PROJECTILE = 9
};
BOOST_DESCRIBE_ENUM(E_SkillTrigger, NONE, SPAWN, DEATH, BEING_ATTACKED, HEALTH_PERCENTAGE, PROXIMITY,
                    REACH_ALLY_BASE, REACH_ENEMY_BASE, ATTACK, PROJECTILE)

enum class E_SkillType : std::int32_t { NONE = 0, ONE_SHOT = 1, ALWAYS = 2 };
BOOST_DESCRIBE_ENUM(E_SkillType, NONE, ONE_SHOT, ALWAYS)

enum class E_SkillMode : std::int32_t { NONE = 0, AREA_SPAWN = 1, NEARBY = 2 };
BOOST_DESCRIBE_ENUM(E_SkillMode, NONE, AREA_SPAWN, NEARBY)

enum class E_UnitType : std::int32_t { NONE = 0, TROOP = 1, TURRET = 2, SPELL = 3, TRIGGER = 4 };
BOOST_DESCRIBE_ENUM(E_UnitType, NONE, TROOP, TURRET, SPELL, TRIGGER)

enum class E_UnitSubType : std::int32_t {
    NONE = 0,
    RUNNER = 1,
    MELEE = 2,
    RANGED = 3,
    SPELL_DAMAGE = 4,
    SPELL_BUFF = 5,
    SPELL_ICE = 6,
    SPELL_HEAL = 7,
    // PROJECTILE is 8 here but 9 in E_SkillTrigger and 4 in E_SkillOwnerType, so a number must not
    // be carried from one enumeration to another by a cast.
    PROJECTILE = 8,
    TRIGGER_ALLY = 9,
    TRIGGER_ENEMY = 10,
    RUNNER_ATTACKER = 11,
    LASER = 12,
    TRIGGER_ENERGY = 13,
    TRIGGER_COLLECTABLE = 14
};
BOOST_DESCRIBE_ENUM(E_UnitSubType, NONE, RUNNER, MELEE, RANGED, SPELL_DAMAGE, SPELL_BUFF, SPELL_ICE,
                    SPELL_HEAL, PROJECTILE, TRIGGER_ALLY, TRIGGER_ENEMY, RUNNER_ATTACKER, LASER,
                    TRIGGER_ENERGY, TRIGGER_COLLECTABLE)

enum class E_UnitTarget : std::int32_t { ENEMY = 0, NONE = 1, ALLY = 2, ALL = 3 };
// Unlike the other enumerations that have a NONE, zero here is ENEMY and NONE is 1, so a zeroed
// target means enemies rather than nobody.
BOOST_DESCRIBE_ENUM(E_UnitTarget, ENEMY, NONE, ALLY, ALL)

enum class GamePhase : std::int32_t { GameStarting = 0, Gameplay = 1, GameOver = 2 };
BOOST_DESCRIBE_ENUM(GamePhase, GameStarting, Gameplay, GameOver)

// Whether a described enumeration value names one of its members; decoders refuse the others.
template <class E>
constexpr bool IsKnownValue(E value) {
    // The fixed 32-bit underlying type lets a variable hold numbers that have no enumerator, so a
    // decoder can convert first and test afterwards. For E_TurretLoc the value 4 matches LOCAL_BOT
    // and gives true, while 5 matches none of 0 to 4 and gives false.
    bool known = false;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto d) { known = known || d.value == value; });
    return known;
}

}  // namespace ombrel::sim
