// Walks the shipped unit catalogue: every card the game names is there, every document becomes a
// battle asset, and between them the cards give every rule of the battle something to act on.

#include "core/enum_names.h"
#include "core/io/json_value.h"
#include "data/unit_asset_builder.h"
#include "data/unit_db.h"
#include "protocol/sound_enums.h"
#include "sim/sim_fixture.h"
#include "sim/systems/unit_factory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace ombrel::content {
namespace {

using sim::E_AlteredState;
using sim::E_SkillID;
using sim::E_SkillMode;
using sim::E_SkillTrigger;
using sim::E_SkillType;
using sim::E_UnitSubType;
using sim::E_UnitType;

// The general settings the catalogue is built with in play.
const data::UnitAssetDefaults kDefaults{2.0f, -9.8f, 0.2f};

// Works in place on a copy of the text. The lambda takes unsigned char because std::tolower is
// undefined for negative values, which a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::ranges::transform(out, out.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// Parses and builds the catalogue once for the whole suite. The tests share the static members and
// only read them, so the order in which the tests run does not matter.
class Catalogue : public ::testing::Test {
protected:
    // Each step feeds the next: the parsed document gives the entries, the entries fill the
    // database, and the database's units become assets. A failed assertion returns from here at
    // once, leaving the later members empty or null.
    static void SetUpTestSuite() {
        std::ifstream in(std::filesystem::path(OMBREL_ASSET_DIR) / "game" / "units.json");
        ASSERT_TRUE(in) << "the unit catalogue is missing";
        std::stringstream text;
        text << in.rdbuf();
        // Kept on the heap and alive for the whole suite, because the entries collected below come
        // from it and the tests go on reading them.
        document_ = new io::JsonDocument(io::JsonDocument::Parse(text.str(), "units.json"));
        for (std::size_t i = 0; i < document_->Root().Size(); ++i)
            documents_.push_back(document_->Root().At(i));
        db_ = new data::UnitDB;
        // The entries go in file order. EveryDocumentIsACardThePlayerCanRead relies on unit i of
        // the database matching entry i of documents_.
        db_->InitUnitsData(documents_, kDefaults);
        // Built with the same defaults as the database, so both hold one set of general settings.
        for (const protocol::UnitData& unit : db_->UnitsData())
            assets_.push_back(data::BuildUnitAsset(unit, kDefaults));
    }
    // Releases in the reverse order of the setup, so that nothing taken from the document or the
    // database outlives it. Deleting the null pointers left by a setup that stopped early does
    // nothing.
    static void TearDownTestSuite() {
        assets_.clear();
        documents_.clear();
        delete db_;
        delete document_;
    }

    // The match is exact, case included: a catalogue holding only "megabot_u" does not satisfy
    // Has("MEGABOT_U").
    static bool Has(std::string_view id) {
        return std::ranges::any_of(db_->UnitsData(), [&](const auto& u) { return u.ID == id; });
    }
    // Lets a test ask whether a code exists before it calls GetUnitDataByCode, and check the codes
    // that skills refer to.
    static bool HasCode(std::int32_t code) {
        return std::ranges::any_of(db_->UnitsData(), [&](const auto& u) { return u.Code == code; });
    }

