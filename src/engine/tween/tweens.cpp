/*
 * Advances tweens and sequences from the frame clocks. Add stores a TweenState in states_, and
 * Step passes each one its elapsed time through Advance, which calls Begin once the delay is over,
 * writes the value, and calls Finish at the end. A sequence owns its children as items and
 * advances them on its own timeline. Handles hold only an id and a lifetime watch and look the
 * state up on each call, so a stale handle does nothing. While depth_ is above zero, dead states
 * stay in place, and the outermost Sweep frees them.
 */
#include "engine/tween/tweens.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween_state.h"

namespace ombrel::engine {
namespace {

// Frame times are sums of float steps; without this slack a 0.3 s tween could end a frame late.
constexpr double kSlack = 1e-5;

}  // namespace

TweenOwner::TweenOwner(const SceneObject& object) : life(&object.Life()), target(&object) {}
// The target is the component's object, so Kill or Complete on the object also reaches tweens its
// components started.
TweenOwner::TweenOwner(const Component& component) : life(&component.Life()), target(&component.Object()) {}

Tweens::Tweens(const FrameTime& time) : time_(time) {}

Tweens::~Tweens() {
    life_.End();
}

double Tweens::Now(TimeKind kind) const {
    return kind == TimeKind::Scaled ? time_.time : time_.unscaledTime;
}

Tween Tweens::Add(TweenOwner owner, PropertyKey key, Track track, float duration, Ease ease) {
    auto state = std::make_unique<TweenState>();
    state->id = ++lastId_;
    state->owner = owner.life->Watch();
    state->target = owner.target;
    state->guard = owner.guard;
    state->guarded = owner.guarded;
    state->key = key;
    state->begin = std::move(track.begin);
    state->apply = std::move(track.apply);
    // A negative duration becomes zero, which Advance treats as a jump straight to the end value.
    state->duration = std::max(duration, 0.0f);
    state->ease = ease;
    state->startTime = Now(TimeKind::Scaled);
    const std::uint64_t id = state->id;
    states_.push_back(std::move(state));
    return Tween(this, life_.Watch(), id);
}

// A delayed call is a tween of zero length with nothing to apply: with 2 seconds, Advance returns
// early until elapsed reaches 2, then finds it done and Finish runs the callback.
Tween Tweens::Call(TweenOwner owner, float seconds, std::function<void()> callback) {
    Tween tween = Add(owner, {}, {}, 0);
    TweenState* state = Find(tween.Id());
    state->delay = std::max(seconds, 0.0f);
    state->onComplete = std::move(callback);
    return tween;
}

Sequence Tweens::NewSequence(TweenOwner owner) {
    Tween tween = Add(owner, {}, {}, 0, Ease::Linear);
    // An empty sequence has length 0 and finishes the first time it is advanced, so add its items
    // before then.
    Find(tween.Id())->isSequence = true;
    return Sequence(tween);
}

TweenState* Tweens::Find(std::uint64_t id) const {
    // Tweens inside sequences are found too, so that a handle keeps working after Append.
    std::vector<TweenState*> stack;
    for (const auto& state : states_) {
        if (state) stack.push_back(state.get());
    }
    while (!stack.empty()) {
        TweenState* state = stack.back();
        stack.pop_back();
        if (state->id == id) return state;
        for (auto& item : state->items) {
            if (item.tween) stack.push_back(item.tween.get());
        }
    }
    return nullptr;
}

std::unique_ptr<TweenState> Tweens::Take(std::uint64_t id) {
    for (auto& state : states_) {
        // Only top-level states are searched, so a tween already inside a sequence cannot be taken
        // again. The slot stays as null because Step walks states_ by index.
        if (state && state->id == id) return std::move(state);  // the empty slot goes at the next sweep
    }
    return nullptr;
}

// Captures the start value, then kills running top-level tweens of the same property so that two
// do not write it in turn. Tweens still in their delay are spared; they take over when they begin.
// Items of a sequence kill nothing.
void Tweens::Begin(TweenState& state, bool topLevel) {
    state.begun = true;
    if (state.begin) state.begin();
    if (!topLevel || state.key.thing == nullptr) return;
    for (auto& other : states_) {
        if (other && other.get() != &state && other->begun && other->Live() && other->key == state.key) {
            other->killed = true;
        }
    }
}

void Tweens::Finish(TweenState& state, bool callbacks) {
    state.finished = true;
    // The callback is moved to a local, so it may set a new OnComplete on its own tween without
    // destroying the function being run. With finished already set, completing the tween again
    // from inside it does nothing.
    std::function<void()> callback = std::move(state.onComplete);
    state.onComplete = nullptr;
    if (callbacks && callback) callback();
}

// Elapsed counts from the start time and includes the delay. Calling this on a finished or killed
// state is harmless, which lets a sequence keep advancing children that are already done.
void Tweens::Advance(TweenState& state, double elapsed, bool callbacks) {
    if (!state.Live()) {
        if (!state.OwnerAlive()) state.killed = true;
        return;
    }
    if (elapsed + kSlack < state.delay) return;
    if (!state.begun) Begin(state, !state.inSequence);
    const double local = std::max(elapsed - state.delay, 0.0);
    const double length = state.Length();
    // Negative loops never count as done. For a 0.3 s tween, a local time of 0.299995 is within
    // the slack and ends it this frame.
    const bool done = state.loops >= 0 && local + kSlack >= length;

    if (state.isSequence) {
        const double at = std::min(local, length);
        // Items run in the order they were added, not by time. Live is checked on each pass, so a
        // callback that kills the sequence or its owner stops the rest.
        for (std::size_t i = 0; i < state.items.size() && state.Live(); ++i) {
            TweenState::Item& item = state.items[i];
            if (at + kSlack < item.at) continue;
            if (item.tween) {
                // A child runs on the sequence's clock, not its own start time: at 0.8 s, an item
                // placed at 0.5 gets 0.3 s, from which its own delay is still to be taken.
                Advance(*item.tween, at - item.at, callbacks);
            } else if (!item.called) {
                // Marked before the call, so completing the sequence from inside this callback
                // does not run it twice.
                item.called = true;
                if (callbacks && item.callback) item.callback();
            }
        }
    } else if (state.apply) {
        float progress = 1;
        if (state.duration > 0) {
            if (done) {
                // A yoyo with an even number of loops ends back at its start value, an odd one at
                // its end value.
                progress = state.loopKind == LoopKind::Yoyo && state.loops % 2 == 0 ? 0.0f : 1.0f;
            } else {
                // With a duration of 0.5 and local 0.7, loop is 1 and within is 0.4; a yoyo runs
                // that loop backwards and gets 0.6. At local 1.2, loop is 2 and progress is 0.4
                // again, forwards.
                const double loop = std::floor(local / state.duration);
                const float within = static_cast<float>((local - loop * state.duration) / state.duration);
                const bool backwards =
                    state.loopKind == LoopKind::Yoyo && static_cast<long long>(loop) % 2 == 1;
                progress = backwards ? 1 - within : within;
            }
        }
        state.apply(Evaluate(state.ease, progress));
    }
    if (!state.Live()) return;
    if (callbacks && state.onUpdate) {
        // Run from a copy, since the callback may replace onUpdate on its own tween.
        std::function<void()> update = state.onUpdate;
        update();
        if (!state.Live()) return;
    }
    if (done) Finish(state, callbacks);
}

void Tweens::CompleteState(TweenState& state, Callbacks callbacks) {
    if (!state.Live()) return;
    // An endless tween is never done, so it is cut to a single loop to have an end to jump to.
    if (state.loops < 0) state.loops = 1;
    ++depth_;
    // The extra second puts the time clearly past the end: a delay of 0.5 and length of 2 give
    // 3.5. A tween that has not begun yet begins here first.
    Advance(state, state.delay + state.Length() + 1, callbacks == Callbacks::Run);
    if (state.Live()) Finish(state, callbacks == Callbacks::Run);
    --depth_;
    Sweep();
}

void Tweens::Step() {
    ++depth_;
    // Tweens started during the step begin in the next one.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenState* state = states_[i].get();
        if (!state) continue;
        // Elapsed is measured afresh from the start time on the tween's own clock, so no step
        // error builds up in the state.
        Advance(*state, Now(state->time) - state->startTime, true);
    }
    --depth_;
    Sweep();
}

