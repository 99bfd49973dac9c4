#include "sim/unit_queries.h"

#include <algorithm>

#include "sim/frame.h"

namespace ombrel::sim {

namespace {

// The unit pool as the overlap query sees it. Slots past the pool's high-water mark have never
// held a unit, so the query stops there.
class LiveUnitBodies {
public:
    explicit LiveUnitBodies(Frame& f)
        : units_(f.Entities().Units.data()),
          used_(static_cast<std::uint32_t>(std::clamp(f.Entities().Headers[0].Count, 0, Unit::kMaxCount))) {}
    std::uint32_t BodySlotCount() const { return used_; }
    lockstep::BodySlot BodySlotAt(std::uint32_t slot) const {
        Unit& unit = units_[slot];
        if (!unit.header.IsActive()) return {};
        return {&unit.transform, &unit.body};
    }

private:
    Unit* units_;
    std::uint32_t used_;
};

}  // namespace

Unit* UnitOf(Frame& f, EntityRef ref) {
    return ref.Type() == EntityTypes::Unit ? f.GetUnit(EntityRefUnit{ref._index, ref._version}) : nullptr;
}

Turret* TurretOf(Frame& f, EntityRef ref) {
    return ref.Type() == EntityTypes::Turret ? f.GetTurret(EntityRefTurret{ref._index, ref._version})
                                             : nullptr;
}

void OverlapUnits(Frame& f, FPVector2 center, FP radius, lockstep::OverlapHits& hits) {
    f.Context().Physics().OverlapCircle(LiveUnitBodies(f), center, radius, lockstep::kAllLayers, hits);
}

Unit& UnitAt(Frame& f, lockstep::OverlapHit hit) {
    return f.Entities().Units[hit.Slot];
}

}  // namespace ombrel::sim