    // Static because GoogleTest makes a new fixture object for each test, while this data has to
    // last from the first test to the last.
    static inline io::JsonDocument* document_ = nullptr;
    static inline std::vector<io::JsonIn> documents_;
    static inline data::UnitDB* db_ = nullptr;
    static inline std::vector<std::unique_ptr<sim::UnitDataAsset>> assets_;
};

TEST_F(Catalogue, HoldsEveryCardTheGameNames) {
    const std::vector<std::string> named = {
        // the bot's card tables: troops, cards only other cards bring, turrets, spells
        "AUTOMAGUN_U", "RUSTYB_U", "RUSH_U", "SHOKERS_U", "MAMMOTH_U", "COREX_U", "HEHE_U", "BAITED_U",
        "ED208_U", "RUSTKING_U", "DOOMS_U", "SHARPS_U", "TYLER_U", "BOOMER_U", "MINIR_U", "BDRONE_U",
        "SAPPER_U", "HEALBOT_U", "AIDBOT_U", "WATCHER_U", "WALKER_U", "TITAN_U", "SKORPION_U", "BREAKER_U",
        "BLAZINGRAIDER_U", "BREACHER_U", "HAULER_U", "EVAC_U", "EDRONE_U", "REAPER_U", "EXPLOSIVEMINE_O",
        "TITANITE_U", "BREACHERDOCK_U", "EMP_T", "BUTCHER_T", "BLASTER_T", "HAWKEYE_T", "RAPIDF_T", "DRONE_T",
        "HIGH_T", "BLAZINGTURRET_T", "EXPDRONE_T", "FIREBALL_S", "THUNDER_S", "NUCLEAR_S", "BARRAGE_S",
        // the new player's turrets
        "GATLING_U", "MORTAR_U",
        // the units and orders the battle names itself, by these exact ids
        "megabot_u", "bombardment_u", "gatling_drop_u", "gatling_u"};
    // An expectation rather than an assertion, so one run reports all the missing ids and not just
    // the first.
    for (const std::string& id : named)
        EXPECT_TRUE(Has(id)) << id;
    EXPECT_EQ(db_->UnitsData().front().ID, "RUSH_U") << "the downloads keep the catalogue's order";
    for (const char* turret : {"GATLING_U", "MORTAR_U"}) {
        // These two turrets end in _U like the troops, not in _T like the other turrets of the
        // list, so the id says nothing about the type and the type is checked itself.
        EXPECT_EQ(db_->GetUnitData(turret).TypeEnum, protocol::E_UnitType::TURRET) << turret;
        EXPECT_TRUE(db_->GetUnitData(turret).Collectable) << turret;
    }
    // A card plays its deploy sound by its upper-cased id.
    ForEachEnumMember<protocol::E_SpawnSFX>([&](protocol::E_SpawnSFX, std::string_view name) {
        // The return leaves only the lambda, so the walk goes on with the next member. These three
        // are exempt from having a card of their own name.
        if (name == "NONE" || name == "TURRET_SPAWN" || name == "DROPPOD_O") return;
        // The lower-case try covers units whose own id is lower case: a member spelled MEGABOT_U
        // would be met by the unit "megabot_u".
        EXPECT_TRUE(Has(name) || Has(Lower(name))) << name;
    });
}

TEST_F(Catalogue, HoldsTheUnitsTheBattleLooksUpByCode) {
    // One code with the type it must have. An empty sub means that the sub-type is not checked, as
    // for the two spells and the troop below.
    struct Case {
        std::int32_t code;
        E_UnitType type;
        std::optional<E_UnitSubType> sub;
    };
    for (const Case c : {Case{200, E_UnitType::TRIGGER, E_UnitSubType::TRIGGER_ENERGY},
                         Case{201, E_UnitType::TRIGGER, E_UnitSubType::TRIGGER_COLLECTABLE},
                         Case{34, E_UnitType::SPELL, std::nullopt}, Case{39, E_UnitType::SPELL, std::nullopt},
                         Case{44, E_UnitType::TROOP, std::nullopt}}) {
        // Stops the test when the code is absent, so the lookup on the next line is made only for
        // a code known to exist.
        ASSERT_TRUE(HasCode(c.code)) << c.code;
        const protocol::UnitData& unit = db_->GetUnitDataByCode(c.code);
        // The expected value is a sim enumeration and the catalogue's is a protocol one, so they
        // are compared as numbers. This needs both enumerations to give the same member the same
        // number.
        EXPECT_EQ(static_cast<int>(unit.TypeEnum), static_cast<int>(c.type)) << c.code;
        if (c.sub) {
            EXPECT_EQ(static_cast<int>(unit.SubTypeEnum), static_cast<int>(*c.sub)) << c.code;
        }
    }
    EXPECT_EQ(db_->GetUnitDataByCode(44).ID, "megabot_u");
    // Ties the two warhead codes to their roles: swapping the two documents' codes would keep both
    // types right and still fail here.
    EXPECT_GT(db_->GetUnitDataByCode(34).MainDmg, db_->GetUnitDataByCode(39).MainDmg)
        << "34 is the large warhead";

    for (const char* order : {"bombardment_u", "gatling_drop_u", "gatling_u"}) {
        const protocol::UnitData& unit = db_->GetUnitData(order);
        EXPECT_EQ(unit.TypeEnum, protocol::E_UnitType::TROOP) << order;
        EXPECT_LE(unit.Amount, 1) << order;
        EXPECT_FALSE(unit.Collectable) << order << " stays out of decks";
    }
    const protocol::UnitData& bombardment = db_->GetUnitData("bombardment_u");
    // front() on an empty list is undefined, so the test has to stop here if the card has no
    // skill.
    ASSERT_FALSE(bombardment.SkillData.empty());
    // IntParam1 holds a unit code. EveryAssetSuitsTheBattlesRules leaves this card out of its own
    // check of spawned codes, so this is where the bombardment's code is covered.
    EXPECT_TRUE(HasCode(bombardment.SkillData.front().IntParam1))
        << "the bombardment drops a card of the catalogue";
}

TEST_F(Catalogue, EveryDocumentIsACardThePlayerCanRead) {
    // Collects the member names exactly as spelled, so an archetype that differs only in case is
    // reported. The lambda is called on the spot so that the set can be const.
    const std::set<std::string> archetypes = [] {
        std::set<std::string> names;
        ForEachEnumMember<protocol::E_UnitArchetype>([&](auto, std::string_view n) { names.emplace(n); });
        return names;
    }();
    // Index i reads the same card from both sides: the raw JSON entry and the unit the database
    // made of it.
    for (std::size_t i = 0; i < documents_.size(); ++i) {
        const protocol::UnitData& u = db_->UnitsData()[i];
        SCOPED_TRACE(u.ID);
        EXPECT_FALSE(u.Name.empty());
        // Read from the raw entry. Find gives an empty result for a missing key, so an absent
        // description and a blank one both end as a failed expectation.
        const auto description = documents_[i].Find("Description");
        EXPECT_TRUE(description && !description->String().empty());
        EXPECT_TRUE(archetypes.contains(u.Archetype)) << "archetypes are read exactly: " << u.Archetype;
        // Indexed by the rarity's number, 0 to 4: a card of rarity 3 must start at level 6. A
        // further rarity needs a further entry here.
        const int expectedLevel[] = {0, 1, 3, 6, 9};
        EXPECT_EQ(u.InitLevel, expectedLevel[static_cast<int>(u.RarityEnum)]);
        EXPECT_GE(u.Arena, 0);
        EXPECT_LE(u.Arena, 8);
        EXPECT_GE(u.Utility, 0.f);
        EXPECT_LE(u.Utility, 1.f);
        EXPECT_GE(u.Amount, 0);
        EXPECT_LE(u.Amount, 5);
        // The deck screen divides by the cost; a special unit costs nothing, so a refused spawn loses
        // nothing.
        if (u.Collectable) {
            EXPECT_GE(u.EnergyCost, 1);
        } else {
            EXPECT_EQ(u.EnergyCost, 0);
        }
        // Only emptiness is tested, so a text such as "NONE" passes here. What the values amount
        // to is judged on the built assets in the tests below.
        for (const protocol::SkillData& s : u.SkillData) {
            for (const std::string* text :
                 {&s.SkillID, &s.SkillTrigger, &s.SkillType, &s.SkillMode, &s.SkillBuffType})
                EXPECT_FALSE(text->empty()) << "a skill names all five of its kinds";
        }
    }
}

// Checks the assets the simulation runs on, not the JSON, so a value lost or changed while
// building is caught as well. Most rules apply only to the type, sub-type or skill named in their
// condition.
TEST_F(Catalogue, EveryAssetSuitsTheBattlesRules) {
    for (const auto& asset : assets_) {
        const sim::UnitDataAsset& a = *asset;
        SCOPED_TRACE(a.ID);
        EXPECT_GT(a.Code, 0);
        EXPECT_LE(a.AlteredStates.size(), 5u);
        if (a.UnitType == E_UnitType::TRIGGER) {
            EXPECT_NE(a.UnitTarget, sim::E_UnitTarget::NONE) << "a trigger with no target is never touched";
            EXPECT_GT(a.AtckRange, lockstep::FP{});
        }
        if (a.UnitType == E_UnitType::TROOP) {
            EXPECT_GT(a.CollisionRange, lockstep::FP{});
        }
        if (a.UnitSubType == E_UnitSubType::PROJECTILE) {
            EXPECT_GT(a.AreaDmgRange, lockstep::FP{}) << "a shell without a blast hits nothing";
            EXPECT_LT(a.ProjectileGravity, lockstep::FP{}) << "a shell must fall";
            // The comparison is strict: a shell with a delay of 1.5 needs an attack speed value
            // above 1.5, and an equal one fails.
            EXPECT_GT(a.MainAtckSpeed, a.DamageDelay) << "a shell must land before the next is fired";
        }
        if (a.UnitSubType == E_UnitSubType::LASER) {
            EXPECT_GT(a.SecondaryDmg, 0) << "a beam's charge is its second weapon";
        }
        // A spell with damage of its own may go without skills; one with MainDmg of 0 needs at
        // least one skill to have any effect.
        if (a.UnitType == E_UnitType::SPELL && a.MainDmg < 1) {
            EXPECT_FALSE(a.SkillData.empty()) << "a spell must do something";
        }
        if (a.UnitType == E_UnitType::SPELL) {
            EXPECT_GT(a.AreaDmgRange, lockstep::FP{});
        }
        for (const sim::SkillData& s : a.SkillData) {
            EXPECT_LE(s.AlteredStates.size(), 5u);
            if (s.SkillID == E_SkillID::SKILL_BUFF) {
                // Values on both sides of 1 are accepted, 0.8 as well as 1.2; only exactly 1 is
                // refused.
                EXPECT_NE(s.FloatParam3, lockstep::FP::FromInt(1)) << "a buff of 1 reaches neither side";
            }
            if (s.SkillID == E_SkillID::SKILL_DAMAGE) {
                EXPECT_NE(s.FloatParam3, lockstep::FP{});
            }
            // The bombardment is left out: its IntParam1 is checked in
            // HoldsTheUnitsTheBattleLooksUpByCode, and its IntParam2 is not held to the limit of
            // five.
            if (s.SkillID == E_SkillID::SKILL_SPAWN && a.ID != "bombardment_u") {
                EXPECT_TRUE(HasCode(s.IntParam1)) << "spawns code " << s.IntParam1;
                EXPECT_LE(s.IntParam2, 5);
            }
            if (s.SkillID == E_SkillID::SKILL_BUFF || s.SkillID == E_SkillID::SKILL_DAMAGE) {
                EXPECT_GT(s.FloatParam2, lockstep::FP{}) << "a skill's circle must reach someone";
            }
            // Only the three together are refused. A DEATH skill with another type or mode passes,
            // and so does an ALWAYS and NEARBY skill with another trigger.
            EXPECT_FALSE(s.SkillTrigger == E_SkillTrigger::DEATH && s.SkillType == E_SkillType::ALWAYS &&
                         s.SkillMode == E_SkillMode::NEARBY)
                << "such a skill would outlive its owner for ever";
        }
    }
}

// A skill that can never fire, or fires to no effect, leaves a card short of what its text
// promises.
TEST_F(Catalogue, EveryCardSkillTakesEffect) {
    // Looks at each skill together with the unit that carries it, since whether a trigger can fire
    // depends on the unit's type as well.
    for (const auto& asset : assets_) {
        const sim::UnitDataAsset& a = *asset;
        SCOPED_TRACE(a.ID);
        for (const sim::SkillData& s : a.SkillData) {
            // The bombardment card never stands on the board: its one skill only names the shell it rains.
            if (a.ID != "bombardment_u") {
                EXPECT_NE(s.SkillMode, E_SkillMode::NONE) << "a skill without a mode fires to no effect";
            }
            if (s.SkillTrigger == E_SkillTrigger::PROXIMITY) {
                EXPECT_EQ(a.UnitType, E_UnitType::TRIGGER)
                    << "only a pick-up is switched on by the unit reaching it";
            }
            if (s.SkillTrigger == E_SkillTrigger::HEALTH_PERCENTAGE) {
                EXPECT_GT(s.HealthPercentage, 0) << "a unit at no health is already gone";
            }
        }
    }
}

// The shipped cards on a small board with every system of the battle, the match already running.
struct CatalogueBattle {
    std::shared_ptr<lockstep::AssetDatabase> assets = std::make_shared<lockstep::AssetDatabase>();
    std::shared_ptr<sim::MatchContext> context;
    std::unique_ptr<sim::Frame> frame;

