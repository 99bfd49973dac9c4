/*
 * Builds an in-memory asset database that a simulated battle can run on. BattleAssets is the entry
 * point: it creates the database, reads the lane graph into it, has AddUnits put in the cards and
 * then loads the lot. AddUnits turns the rows of a fixed table into assets through MakeUnit,
 * adjusts them by type and by id, and hands them over to the database. The deck functions return
 * ids that have to match rows of that table. Two calls of BattleAssets give two separate
 * databases.
 */
#pragma once
// A small card set for whole battles, built in code: troops of every fighting kind, spells, a
// turret, the event triggers, the nuclear drops, the big bot, and the bombardment and gatling drops
// with their skills. Stats are plausible, not balanced.

#include <memory>
#include <string>
#include <vector>

#include "lockstep/asset_database.h"
#include "sim/assets/lane_graph_loader.h"
#include "sim/assets/unit_data_asset.h"

namespace ombrel::sim::fixtures {

using lockstep::FP;

// Shorthand for decimal literals: card values are FP, so the conversion happens once, while the
// card is being built.
inline FP D(double v) {
    return FP::FromDouble(v);
}

// One row of the card table, filled by position. The four integers share a type, and so do the
// four doubles, so two swapped columns still compile and only show up as an odd card.
struct UnitSpec {
    const char* id;
    std::int32_t code;
    E_UnitType type;
    E_UnitSubType sub;
    std::int32_t hp, dmg, energy, amount;
    double speed, range, atkSpeed, collision;
};

inline std::unique_ptr<UnitDataAsset> MakeUnit(const UnitSpec& s) {
    auto u = std::make_unique<UnitDataAsset>(s.id);
    u->Code = s.code;
    u->UnitType = s.type;
    u->UnitSubType = s.sub;
    u->UnitTarget = E_UnitTarget::ENEMY;
    u->HP = s.hp;
    u->MainDmg = s.dmg;
    u->SecondaryDmg = s.dmg / 2;
    u->EnergyCost = s.energy;
    u->Amount = s.amount;
    u->Speed = D(s.speed);
    u->AtckRange = D(s.range);
    // A floor far below zero lies under any distance, so no target is too close for these cards.
    u->MinAtckRange = FP::FromInt(-999);
    u->MainAtckSpeed = D(s.atkSpeed);
    u->SecondaryAtckSpeed = D(s.atkSpeed * 2);
    u->DamageDelay = D(0.3);
    u->CollisionRange = D(s.collision);
    u->DeployTime = D(1);
    u->TargetDelay = D(0.2);
    u->InitLevel = 1;
    u->AreaDmgRange = D(1.5);
    return u;
}

// Sets just the four selectors. The parameter fields keep SkillData's defaults until the caller
// fills them in.
inline SkillData Skill(E_SkillID id, E_SkillTrigger trigger, E_SkillType type, E_SkillMode mode) {
    SkillData s;
    s.SkillID = id;
    s.SkillTrigger = trigger;
    s.SkillType = type;
    s.SkillMode = mode;
    return s;
}

// The troops a random deck draws from, and the spells.
inline const std::vector<std::string>& DeckTroops() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. An id added here also needs a row in AddUnits.
    static const std::vector<std::string> ids = {"grunt_u",  "archer_u", "runner_u",
                                                 "mortar_u", "laser_u",  "medic_u"};
    return ids;
}
inline const std::vector<std::string>& DeckSpells() {
    static const std::vector<std::string> ids = {"zap_s", "freeze_s", "heal_s", "rage_s"};
    return ids;
}
inline const char* DeckTurret() {
    return "tower_t";
}

