/*
 * Defines a unit hit, an energy change and a match end as events, each with its own id, sync flag
 * and hash over its fields. UnitHit gets its unit number from UnitEvent through EventOf. The Raise
 * functions take an event from its class, fill its fields and only then add it to the list.
 */
#pragma once
// Event classes of the toy battle used by the lock-step tests.

#include "lockstep/event.h"

namespace ombrel::lockstep::toy {

class UnitEvent : public EventOf<UnitEvent> {
public:
    std::int32_t Unit = 0;
};

class UnitHit final : public EventOf<UnitHit, UnitEvent> {
public:
    std::int32_t Damage = 0;
    std::int32_t Id() const override { return 3; }
    bool Synced() const override { return false; }
    // Order counts: Unit 2 with Damage 5 gives (1457 + 2) * 31 + 5 = 45234, the two swapped give
    // 45324.
    std::int32_t Hash() const override { return (47 * 31 + Unit) * 31 + Damage; }
};

class EnergyChanged final : public EventOf<EnergyChanged> {
public:
    std::int32_t Player = 0;
    std::int32_t Amount = 0;
    std::int32_t Id() const override { return 7; }
    bool Synced() const override { return true; }
    std::int32_t Hash() const override { return (71 * 31 + Player) * 31 + Amount; }
};

class MatchEnd final : public EventOf<MatchEnd> {
public:
    std::int32_t Winner = 0;
    std::int32_t Id() const override { return 2; }
    bool Synced() const override { return false; }
    // The other two events keep the inherited delivery.
    EventDelivery Delivery() const override { return EventDelivery::VerifiedOnly; }
    std::int32_t Hash() const override { return 43 * 31 + Winner; }
};

inline void RaiseHit(EventList& list, std::int32_t unit, std::int32_t damage) {
    UnitHit* e = UnitHit::Take();
    e->Unit = unit;
    e->Damage = damage;
    list.Add(e);
}
inline void RaiseEnergy(EventList& list, std::int32_t player, std::int32_t amount) {
    EnergyChanged* e = EnergyChanged::Take();
    e->Player = player;
    e->Amount = amount;
    list.Add(e);
}
inline void RaiseMatchEnd(EventList& list, std::int32_t winner) {
    MatchEnd* e = MatchEnd::Take();
    e->Winner = winner;
    list.Add(e);
}

}  // namespace ombrel::lockstep::toy
