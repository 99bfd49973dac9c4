#pragma once
// The battle's systems in tick order, with each signal's implementers found once.
//
// A system's position in the list is its runtime index and its enable bit. For every signal the
// list keeps the systems that implement it, in list order, so raising a signal is a walk over a
// short array with one bit test per implementer.

#include <memory>
#include <string_view>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include <boost/mp11/algorithm.hpp>

#include "sim/signals.h"
#include "sim/system_base.h"

namespace ombrel::sim {

template <class Interface>
struct SignalEntry {
    Interface* handler;
    int systemIndex;
};

using SignalInterfaces = boost::mp11::mp_list<
    ISignalOnPlayerGetDamage, ISignalOnMatchOver, ISignalOnMatchSetup, ISignalRemoteMatchStart,
    ISignalOnTurretDisabled, ISignalOnTriggerEnergy, ISignalOnTriggerCollectable, ISignalEnableUnits,
    ISignalCreateUnit, ISignalOnDropEventUnit, ISignalOnUnitSpawned, ISignalOnUnitDeath,
    ISignalOnUnitReachedAllyBase, ISignalOnUnitReachedEnemyBase, ISignalUnitStunned, ISignalUnitRestored,
    ISignalUnitShielded, ISignalUnitUnshielded, ISignalUnitBuffed, ISignalUnitDamaged,
    ISignalOnUnitDamagedCalculated, ISignalOnCreateSkill, ISignalOnCreateSkillFromSpell,
    ISignalOnTriggerEnabled, ISignalOnUnitAttack, ISignalOnEntityCreated, ISignalOnEntityDestroy,
    ISignalOnUnitCreated, ISignalOnUnitDestroy, ISignalOnTurretCreated, ISignalOnTurretDestroy,
    ISignalOnProjectileCreated, ISignalOnProjectileDestroy, ISignalOnUnitSkillCreated,
    ISignalOnUnitSkillDestroy, ISignalOnPlayerDataSet, ISignalOnTriggerStatic>;

class SystemList {
public:
    explicit SystemList(std::vector<std::unique_ptr<SystemBase>> systems);

    // The battle's own list: physics, match flow, units, projectiles, player actions, skills. No
    // battle entity has a navigation agent or an animator, so no system steps them.
    static std::shared_ptr<SystemList> CreateSystems();

    int Size() const { return static_cast<int>(systems_.size()); }
    SystemBase& At(int index) const { return *systems_[static_cast<std::size_t>(index)]; }

    // The first system of type T and its index, or (none, -1) with the not-found error logged.
    template <class T>
    std::pair<T*, int> Find() const {
        for (std::size_t i = 0; i < systems_.size(); ++i) {
            if (auto* found = dynamic_cast<T*>(systems_[i].get())) return {found, static_cast<int>(i)};
        }
        LogNotFound(typeid(T).name());
        return {nullptr, -1};
    }

    template <class Interface>
    const std::vector<SignalEntry<Interface>>& Implementers() const {
        return std::get<std::vector<SignalEntry<Interface>>>(signals_);
    }

private:
    static void LogNotFound(std::string_view typeName);
    template <class Interface>
    void Collect();

    std::vector<std::unique_ptr<SystemBase>> systems_;
    boost::mp11::mp_rename<
        boost::mp11::mp_transform<std::vector, boost::mp11::mp_transform<SignalEntry, SignalInterfaces>>,
        std::tuple>
        signals_;
};

}  // namespace ombrel::sim
