/*
 * Sets up a real match frame from hand-made unit data, steps it, and gives a test two records to
 * read. Start loads the data into an asset database, builds the system list, the context and the
 * frame on top of it, and initialises each system. Place and PlaceTurret then fill entities from
 * data that was handed to Start. Tick, Behave and Hit drive the systems, which leave their results
 * in the units, in the frame's event list and in the recorder's Log. ClearEvents empties both
 * records, so a test calls it between its setup and the step it wants to check.
 */
#pragma once
// A small board for unit behaviour tests: the tiny lane graph, unit data built in the test, the
// physics, behaviour and projectile systems, and a recorder that notes the signals the behaviour
// raises for other systems. Units are placed by hand, already deployed unless a test says not.

#include <memory>
#include <string>
#include <vector>

#include "sim/sim_fixture.h"
#include "sim/systems/physics_system.h"
#include "sim/systems/projectile_system.h"
#include "sim/systems/units_behavior_system.h"

namespace ombrel::sim::testing {

// A troop with round numbers: 100 health, 10 damage a second at up to 2 from its target's edge,
// no wait before its first attack, body radius 0.5, speed 1.
inline std::unique_ptr<UnitDataAsset> Troop(std::string id, std::int32_t code,
                                            E_UnitSubType subType = E_UnitSubType::MELEE) {
    auto unit = std::make_unique<UnitDataAsset>(std::move(id));
    unit->Code = code;
    unit->UnitType = E_UnitType::TROOP;
    unit->UnitSubType = subType;
    unit->UnitTarget = E_UnitTarget::ENEMY;
    unit->HP = 100;
    unit->MainDmg = 10;
    unit->MainAtckSpeed = lockstep::fp::One;
    unit->AtckRange = lockstep::FP::FromInt(2);
    // Far below any distance, even between overlapping bodies, so the minimum range rules out no
    // target.
    unit->MinAtckRange = lockstep::FP::FromInt(-999);
    unit->CollisionRange = Fx(0.5);
    unit->Speed = lockstep::fp::One;
    return unit;
}

// Takes the units by value because unique_ptr cannot be copied out of an initializer list; a
// caller moves a named unit in or passes a temporary. The fold pushes from left to right, so the
// list keeps the order of the arguments.
template <class... U>
std::vector<std::unique_ptr<UnitDataAsset>> Units(U... units) {
    std::vector<std::unique_ptr<UnitDataAsset>> list;
    (list.push_back(std::move(units)), ...);
    return list;
}

// One signal as a line: its name and the index of the entity or player it names.
struct Signal {
    std::string Name;
    // -1 means no entity, which is also what the recorder notes for a null unit.
    std::int32_t Index = -1;
    friend bool operator==(const Signal&, const Signal&) = default;
};

// Notes signals in the order in which they are raised and changes nothing in the frame. The Log
// lives in this object, so copying or restoring a frame neither carries nor rewinds it.
class SignalRecorder final : public SystemBase,
                             public ISignalOnUnitSpawned,
                             public ISignalOnUnitReachedAllyBase,
                             public ISignalOnUnitReachedEnemyBase,
                             public ISignalOnPlayerGetDamage,
                             public ISignalOnCreateSkill,
                             public ISignalUnitStunned,
                             public ISignalUnitRestored,
                             public ISignalUnitShielded,
                             public ISignalUnitUnshielded,
                             public ISignalOnUnitDeath,
                             public ISignalOnUnitDamagedCalculated,
                             public ISignalOnTriggerEnergy,
                             public ISignalOnTriggerCollectable,
                             public ISignalOnTriggerEnabled,
                             public ISignalOnUnitAttack {
public:
    std::vector<Signal> Log;

    std::string_view Name() const override { return "SignalRecorder"; }
    void Update(Frame&) override {}

    void OnUnitSpawned(Frame&, EntityRef e) override { Note("OnUnitSpawned", e._index); }
    void OnUnitReachedAllyBase(Frame&, EntityRef e) override { Note("OnUnitReachedAllyBase", e._index); }
    void OnUnitReachedEnemyBase(Frame&, EntityRef e) override { Note("OnUnitReachedEnemyBase", e._index); }
    void OnPlayerGetDamage(Frame&, PlayerRef p) override { Note("OnPlayerGetDamage", p.Index()); }
    // Skills owned by projectiles get a name of their own. Count compares whole names, so a count
    // of "OnCreateSkill" leaves the projectile ones out.
    void OnCreateSkill(Frame&, EntityRef owner, std::int32_t, std::int32_t, E_SkillOwnerType type) override {
        Note(type == E_SkillOwnerType::PROJECTILE ? "OnCreateSkill projectile" : "OnCreateSkill",
             owner._index);
    }
    void UnitStunned(Frame&, Unit* u) override { Note("UnitStunned", Index(u)); }
    void UnitRestored(Frame&, Unit* u) override { Note("UnitRestored", Index(u)); }
    void UnitShielded(Frame&, Unit* u) override { Note("UnitShielded", Index(u)); }
    void UnitUnshielded(Frame&, Unit* u) override { Note("UnitUnshielded", Index(u)); }
    void OnUnitDeath(Frame&, EntityRef e) override { Note("OnUnitDeath", e._index); }
    void OnUnitDamagedCalculated(Frame&, Unit* u) override { Note("OnUnitDamagedCalculated", Index(u)); }
    void OnTriggerEnergy(Frame&, PlayerRef p) override { Note("OnTriggerEnergy", p.Index()); }
    // Only the taker is kept; the other player and the number are dropped.
    void OnTriggerCollectable(Frame&, PlayerRef, PlayerRef taker, std::int32_t) override {
        Note("OnTriggerCollectable", taker.Index());
    }
    void OnTriggerEnabled(Frame&, EntityRef e) override { Note("OnTriggerEnabled", e._index); }
    void OnUnitAttack(Frame&, Unit* u) override { Note("OnUnitAttack", Index(u)); }

    // Matches the whole name and ignores the index. An unknown name gives 0, so a check for zero
    // needs the exact spelling used in the Note calls above.
    std::size_t Count(std::string_view name) const {
        std::size_t n = 0;
        for (const Signal& s : Log)
            n += s.Name == name ? 1 : 0;
        return n;
    }

private:
    static std::int32_t Index(const Unit* u) { return u == nullptr ? -1 : u->header._ref._index; }
    void Note(std::string name, std::int32_t index) { Log.push_back({std::move(name), index}); }
};

// The two raw pointers refer to systems owned by the list that Start hands to the context. Those
// systems live on the heap, so the pointers stay good when a UnitBattle is returned or moved, as
// long as the context lives.
struct UnitBattle {
    std::shared_ptr<lockstep::AssetDatabase> assets;
    std::shared_ptr<MatchContext> context;
    // A test may swap in another frame of the same context. The methods below read this pointer
    // anew on each call, so they then work on the new frame, while references from Place still
    // mean the old one.
    std::unique_ptr<Frame> frame;
    SignalRecorder* signals = nullptr;
    UnitsBehaviorSystem* behavior = nullptr;

