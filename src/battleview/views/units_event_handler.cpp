/*
 * Battle events enter through the subscriptions made in OnEnable and leave as calls on Unit and
 * Turret views. Initialisations and state changes are stored by the callbacks and handed over by
 * DeferredStep, which OnUpdate runs: unit announcements and states first, then those of turrets,
 * and last a comparison with the states the battle holds now. Other events reach their view inside
 * the callback itself. The damage path also shortens the unit lists and the launched-spell lists,
 * and AddLaunchSpell looks at the latter after its wait to decide whether a spell missed.
 */
#include "battleview/views/units_event_handler.h"

#include <algorithm>

#include "battleview/battle_context.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/turret.h"
#include "battleview/views/unit.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "sim/frame.h"

namespace ombrel::battleview {

namespace {

// The simulation's fixed-point numbers carry 16 fractional bits, so a raw value of 98304 becomes
// 1.5.
float ToFloat(lockstep::FP value) {
    return static_cast<float>(value.Raw()) / 65536.0f;
}

// The handler found or enabled last, shared by all worlds; Find checks the world before trusting
// it.
engine::Handle<UnitsEventHandler> current;

template <class T>
void Forget(std::vector<engine::Handle<T>>& list, const T* view) {
    // Handles are compared by the view they point to, and only the first match goes; a view that
    // is not listed changes nothing.
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& h) { return h.Get() == view; });
    if (found != list.end()) list.erase(found);
}

// Waiting entries of one tick in the order the battle raised them: ticks ascending, and inside a
// tick the reverse of their arrival, since a tick is delivered newest first.
template <class Entry>
void RaisingOrder(std::vector<Entry>& entries) {
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.tick != b.tick) return a.tick < b.tick;
        // If tick 7 delivers a stun as arrival 4 and the attack raised before it as arrival 5, the
        // attack sorts first and the stun is applied last, so the stun is what stays visible.
        return a.arrival > b.arrival;
    });
}

}  // namespace

UnitsEventHandler* UnitsEventHandler::Find(engine::World& world) {
    if (UnitsEventHandler* found = current.Get(); found != nullptr && &found->GetWorld() == &world)
        return found;
    // The search includes hidden objects. A null result is stored too, so the next call searches
    // again.
    current = world.FindFirst<UnitsEventHandler>(engine::Include::Hidden);
    return current.Get();
}

// Yields null until an updater has been found, so callers must be ready for a missing view at any
// time.
Unit* UnitsEventHandler::UnitView(sim::EntityRef ref) const {
    return views_ != nullptr ? views_->GetViewAs<Unit>(ref) : nullptr;
}

Turret* UnitsEventHandler::TurretView(sim::EntityRef ref) const {
    return views_ != nullptr ? views_->GetViewAs<Turret>(ref) : nullptr;
}

// Without an updater or a running game nothing can be said about the entity, so it does not count
// as gone and its entries keep waiting.
bool UnitsEventHandler::Gone(sim::EntityRef ref) const {
    return views_ != nullptr && views_->Runner() != nullptr && !views_->ViewExpected(ref);
}

void UnitsEventHandler::Reward(int client, std::initializer_list<AgentReward> kinds) {
    // Both functions must be installed; otherwise rewards are skipped silently, as in a battle
    // where no agent learns.
    if (!rewards.give || !rewards.amount) return;
    float total = 0;
    for (AgentReward kind : kinds)
        total += rewards.amount(kind);
    // The kinds of one call are summed and paid as a single amount, so the sink is called once per
    // Reward.
    rewards.give(client, total);
}

bool UnitsEventHandler::Mine(const lockstep::Runner* game) const {
    const lockstep::Runner* followed = views_ != nullptr ? views_->Runner() : nullptr;
    // With no followed game or no sender there is nothing to compare, and the event is accepted.
    return followed == nullptr || game == nullptr || game == followed;
}

