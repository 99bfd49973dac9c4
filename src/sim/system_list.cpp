/*
 * Fixes the order of the battle's systems and works out, once, which of them handle each signal.
 * The constructor takes ownership of the systems, numbers them, then runs Collect for each signal
 * interface. Systems are not added afterwards, so indices and handler pointers stay valid for the
 * list's lifetime.
 */
#include "sim/system_list.h"

#include <string>

#include "core/log.h"
#include "sim/systems/agent_and_animator_systems.h"
#include "sim/systems/gameplay_system.h"
#include "sim/systems/physics_system.h"
#include "sim/systems/player_actions_manager.h"
#include "sim/systems/projectile_system.h"
#include "sim/systems/units_behavior_system.h"
#include "sim/systems/units_skill_system.h"

namespace ombrel::sim {

SystemList::SystemList(std::vector<std::unique_ptr<SystemBase>> systems) : systems_(std::move(systems)) {
    for (std::size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->runtimeIndex_ = static_cast<int>(i);
    // The interfaces are abstract and mp_for_each creates a value of each type it visits, so each
    // one is wrapped in mp_identity and unwrapped inside the lambda.
    boost::mp11::mp_for_each<boost::mp11::mp_transform<boost::mp11::mp_identity, SignalInterfaces>>(
        [this](auto type) { Collect<typename decltype(type)::type>(); });
}

template <class Interface>
void SystemList::Collect() {
    auto& entries = std::get<std::vector<SignalEntry<Interface>>>(signals_);
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        // SystemBase and the signal interfaces are unrelated types, so only a dynamic_cast can
        // cross from one to the other; null means the system ignores this signal.
        if (auto* handler = dynamic_cast<Interface*>(systems_[i].get())) {
            entries.push_back({handler, static_cast<int>(i)});
        }
    }
}

std::shared_ptr<SystemList> SystemList::CreateSystems() {
    // The push order is the index: PhysicsSystem gets 0 and AnimatorSystem 7. Inserting or moving
    // a line shifts the enable bits of the systems after it.
    std::vector<std::unique_ptr<SystemBase>> systems;
    systems.push_back(std::make_unique<PhysicsSystem>());
    systems.push_back(std::make_unique<NavigationAgentSystem>());
    systems.push_back(std::make_unique<GameplaySystem>());
    systems.push_back(std::make_unique<UnitsBehaviorSystem>());
    systems.push_back(std::make_unique<ProjectileSystem>());
    systems.push_back(std::make_unique<PlayerActionsManager>());
    systems.push_back(std::make_unique<UnitsSkillSystem>());
    systems.push_back(std::make_unique<AnimatorSystem>());
    return std::make_shared<SystemList>(std::move(systems));
}

void SystemList::LogNotFound(std::string_view typeName) {
    log::Error("System '" + std::string(typeName) +
               "' not found, did you forget to add it to SystemSetup.CreateSystems ?");
}

}  // namespace ombrel::sim
