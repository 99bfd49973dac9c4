#pragma once
// The battle's 2D physics: circle bodies that push each other apart, static trigger colliders that
// report contacts, and circle overlap queries.
//
// The scene holds only what a match never changes: its named layers and its static colliders
// (bases and other tagged areas from the map). The bodies themselves stay in the caller's entity
// slots; the scene reaches them through a `BodySet`, which maps a slot number to that slot's
// transform and body, or to nothing when the slot has no live body (free, pending destruction,
// culled). Slots are always visited in ascending order, so hits and contacts come in slot order on
// every device, and an overlap query keeps its hits in the caller's own buffer, so a query made
// from inside another query's loop disturbs nothing.
//
// A step: velocities integrate (gravity is zero in the battle), then solid bodies that overlap are
// moved apart along the line between their centres, in proportion to the other body's mass, for a
// few passes; then every enabled body is tested against every static collider of its layer, and a
// contact is reported the first step the body is found inside it.

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lockstep/fp_math.h"
#include "lockstep/physics_components.h"
#include "lockstep/result.h"

namespace ombrel::lockstep {

using LayerMask = std::uint32_t;

inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;
inline constexpr std::size_t kMaxLayers = 32;
inline constexpr std::size_t kMaxStaticColliders = 32;
// Enough for every unit of the battle's largest pool.
inline constexpr std::size_t kMaxOverlapHits = 256;

// Whether two points lie at most `reach` apart, compared exactly on the raw values.
inline bool WithinReach(FPVector2 a, FPVector2 b, FP reach) {
    const std::int64_t limit = reach.Raw();
    if (limit < 0) return false;
    const std::int64_t dx = b.X.Raw() - a.X.Raw();
    const std::int64_t dy = b.Y.Raw() - a.Y.Raw();
    if (dx > limit || -dx > limit || dy > limit || -dy > limit) return false;
    if (limit >= (std::int64_t{1} << 31)) return Distance(a, b) <= reach;
    const auto sum = static_cast<std::uint64_t>(dx * dx) + static_cast<std::uint64_t>(dy * dy);
    return sum <= static_cast<std::uint64_t>(limit * limit);
}

struct BodySlot {
    Transform2D* Transform = nullptr;
    DynamicBody2D* Body = nullptr;
    bool Live() const { return Transform != nullptr && Body != nullptr; }
};

template <class T>
concept BodySet = requires(const T& set, std::uint32_t slot) {
    { set.BodySlotCount() } -> std::convertible_to<std::uint32_t>;
    { set.BodySlotAt(slot) } -> std::same_as<BodySlot>;
};

struct StaticCollider {
    enum class Shape { Circle, Box };

    Shape Kind = Shape::Circle;
    FPVector2 Center;
    // The circle's radius; for a box, unused.
    FP Radius;
    // For a box: half its width and half its height.
    FPVector2 HalfExtents;
    std::string Tag;
    // Layers of the bodies it reports.
    LayerMask ContactLayers = kAllLayers;
};

// What a static contact tells its listener.
struct StaticContact {
    std::uint32_t Slot = 0;
    std::uint32_t ColliderIndex = 0;
    const StaticCollider* Collider = nullptr;
    FPVector2 Point;
    // From the collider towards the body.
    FPVector2 Normal;
    FP Penetration;
};

class ContactListener {
public:
    virtual ~ContactListener() = default;
    virtual void OnStaticContact(const StaticContact& contact) = 0;
};

struct OverlapHit {
    std::uint32_t Slot = 0;
};

// The hits of one query, in slot order.
class OverlapHits {
public:
    std::span<const OverlapHit> Hits() const { return {hits_.data(), count_}; }
    std::size_t Size() const { return count_; }
    bool Empty() const { return count_ == 0; }
    const OverlapHit* begin() const { return hits_.data(); }
    const OverlapHit* end() const { return hits_.data() + count_; }
    // More bodies overlapped than the buffer holds; the first ones in slot order were kept.
    bool Overflowed() const { return overflowed_; }

    void Clear() {
        count_ = 0;
        overflowed_ = false;
    }
    void Add(OverlapHit hit) {
        if (count_ == hits_.size()) {
            overflowed_ = true;
            return;
        }
        hits_[count_++] = hit;
    }

private:
    std::array<OverlapHit, kMaxOverlapHits> hits_{};
    std::size_t count_ = 0;
    bool overflowed_ = false;
};

class PhysicsScene2D {
public:
    // Layers are numbered in the order they are added.
    Result<std::int32_t> AddLayer(std::string name);
    std::optional<std::int32_t> LayerIndex(std::string_view name) const;
    // The mask of one named layer; 0 for an unknown name.
    LayerMask Mask(std::string_view name) const;

