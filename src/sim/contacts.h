#pragma once
// What the physics step reports when a unit touches a static collider of the board (a base, for
// instance). Handed to each handler as a copy.

#include <string_view>

#include "lockstep/physics_scene_2d.h"
#include "sim/entity_ref.h"

namespace ombrel::sim {

struct StaticContact {
    EntityRef Entity;
    const lockstep::StaticCollider* Collider = nullptr;  // its Tag says what was touched
    std::int32_t ColliderIndex = -1;
    lockstep::FPVector2 Point;
    lockstep::FPVector2 Normal;  // from the collider towards the unit
    lockstep::FP Penetration;

    std::string_view Tag() const {
        return Collider == nullptr ? std::string_view{} : std::string_view{Collider->Tag};
    }
};

}  // namespace ombrel::sim