    static UnitBattle Start(std::vector<std::unique_ptr<UnitDataAsset>> units,
                            RuntimeConfig config = OrdinaryConfig()) {
        UnitBattle b;
        // The data goes in before Load, and the context is created only after it, so every asset a
        // test needs has to be in place by then.
        b.assets = std::make_shared<lockstep::AssetDatabase>();
        AddTinyMap(*b.assets);
        for (auto& unit : units)
            static_cast<void>(b.assets->Add(std::move(unit)));
        static_cast<void>(b.assets->Load());
        std::vector<std::unique_ptr<SystemBase>> list;
        // Tick updates in this order: the behaviour sees the positions physics has just produced,
        // and projectiles update after the behaviour.
        list.push_back(std::make_unique<PhysicsSystem>());
        auto recorder = std::make_unique<SignalRecorder>();
        // Taken before the move, which leaves the local pointer null; the object itself stays
        // where it is.
        b.signals = recorder.get();
        list.push_back(std::move(recorder));
        auto behavior = std::make_unique<UnitsBehaviorSystem>();
        b.behavior = behavior.get();
        list.push_back(std::move(behavior));
        list.push_back(std::make_unique<ProjectileSystem>());
        auto systems = std::make_shared<SystemList>(std::move(list));
        b.context = *MatchContext::Create(std::move(config), b.assets, systems);
        b.frame = std::make_unique<Frame>(b.context);
        // There is no runner here to do this. The frame must exist first, since OnInit works on
        // it.
        for (int i = 0; i < systems->Size(); ++i)
            systems->At(i).OnInit(*b.frame);
        return b;
    }

    Frame& F() { return *frame; }
    // The result is dereferenced at once, so the id must belong to a unit given to Start.
    const UnitDataAsset& Data(const std::string& id) const {
        return *assets->GetByGuid<UnitDataAsset>(id + UnitDataAsset::kGuidSuffix);
    }