    // The map and all units go into the asset database before Load, and the context is created
    // from the loaded database. The frame comes from that context, and the systems are initialised
    // on the frame before the first tick.
    explicit CatalogueBattle(const data::UnitDB& db) {
        sim::testing::AddTinyMap(*assets);
        for (const protocol::UnitData& unit : db.UnitsData()) {
            // Builds new assets for each battle, because those in assets_ belong to the fixture
            // and other tests still read them.
            static_cast<void>(assets->Add(data::BuildUnitAsset(unit, kDefaults)));
        }
        static_cast<void>(assets->Load());
        const auto systems = sim::SystemList::CreateSystems();
        context = *sim::MatchContext::Create(sim::testing::OrdinaryConfig(), assets, systems);
        frame = std::make_unique<sim::Frame>(context);
        for (int i = 0; i < systems->Size(); ++i)
            systems->At(i).OnInit(*frame);
        // Ends on the simulation's own flag alone, so the configuration and map must be ones whose
        // match does start. Time that a test counts afterwards is all time in a running match.
        while (!frame->Global().MatchStarted)
            Tick();
    }
    // One step of the battle. Everything that advances time here goes through this pair of calls,
    // so Reset has always run before the next step begins.
    void Tick() {
        sim::BattleSimulation::RunSystems(*frame, true);
        frame->Reset();
    }
    // Turns seconds into ticks by the default rate: at a rate of 20, Seconds(3) would run 60
    // ticks.
    void Seconds(int seconds) {
        for (int i = 0; i < seconds * sim::MatchSettings::kDefaultRate; ++i)
            Tick();
    }
    // A unit put down at a point of the board, as skills put theirs: it deploys at once.
    sim::Unit& Put(std::string_view id, int player, double x, double y) {
        sim::UnitSpawnRequest request;
        request.playerID = player;
        request.unitID = id;
        request.position = {sim::testing::Fx(x), sim::testing::Fx(y)};
        request.fromSkill = true;
        sim::Unit* unit = sim::UnitFactory::CreateUnit(*frame, request);
        EXPECT_NE(unit, nullptr) << id;
        return *unit;
    }
    // Counts by the id of the unit's asset, for both players together. The comparison binds
    // tighter than the conditional, so each unit adds 1 or 0.
    std::size_t Count(std::string_view id) {
        std::size_t n = 0;
        for (const sim::Unit* unit : frame->GetAllUnits())
            n += frame->Resolve(unit->fields._UnitData)->ID == id ? 1 : 0;
        return n;
    }
};

TEST_F(Catalogue, CardsThatLeaveUnitsBehindDoSoOnTheBoard) {
    struct Case {
        const char* card;
        int hitPercent;  // of the card's health; 100 wrecks it
        const char* left;
        std::size_t count;
    };
    // The first three are wrecked outright. The hauler is only brought to half its health, so its
    // case covers units let out by a carrier that is still standing.
    const Case cases[] = {{"TITAN_U", 100, "TITANITE_U", 2},
                          {"SAPPER_U", 100, "EXPLOSIVEMINE_O", 1},
                          {"HEALBOT_U", 100, "REPAIRKIT_O", 1},
                          {"HAULER_U", 50, "MINIR_U", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        // A new battle for each case, so that units left on the board by one card are not counted
        // for the next.
        CatalogueBattle battle(*db_);
        sim::Unit& unit = battle.Put(c.card, 0, -5, 0);
        // Multiplies before dividing, since these are integers: 50 / 100 first would give 0. With
        // 900 health, 50 percent is 900 * 50 / 100 = 450.
        const std::int32_t hit = unit.dynamic.MaxRealHealth * c.hitPercent / 100;
        // Raises the damage signal directly, with no source entity, so the case does not depend on
        // an enemy finding and hitting the unit.
        battle.frame->Signals().UnitDamaged(&unit, lockstep::FP::FromInt(hit), sim::EntityRef::None(), false,
                                            0, {});
        // The damage was raised outside a tick, so the cleanup is called by hand before the battle
        // goes on.
        battle.frame->PostSimulateCleanup();
        battle.Seconds(1);
        EXPECT_EQ(battle.Count(c.left), c.count);
    }

    // A drone turret lets out its first drone as soon as it stands ready.
    CatalogueBattle battle(*db_);
    sim::UnitFactory::CreateTurret(*battle.frame, 0, "DRONE_T", 1, sim::E_TurretLoc::LOCAL_TOP);
    battle.Seconds(3);
    // Exactly one: no drone at all fails, and so does a second one within the three seconds.
    EXPECT_EQ(battle.Count("BDRONE_U"), 1u);
}

// Puts an enemy one unit away and lets the battle run by itself, so the buff has to come from a
// real strike and not from a signal raised by the test.
TEST_F(Catalogue, TheBreakerRevsUpWhenItStrikes) {
    CatalogueBattle battle(*db_);
    sim::Unit& breaker = battle.Put("BREAKER_U", 0, 0, 0);
    battle.Put("TITANITE_U", 1, 1, 0);
    // Searches all buff slots, as the buff may sit in any of them. An inactive slot does not
    // count, whatever state it names.
    auto revved = [&] {
        for (std::int32_t i = 0; i < sim::DynamicData::kBuffCount; ++i) {
            const sim::Buff& slot = breaker.dynamic.BuffAt(i);
            if (slot.isActive && slot.alteredState == E_AlteredState::ATTACKSPEED) return true;
        }
        return false;
    };
    // Looks after each tick instead of once at the end, so a buff that runs out within the three
    // seconds is still seen. The loop stops as soon as it appears.
    for (int tick = 0; tick < 3 * sim::MatchSettings::kDefaultRate && !revved(); ++tick)
        battle.Tick();
    EXPECT_TRUE(revved());
}

// Gathers what the cards use into sets of enumeration numbers, then walks each enumeration and
// reports the members that no card uses. A new member therefore fails here until some card uses
// it.
TEST_F(Catalogue, UsesEveryKindOfUnitSkillAndState) {
    std::set<int> subTypes, skillIds, triggers, types, modes, states;
    for (const auto& a : assets_) {
        subTypes.insert(static_cast<int>(a->UnitSubType));
        for (const auto& st : a->AlteredStates)
            states.insert(static_cast<int>(st.StateType));
        for (const sim::SkillData& s : a->SkillData) {
            skillIds.insert(static_cast<int>(s.SkillID));
            triggers.insert(static_cast<int>(s.SkillTrigger));
            types.insert(static_cast<int>(s.SkillType));
            modes.insert(static_cast<int>(s.SkillMode));
            // A state counts as used wherever it appears: on the unit itself, as a skill's buff
            // type or among a skill's own altered states. All three go into one set.
            states.insert(static_cast<int>(s.SkillBuffType));
            for (const auto& st : s.AlteredStates)
                states.insert(static_cast<int>(st.StateType));
        }
    }
    // The tag only carries the enumeration's type, which decltype recovers; its value is not read.
    // NONE is skipped because it marks the absence of a choice.
    auto expectAll = [](const std::set<int>& used, auto tag, std::string_view what) {
        ForEachEnumMember<decltype(tag)>([&](auto value, std::string_view name) {
            if (name != "NONE") {
                EXPECT_TRUE(used.contains(static_cast<int>(value))) << what << " " << name << " unused";
            }
        });
    };
    expectAll(subTypes, E_UnitSubType{}, "sub-type");
    expectAll(skillIds, E_SkillID{}, "skill");
    expectAll(triggers, E_SkillTrigger{}, "trigger");
    expectAll(types, E_SkillType{}, "skill type");
    expectAll(modes, E_SkillMode{}, "skill mode");
    expectAll(states, E_AlteredState{}, "altered state");

    // The rewards of a hit or a kill, the blind spot of a lobbing gun and the spell kept to one's own half.
    auto someCard = [](auto&& uses) {
        // One card is enough for each of these numeric rules, which have no enumeration member
        // that the walk above could find.
        return std::ranges::any_of(assets_, [&](const auto& a) { return uses(*a); });
    };
    EXPECT_TRUE(someCard([](const sim::UnitDataAsset& a) { return a.LifeStealOnHit > 0; }))
        << "life steal on hit unused";
    EXPECT_TRUE(someCard([](const sim::UnitDataAsset& a) { return a.LifeStealOnKill > 0; }))
        << "life steal on kill unused";
    EXPECT_TRUE(someCard([](const sim::UnitDataAsset& a) { return a.StatsBoostOnHit > 0; }))
        << "boost on hit unused";
    EXPECT_TRUE(someCard([](const sim::UnitDataAsset& a) { return a.StatsBoostOnKill > 0; }))
        << "boost on kill unused";
    EXPECT_TRUE(someCard([](const sim::UnitDataAsset& a) { return a.MinAtckRange > lockstep::FP{}; }))
        << "no blind spot";
    // Both conditions must hold for the same unit, so a limited spell that players cannot collect
    // does not count.
    EXPECT_TRUE(std::ranges::any_of(db_->UnitsData(), [](const auto& u) {
        return u.LimitedRangeSpell && u.Collectable;
    })) << "no spell is kept to its own half";
}

}  // namespace
}  // namespace ombrel::content
