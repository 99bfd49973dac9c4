#pragma once
// The enumerations that client and server exchange. Each is a 32-bit integer whose values run
// from 0 in declaration order; on the wire, and in resource names, a value always travels as its
// member's exact name (see core/enum_names.h). Reading a name back is case-sensitive, so "GOLD"
// is the reward item 9 and the chest type 3, and a value of one enumeration is never read as
// another's. The battle keeps its own copies of the unit and skill enumerations with the same
// members and values.

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace ombrel::protocol {

enum class E_GameMode : std::int32_t {
    NONE,
    TUTORIAL1,
    TUTORIAL2,
    TUTORIAL3,
    TUTORIAL4,
    TUTORIAL5,
    ONLINE,
    ONLINE_BOT,
    TEST_DECK,
    REPLAY,
    FRIENDLY,
    TUTORIAL,
    BOT_TRAINING,
    ONLINE_EVENT,
    ONLINE_EVENT_BOT,
    HORDE
};
BOOST_DESCRIBE_ENUM(E_GameMode, NONE, TUTORIAL1, TUTORIAL2, TUTORIAL3, TUTORIAL4, TUTORIAL5, ONLINE,
                    ONLINE_BOT, TEST_DECK, REPLAY, FRIENDLY, TUTORIAL, BOT_TRAINING, ONLINE_EVENT,
                    ONLINE_EVENT_BOT, HORDE)

enum class E_GameSubMode : std::int32_t {
    NONE,
    MEGA_BOT,
    SUPER_SPEED,
    RANDOM_NODES,
    ENERGY_SUPPLY,
    NUCLEAR_ATTACK,
    HORDE_ZOMBIE,
    HORDE_GOLEM
};
BOOST_DESCRIBE_ENUM(E_GameSubMode, NONE, MEGA_BOT, SUPER_SPEED, RANDOM_NODES, ENERGY_SUPPLY, NUCLEAR_ATTACK,
                    HORDE_ZOMBIE, HORDE_GOLEM)

enum class E_GameResults : std::int32_t { NONE, DRAW, VICTORY, DEFEAT };
BOOST_DESCRIBE_ENUM(E_GameResults, NONE, DRAW, VICTORY, DEFEAT)

enum class E_ChestType : std::int32_t {
    NONE,
    WOODEN,
    SILVER,
    GOLD,
    GIANT,
    MAGICAL,
    SUPER_MAGICAL,
    VICTORY,
    SEASON
};
BOOST_DESCRIBE_ENUM(E_ChestType, NONE, WOODEN, SILVER, GOLD, GIANT, MAGICAL, SUPER_MAGICAL, VICTORY, SEASON)

// Where a chest being opened comes from.
enum class E_ChestFamily : std::int32_t { NONE, SLOT, VICTORY, FREE, SHOP, DAILY_OFFER, EVENT, SEASON };
BOOST_DESCRIBE_ENUM(E_ChestFamily, NONE, SLOT, VICTORY, FREE, SHOP, DAILY_OFFER, EVENT, SEASON)

enum class E_ChestStatus : std::int32_t { NONE, IDLE, OPENING, READY };
BOOST_DESCRIBE_ENUM(E_ChestStatus, NONE, IDLE, OPENING, READY)

// SOFT_CURRENCY is gold, HARD_CURRENCY is cores.
enum class E_Currencies : std::int32_t { NONE, SOFT_CURRENCY, HARD_CURRENCY };
BOOST_DESCRIBE_ENUM(E_Currencies, NONE, SOFT_CURRENCY, HARD_CURRENCY)

enum class E_CardRarity : std::int32_t { NONE, COMMON, RARE, EPIC, LEGENDARY };
BOOST_DESCRIBE_ENUM(E_CardRarity, NONE, COMMON, RARE, EPIC, LEGENDARY)

enum class E_ShopItemType : std::int32_t { NONE, CHEST, CURRENCY, CARD };
BOOST_DESCRIBE_ENUM(E_ShopItemType, NONE, CHEST, CURRENCY, CARD)

// GOLD comes before SILVER here, while E_ChestType has SILVER before GOLD.
enum class E_RewardItem : std::int32_t {
    NONE,
    SOFT_CURRENCY,
    HARD_CURRENCY,
    COMMON_RANDOM,
    RARE_RANDOM,
    EPIC_RANDOM,
    LEGENDARY_RANDOM,
    SPECIFIC_CARD,
    WOODEN,
    GOLD,
    SILVER,
    VICTORY,
    GIANT,
    MAGICAL,
    SUPER_MAGICAL
};
BOOST_DESCRIBE_ENUM(E_RewardItem, NONE, SOFT_CURRENCY, HARD_CURRENCY, COMMON_RANDOM, RARE_RANDOM, EPIC_RANDOM,
                    LEGENDARY_RANDOM, SPECIFIC_CARD, WOODEN, GOLD, SILVER, VICTORY, GIANT, MAGICAL,
                    SUPER_MAGICAL)

enum class E_RewardType : std::int32_t { NONE, CARD, SOFT_CURRENCY, HARD_CURRENCY, CHEST, MEDAL };
BOOST_DESCRIBE_ENUM(E_RewardType, NONE, CARD, SOFT_CURRENCY, HARD_CURRENCY, CHEST, MEDAL)

enum class E_Medals : std::int32_t { NONE, ARENA_CHAMPION, TOURNAMENT_CHAMPION, HORDE_CHAMPION };
BOOST_DESCRIBE_ENUM(E_Medals, NONE, ARENA_CHAMPION, TOURNAMENT_CHAMPION, HORDE_CHAMPION)

enum class E_MissionType : std::int32_t { NONE, PLAY, COMBAT, MISCELLANEOUS };
BOOST_DESCRIBE_ENUM(E_MissionType, NONE, PLAY, COMBAT, MISCELLANEOUS)

enum class E_MissionSubType : std::int32_t {
    NONE,
    TROOPS,
    SPELLS,
    TURRETS,
    COMMON,
    RARE,
    EPIC,
    CHEAP,
    EXPENSIVE,
    SPECIFIC,
    WIN,
    FIGHT,
    COLLECT,
    DONATE,
    REQUEST,
    OPEN_CHESTS
};
BOOST_DESCRIBE_ENUM(E_MissionSubType, NONE, TROOPS, SPELLS, TURRETS, COMMON, RARE, EPIC, CHEAP, EXPENSIVE,
                    SPECIFIC, WIN, FIGHT, COLLECT, DONATE, REQUEST, OPEN_CHESTS)

enum class E_DynamicOfferType : std::int32_t {
    NONE,
    GENERIC,
    TRIGGER,
    HARD_CURRENCY,
    ARENA,
    NEW_CARD,
    EVENT
};
BOOST_DESCRIBE_ENUM(E_DynamicOfferType, NONE, GENERIC, TRIGGER, HARD_CURRENCY, ARENA, NEW_CARD, EVENT)

// A friend list entry is a request (PENDING) or a friend (ACCEPTED).
enum class E_FriendRequestStatus : std::int32_t { NONE, PENDING, ACCEPTED };
BOOST_DESCRIBE_ENUM(E_FriendRequestStatus, NONE, PENDING, ACCEPTED)

enum class E_EventState : std::int32_t { NONE, ENABLED, DISABLED };
BOOST_DESCRIBE_ENUM(E_EventState, NONE, ENABLED, DISABLED)

// A squad without a privacy name counts as PUBLIC.
enum class E_SquadPrivacyType : std::int32_t { NONE, PUBLIC, PRIVATE };
BOOST_DESCRIBE_ENUM(E_SquadPrivacyType, NONE, PUBLIC, PRIVATE)

// Which gold pack a gold purchase buys.
enum class E_GoldReward : std::int32_t { NONE, COIN_PILE, COIN_BAG, COIN_CHEST, COIN_VAULT };
BOOST_DESCRIBE_ENUM(E_GoldReward, NONE, COIN_PILE, COIN_BAG, COIN_CHEST, COIN_VAULT)

enum class E_FriendlyBattleCommunication : std::int32_t {
    NONE,
    RECEIVE_INVITE,
    CANCEL_INVITE,
    REJECT_INVITE
};
BOOST_DESCRIBE_ENUM(E_FriendlyBattleCommunication, NONE, RECEIVE_INVITE, CANCEL_INVITE, REJECT_INVITE)

enum class E_UnitType : std::int32_t { NONE, TROOP, TURRET, SPELL, TRIGGER };
BOOST_DESCRIBE_ENUM(E_UnitType, NONE, TROOP, TURRET, SPELL, TRIGGER)

enum class E_UnitSubType : std::int32_t {
    NONE,
    RUNNER,
    MELEE,
    RANGED,
    SPELL_DAMAGE,
    SPELL_BUFF,
    SPELL_ICE,
    SPELL_HEAL,
    PROJECTILE,
    TRIGGER_ALLY,
    TRIGGER_ENEMY,
    RUNNER_ATTACKER,
    LASER,
    TRIGGER_ENERGY,
    TRIGGER_COLLECTABLE
};
BOOST_DESCRIBE_ENUM(E_UnitSubType, NONE, RUNNER, MELEE, RANGED, SPELL_DAMAGE, SPELL_BUFF, SPELL_ICE,
                    SPELL_HEAL, PROJECTILE, TRIGGER_ALLY, TRIGGER_ENEMY, RUNNER_ATTACKER, LASER,
                    TRIGGER_ENERGY, TRIGGER_COLLECTABLE)

// The one enumeration whose member 0 is not NONE: a unit with no target named aims at enemies.
enum class E_UnitTarget : std::int32_t { ENEMY, NONE, ALLY, ALL };
BOOST_DESCRIBE_ENUM(E_UnitTarget, ENEMY, NONE, ALLY, ALL)

enum class E_UnitArchetype : std::int32_t {
    NONE,
    TANK,
    MELEE,
    RANGED,
    BOMBER,
    SPECIALIST,
    RUNNER,
    LASER,
    SPELL,
    TURRET
};
BOOST_DESCRIBE_ENUM(E_UnitArchetype, NONE, TANK, MELEE, RANGED, BOMBER, SPECIALIST, RUNNER, LASER, SPELL,
                    TURRET)

enum class E_AlteredState : std::int32_t {
    NONE,
    STUN,
    MOVEMENT,
    ATTACKSPEED,
    FULL_BUFF,
    POISON,
    FREEZE,
    SHIELD_IMMUNE,
    SHIELD_DAMAGE,
    SHIELD_REFLEX
};
BOOST_DESCRIBE_ENUM(E_AlteredState, NONE, STUN, MOVEMENT, ATTACKSPEED, FULL_BUFF, POISON, FREEZE,
                    SHIELD_IMMUNE, SHIELD_DAMAGE, SHIELD_REFLEX)

enum class E_SkillID : std::int32_t { NONE, SKILL_BUFF, SKILL_DAMAGE, SKILL_SPAWN };
BOOST_DESCRIBE_ENUM(E_SkillID, NONE, SKILL_BUFF, SKILL_DAMAGE, SKILL_SPAWN)

enum class E_SkillTrigger : std::int32_t {
    NONE,
    SPAWN,
    DEATH,
    BEING_ATTACKED,
    HEALTH_PERCENTAGE,
    PROXIMITY,
    REACH_ALLY_BASE,
    REACH_ENEMY_BASE,
    ATTACK,
    PROJECTILE
};
BOOST_DESCRIBE_ENUM(E_SkillTrigger, NONE, SPAWN, DEATH, BEING_ATTACKED, HEALTH_PERCENTAGE, PROXIMITY,
                    REACH_ALLY_BASE, REACH_ENEMY_BASE, ATTACK, PROJECTILE)

enum class E_SkillType : std::int32_t { NONE, ONE_SHOT, ALWAYS };
BOOST_DESCRIBE_ENUM(E_SkillType, NONE, ONE_SHOT, ALWAYS)

enum class E_SkillMode : std::int32_t { NONE, AREA_SPAWN, NEARBY };
BOOST_DESCRIBE_ENUM(E_SkillMode, NONE, AREA_SPAWN, NEARBY)

}  // namespace ombrel::protocol
