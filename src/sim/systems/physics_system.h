#pragma once
// The board's physics step, first in every tick: unit bodies push each other apart and a unit
// entering a static trigger collider (a base) raises the OnTriggerStatic signal. Bodies are
// visited in slot order, so contacts come in the same order on every device; units pending
// destruction and culled units take no part.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

class PhysicsSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "PhysicsSystem"; }
    void Update(Frame& frame) override;
};

}  // namespace ombrel::sim