void UnitsEventHandler::OnEnable() {
    current = this;
    views_ = EntityViewUpdater::Find(GetWorld());
    // What waited from before a disable is discarded, and the new Lifetime below takes the place
    // of any older one, so no callback is registered twice.
    initEvents_.clear();
    stateEvents_.clear();
    turretInitEvents_.clear();
    turretStateEvents_.clear();
    subscriptions_ = std::make_unique<Lifetime>();
    sim::EventUnitInit::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitInit& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            // A later announcement of the same entity overwrites the earlier one. Resetting
            // deliveredTo makes Announce hand it over again even to the same view, while the
            // delivered flag survives, so the spawn sound is not repeated.
            auto& entry = initEvents_[e.UnitRef()];
            entry.init = {e.UnitRef(),    e.PlayerOwner(), e.MaxHealth(), e.Level(),
                          e.SpawnSound(), e.FromSkill(),   e.Droping(),   e.Tick()};
            entry.deliveredTo.Reset();
        });
    sim::EventUnitChangeState::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitChangeState& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            // The rising arrival number records the order of delivery, which RaisingOrder needs to
            // reverse the events within one tick.
            stateEvents_.push_back({e.UnitRef(), e.newState(), e.Tick(), ++arrivals_});
        });
    sim::EventTurretInit::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventTurretInit& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            auto& entry = turretInitEvents_[e.TurretRef()];
            entry.init = {e.TurretRef(), e.PlayerOwner(), e.Tick()};
            entry.deliveredTo.Reset();
        });
    sim::EventTurretChangeState::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventTurretChangeState& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            turretStateEvents_.push_back({e.TurretRef(), e.newState(), e.Tick(), ++arrivals_});
        });
    sim::EventUnitTargeted::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitTargeted& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            Unit* view = UnitView(e.UnitRef());
            Unit* target = UnitView(e.TargetUnitRef());
            if (view != nullptr && target != nullptr) view->OnUnitTargeted(e, target);
        });
    sim::EventUnitAttack::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitAttack& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            Unit* view = UnitView(e.UnitRef());
            if (view == nullptr) return;
            // An attack whose target has no view is still shown; the view then keeps the target it
            // had. SetTarget comes first so that OnUnitAttack finds the new target in place.
            if (Unit* target = UnitView(e.TargetUnitRef())) view->SetTarget(target);
            view->OnUnitAttack(e);
        });
    sim::EventUnitDamaged::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitDamaged& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            OnDamaged(e);
        });
    sim::EventUnitBuffed::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitBuffed& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            Unit* view = UnitView(e.UnitRef());
            if (view == nullptr) return;
            // Only player indices 0 and 1 have an agent side; units of any other owner show the
            // buff but earn nothing.
            if (view->PlayerOwner() == 0 || view->PlayerOwner() == 1)
                Reward(view->PlayerOwner(), {AgentReward::MAKE_BUFFED});
            view->OnUnitBuffed(e);
        });
    sim::EventUnitCollectedEnergy::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitCollectedEnergy& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            if (Unit* view = UnitView(e.UnitRef())) view->OnUnitCollectedEnergy(e);
        });
    sim::EventLaserUnitStopFire::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventLaserUnitStopFire& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            if (Unit* view = UnitView(e.UnitRef())) view->StopFire();
        });
    sim::EventUnitShieldDamaged::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitShieldDamaged& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            if (Unit* view = UnitView(e.UnitRef())) view->OnUnitShieldDamaged(e);
        });
    sim::EventUnitShieldReflexDamage::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitShieldReflexDamage& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            if (Unit* view = UnitView(e.UnitRef())) view->OnUnitShieldReflexDamage(e);
        });
    sim::EventUnitAreaDamage::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitAreaDamage& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            // The board's X and Y become the world's X and Z at height 0. The effect is given
            // twice the range, so a range of 1.5 is passed as 3.
            GameFXManager::Instance(GetWorld())
                .ActiveOneShotFX(E_OneShotFX::FX_DropPodLanding,
                                 {ToFloat(e.position().X), 0, ToFloat(e.position().Y)},
                                 2 * ToFloat(e.range()));
        });
    sim::EventUnitStatsBoosted::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventUnitStatsBoosted& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            if (Unit* view = UnitView(e.UnitRef())) view->StatsBoosted();
        });
    sim::EventTurretTargeted::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventTurretTargeted& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            Turret* view = TurretView(e.TurretRef());
            // The target's view is not passed on, but it must exist for the turret to react.
            if (view != nullptr && UnitView(e.TargetUnitRef()) != nullptr) view->OnUnitTargeted(e);
        });
    sim::EventTurretAttack::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventTurretAttack& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            Turret* view = TurretView(e.TurretRef());
            Unit* target = UnitView(e.TargetUnitRef());
            // Unlike a unit's attack, a turret's attack is dropped when the target has no view.
            if (view == nullptr || target == nullptr) return;
            view->SetTarget(target);
            view->OnUnitAttack(e);
        });
    sim::EventTurretDisabled::OnRaisedFromGame().Add(
        *subscriptions_, [this](const sim::EventTurretDisabled& e, lockstep::Runner* game) {
            if (!Mine(game)) return;
            OnTurretDisabled(e);
        });
}

void UnitsEventHandler::OnDisable() {
    // Ending the Lifetime silences every subscription at once, which matters because the callbacks
    // capture this handler.
    subscriptions_.reset();
    // Another handler may have been enabled since and taken the place, so it is cleared only when
    // it still names this one.
    if (current.Get() == this) current.Reset();
}

