#pragma once
// The tweens of a world, stepped once per frame after the late update. Besides the general form
// (To, with a getter and a setter) it offers the shapes the game's screens use on scene objects:
// moves, scales, rotations (also past 360 degrees), punches, shakes, jumps and delayed calls.
//
// Every operation is safe from inside a tween's own callback: a callback may start, kill or
// complete tweens, itself and its own sequence included, or destroy its owner.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/scene/frame_time.h"
#include "engine/tween/tween.h"

namespace ombrel::ui {
class Widget;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::engine {

struct TweenState;

enum class RotateMode {
    Shortest,   // the short way round, as a quaternion
    Beyond360,  // angle by angle, so 0 to 720 turns twice
};

class Tweens {
public:
    explicit Tweens(const FrameTime& time);
    ~Tweens();
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;

    // The general form: any float, 2-, 3- or 4-vector property.
    template <class V>
    Tween To(TweenOwner owner, PropertyKey key, std::function<V()> get, std::function<void(V)> set, V end,
             float duration);

    // Scene object shapes. Positions are local to the parent unless the name says World.
    Tween Move(SceneObject& object, glm::vec3 to, float duration);
    Tween MoveWorld(SceneObject& object, glm::vec3 to, float duration);
    Tween Scale(SceneObject& object, glm::vec3 to, float duration);
    Tween Rotate(SceneObject& object, glm::vec3 eulerTo, float duration,
                 RotateMode mode = RotateMode::Shortest);
    Tween PunchScale(SceneObject& object, glm::vec3 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchPosition(SceneObject& object, glm::vec3 punch, float duration, int vibrato = 10,
                        float elasticity = 1);
    Tween ShakePosition(SceneObject& object, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90);
    Tween ShakeRotation(SceneObject& object, float duration, glm::vec3 strength, int vibrato = 10,
                        float randomness = 90);
    // Arcs `jumps` times to a local position; a negative power arcs downward.
    Tween Jump(SceneObject& object, glm::vec3 to, float power, int jumps, float duration);

    // Interface widgets, owned by a screen (or any owner) and about the widget: they also end the
    // moment the widget is destroyed. Positions and scales are the widget's rectangle's.
    Tween Fade(TweenOwner owner, ui::Widget& widget, float alpha, float duration);
    Tween Move(TweenOwner owner, ui::Widget& widget, glm::vec2 position, float duration);
    Tween Scale(TweenOwner owner, ui::Widget& widget, glm::vec2 scale, float duration);
    // Angle by angle, so a card can turn past 360 degrees.
    Tween Rotate(TweenOwner owner, ui::Widget& widget, glm::vec3 degrees, float duration);
    Tween PunchScale(TweenOwner owner, ui::Widget& widget, glm::vec2 punch, float duration, int vibrato = 10,
                     float elasticity = 1);
    Tween PunchPosition(TweenOwner owner, ui::Widget& widget, glm::vec2 punch, float duration,
                        int vibrato = 10, float elasticity = 1);
    Tween ShakePosition(TweenOwner owner, ui::Widget& widget, float duration, glm::vec2 strength,
                        int vibrato = 10, float randomness = 90);
    Tween ShakeRotation(TweenOwner owner, ui::Widget& widget, float duration, glm::vec3 strength,
                        int vibrato = 10, float randomness = 90);
    Tween Jump(TweenOwner owner, ui::Widget& widget, glm::vec2 to, float power, int jumps, float duration);
    Tween Fill(TweenOwner owner, ui::Image& image, float amount, float duration);
    Tween Colour(TweenOwner owner, ui::Image& image, glm::vec4 colour, float duration);
    Tween Colour(TweenOwner owner, ui::Label& label, glm::vec4 colour, float duration);

    // The shapes for any vector property (the interface and the renderer build theirs on these).
    Tween Punch(TweenOwner owner, PropertyKey key, std::function<glm::vec3()> get,
                std::function<void(glm::vec3)> set, glm::vec3 punch, float duration, int vibrato = 10,
                float elasticity = 1);
    Tween Shake(TweenOwner owner, PropertyKey key, std::function<glm::vec3()> get,
                std::function<void(glm::vec3)> set, float duration, glm::vec3 strength, int vibrato = 10,
                float randomness = 90);
    Tween Jump(TweenOwner owner, PropertyKey key, std::function<glm::vec3()> get,
               std::function<void(glm::vec3)> set, glm::vec3 to, float power, int jumps, float duration);

    // Calls `callback` after `seconds` (scaled, unless SetUnscaled).
    Tween Call(TweenOwner owner, float seconds, std::function<void()> callback);
    Sequence NewSequence(TweenOwner owner);

    // By target: the thing a tween is about.
    int Kill(const void* target);
    int Complete(const void* target, Callbacks callbacks = Callbacks::Run);
    bool IsTweening(const void* target) const;
    void KillAll();
    std::size_t Count() const;

    void Step();

    const FrameTime& Time() const { return time_; }

private:
    friend class Tween;
    friend class Sequence;

    // The animation of one tween: capture the start value, then write the value for an eased
    // progress. Both are empty for a delayed call.
    struct Track {
        std::function<void()> begin;
        std::function<void(float)> apply;
    };
    Tween Add(TweenOwner owner, PropertyKey key, Track track, float duration, Ease ease = Ease::OutQuad);
    TweenState* Find(std::uint64_t id) const;
    std::unique_ptr<TweenState> Take(std::uint64_t id);
    void Advance(TweenState& state, double elapsed, bool callbacks);
    void Begin(TweenState& state, bool topLevel);
    void Finish(TweenState& state, bool callbacks);
    void CompleteState(TweenState& state, Callbacks callbacks);
    double Now(TimeKind kind) const;
    void Sweep();

    const FrameTime& time_;
    std::vector<std::unique_ptr<TweenState>> states_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
    Lifetime life_;
};

template <class V>
Tween Tweens::To(TweenOwner owner, PropertyKey key, std::function<V()> get, std::function<void(V)> set, V end,
                 float duration) {
    auto start = std::make_shared<V>();
    Track track;
    track.begin = [get, start] { *start = get(); };
    track.apply = [set, start, end](float t) { set(*start + (end - *start) * t); };
    return Add(owner, key, std::move(track), duration);
}

}  // namespace ombrel::engine
