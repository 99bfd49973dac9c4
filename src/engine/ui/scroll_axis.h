#pragma once
// The motion of a scroll view along one axis, apart from any widget so that it can be checked
// frame by frame. `offset` is how far the content has travelled into its scroll range (0 shows its
// start). While dragged the content follows the finger and stretches like rubber past either end;
// released, it glides on and slows by `decelerationRate` each second, and springs back inside the
// range in about `elasticity` seconds. The wheel moves it by whole steps and never past the ends.

namespace ombrel::ui {

enum class ScrollBounds { Elastic, Clamped, Unrestricted };

struct ScrollSettings {
    ScrollBounds bounds = ScrollBounds::Elastic;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float elasticity = 0.1f;
    float wheelStep = 60.0f;  // canvas units per wheel step
};

class ScrollAxis {
public:
    ScrollSettings settings;

    // The room the content may travel: content length minus viewport length, at least 0.
    void SetRange(float range, float viewport);
    float Range() const { return range_; }
    float Offset() const { return offset_; }
    float Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }
    // 0 at the start of the range, 1 at its end.
    float Normalized() const { return range_ > 0.0f ? offset_ / range_ : 0.0f; }
    void SetNormalized(float t);
    void SetOffset(float offset);
    // Stops any glide or spring (a page is being snapped from outside).
    void Stop() { velocity_ = 0.0f; }

    void BeginDrag();
    // `travel` is the pointer's movement along the axis, in the direction that increases offset.
    void Drag(float travel);
    void EndDrag();
    void Wheel(float steps);
    // Advances glide and spring; returns true while the content is still moving.
    bool Tick(float dt);

private:
    float Clamp(float offset) const;
    float Overshoot(float offset) const;
    float Rubber(float overshoot) const;

    float range_ = 0.0f;
    float viewport_ = 1.0f;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    float springSpeed_ = 0.0f;
    bool dragging_ = false;
    // Where the drag would have put the content with no rubber, so stretching is reversible.
    float rawOffset_ = 0.0f;
    float lastOffset_ = 0.0f;
};

}  // namespace ombrel::ui
