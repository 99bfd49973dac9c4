// The unit view on its own: buffs and their effects, turn-taking weapons, stat boosts, the energy
// text of an arrival and the colour of a hit, driven by events as the battle raises them.

#include <gtest/gtest.h>

#include "battle_stage.h"
#include "battleview/battle_context.h"
#include "battleview/fx/missile.h"
#include "battleview/fx/spell.h"
#include "battleview/fx/weapon.h"
#include "battleview/fx/weapon_projectile.h"
#include "battleview/views/decorations.h"
#include "battleview/views/turret.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_canvas.h"
#include "battleview/views/unit_objects.h"
#include "battleview/views/unit_view_factory.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "sim/frame.h"

namespace ombrel::battleview {
namespace {

using lockstep::FP;
using testing::Stage;

// Drives single unit views without a running battle: a test builds a view, binds it to this one
// entity reference, announces it with Initialise and then feeds it events or direct calls.
// WithEvent makes a real event in a throwaway frame, and the handler under test receives it. Time
// moves on only through stage.Frame, so effects that fade, expire or settle are checked after a
// chosen number of frames. Events are raised for the same reference that the view was bound to.
// The last test also listens to the sounds through the shared BattleContext.
constexpr sim::EntityRefUnit kUnit{3, 2};

// Raises one event into a scratch frame and hands it to `use`, as the runner would.
template <class Event, class Raise, class Use>
void WithEvent(Raise raise, Use use) {
    // The frame is local, so the event lives only until this function ends; `use` must not keep
    // the reference.
    sim::Frame scratch;
    sim::FrameEvents events(scratch);
    raise(events);
    // Takes the first event in the list and casts it with no check of its kind, so `raise` has to
    // raise an `Event` before anything else.
    use(static_cast<const Event&>(*scratch.EventList().Head()));
    scratch.Reset();
}

class UnitViewTest : public ::testing::Test {
protected:
    // Gives a unit that is bound but not yet initialised, so that a test can choose owner, health
    // and flags, or act before the announcement. The list of troops must not be empty.
    Unit& MakeTroop(int cost = -1) {
        const auto& troops = stage.Cards().troops;
        std::string id = troops.front();
        for (const auto& candidate : troops) {
            // The last match wins. A negative cost accepts each candidate and so ends on the last
            // troop in the list; a cost that no troop has leaves the first one.
            if (cost < 0 || BattleContext::Current().FindUnit(candidate)->EnergyCost == cost) id = candidate;
        }
        engine::SceneObject* object = MakeUnitView(stage.World(), id);
        Unit& unit = *object->Get<Unit>();
        unit.Bind(kUnit);
        return unit;
    }

    // Sends the buff through the event handler instead of setting a slot, so choosing a slot and
    // reacting to the state are tested as well.
    void Buff(Unit& unit, sim::E_AlteredState state, double seconds, double multiplier) {
        WithEvent<sim::EventUnitBuffed>(
            [&](sim::FrameEvents& e) {
                e.UnitBuffed(kUnit, state, FP::FromDouble(seconds), FP::FromDouble(multiplier));
            },
            [&](const sim::EventUnitBuffed& e) { unit.OnUnitBuffed(e); });
    }

