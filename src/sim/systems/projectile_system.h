#pragma once
// Projectiles in flight.
//
// A projectile attack does not follow its target: it lands where the target stood when the shot
// was fired, once its flight time has passed, and damages every enemy unit in its area there.
// The battle never moves a projectile along its path; from its first update on it stands at its
// impact point, and the views draw the arc from its origin, launch time and flight time.

#include <string_view>

#include "sim/system_base.h"

namespace ombrel::sim {

struct Projectile;

class ProjectileSystem final : public SystemBase {
public:
    std::string_view Name() const override { return "ProjectileSystem"; }
    void Update(Frame& f) override;

private:
    static void Land(Frame& f, Projectile& projectile);
};

}  // namespace ombrel::sim