    Result<std::uint32_t> AddStaticCollider(StaticCollider collider);
    std::span<const StaticCollider> StaticColliders() const { return statics_; }

    // Advances every live body by one tick of length dt and reports new static contacts.
    template <BodySet Bodies>
    void Step(const Bodies& bodies, const PhysicsSettings& settings, FP dt, ContactListener* listener);

    // Every live enabled body on a layer of the mask whose circle overlaps or touches the query
    // circle, in slot order.
    template <BodySet Bodies>
    void OverlapCircle(const Bodies& bodies, FPVector2 center, FP radius, LayerMask mask,
                       OverlapHits& hits) const;

    // Whether a circle overlaps or touches a static collider, and if so the contact's geometry.
    static std::optional<StaticContact> TouchStatic(const StaticCollider& collider, FPVector2 center,
                                                    FP radius);
    // Moves two overlapping solid bodies apart; exposed for the step's template.
    static void Separate(Transform2D& a, const DynamicBody2D& bodyA, Transform2D& b,
                         const DynamicBody2D& bodyB, const PhysicsSettings& settings);

private:
    struct Entry {
        std::uint32_t Slot;
        Transform2D* Transform;
        DynamicBody2D* Body;
        // The body's extent along the sweep axis of the current pass.
        FP Low;
        FP High;
    };
    void Integrate(const PhysicsSettings& settings, FP dt);
    void Solve(const PhysicsSettings& settings);
    void SolvePass(const PhysicsSettings& settings);
    template <BodySet Bodies>
    void ReportStatics(const Bodies& bodies, ContactListener* listener);

    std::vector<std::string> layers_;
    std::vector<StaticCollider> statics_;
    // Scratch of the step, rebuilt every call; it carries nothing from one tick to the next.
    std::vector<Entry> entries_;
};

template <BodySet Bodies>
void PhysicsScene2D::Step(const Bodies& bodies, const PhysicsSettings& settings, FP dt,
                          ContactListener* listener) {
    entries_.clear();
    const std::uint32_t count = bodies.BodySlotCount();
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const BodySlot found = bodies.BodySlotAt(slot);
        if (!found.Live() || !found.Body->Enabled) continue;
        entries_.push_back(Entry{slot, found.Transform, found.Body, fp::Zero, fp::Zero});
    }
    Integrate(settings, dt);
    Solve(settings);
    ReportStatics(bodies, listener);
}

template <BodySet Bodies>
void PhysicsScene2D::ReportStatics(const Bodies& bodies, ContactListener* listener) {
    for (const Entry& entry : entries_) {
        for (std::uint32_t k = 0; k < statics_.size(); ++k) {
            // A listener may have removed the body or disabled it during an earlier report.
            const BodySlot now = bodies.BodySlotAt(entry.Slot);
            if (!now.Live() || !now.Body->Enabled) break;
            const StaticCollider& collider = statics_[k];
            const std::uint32_t bit = 1u << k;
            const bool onLayer = (collider.ContactLayers & (1u << (now.Body->Layer & 31))) != 0;
            std::optional<StaticContact> contact =
                onLayer ? TouchStatic(collider, now.Transform->Position, now.Body->Radius) : std::nullopt;
            if (!contact) {
                now.Body->StaticContacts &= ~bit;
                continue;
            }
            if ((now.Body->StaticContacts & bit) != 0) continue;
            now.Body->StaticContacts |= bit;
            contact->Slot = entry.Slot;
            contact->ColliderIndex = k;
            contact->Collider = &collider;
            if (listener != nullptr) listener->OnStaticContact(*contact);
        }
    }
}

template <BodySet Bodies>
void PhysicsScene2D::OverlapCircle(const Bodies& bodies, FPVector2 center, FP radius, LayerMask mask,
                                   OverlapHits& hits) const {
    hits.Clear();
    const std::uint32_t count = bodies.BodySlotCount();
    for (std::uint32_t slot = 0; slot < count; ++slot) {
        const BodySlot found = bodies.BodySlotAt(slot);
        if (!found.Live() || !found.Body->Enabled) continue;
        if ((mask & (1u << (found.Body->Layer & 31))) == 0) continue;
        if (WithinReach(center, found.Transform->Position, radius + found.Body->Radius))
            hits.Add(OverlapHit{slot});
    }
}

}  // namespace ombrel::lockstep
