/*
 * Lends the frame's units to the shared physics step as bodies and turns the static contacts it
 * reports into OnTriggerStatic signals.
 */
#include "sim/systems/physics_system.h"

#include "sim/frame.h"

namespace ombrel::sim {

namespace {

// The frame's unit pool as the physics sees it.
class UnitBodies {
public:
    explicit UnitBodies(Frame& frame) : units_(frame.Entities().Units.data()) {}
    std::uint32_t BodySlotCount() const { return Unit::kMaxCount; }
    lockstep::BodySlot BodySlotAt(std::uint32_t slot) const {
        Unit& unit = units_[slot];
        constexpr EntityFlags mask = EntityFlags::Active | EntityFlags::DestroyPending | EntityFlags::Culled;
        // Active must be set and the other two clear: Active with Culled differs from Active
        // alone, so that slot comes back empty.
        if ((unit.header._flags & mask) != EntityFlags::Active) return {};
        // These point into the unit pool itself, not at copies.
        return {&unit.transform, &unit.body};
    }

private:
    Unit* units_;
};

class ContactsToSignals final : public lockstep::ContactListener {
public:
    explicit ContactsToSignals(Frame& frame) : frame_(frame) {}
    void OnStaticContact(const lockstep::StaticContact& contact) override {
        StaticContact out;
        // The contact's slot is the index that BodySlotAt was given, so it finds the same unit in
        // the pool.
        out.Entity = frame_.Entities().Units[contact.Slot].GetEntityRef();
        out.Collider = contact.Collider;
        out.ColliderIndex = static_cast<std::int32_t>(contact.ColliderIndex);
        out.Point = contact.Point;
        out.Normal = contact.Normal;
        out.Penetration = contact.Penetration;
        frame_.Signals().OnTriggerStatic(out);
    }

private:
    Frame& frame_;
};

}  // namespace

void PhysicsSystem::Update(Frame& frame) {
    UnitBodies bodies(frame);
    ContactsToSignals listener(frame);
    frame.Context().Physics().Step(bodies, frame.Global().PhysicsSettings, frame.DeltaTime(), &listener);
}

}  // namespace ombrel::sim
