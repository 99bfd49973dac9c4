#pragma once
// Unit skills and their effects.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

class UnitsSkillSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "UnitsSkillSystem"; }
    void Update(Frame& frame) override;
};

}  // namespace ombrel::sim