    // A unit as its creator leaves it, at level 1 unless told otherwise, already in `state`.
    Unit& Place(const std::string& id, int player, double x, double y,
                E_UnitState state = E_UnitState::WALKING, int level = 1) {
        const UnitDataAsset& data = Data(id);
        Unit& unit = *frame->CreateUnit();
        unit.transform.Position = {Fx(x), Fx(y)};
        // Triggers and units with no collision radius are given no circle here.
        if (data.UnitType != E_UnitType::TRIGGER && data.CollisionRange > FP{})
            unit.body = lockstep::DynamicBody2D::Circle(data.CollisionRange, FP::FromInt(3), layers::kGround);
        UnitFields& fields = unit.fields;
        fields._UnitData = AssetRefUnitDataAsset{data.Id()};
        fields.PlayerOwner = PlayerRef::FromIndex(player);
        fields.Level = level;
        fields.UnitState = fields.ChangingState = state;
        fields.targetTimer = data.TargetDelay;
        fields.TriggerSpawnPosition = -1;
        const FP lv = FP::FromInt(level);
        DynamicData& d = unit.dynamic;
        // Stats are scaled by level and floored to whole numbers. At level 1 a Troop keeps its 100
        // health, which the expected values in the damage tests build on.
        d.MaxRealHealth = d.CurrentHealth = static_cast<std::int32_t>(
            UnitsBehaviorSystem::GetRealStat(FP::FromInt(data.HP), lv).AsIntFloor());
        d.MainAttackRealDamage = static_cast<std::int32_t>(
            UnitsBehaviorSystem::GetRealStat(FP::FromInt(data.MainDmg), lv).AsIntFloor());
        if (data.UnitSubType == E_UnitSubType::LASER) {
            d.SecondaryAttackRealDamage = static_cast<std::int32_t>(
                UnitsBehaviorSystem::GetRealStat(FP::FromInt(data.SecondaryDmg), lv).AsIntFloor());
            // Replaces the main damage set above with a twentieth of the scaled secondary damage,
            // so the secondary has to be computed first. A secondary of 50 gives 2.5, floored to
            // 2.
            d.MainAttackRealDamage = static_cast<std::int32_t>(
                (lockstep::fp::_0_05 * FP::FromInt(d.SecondaryAttackRealDamage)).AsIntFloor());
        }
        d.MovSpeedMultiplier = d.AtkSpeedMultiplier = lockstep::fp::One;
        d.Speed = data.Speed;
        return unit;
    }

    // Unlike Place, this copies damage straight from the data without level scaling, and sets
    // neither health nor a body.
    Turret& PlaceTurret(const std::string& id, int player, double x, double y,
                        E_UnitState state = E_UnitState::WALKING) {
        const UnitDataAsset& data = Data(id);
        Turret& turret = *frame->CreateTurret();
        turret.transform.Position = {Fx(x), Fx(y)};
        TurretFields& fields = turret.fields;
        fields._UnitData = AssetRefUnitDataAsset{data.Id()};
        fields.PlayerOwner = PlayerRef::FromIndex(player);
        fields.Level = 1;
        fields.Enabled = true;
        fields.UnitState = fields.ChangingState = state;
        fields.targetTimer = data.TargetDelay;
        turret.dynamic.MainAttackRealDamage = data.MainDmg;
        turret.dynamic.SecondaryAttackRealDamage = data.SecondaryDmg;
        return turret;
    }

    // One tick as the runner steps it. Events stay until ClearEvents.
    void Tick(int times = 1) {
        for (int t = 0; t < times; ++t) {
            frame->PreSimulatePrepare(true);
            const SystemList& systems = context->Systems();
            // The frame is asked by list index, so a system it has disabled sits out the tick.
            for (int i = 0; i < systems.Size(); ++i)
                if (frame->IsSystemEnabled(i)) systems.At(i).Update(*frame);
            frame->PostSimulateCleanup();
        }
    }
    // Just the behaviour's update, without physics or projectiles.
    void Behave() { behavior->Update(*frame); }

    // The events of class T raised since the last clear, oldest first.
    template <class T>
    std::vector<const T*> Events() const {
        std::vector<const T*> found;
        // The list runs from newest to oldest, so each match goes in at the front. The cast also
        // accepts classes derived from T. Read the pointers before ClearEvents.
        for (const lockstep::Event* e = frame->EventList().Head(); e != nullptr; e = e->NextOlder())
            if (const auto* t = dynamic_cast<const T*>(e)) found.insert(found.begin(), t);
        return found;
    }
    // Resetting the frame drops its events but keeps the units, so references from Place remain
    // usable.
    void ClearEvents() {
        frame->Reset();
        signals->Log.clear();
    }

    // Negative damage heals. The flag and the 1 are fixed here; a test that needs the flag false,
    // as for a turret's hit, calls UnitDamaged itself.
    void Hit(Unit& target, double damage, EntityRef attacker = EntityRef::None(),
             AlteredStateInfo states = {}) {
        behavior->UnitDamaged(*frame, &target, Fx(damage), attacker, true, 1, states);
    }
};

}  // namespace ombrel::sim::testing