void UnitsEventHandler::OnDamaged(const sim::EventUnitDamaged& e) {
    Unit* view = UnitView(e.UnitRef());
    if (view == nullptr) return;
    const BattleContext& context = BattleContext::Current();
    const protocol::UnitData* cause = context.FindUnitByCode(e.InstigatorCode());
    const bool spell = cause != nullptr && cause->TypeEnum == protocol::E_UnitType::SPELL;
    const int owner = view->PlayerOwner();
    // A spell that hurts side 0 was launched by side 1, and the reverse. Taking it off the
    // launcher's list marks it as a hit: AddLaunchSpell finds no entry after its wait and pays no
    // FAIL_SPELL.
    if (spell && (owner == 0 || owner == 1)) {
        auto& launches = owner == 0 ? RivalSpellLaunch : PlayerSpellLaunch;
        const auto found = std::find(launches.begin(), launches.end(), cause->ID);
        if (found != launches.end()) launches.erase(found);
    }
    // Worked out before the view receives the event at the end, while it still holds the health
    // from before the hit. With 100 health, 100 damage gives 0 and counts as a kill; 99 does not.
    const bool killed = view->GetCurrentHealth() - ToFloat(e.Damage()) <= 0;
    if (owner == 0 || owner == 1) {
        const int other = 1 - owner;
        if (killed) {
            Forget(owner == 0 ? PlayerUnits : RivalUnits, view);
            // The owner's loss is paid before the other side's gain for owner 0 and after it for
            // owner 1, so client 0 is always rewarded before client 1 on a kill.
            if (owner == 0) Reward(0, {AgentReward::OWN_UNIT_DESTROY});
            if (spell)
                Reward(other, {AgentReward::ENEMY_UNIT_DESTROY, AgentReward::DAMAGE_SPELL});
            else
                Reward(other, {AgentReward::ENEMY_UNIT_DESTROY});
            if (owner == 1) Reward(1, {AgentReward::OWN_UNIT_DESTROY});
        } else {
            // A hit that leaves the unit alive pays the attacking side only, and a spell earns
            // DAMAGE_SPELL in place of MAKE_DAMAGE.
            Reward(other, {spell ? AgentReward::DAMAGE_SPELL : AgentReward::MAKE_DAMAGE});
        }
    }
    view->OnUnitDamaged(e);
}

// The view's owner picks the side and the location only picks the slot: RIVAL_TOP and LOCAL_TOP
// both give index 1, other locations index 0. A turret without an owner is not listed.
void UnitsEventHandler::PlaceTurret(Turret& turret, sim::E_TurretLoc loc) {
    const bool top = loc == sim::E_TurretLoc::LOCAL_TOP || loc == sim::E_TurretLoc::RIVAL_TOP;
    auto& side = turret.GetOwner() == E_Owner::LOCAL ? PlayerTurrets : RivalTurrets;
    if (turret.GetOwner() == E_Owner::NONE) return;
    side[top ? 1 : 0] = &turret;
}

void UnitsEventHandler::OnTurretDisabled(const sim::EventTurretDisabled& e) {
    Turret* view = TurretView(e.TurretRef());
    if (view == nullptr) return;
    // The disabled turret itself leaves its side's list; its place reads as empty.
    for (auto* side : {&PlayerTurrets, &RivalTurrets}) {
        for (auto& entry : *side) {
            if (entry.Get() == view) entry.Reset();
        }
    }
    view->OnTurretDisabled(e);
}

void UnitsEventHandler::OnUpdate() {
    DeferredStep();
}

void UnitsEventHandler::DeferredStep() {
    // The updater may not have existed yet when this handler was enabled, so the lookup is
    // repeated until it succeeds.
    if (views_ == nullptr) views_ = EntityViewUpdater::Find(GetWorld());
    // Entries left over from earlier frames mix with new ones, so both lists are sorted again
    // before each delivery.
    RaisingOrder(stateEvents_);
    RaisingOrder(turretStateEvents_);
    // Each waiting entry is delivered once, in the first step its view exists; entries of
    // entities that have left the battle are dropped.
    Announce<UnitInit, Unit>(initEvents_, [this](Unit& view, const UnitInit& init, bool first) {
        // Only the first delivery may play the spawn sound; a view brought back after a rollback
        // is initialised silently.
        view.Initialise(init.owner, init.maxHealth, init.level, init.spawnSound && first, init.fromSkill,
                        init.droping);
        auto& list = init.owner.Index() == 0 ? PlayerUnits : RivalUnits;
        // The same view can be announced more than once, and a second entry would survive the
        // single removal done when the unit is killed.
        if (std::find(list.begin(), list.end(), engine::Handle<Unit>(&view)) == list.end())
            list.emplace_back(&view);
    });
    // The predicate does the work as well as the choosing: it applies the state and returns true
    // to remove the entry. It must run after the unit announcements, so that a new view is
    // initialised before its first state arrives.
    std::erase_if(stateEvents_, [this](const UnitState& pending) {
        Unit* view = UnitView(pending.unit);
        // While the entity may still get a view the entry stays for the next frame; once it is
        // gone the entry is removed unapplied.
        if (view == nullptr) return Gone(pending.unit);
        view->ApplyState(pending.state);
        return true;
    });
    Announce<TurretInit, Turret>(turretInitEvents_, [this](Turret& view, const TurretInit& init, bool) {
        // The owner is handed over first because PlaceTurret asks the view which side it is on.
        view.InitialiseTurret(init.owner);
        const sim::Frame* frame = views_->NewestFrame();
        const auto index = static_cast<std::size_t>(init.turret._index);
        // The event carries no location, so it is read from the turret's slot in the newest frame.
        // Without a frame or a matching slot the turret is initialised but not listed.
        if (frame != nullptr && index < frame->Entities().Turrets.size()) {
            PlaceTurret(view, frame->Entities().Turrets[index].fields.Loc);
        }
    });
    std::erase_if(turretStateEvents_, [this](const TurretState& pending) {
        Turret* view = TurretView(pending.turret);
        if (view == nullptr) return Gone(pending.turret);
        view->ApplyState(pending.state);
        return true;
    });
    Reconcile();
}

