#include "sim/unit_queries.h"

#include "sim/frame.h"

namespace ombrel::sim {

namespace {

// The unit pool as the overlap query sees it.
class LiveUnitBodies {
public:
    explicit LiveUnitBodies(Frame& f) : units_(f.Entities().Units.data()) {}
    std::uint32_t BodySlotCount() const { return Unit::kMaxCount; }
    lockstep::BodySlot BodySlotAt(std::uint32_t slot) const {
        Unit& unit = units_[slot];
        if (!unit.header.IsActive()) return {};
        return {&unit.transform, &unit.body};
    }

private:
    Unit* units_;
};

}  // namespace

Unit* UnitOf(Frame& f, EntityRef ref) {
    return ref.Type() == EntityTypes::Unit ? f.GetUnit(EntityRefUnit{ref._index, ref._version}) : nullptr;
}

Turret* TurretOf(Frame& f, EntityRef ref) {
    return ref.Type() == EntityTypes::Turret ? f.GetTurret(EntityRefTurret{ref._index, ref._version}) : nullptr;
}

void OverlapUnits(Frame& f, FPVector2 center, FP radius, lockstep::OverlapHits& hits) {
    f.Context().Physics().OverlapCircle(LiveUnitBodies(f), center, radius, lockstep::kAllLayers, hits);
}

Unit& UnitAt(Frame& f, lockstep::OverlapHit hit) { return f.Entities().Units[hit.Slot]; }

}  // namespace ombrel::sim