// States are only freed between steps and callbacks, so a callback never pulls its own tween away.
void Tweens::Sweep() {
    if (depth_ > 0) return;
    std::erase_if(states_, [](const std::unique_ptr<TweenState>& state) { return !state || !state->Live(); });
}

// Matches top-level states only; an item inside a sequence is not found by its own target. No
// completion callbacks run.
int Tweens::Kill(const void* target) {
    int killed = 0;
    for (auto& state : states_) {
        if (state && state->target == target && state->Live()) {
            state->killed = true;
            ++killed;
        }
    }
    Sweep();
    return killed;
}

int Tweens::Complete(const void* target, Callbacks callbacks) {
    // Tweens that callbacks start on the same target are left running: they are new animations.
    std::vector<std::uint64_t> ids;
    for (const auto& state : states_) {
        if (state && state->target == target && state->Live()) ids.push_back(state->id);
    }
    int completed = 0;
    ++depth_;
    for (std::uint64_t id : ids) {
        // Looked up again by id, because callbacks of the tweens completed before it may have
        // killed this one or moved it into a sequence.
        TweenState* state = Find(id);
        if (!state || !state->Live() || state->inSequence) continue;
        CompleteState(*state, callbacks);
        ++completed;
    }
    --depth_;
    Sweep();
    return completed;
}

