#pragma once
// Units and turrets: states, movement, targeting, attacks, delayed hits, damage and altered states.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

class UnitsBehaviorSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "UnitsBehaviorSystem"; }
    void Update(Frame& frame) override;
};

}  // namespace ombrel::sim