    Stage stage;
};

TEST_F(UnitViewTest, BuffsMultiplyWhileTheyLastAndTheCombinedBoostShowsAlone) {
    Unit& unit = MakeTroop();
    unit.Initialise(lockstep::PlayerRef::FromIndex(0), 100, 1, false, false, false);
    // The full buff counts for both movement and attack, the second for movement alone: 1.5 x 1.2
    // = 1.8 for movement, while attack stays at 1.5.
    Buff(unit, sim::E_AlteredState::FULL_BUFF, 0.5, 1.5);
    Buff(unit, sim::E_AlteredState::MOVEMENT, 2, 1.2);
    stage.Frame();
    EXPECT_NEAR(unit.MovementMultiplier(), 1.8f, 1e-4f);
    EXPECT_NEAR(unit.AttackMultiplier(), 1.5f, 1e-4f);
    // The full buff runs out: it still counts in the frame its timer passes zero, not after.
    stage.Frame(0.25f);
    // One default frame and two of 0.25 s come to just over the 0.5 s of the full buff, so its
    // timer crosses zero in this frame. The multiplier still applies here and is gone one frame
    // later, while the 2 s movement buff goes on.
    stage.Frame(0.25f);
    EXPECT_NEAR(unit.AttackMultiplier(), 1.5f, 1e-4f);
    stage.Frame();
    EXPECT_NEAR(unit.AttackMultiplier(), 1.0f, 1e-4f);
    EXPECT_NEAR(unit.MovementMultiplier(), 1.2f, 1e-4f);

    // The movement buff still holds a slot, so twelve more ask for more room than there is. The
    // surplus is dropped without an error.
    for (int i = 0; i < 12; ++i)
        Buff(unit, sim::E_AlteredState::ATTACKSPEED, 5, 1.1);
    int active = 0;
    // Adds a bool per slot, which counts the active ones.
    for (const auto& slot : unit.Buffs())
        active += slot.isActive;
    EXPECT_EQ(active, Unit::kBuffSlots) << "an eleventh buff finds no slot";
}

// What a troop goes through shows on it for as long as it lasts, with the card's own template.
TEST_F(UnitViewTest, StunBoostsAndShieldsShowOnTheTroopWhileTheyLast) {
    Unit& unit = MakeTroop();
    unit.Initialise(lockstep::PlayerRef::FromIndex(0), 100, 1, false, false, false);
    UnitObjects& objects = *unit.Objects();
    // Looks at the whole hierarchy, so an effect under a hidden parent counts as not shown.
    auto shown = [](engine::SceneObject* effect) { return effect != nullptr && effect->ActiveInHierarchy(); };
    for (auto* effect :
         {objects.stunFX(), objects.attackBoostFX(), objects.movementBoostFX(), objects.fullBoostFX(),
          objects.shieldImmune(), objects.shieldDamage(), objects.shieldReflex()}) {
        ASSERT_NE(effect, nullptr) << "the troop template carries every state effect";
        EXPECT_FALSE(effect->ActiveInHierarchy());
    }

    unit.ApplyState(E_UnitState::STUNNED);
    stage.Frame();
    EXPECT_TRUE(shown(objects.stunFX()));
    // Leaving the stun hides the stars at once; no frame is run before the check.
    unit.ApplyState(E_UnitState::WALKING);
    EXPECT_FALSE(shown(objects.stunFX()));

    Buff(unit, sim::E_AlteredState::ATTACKSPEED, 0.5, 1.5);
    stage.Frame();
    EXPECT_TRUE(shown(objects.attackBoostFX()));
    // The attack boost has used up just one default frame of its 0.5 s, so the two overlap and the
    // full effect takes the place of both.
    Buff(unit, sim::E_AlteredState::MOVEMENT, 0.5, 1.2);
    stage.Frame();
    EXPECT_TRUE(shown(objects.fullBoostFX()));
    EXPECT_FALSE(shown(objects.attackBoostFX()) || shown(objects.movementBoostFX()))
        << "both boosts show as one";
    // Four frames of 0.25 s make 1 s, past the end of both 0.5 s boosts.
    for (int i = 0; i < 4; ++i)
        stage.Frame(0.25f);
    EXPECT_FALSE(shown(objects.fullBoostFX()) || shown(objects.attackBoostFX()) ||
                 shown(objects.movementBoostFX()));

    Buff(unit, sim::E_AlteredState::SHIELD_DAMAGE, 10, 50);
    stage.Frame();
    ASSERT_TRUE(shown(objects.shieldDamage()));
    EXPECT_FALSE(shown(objects.shieldImmune()) || shown(objects.shieldReflex()));
    auto* bubble = objects.shieldDamage()->Get<EnergyShields>();
    ASSERT_NE(bubble, nullptr);
    // Called on the objects directly, as a hit that the shield takes; the unit's own damage event
    // comes further down.
    objects.OnUnitShieldDamaged(0.5f);
    EXPECT_EQ(bubble->LastHit(), 1) << "a hit lights the bubble";
    // Read before the unit is hit, so that the comparison at the end would show a flash that had
    // spilled over onto the bubble.
    const render::Color tint =
        objects.shieldDamage()->Get<render::ModelView>()->GetMaterial().GetColor("_Color");
    WithEvent<sim::EventUnitDamaged>([](sim::FrameEvents& e) { e.UnitDamaged(kUnit, FP::FromInt(30), 0); },
                                     [&](const sim::EventUnitDamaged& e) { unit.OnUnitDamaged(e); });
    for (int i = 0; i < 3; ++i)
        stage.Frame(0.05f);
    // A multiplier of 0 takes the shield down, although the time given is still 10 s.
    Buff(unit, sim::E_AlteredState::SHIELD_DAMAGE, 10, 0);
    stage.Frame();
    EXPECT_FALSE(shown(objects.shieldDamage()));
    EXPECT_EQ(objects.shieldDamage()->Get<render::ModelView>()->GetMaterial().GetColor("_Color").g, tint.g)
        << "a hit's flash tints the unit, not its shield";
}

TEST_F(UnitViewTest, FastFireTakesTheWeaponsInTurnAndStatBoostsStopAtFive) {
    // Builds a unit by hand to have exactly three weapons. They are in place as children before
    // Refresh and Initialise run on the walker.
    engine::SceneObject& object = stage.World().Create("Gunner");
    std::vector<Weapon*> weapons;
    for (int i = 0; i < 3; ++i)
        weapons.push_back(&stage.World().Create("Weapon", &object).Add<MeleeWeapon>());
    Walker& unit = object.Add<Walker>();
    // With fastFire on, an attack uses one weapon and the next attack moves on to the following
    // one.
    unit.Configure(engine::Fields("gunner.xml", 1, {{"fastFire", "true"}}));
    unit.Refresh();
    unit.Bind(kUnit);
    unit.Initialise(lockstep::PlayerRef::FromIndex(0), 100, 1, false, false, false);
    // Shots 0, 1 and 2 go to weapons 0, 1 and 2, and shot 3 comes round to weapon 0 again, which
    // gives 2, 1 and 1.
    for (int shot = 0; shot < 4; ++shot) {
        WithEvent<sim::EventUnitAttack>([&](sim::FrameEvents& e) { e.UnitAttack(kUnit, {}, {}); },
                                        [&](const sim::EventUnitAttack& e) { unit.OnUnitAttack(e); });
    }
    EXPECT_EQ(weapons[0]->Shots(), 2);
    EXPECT_EQ(weapons[1]->Shots(), 1);
    EXPECT_EQ(weapons[2]->Shots(), 1);

    // One boost more than the limit; the sixth must leave the count where it is.
    for (int i = 0; i < 6; ++i)
        unit.StatsBoosted();
    EXPECT_EQ(unit.StatsBoostCount(), Unit::kMaxStatsBoosts);
}

TEST_F(UnitViewTest, AnArrivalShowsTheEnergySpentOnlyForTheOwnPlayersPlayedCards) {
    // The three flags are handed to Initialise in this order. `shown` and `surcharge` are what the
    // test expects back.
    struct Case {
        int owner;
        bool sound, fromSkill, dropped;
        bool shown;
        int surcharge;
    };
    // The text appears when the owner is player 0, the sound flag is set and no skill made the
    // unit.
    const Case cases[] = {
        {0, true, false, true, true, 1},   // dropped by pod: the card's cost and the drop
        {0, true, false, false, true, 0},  // spawned at the base
        {0, true, true, false, false, 0},  // made by a skill
        {1, true, false, true, false, 0},  // the rival's
    };
    for (const Case& c : cases) {
        Unit& unit = MakeTroop();
        unit.Initialise(lockstep::PlayerRef::FromIndex(c.owner), 100, 1, c.sound, c.fromSkill, c.dropped);
        const UnitCanvas& canvas = *unit.Objects()->canvas();
        // For a card that costs 3, the pod case expects "-4" and the base case "-3".
        const int cost = unit.Data()->EnergyCost + c.surcharge;
        EXPECT_EQ(canvas.FloatingText(), c.shown ? "-" + std::to_string(cost) : "") << "owner " << c.owner;
        EXPECT_EQ(unit.GetOwner(), c.owner == 0 ? E_Owner::LOCAL : E_Owner::RIVAL);
        // The next case binds a new view to the same reference, so this one is destroyed first and
        // a frame is run in between.
        unit.Object().Destroy();
        stage.Frame();
    }
}

TEST_F(UnitViewTest, AnnouncingAgainChangesNothingAndHitsBeforeTheAnnouncementAreIgnored) {
    Unit& unit = MakeTroop();
    // Raised while the unit is bound but not initialised, so the handler has no announced health
    // to work on.
    WithEvent<sim::EventUnitDamaged>([](sim::FrameEvents& e) { e.UnitDamaged(kUnit, FP::FromInt(30), 0); },
                                     [&](const sim::EventUnitDamaged& e) { unit.OnUnitDamaged(e); });
    unit.Initialise(lockstep::PlayerRef::FromIndex(0), 120, 2, false, false, false);
    const int level = unit.DisplayedLevel();
    // Differs from the first call in each argument, so a second announcement that got through
    // would change the owner or the maximum health.
    unit.Initialise(lockstep::PlayerRef::FromIndex(1), 999, 7, true, false, true);
    EXPECT_EQ(unit.GetOwner(), E_Owner::LOCAL);
    EXPECT_EQ(unit.DisplayedLevel(), level);
    EXPECT_EQ(unit.MaxHealthShown(), 120);

    // The bar follows the battle's own figures, boosted maxima included.
    unit.SetFrameHealth(90, 180);
    stage.Frame(0.2f);
    const UnitCanvas& canvas = *unit.Objects()->canvas();
    EXPECT_TRUE(canvas.HealthBarShown());
    EXPECT_NEAR(canvas.HealthFill(), 0.5f, 1e-4f);
    unit.SetFrameHealth(180, 180);
    stage.Frame(0.2f);
    EXPECT_FALSE(canvas.HealthBarShown()) << "healed to full, the bar hides";
}

TEST_F(UnitViewTest, HitsFlashBySideAndAFrozenUnitRestsInIce) {
    Unit& unit = MakeTroop();
    unit.Initialise(lockstep::PlayerRef::FromIndex(1), 100, 1, false, false, false);
    auto* model = unit.Model();
    ASSERT_NE(model, nullptr);
    // Frozen before it is hit, so the flash has to fade back to the ice colour and not to white.
    WithEvent<sim::EventUnitChangeState>(
        [](sim::FrameEvents& e) { e.UnitChangeState(kUnit, E_UnitState::FROZEN); },
        [&](const sim::EventUnitChangeState& e) { unit.OnChangeState(e); });
    stage.Frame(0.2f);
    WithEvent<sim::EventUnitDamaged>([](sim::FrameEvents& e) { e.UnitDamaged(kUnit, FP::FromInt(5), 0); },
                                     [&](const sim::EventUnitDamaged& e) { unit.OnUnitDamaged(e); });
    stage.Frame(0.05f);
    // Over-bright means far above 1, the value a resting white has in this channel.
    EXPECT_GT(model->GetMaterial().GetColor("_Hitcolor").r, 10) << "a rival flashes over-bright red";
    for (int i = 0; i < 20; ++i)
        stage.Frame();
    const render::Color rest = model->GetMaterial().GetColor("_Hitcolor");
    // Red tells the two resting colours apart: it is 0 in ice and 1 when thawed, while green is 1
    // in the ice colour too.
    EXPECT_NEAR(rest.r, 0, 1e-3f);
    EXPECT_NEAR(rest.g, 1, 1e-3f);
    WithEvent<sim::EventUnitChangeState>(
        [](sim::FrameEvents& e) { e.UnitChangeState(kUnit, E_UnitState::WALKING); },
        [&](const sim::EventUnitChangeState& e) { unit.OnChangeState(e); });
    for (int i = 0; i < 20; ++i)
        stage.Frame();
    EXPECT_NEAR(model->GetMaterial().GetColor("_Hitcolor").r, 1, 1e-3f) << "thawed, it is white again";
    EXPECT_NEAR(model->GetMaterial().GetColor("_Color").a, 1, 1e-3f) << "no longer half transparent";
}

TEST_F(UnitViewTest, EachCardLandsAndFiresWithItsOwnSounds) {
    using Played = std::vector<std::pair<SoundFolder, std::string>>;
    Played played;
    // The callback holds a reference to the local `played` but sits in the shared context, so it
    // must be cleared before this test returns.
    BattleContext::Current().playSound = [&](SoundFolder folder, std::string_view name, float) {
        played.emplace_back(folder, std::string(name));
    };
    // A card lands with the sound named after its id, upper-cased for the battle's own units, and
    // fires its own shot, with one of its further shots beside it; one without a weapon fires silently.
    const struct {
        const char* id;
        Played heard;
    } troops[] = {{"AUTOMAGUN_U", {{SoundFolder::Spawn, "AUTOMAGUN_U"}, {SoundFolder::Attack, "MG_SHOT"}}},
                  {"megabot_u", {{SoundFolder::Spawn, "MEGABOT_U"}, {SoundFolder::Attack, "SHOCK_HUGE"}}},
                  {"AIDBOT_U",
                   {{SoundFolder::Spawn, "AIDBOT_U"},
                    {SoundFolder::Attack, "HBAR_SHOT2"},
                    {SoundFolder::Attack, "HBAR_SHOT"}}},
                  {"RUSH_U", {{SoundFolder::Spawn, "RUSH_U"}}}};
    for (const auto& troop : troops) {
        SCOPED_TRACE(troop.id);
        played.clear();
        Unit& unit = *MakeUnitView(stage.World(), troop.id)->Get<Unit>();
        unit.Bind(kUnit);
        // The sound flag is true here, unlike in most tests above, because the landing sound is
        // what is being checked.
        unit.Initialise(lockstep::PlayerRef::FromIndex(0), 100, 1, true, false, false);
        WithEvent<sim::EventUnitAttack>([](sim::FrameEvents& e) { e.UnitAttack(kUnit, {}, {}); },
                                        [&](const sim::EventUnitAttack& e) { unit.OnUnitAttack(e); });
        EXPECT_EQ(played, troop.heard);
    }
    // Every turret lands with the turret's sound; a spell with its own.
    played.clear();
    // A turret is announced through its own call, which takes just the owner.
    MakeUnitView(stage.World(), "BLASTER_T")
        ->Get<Turret>()
        ->InitialiseTurret(lockstep::PlayerRef::FromIndex(0));
    EXPECT_EQ(played, (Played{{SoundFolder::Spawn, "TURRET_SPAWN"}}));
    // Checks the sound stored on the spell, not one that was played.
    EXPECT_EQ(MakeUnitView(stage.World(), "FIREBALL_S")->Get<Spell>()->spawnSound,
              protocol::E_SpawnSFX::FIREBALL_S);
    // Nothing below listens for sounds, and `played` must not be reached through the context once
    // it is gone.
    BattleContext::Current().playSound = nullptr;

    // A spell of falling shells bursts with its first blast in the middle and its others in turn
    // round the ring, every shell with the spell's impact sound; a mortar walker's shells burst in
    // its own colour.
    using FX = protocol::E_OneShotFX;
    // The first shell is the middle blast, and the ring then takes the others in rotation. The
    // fireball's two others, medium and small, give medium, small, medium over three places; the
    // healing spell has one other and repeats it.
    const struct {
        const char* id;
        std::vector<FX> shells;
        protocol::E_ImpactSFX sound;
    } spells[] = {
        {"HEAL_S",
         {FX::vfx_MagicAbility_Buff02_Green_Mobile, FX::vfx_MagicAbility_ArcaneCircle_Mobile,
          FX::vfx_MagicAbility_ArcaneCircle_Mobile, FX::vfx_MagicAbility_ArcaneCircle_Mobile},
         protocol::E_ImpactSFX::HEALING},
        {"FIREBALL_S",
         {FX::FlareRed_Heavy_Explosion, FX::FlareRed_Medium_Explosion, FX::FlareRed_Small_Explosion,
          FX::FlareRed_Medium_Explosion},
         protocol::E_ImpactSFX::FIREBALL_EXPLOSION},
    };
    for (const auto& spell : spells) {
        SCOPED_TRACE(spell.id);
        engine::SceneObject* view = MakeUnitView(stage.World(), spell.id);
        std::vector<FX> shells;
        for (const WeaponProjectile* blast :
             view->GetAllInChildren<WeaponProjectile>(engine::Include::Hidden)) {
            EXPECT_EQ(blast->impactSFX, spell.sound);
            // Leaves out a projectile that sits on the root itself, so the list holds just the
            // shells.
            if (&blast->Object() != view) shells.push_back(blast->ExplosionFXType);
        }
        EXPECT_EQ(shells, spell.shells);
        // Not every spell needs a projectile on its root; where there is one, it has to match the
        // middle blast.
        if (auto* own = view->Get<WeaponProjectile>()) {
            EXPECT_EQ(own->ExplosionFXType, spell.shells.front());
        }
    }
    const auto shells =
        MakeUnitView(stage.World(), "DOOMS_U")->GetAllInChildren<Missile>(engine::Include::Hidden);
    // Fatal, because front() on an empty list would be undefined.
    ASSERT_FALSE(shells.empty());
    EXPECT_EQ(shells.front()->ExplosionFXType, protocol::E_OneShotFX::OrangeSun_Medium_Explosion);
}

}  // namespace
}  // namespace ombrel::battleview
