#pragma once
// The physics state of an entity, kept inside the battle's entity slots as plain data.
//
// Nothing the physics needs between ticks lives anywhere else: positions, velocities and which
// static triggers a body already touches are all here, so copying a frame's blocks copies the
// whole physics state and a rollback needs no solver to be restored. The records have no padding
// (checked below), so their memory images checksum the same on every device.

#include <cstdint>
#include <type_traits>

#include "lockstep/bit_stream.h"
#include "lockstep/fixed_point.h"

namespace ombrel::lockstep {

struct Transform2D {
    FPVector2 Position;
    // Radians, counter-clockwise from the board's up direction (0, 1).
    FP Rotation;

    void Serialize(BitStream& stream) {
        stream.Serialize(Position);
        stream.Serialize(Rotation);
    }
    friend constexpr bool operator==(const Transform2D&, const Transform2D&) = default;
};

// A circle body. An enabled body is found by overlap queries and touches static triggers; a solid
// one also pushes and is pushed by other solid bodies. A body with a mass of 0 or less pushes but
// is never pushed.
struct DynamicBody2D {
    FPVector2 Velocity;
    FP Radius;
    FP Mass;
    // Index of a layer of the physics scene.
    std::int32_t Layer = 0;
    // Bit k: the body touched static collider k at the last step; a contact is reported on entry.
    std::uint32_t StaticContacts = 0;
    bool Enabled = false;
    bool Solid = false;
    std::uint8_t Reserved[6] = {};

    void Serialize(BitStream& stream) {
        stream.Serialize(Velocity);
        stream.Serialize(Radius);
        stream.Serialize(Mass);
        stream.Serialize(Layer);
        stream.Serialize(StaticContacts);
        stream.Serialize(Enabled);
        stream.Serialize(Solid);
    }
    friend constexpr bool operator==(const DynamicBody2D&, const DynamicBody2D&) = default;

    // A solid circle of the given radius and mass on a layer.
    static constexpr DynamicBody2D Circle(FP radius, FP mass, std::int32_t layer) {
        DynamicBody2D body;
        body.Radius = radius;
        body.Mass = mass;
        body.Layer = layer;
        body.Enabled = true;
        body.Solid = true;
        return body;
    }
};

// How bodies settle. Stored in the frame's globals, so a match keeps the settings it began with.
struct PhysicsSettings {
    FPVector2 Gravity;
    // Overlap left alone, so touching bodies do not jitter.
    FP PenetrationAllowance = FP::FromRaw(655);
    // Share of the remaining overlap removed per solver pass.
    FP PenetrationCorrection = FP::FromRaw(52428);  // 0.8
    std::int32_t SolverIterations = 2;
    std::int32_t Reserved = 0;

    void Serialize(BitStream& stream) {
        stream.Serialize(Gravity);
        stream.Serialize(PenetrationAllowance);
        stream.Serialize(PenetrationCorrection);
        stream.Serialize(SolverIterations);
    }
    friend constexpr bool operator==(const PhysicsSettings&, const PhysicsSettings&) = default;
};

static_assert(std::has_unique_object_representations_v<Transform2D>);
static_assert(std::has_unique_object_representations_v<DynamicBody2D>);
static_assert(std::has_unique_object_representations_v<PhysicsSettings>);
static_assert(std::is_trivially_copyable_v<DynamicBody2D>);

}  // namespace ombrel::lockstep
