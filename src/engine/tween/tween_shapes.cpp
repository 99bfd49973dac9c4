// The shaped tweens: punches, shakes and jumps for any vector property, and the scene object forms
// of every tween.

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene_object.h"
#include "engine/tween/tween_state.h"
#include "engine/tween/tweens.h"

namespace ombrel::engine {
namespace {

// Has zero slope at 0 and 1, so motion comes to rest at each point of the path.
float Smooth(float t) {
    return t * t * (3 - 2 * t);
}

// Value along a path of points spaced evenly in time.
glm::vec3 AlongPath(const std::vector<glm::vec3>& points, float t, bool smooth) {
    // Needs at least two points, or size() - 2 below would wrap round. Both path builders return
    // three or more.
    const float segments = static_cast<float>(points.size() - 1);
    const float position = std::clamp(t, 0.0f, 1.0f) * segments;
    // The cap keeps t = 1 inside the last segment. With five points the position is 4, the index
    // stays 3 and `within` is 1, which gives the last point exactly.
    const std::size_t index = std::min(static_cast<std::size_t>(position), points.size() - 2);
    const float within = position - static_cast<float>(index);
    return glm::mix(points[index], points[index + 1], smooth ? Smooth(within) : within);
}

// A punch swings out to the full offset, then back and forth past the start with shrinking swings.
// Vibrato counts swings per second; elasticity (0 to 1) is how far each return overshoots.
std::vector<glm::vec3> PunchPath(glm::vec3 punch, float duration, int vibrato, float elasticity) {
    // The number of segments, not of points; the minimum of two leaves room to go out and come
    // back.
    const int swings = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<glm::vec3> points{glm::vec3(0), punch};
    // Vibrato 10 over 0.5 seconds gives 5 swings. With elasticity 0.5 the factors on `punch` run
    // 0, 1, -0.375, 0.5, -0.125, 0.
    for (int i = 2; i < swings; ++i) {
        const float fade = static_cast<float>(swings - i) / static_cast<float>(swings - 1);
        const float side = i % 2 == 0 ? -elasticity : 1.0f;
        points.push_back(punch * side * fade);
    }
    points.push_back(glm::vec3(0));
    return points;
}

// A shake jumps between offsets in changing directions, fading to nothing. Randomness (0 to 180
// degrees) is how far each new direction may stray from the reverse of the last.
std::vector<glm::vec3> ShakePath(glm::vec3 strength, float duration, int vibrato, float randomness,
                                 std::uint64_t seed) {
    // The path depends only on the arguments, so the same seed repeats the same shake.
    std::mt19937 random(static_cast<std::uint32_t>(seed * 2654435761u));
    std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
    const int steps = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    const float spread = glm::radians(std::clamp(randomness, 0.0f, 180.0f));
    // The small offset keeps a draw of exactly zero from being normalised, which would give NaN.
    glm::vec3 direction =
        glm::normalize(glm::vec3(unit(random), unit(random), unit(random)) + glm::vec3(1e-3f));
    std::vector<glm::vec3> points{glm::vec3(0)};
    for (int i = 1; i < steps; ++i) {
        const glm::vec3 axis =
            glm::normalize(glm::vec3(unit(random), unit(random), unit(random)) + glm::vec3(1e-3f));
        // Turns the reversed direction by up to `spread` either way. A randomness of 0 therefore
        // shakes back and forth along a single line.
        direction = glm::angleAxis(unit(random) * spread, axis) * -direction;
        // The first offset has full strength: with 5 steps the fades are 1, 0.8, 0.6 and 0.4, then
        // the closing zero.
        const float fade = 1.0f - static_cast<float>(i - 1) / static_cast<float>(steps);
        // Strength multiplies per axis, so an axis with strength 0 stays still.
        points.push_back(direction * strength * fade);
    }
    points.push_back(glm::vec3(0));
    return points;
}

using Getter = std::function<glm::vec3()>;
using Setter = std::function<void(glm::vec3)>;

// These getters and setters hold the object by reference. They're valid only while it lives, which
// is why the tweens built on them below also name the object as their owner.
Getter LocalPosition(SceneObject& o) {
    return [&o] { return o.LocalPosition(); };
}
Setter SetLocalPosition(SceneObject& o) {
    return [&o](glm::vec3 v) { o.SetLocalPosition(v); };
}
Getter LocalScale(SceneObject& o) {
    return [&o] { return o.LocalScale(); };
}
Setter SetLocalScale(SceneObject& o) {
    return [&o](glm::vec3 v) { o.SetLocalScale(v); };
}
Getter LocalEuler(SceneObject& o) {
    return [&o] { return o.LocalEulerAngles(); };
}
Setter SetLocalEuler(SceneObject& o) {
    return [&o](glm::vec3 v) { o.SetLocalEulerAngles(v); };
}

// Moves, jumps, punches and shakes of one object's position all share this key, so the latest to
// begin replaces the others. A tween under another name would fight them over the same value.
constexpr PropertyKey PositionKey(const SceneObject& o) {
    return PropertyKey::Of(&o, "position");
}
constexpr PropertyKey ScaleKey(const SceneObject& o) {
    return PropertyKey::Of(&o, "scale");
}
constexpr PropertyKey RotationKey(const SceneObject& o) {
    return PropertyKey::Of(&o, "rotation");
}

}  // namespace

Tween Tweens::Punch(TweenOwner owner, PropertyKey key, Getter get, Setter set, glm::vec3 punch,
                    float duration, int vibrato, float elasticity) {
    // Shared, because one closure writes the start when the tween begins and the other reads it on
    // each step; capturing by value would give each its own copy. The path is shared too, so
    // copying the closure doesn't copy the points.
    auto start = std::make_shared<glm::vec3>();
    auto path = std::make_shared<std::vector<glm::vec3>>(PunchPath(punch, duration, vibrato, elasticity));
    Track track{[get, start] { *start = get(); },
                [set, start, path](float t) { set(*start + AlongPath(*path, t, true)); }};
    // Linear, because the path already carries its own timing; an easing curve would bunch the
    // swings together. Both ends of the path are zero, so a finished punch leaves the value where
    // it started.
    return Add(owner, key, std::move(track), duration, Ease::Linear);
}

Tween Tweens::Shake(TweenOwner owner, PropertyKey key, Getter get, Setter set, float duration,
                    glm::vec3 strength, int vibrato, float randomness) {
    auto start = std::make_shared<glm::vec3>();
    // Seeding from lastId_ gives shakes made at different ids different paths, even with equal
    // arguments.
    auto path = std::make_shared<std::vector<glm::vec3>>(
        ShakePath(strength, duration, vibrato, randomness, lastId_ + 1));
    // Passing false joins the offsets with straight segments, so the motion turns sharply where a
    // punch would slow down.
    Track track{[get, start] { *start = get(); },
                [set, start, path](float t) { set(*start + AlongPath(*path, t, false)); }};
    return Add(owner, key, std::move(track), duration, Ease::Linear);
}

Tween Tweens::Jump(TweenOwner owner, PropertyKey key, Getter get, Setter set, glm::vec3 to, float power,
                   int jumps, float duration) {
    auto start = std::make_shared<glm::vec3>();
    // Zero or negative jumps count as one.
    const float count = static_cast<float>(std::max(jumps, 1));
    Track track{[get, start] { *start = get(); },
                [set, start, to, power, count](float t) {
                    const float phase = t * count;
                    // Position within the current jump, 0 to 1. It's pinned to 0 at the end, so no
                    // height is left over and the value lands on `to`.
                    const float within = t >= 1 ? 0.0f : phase - std::floor(phase);
                    glm::vec3 value = glm::mix(*start, to, t);
                    // A parabola that peaks at `power` halfway through each jump. With two jumps,
                    // t = 0.25 gives `within` 0.5 and the full height, and t = 0.5 touches the
                    // straight line from start to end.
                    value.y += power * 4 * within * (1 - within);
                    set(value);
                }};
    return Add(owner, key, std::move(track), duration, Ease::Linear);
}

Tween Tweens::Move(SceneObject& object, glm::vec3 to, float duration) {
    return To<glm::vec3>(object, PositionKey(object), LocalPosition(object), SetLocalPosition(object), to,
                         duration);
}

// Reads and writes the world position but shares Move's key, so a local and a world move of one
// object replace each other.
Tween Tweens::MoveWorld(SceneObject& object, glm::vec3 to, float duration) {
    return To<glm::vec3>(
        object, PositionKey(object), [&object] { return object.Position(); },
        [&object](glm::vec3 v) { object.SetPosition(v); }, to, duration);
}

Tween Tweens::Scale(SceneObject& object, glm::vec3 to, float duration) {
    return To<glm::vec3>(object, ScaleKey(object), LocalScale(object), SetLocalScale(object), to, duration);
}

Tween Tweens::Rotate(SceneObject& object, glm::vec3 eulerTo, float duration, RotateMode mode) {
    // Interpolates the three angles as plain numbers, so going from 0 to 720 makes two full turns.
    // The quaternion way below takes the shorter arc: from 0 to 350 about one axis it turns back
    // by 10 degrees.
    if (mode == RotateMode::Beyond360) {
        return To<glm::vec3>(object, RotationKey(object), LocalEuler(object), SetLocalEuler(object), eulerTo,
                             duration);
    }
    auto from = std::make_shared<glm::quat>();
    const glm::quat to = SceneObject::RotationFromEuler(eulerTo);
    // The start rotation is read when the tween begins, while the target is fixed at the call.
    Track track{[&object, from] { *from = object.LocalRotation(); },
                [&object, from, to, eulerTo](float t) {
                    // The last step sets the angles as given, so the end doesn't depend on slerp's
                    // rounding or on converting a quaternion back.
                    if (t >= 1) {
                        object.SetLocalEulerAngles(eulerTo);
                    } else {
                        object.SetLocalRotation(glm::slerp(*from, to, t));
                    }
                }};
    // Passes no ease, so this uses Add's default, unlike the punches, shakes and jumps, which ask
    // for Linear.
    return Add(object, RotationKey(object), std::move(track), duration);
}

// The punch is added to the current scale, not multiplied: 0.2 on a scale of 1 swings out to 1.2.
Tween Tweens::PunchScale(SceneObject& object, glm::vec3 punch, float duration, int vibrato,
                         float elasticity) {
    return Punch(object, ScaleKey(object), LocalScale(object), SetLocalScale(object), punch, duration,
                 vibrato, elasticity);
}

Tween Tweens::PunchPosition(SceneObject& object, glm::vec3 punch, float duration, int vibrato,
                            float elasticity) {
    return Punch(object, PositionKey(object), LocalPosition(object), SetLocalPosition(object), punch,
                 duration, vibrato, elasticity);
}

Tween Tweens::ShakePosition(SceneObject& object, float duration, glm::vec3 strength, int vibrato,
                            float randomness) {
    return Shake(object, PositionKey(object), LocalPosition(object), SetLocalPosition(object), duration,
                 strength, vibrato, randomness);
}

// The offsets are added to the Euler angles one by one, so `strength` is in the same unit as those
// angles and sets a limit for each.
Tween Tweens::ShakeRotation(SceneObject& object, float duration, glm::vec3 strength, int vibrato,
                            float randomness) {
    return Shake(object, RotationKey(object), LocalEuler(object), SetLocalEuler(object), duration, strength,
                 vibrato, randomness);
}

// `to` is in the parent's space, as for Move, and the height is added along the local y axis.
Tween Tweens::Jump(SceneObject& object, glm::vec3 to, float power, int jumps, float duration) {
    return Jump(object, PositionKey(object), LocalPosition(object), SetLocalPosition(object), to, power,
                jumps, duration);
}

}  // namespace ombrel::engine
