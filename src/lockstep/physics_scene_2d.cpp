/*
 * Separates overlapping circles and finds where a circle touches a static collider. Step fills
 * entries_ with pointers to the live enabled bodies, and Integrate, then Solve, write through them
 * straight into the caller's slots. Each SolvePass sorts entries_ along one axis to find close
 * pairs and hands them to Separate; Solve then restores slot order for the contact reports.
 */
#include "lockstep/physics_scene_2d.h"

#include <algorithm>

namespace ombrel::lockstep {

// A layer's index is also its bit in a LayerMask, hence the limit: the third layer added gets
// index 2 and mask 4.
Result<std::int32_t> PhysicsScene2D::AddLayer(std::string name) {
    if (LayerIndex(name)) return Result<std::int32_t>::Failure("physics layer '" + name + "' exists already");
    if (layers_.size() == kMaxLayers)
        return Result<std::int32_t>::Failure("no room for physics layer '" + name + "'");
    layers_.push_back(std::move(name));
    return static_cast<std::int32_t>(layers_.size() - 1);
}

std::optional<std::int32_t> PhysicsScene2D::LayerIndex(std::string_view name) const {
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i] == name) return static_cast<std::int32_t>(i);
    }
    return std::nullopt;
}

LayerMask PhysicsScene2D::Mask(std::string_view name) const {
    const std::optional<std::int32_t> index = LayerIndex(name);
    return index ? (1u << *index) : 0u;
}

// The returned index is also the collider's bit in a body's StaticContacts. Growing statics_ can
// move its elements, so a collider pointer from an earlier contact must not be kept across this
// call.
Result<std::uint32_t> PhysicsScene2D::AddStaticCollider(StaticCollider collider) {
    if (statics_.size() == kMaxStaticColliders) {
        return Result<std::uint32_t>::Failure("no room for static collider '" + collider.Tag + "'");
    }
    const bool badSize = collider.Kind == StaticCollider::Shape::Circle
                             ? collider.Radius < fp::Zero
                             : (collider.HalfExtents.X < fp::Zero || collider.HalfExtents.Y < fp::Zero);
    if (badSize)
        return Result<std::uint32_t>::Failure("static collider '" + collider.Tag + "' has a negative size");
    statics_.push_back(std::move(collider));
    return static_cast<std::uint32_t>(statics_.size() - 1);
}

// Fills in only the geometry; ReportStatics adds slot, index and collider. A circle of radius 3 at
// the origin and a body of radius 1 at (3.5, 0) give normal (1, 0), point (3, 0) and penetration
// 0.5.
std::optional<StaticContact> PhysicsScene2D::TouchStatic(const StaticCollider& collider, FPVector2 center,
                                                         FP radius) {
    StaticContact contact;
    if (collider.Kind == StaticCollider::Shape::Circle) {
        if (!WithinReach(collider.Center, center, collider.Radius + radius)) return std::nullopt;
        const FPVector2 offset = center - collider.Center;
        contact.Normal = Normalize(offset);
        contact.Point = collider.Center + contact.Normal * collider.Radius;
        contact.Penetration = collider.Radius + radius - Magnitude(offset);
        return contact;
    }
    // The box point nearest to the circle's centre.
    const FPVector2 low = collider.Center - collider.HalfExtents;
    const FPVector2 high = collider.Center + collider.HalfExtents;
    const FPVector2 nearest{Clamp(center.X, low.X, high.X), Clamp(center.Y, low.Y, high.Y)};
    if (!WithinReach(nearest, center, radius)) return std::nullopt;
    const FPVector2 offset = center - nearest;
    contact.Point = nearest;
    // With half extents (4, 2), radius 0.5 and a centre (1, 1) away from the box's own, the sides
    // are 3 and 1 away, so the normal is (0, 1) and the penetration 1.5.
    if (offset == FPVector2::Zero()) {
        // The centre is inside the box: push out through the nearer side along x or y.
        const FP toSideX = collider.HalfExtents.X - Abs(center.X - collider.Center.X);
        const FP toSideY = collider.HalfExtents.Y - Abs(center.Y - collider.Center.Y);
        const bool alongX = toSideX <= toSideY;
        const FP side = alongX ? Sign(center.X - collider.Center.X) : Sign(center.Y - collider.Center.Y);
        // In the exact middle neither side is nearer; taking the positive direction avoids a zero
        // normal.
        const FP direction = side == fp::Zero ? fp::One : side;
        contact.Normal = alongX ? FPVector2{direction, fp::Zero} : FPVector2{fp::Zero, direction};
        contact.Penetration = (alongX ? toSideX : toSideY) + radius;
    } else {
        contact.Normal = Normalize(offset);
        contact.Penetration = radius - Magnitude(offset);
    }
    return contact;
}

