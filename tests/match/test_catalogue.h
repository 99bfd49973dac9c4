/*
 * Keeps a small unit catalogue as one JSON array inside a string constant, so a test can hand it
 * to whatever reads unit data without opening a file. Its twelve entries are nine troops, one
 * spell and two turrets, and the ten ids of the deck in search_launch_test.cpp are among them.
 * Decks name cards by ID, so renaming an entry here breaks each deck that still uses the old name.
 */
#pragma once
// The cards the battles of these tests play with: the tutorial's troops, the fixed bot deck, a
// spell and two turrets, with stats that make a battle last long enough to be played.

namespace ombrel::match::testing {

// The compiler sees only text, so a missing comma or a misspelt key shows up no earlier than when
// the JSON is read. Keep ID and Code unique; the codes run from 1 to 12. Turrets leave out Speed,
// and the spell also leaves out MainAtckSpeed, AtckRange and CollisionRange, carrying AreaDmgRange
// instead. By these base numbers no single hit fells a fresh troop or turret: the largest MainDmg
// is the spell's 150, the smallest HP among them minir_u's 220.
inline constexpr const char* kTestUnits = R"([
 {"ID":"rush_u","Code":1,"Name":"Rush","Type":"TROOP","SubType":"RUNNER","Rarity":"COMMON","Archetype":"RUNNER","Arena":0,
  "HP":300,"MainDmg":45,"MainAtckSpeed":1.0,"AtckRange":0.8,"EnergyCost":2,"Speed":3.0,"DeployTime":1,"CollisionRange":0.5},
 {"ID":"automagun_u","Code":2,"Name":"Automagun","Type":"TROOP","SubType":"RANGED","Rarity":"COMMON","Archetype":"RANGED","Arena":0,
  "HP":260,"MainDmg":35,"MainAtckSpeed":0.8,"AtckRange":4.0,"EnergyCost":3,"Speed":2.2,"DeployTime":1,"CollisionRange":0.5},
 {"ID":"rustyb_u","Code":3,"Name":"Rusty","Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","Archetype":"TANK","Arena":0,
  "HP":700,"MainDmg":60,"MainAtckSpeed":1.4,"AtckRange":0.8,"EnergyCost":4,"Speed":1.8,"DeployTime":1,"CollisionRange":0.6},
 {"ID":"minir_u","Code":4,"Name":"Minir","Type":"TROOP","SubType":"RUNNER","Rarity":"COMMON","Archetype":"RUNNER","Arena":0,
  "HP":220,"MainDmg":30,"MainAtckSpeed":0.7,"AtckRange":0.8,"EnergyCost":2,"Speed":3.4,"DeployTime":1,"CollisionRange":0.4},
 {"ID":"mammoth_u","Code":5,"Name":"Mammoth","Type":"TROOP","SubType":"MELEE","Rarity":"RARE","Archetype":"TANK","Arena":0,
  "HP":1200,"MainDmg":90,"MainAtckSpeed":1.6,"AtckRange":1.0,"EnergyCost":5,"Speed":1.5,"DeployTime":1,"CollisionRange":0.8},
 {"ID":"evac_u","Code":6,"Name":"Evac","Type":"TROOP","SubType":"RANGED","Rarity":"EPIC","Archetype":"RANGED","Arena":0,
  "HP":500,"MainDmg":70,"MainAtckSpeed":1.0,"AtckRange":4.5,"EnergyCost":5,"Speed":2.0,"DeployTime":1,"CollisionRange":0.6},
 {"ID":"walker_u","Code":7,"Name":"Walker","Type":"TROOP","SubType":"MELEE","Rarity":"RARE","Archetype":"TANK","Arena":0,
  "HP":800,"MainDmg":60,"MainAtckSpeed":1.2,"AtckRange":1.0,"EnergyCost":4,"Speed":1.8,"DeployTime":1,"CollisionRange":0.7},
 {"ID":"healbot_u","Code":8,"Name":"Healbot","Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","Archetype":"SUPPORT","Arena":0,
  "HP":350,"MainDmg":20,"MainAtckSpeed":1.0,"AtckRange":1.0,"EnergyCost":3,"Speed":2.2,"DeployTime":1,"CollisionRange":0.5},
 {"ID":"rustking_u","Code":9,"Name":"Rust King","Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","Archetype":"TANK","Arena":0,
  "HP":900,"MainDmg":70,"MainAtckSpeed":1.5,"AtckRange":1.0,"EnergyCost":5,"Speed":1.6,"DeployTime":1,"CollisionRange":0.7},
 {"ID":"thunder_s","Code":10,"Name":"Thunder","Type":"SPELL","SubType":"SPELL_DAMAGE","Rarity":"COMMON","Archetype":"SPELL","Arena":0,
  "HP":0,"MainDmg":150,"EnergyCost":3,"AreaDmgRange":3.0,"DeployTime":0.5},
 {"ID":"blaster_t","Code":11,"Name":"Blaster","Type":"TURRET","SubType":"RANGED","Rarity":"COMMON","Archetype":"TURRET","Arena":0,
  "HP":900,"MainDmg":40,"MainAtckSpeed":0.8,"AtckRange":5.0,"EnergyCost":3,"DeployTime":1,"CollisionRange":0.8},
 {"ID":"rapidf_t","Code":12,"Name":"Rapid","Type":"TURRET","SubType":"RANGED","Rarity":"COMMON","Archetype":"TURRET","Arena":0,
  "HP":800,"MainDmg":25,"MainAtckSpeed":0.4,"AtckRange":4.5,"EnergyCost":3,"DeployTime":1,"CollisionRange":0.8}
])";

}  // namespace ombrel::match::testing
