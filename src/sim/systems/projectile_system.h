#pragma once
// Projectiles in flight and their landing.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

class ProjectileSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "ProjectileSystem"; }
    void Update(Frame& frame) override;
};

}  // namespace ombrel::sim