bool Tweens::IsTweening(const void* target) const {
    return std::any_of(states_.begin(), states_.end(),
                       [&](const auto& state) { return state && state->target == target && state->Live(); });
}

void Tweens::KillAll() {
    for (auto& state : states_) {
        if (state) state->killed = true;
    }
    Sweep();
}

std::size_t Tweens::Count() const {
    return static_cast<std::size_t>(std::count_if(states_.begin(), states_.end(),
                                                  [](const auto& state) { return state && state->Live(); }));
}

// Handles ----------------------------------------------------------------------------------------

TweenState* Tween::Find() const {
    // The watch is tested first, since tweens_ dangles once the Tweens object is gone.
    return watch_.Alive() ? tweens_->Find(id_) : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* state = Find()) state->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (TweenState* state = Find()) state->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    TweenState* state = Find();
    const TimeKind kind = unscaled ? TimeKind::Unscaled : TimeKind::Scaled;
    if (!state || state->time == kind) return *this;
    // Keeps the elapsed time across the change of clock: 2 s into a tween, with the new clock at
    // 15, the start time becomes 13.
    const double elapsed = tweens_->Now(state->time) - state->startTime;
    state->time = kind;
    state->startTime = tweens_->Now(kind) - elapsed;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopKind kind) {
    if (TweenState* state = Find()) {
        state->loops = loops == 0 ? 1 : loops;
        state->loopKind = kind;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* state = Find()) state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (TweenState* state = Find()) state->onUpdate = std::move(callback);
    return *this;
}

void Tween::Kill() const {
    if (TweenState* state = Find()) {
        // A killed item stays in its sequence and still counts towards its length, so the items
        // after it keep their times.
        state->killed = true;
        tweens_->Sweep();
    }
}

void Tween::Complete(Callbacks callbacks) const {
    TweenState* state = Find();
    // Items are left alone, as their sequence decides their time.
    if (state && !state->inSequence) tweens_->CompleteState(*state, callbacks);
}

bool Tween::IsActive() const {
    TweenState* state = Find();
    return state && state->Live();
}

float Tween::Duration() const {
    TweenState* state = Find();
    return state ? static_cast<float>(state->Length()) : 0.0f;
}

// Sequences --------------------------------------------------------------------------------------

Sequence& Sequence::Insert(float at, Tween tween) {
    TweenState* sequence = Find();
    // Refuses dead handles, tweens of another Tweens object and the sequence itself.
    if (!sequence || !tween.watch_.Alive() || tween.tweens_ != tweens_ || tween.id_ == id_) return *this;
    std::unique_ptr<TweenState> child = tweens_->Take(tween.id_);
    if (!child) return *this;
    child->inSequence = true;
    sequence->lastStart = at;
    sequence->items.push_back(TweenState::Item{at, std::move(child), nullptr, false});
    return *this;
}

// The place is fixed at this call: after a 0.5 s tween with a 0.2 s delay, the next starts at 0.7,
// and changing the first one later does not move it.
Sequence& Sequence::Append(Tween tween) {
    TweenState* sequence = Find();
    return sequence ? Insert(static_cast<float>(sequence->SequenceLength()), tween) : *this;
}

Sequence& Sequence::Join(Tween tween) {
    TweenState* sequence = Find();
    return sequence ? Insert(static_cast<float>(sequence->lastStart), tween) : *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenState* sequence = Find()) {
        // An empty call marks the end of the interval on the timeline.
        const double at = sequence->SequenceLength() + std::max(seconds, 0.0f);
        sequence->items.push_back(TweenState::Item{at, nullptr, nullptr, false});
        // A Join after an interval therefore starts at the interval's end.
        sequence->lastStart = at;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    TweenState* sequence = Find();
    return sequence ? InsertCallback(static_cast<float>(sequence->SequenceLength()), std::move(callback))
                    : *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (TweenState* sequence = Find()) {
        // lastStart is left as it was, so a Join after a callback still lines up with the last
        // tween or interval.
        sequence->items.push_back(TweenState::Item{at, nullptr, std::move(callback), false});
    }
    return *this;
}

}  // namespace ombrel::engine