void PhysicsScene2D::Separate(Transform2D& a, const DynamicBody2D& bodyA, Transform2D& b,
                              const DynamicBody2D& bodyB, const PhysicsSettings& settings) {
    const FP reach = bodyA.Radius + bodyB.Radius;
    if (!WithinReach(a.Position, b.Position, reach)) return;
    const bool movesA = bodyA.Mass > fp::Zero;
    const bool movesB = bodyB.Mass > fp::Zero;
    if (!movesA && !movesB) return;
    const FPVector2 offset = b.Position - a.Position;
    const FP distance = Magnitude(offset);
    const FP overlap = reach - distance;
    if (overlap <= settings.PenetrationAllowance) return;
    const FP push = (overlap - settings.PenetrationAllowance) * settings.PenetrationCorrection;
    // Bodies on the same spot part along x, the lower slot going left, so the outcome is fixed.
    const FPVector2 normal = distance == fp::Zero ? FPVector2{fp::One, fp::Zero} : offset / distance;
    FP shareA = movesA ? fp::One : fp::Zero;
    FP shareB = movesB ? fp::One : fp::Zero;
    if (movesA && movesB) {
        const FP total = bodyA.Mass + bodyB.Mass;
        shareA = bodyB.Mass / total;
        // Taken as the remainder, so rounding in the division cannot keep the shares from adding
        // up to one.
        shareB = fp::One - shareA;
    }
    a.Position -= normal * (push * shareA);
    b.Position += normal * (push * shareB);
}

void PhysicsScene2D::Integrate(const PhysicsSettings& settings, FP dt) {
    const FPVector2 gravityStep = settings.Gravity * dt;
    const bool noGravity = gravityStep == FPVector2::Zero();
    for (Entry& entry : entries_) {
        DynamicBody2D& body = *entry.Body;
        // Velocity moves only solid bodies with mass; the transforms of the others are left as the
        // caller set them.
        if (!body.Solid || body.Mass <= fp::Zero) continue;
        if (!noGravity) body.Velocity += gravityStep;
        if (body.Velocity != FPVector2::Zero()) entry.Transform->Position += body.Velocity * dt;
    }
}

void PhysicsScene2D::Solve(const PhysicsSettings& settings) {
    // Each pass works on what the last one left: at a correction of 0.8, a lone pair's excess
    // overlap of 1 shrinks to 0.2, then 0.04. A setting of 0 still gives one pass.
    const std::int32_t passes = std::clamp(settings.SolverIterations, 1, 16);
    for (std::int32_t pass = 0; pass < passes; ++pass)
        SolvePass(settings);
    // Contacts are reported in slot order.
    std::sort(entries_.begin(), entries_.end(),
              [](const Entry& a, const Entry& b) { return a.Slot < b.Slot; });
}

void PhysicsScene2D::SolvePass(const PhysicsSettings& settings) {
    if (entries_.size() < 2) return;
    // Sweep along the axis the bodies spread over most: lanes side by side separate in y, a
    // column marching in one lane separates in x. Only bodies whose extents overlap along it
    // can touch.
    FPVector2 low = entries_.front().Transform->Position;
    FPVector2 high = low;
    for (const Entry& entry : entries_) {
        const FPVector2 p = entry.Transform->Position;
        low = {Min(low.X, p.X), Min(low.Y, p.Y)};
        high = {Max(high.X, p.X), Max(high.Y, p.Y)};
    }
    const bool alongX = high.X - low.X >= high.Y - low.Y;
    // Extents are measured once per pass. Separate moves bodies without refreshing them, so the
    // sorted order holds until the next pass measures again.
    for (Entry& entry : entries_) {
        const FP centre = alongX ? entry.Transform->Position.X : entry.Transform->Position.Y;
        entry.Low = centre - entry.Body->Radius;
        entry.High = centre + entry.Body->Radius;
    }
    // Separate moves bodies as the sweep goes, so the order of pairs affects the result. The slot
    // decides between equal lows because std::sort leaves their order open.
    std::sort(entries_.begin(), entries_.end(), [](const Entry& a, const Entry& b) {
        return a.Low != b.Low ? a.Low < b.Low : a.Slot < b.Slot;
    });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& first = entries_[i];
        if (!first.Body->Solid) continue;
        // Entries are sorted by Low, so the first one starting beyond first.High ends the search.
        // If first spans 0 to 2 and the next lows are 1, 2 and 2.5, two are tested.
        for (std::size_t j = i + 1; j < entries_.size() && entries_[j].Low <= first.High; ++j) {
            const Entry& second = entries_[j];
            if (!second.Body->Solid) continue;
            // The cheap test on the other axis first.
            const FP reach = first.Body->Radius + second.Body->Radius;
            const FP across = alongX ? second.Transform->Position.Y - first.Transform->Position.Y
                                     : second.Transform->Position.X - first.Transform->Position.X;
            if (Abs(across) > reach) continue;
            // Separate sends its first argument left when both bodies share a spot, so the lower
            // slot must be passed first whatever the sweep order.
            const bool firstIsLower = first.Slot < second.Slot;
            const Entry& lower = firstIsLower ? first : second;
            const Entry& upper = firstIsLower ? second : first;
            Separate(*lower.Transform, *lower.Body, *upper.Transform, *upper.Body, settings);
        }
    }
}

}  // namespace ombrel::lockstep