inline void AddUnits(lockstep::AssetDatabase& db) {
    using T = E_UnitType;
    using S = E_UnitSubType;
    // Columns follow the field order of UnitSpec. Some codes are used again by number below:
    // laser_u's skill names code 3 and bombardment_u's names 53, so renumbering runner_u or
    // shell_u means changing those lines too.
    const UnitSpec specs[] = {
        {"grunt_u", 1, T::TROOP, S::MELEE, 300, 40, 3, 1, 1.6, 0.8, 1.0, 0.45},
        {"archer_u", 2, T::TROOP, S::RANGED, 160, 30, 3, 2, 1.5, 4.5, 1.2, 0.4},
        {"runner_u", 3, T::TROOP, S::RUNNER, 200, 0, 2, 1, 3.0, 0.5, 1.0, 0.4},
        {"mortar_u", 4, T::TROOP, S::PROJECTILE, 220, 60, 4, 1, 1.2, 6.0, 2.5, 0.5},
        {"laser_u", 5, T::TROOP, S::LASER, 250, 10, 4, 1, 1.4, 3.5, 0.5, 0.45},
        {"medic_u", 6, T::TROOP, S::RANGED, 180, 15, 3, 3, 1.5, 3.0, 1.0, 0.4},
        {"zap_s", 10, T::SPELL, S::SPELL_DAMAGE, 0, 120, 3, 1, 0, 0, 0, 0},
        {"freeze_s", 11, T::SPELL, S::SPELL_ICE, 0, 20, 3, 1, 0, 0, 0, 0},
        {"heal_s", 12, T::SPELL, S::SPELL_HEAL, 0, 0, 2, 1, 0, 0, 0, 0},
        {"rage_s", 13, T::SPELL, S::SPELL_BUFF, 0, 0, 2, 1, 0, 0, 0, 0},
        {"tower_t", 20, T::TURRET, S::RANGED, 900, 35, 4, 1, 0, 5.0, 1.0, 0.8},
        {"energy_trigger_u", 200, T::TRIGGER, S::TRIGGER_ENERGY, 50, 0, 0, 1, 0, 1.0, 1.0, 0.5},
        {"collect_trigger_u", 201, T::TRIGGER, S::TRIGGER_COLLECTABLE, 50, 0, 0, 1, 0, 1.0, 1.0, 0.5},
        {"nuke_big_u", 34, T::SPELL, S::SPELL_DAMAGE, 0, 200, 0, 1, 0, 0, 0, 0},
        {"nuke_small_u", 39, T::SPELL, S::SPELL_DAMAGE, 0, 90, 0, 1, 0, 0, 0, 0},
        {"megabot_u", 44, T::TROOP, S::MELEE, 2000, 90, 0, 1, 1.0, 1.2, 1.5, 0.9},
        {"bombardment_u", 50, T::TROOP, S::MELEE, 10, 0, 5, 1, 0, 0.5, 1.0, 0.4},
        {"gatling_drop_u", 51, T::TROOP, S::MELEE, 10, 0, 5, 1, 0, 0.5, 1.0, 0.4},
        {"gatling_u", 52, T::TROOP, S::RANGED, 400, 12, 0, 1, 0, 4.0, 0.3, 0.5},
        {"shell_u", 53, T::SPELL, S::SPELL_DAMAGE, 0, 80, 0, 1, 0, 0, 0, 0},
    };
    // The order inside the loop matters: the overrides must follow MakeUnit, whose defaults they
    // replace, and must precede the hand-over, because u is empty once it has been moved from.
    for (const UnitSpec& s : specs) {
        auto u = MakeUnit(s);
        // A std::string makes the comparisons below compare text; with the plain pointer they
        // would compare addresses.
        const std::string id = s.id;
        // Covers the nukes and shell_u as well, since they are typed as spells. Their radius goes
        // from MakeUnit's 1.5 to 3 and their deploy time from 1 to 0.5.
        if (u->UnitType == T::SPELL) {
            u->AreaDmgRange = D(3);
            u->DeployTime = D(0.5);
        }
        if (u->UnitType == T::TRIGGER) u->UnitTarget = E_UnitTarget::ALL;
        if (id == "mortar_u") {
            u->ProjectileGravity = D(-9.8);
            u->ProjectileHeight = D(3);
        }
        if (id == "freeze_s") u->AlteredStates.push_back({E_AlteredState::FREEZE, false, {}, D(2), D(0)});
        if (id == "heal_s") {
            SkillData heal = Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS,
                                   E_SkillMode::AREA_SPAWN);
            heal.SkillBuffType = E_AlteredState::FULL_BUFF;
            heal.FloatParam1 = D(3);
            heal.FloatParam2 = D(1);
            heal.FloatParam3 = D(1.2);
            u->SkillData.push_back(heal);
        }
        if (id == "rage_s") {
            SkillData rage = Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ONE_SHOT,
                                   E_SkillMode::AREA_SPAWN);
            rage.SkillBuffType = E_AlteredState::ATTACKSPEED;
            rage.FloatParam1 = D(3);
            rage.FloatParam2 = D(4);
            rage.FloatParam3 = D(1.3);
            u->SkillData.push_back(rage);
        }
        if (id == "medic_u") {
            SkillData aura =
                Skill(E_SkillID::SKILL_BUFF, E_SkillTrigger::SPAWN, E_SkillType::ALWAYS, E_SkillMode::NEARBY);
            aura.SkillBuffType = E_AlteredState::SHIELD_DAMAGE;
            aura.FloatParam1 = D(2);
            aura.FloatParam2 = D(1);
            aura.FloatParam3 = D(1.1);
            u->SkillData.push_back(aura);
        }
        if (id == "grunt_u") {
            SkillData burst = Skill(E_SkillID::SKILL_DAMAGE, E_SkillTrigger::DEATH, E_SkillType::ONE_SHOT,
                                    E_SkillMode::NEARBY);
            burst.FloatParam1 = D(2);
            burst.IntParam1 = 30;
            u->SkillData.push_back(burst);
        }
        if (id == "laser_u") {
            SkillData spawn = Skill(E_SkillID::SKILL_SPAWN, E_SkillTrigger::DEATH, E_SkillType::ONE_SHOT,
                                    E_SkillMode::NONE);
            spawn.IntParam1 = 3;  // a runner
            spawn.IntParam2 = 1;
            u->SkillData.push_back(spawn);
        }
        if (id == "bombardment_u") {
            SkillData shells = Skill(E_SkillID::SKILL_SPAWN, E_SkillTrigger::SPAWN, E_SkillType::ONE_SHOT,
                                     E_SkillMode::NONE);
            // The code of shell_u in the table above.
            shells.IntParam1 = 53;
            u->SkillData.push_back(shells);
        }
        if (id == "tower_t") u->AlteredStates.push_back({E_AlteredState::MOVEMENT, true, {}, D(1), D(0.7)});
        static_cast<void>(db.Add(std::move(u)));
    }
}

// The shipped lane graph and the card set, loaded.
inline std::shared_ptr<lockstep::AssetDatabase> BattleAssets() {
    auto db = std::make_shared<lockstep::AssetDatabase>();
    // Nodes and cards both go in before Load, so a single Load covers them. OMBREL_ASSET_DIR has
    // to be defined by the build as a string.
    static_cast<void>(LoadLaneGraphFile(std::string(OMBREL_ASSET_DIR) + "/game/lane_graph.txt", *db));
    AddUnits(*db);
    static_cast<void>(db->Load());
    return db;
}

}  // namespace ombrel::sim::fixtures
