#pragma once
// Finding units: by handle of any kind, and by overlap with a circle of the board.
//
// The overlap query reports every live unit body that overlaps or touches the circle, in slot
// order, which is the same on every device; units pending destruction have no part in it. Hits go
// into the caller's own buffer, so a query made while handling another query's hits is safe.

#include "lockstep/physics_scene_2d.h"
#include "sim/entity.h"

namespace ombrel::sim {

class Frame;

// The live unit a handle names; none for a handle of another kind, a stale or an empty one.
Unit* UnitOf(Frame& f, EntityRef ref);
Turret* TurretOf(Frame& f, EntityRef ref);

void OverlapUnits(Frame& f, FPVector2 center, FP radius, lockstep::OverlapHits& hits);
Unit& UnitAt(Frame& f, lockstep::OverlapHit hit);

}  // namespace ombrel::sim