template <class Init, class View, class Deliver>
void UnitsEventHandler::Announce(std::map<sim::EntityRef, Announcement<Init>, EntityRefLess>& announced,
                                 Deliver deliver) {
    // The iterator is advanced by hand because erasing an entry already yields the next one.
    for (auto it = announced.begin(); it != announced.end();) {
        Announcement<Init>& entry = it->second;
        auto* view = views_ != nullptr ? views_->GetViewAs<View>(it->first) : nullptr;
        // Delivery happens once per view, not once per entity: a replacement view differs from
        // deliveredTo and gets the stored announcement again.
        if (view != nullptr && entry.deliveredTo.Get() != view) {
            deliver(*view, entry.init, !entry.delivered);
            entry.deliveredTo = view;
            entry.delivered = true;
        }
        // An entity announced in a predicted tick may vanish and return when the tick is simulated
        // again. With an announcement of tick 120 and a verified tick of 118, the entry is kept
        // even if no view is expected at present.
        const bool settled =
            views_ == nullptr || views_->Runner() == nullptr || entry.init.tick <= views_->VerifiedTick();
        // Erasing needs a settled tick, no view expected and no such entity in the verified state.
        // Gone is false without a running game, so nothing is erased then.
        if (settled && Gone(it->first) && (views_ == nullptr || !views_->EntityExistsVerified(it->first))) {
            it = announced.erase(it);
        } else {
            ++it;
        }
    }
}

// Events of re-simulated ticks are not delivered twice, so after a correction a view may show a
// state the battle has left; the newest frame has the last word once no change waits.
void UnitsEventHandler::Reconcile() {
    if (views_ == nullptr || views_->Runner() == nullptr) return;
    for (const auto& [ref, object] : views_->Views()) {
        Unit* view = object->Get<Unit>();
        // Views without a Unit, and those still waiting for their announcement, are left alone.
        if (view == nullptr || !view->Initialised()) continue;
        const auto state = views_->EntityState(ref);
        // Applied only on a difference, so a view that already agrees is not told its state again
        // every frame.
        if (state && *state != view->State()) view->ApplyState(*state);
    }
}

std::size_t UnitsEventHandler::PendingCount() const {
    std::size_t waiting = stateEvents_.size() + turretStateEvents_.size();
    // Announcements stay in the map after delivery, so only those without a delivered view are
    // counted, not the size of the map.
    for (const auto& [ref, entry] : initEvents_)
        waiting += entry.deliveredTo ? 0 : 1;
    for (const auto& [ref, entry] : turretInitEvents_)
        waiting += entry.deliveredTo ? 0 : 1;
    return waiting;
}

// The id is taken by value because the routine outlives the call that started it.
engine::Routine UnitsEventHandler::AddLaunchSpell(std::string spellId, float deployTime, bool isPlayer) {
    auto& list = isPlayer ? PlayerSpellLaunch : RivalSpellLaunch;
    list.push_back(spellId);
    // The extra 0.1 seconds leave room for damage that lands right at the end of the deploy time:
    // a spell of 1.0 seconds is judged after 1.1.
    co_await engine::WaitSeconds{deployTime + 0.1f};
    // Searched afresh because the list may have changed during the wait. An entry still present
    // means OnDamaged did not remove it, so the launch counts as a miss.
    const auto found = std::find(list.begin(), list.end(), spellId);
    if (found == list.end()) co_return;
    list.erase(found);
    Reward(isPlayer ? 0 : 1, {AgentReward::FAIL_SPELL});
}

}  // namespace ombrel::battleview
