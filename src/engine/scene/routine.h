#pragma once
// Routines: work that waits, written as straight-line C++20 coroutines and stepped once per frame.
//
//   Routine FillBar(int steps) {
//       for (int i = 0; i < steps; ++i) {
//           DrawStep(i);
//           co_await WaitSeconds{0.083f};
//       }
//   }
//   StartRoutine(FillBar(9));
//
// A routine belongs to an owner (a component, usually) and ends with it: its frame is destroyed and
// it never resumes. It may wait for scaled or unscaled seconds, for frames, for a condition, for the
// end of the frame, or for another routine, which then runs inside it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "core/lifetime.h"
#include "engine/scene/frame_time.h"

namespace ombrel::engine {

class RoutineRunner;

struct WaitSeconds {
    float seconds;
};
struct WaitUnscaledSeconds {
    float seconds;
};
struct WaitFrames {
    int frames = 1;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitEndOfFrame {};

class Routine {
public:
    struct promise_type;
    using CoHandle = std::coroutine_handle<promise_type>;

    struct Suspend {
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<>) const noexcept {}
        void await_resume() const noexcept {}
    };

    struct promise_type {
        enum class Wait { None, Until, UnscaledUntil, Frame, Condition, EndOfFrame, Child };

        Routine get_return_object() { return Routine(CoHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { error = std::current_exception(); }
        ~promise_type() {
            if (child) child.destroy();
        }

        Suspend await_transform(WaitSeconds wait);
        Suspend await_transform(WaitUnscaledSeconds wait);
        Suspend await_transform(WaitFrames wait);
        Suspend await_transform(WaitUntil wait);
        Suspend await_transform(WaitEndOfFrame);
        Suspend await_transform(Routine routine);

        const RoutineRunner* runner = nullptr;
        Wait wait = Wait::None;
        double until = 0;
        std::int64_t frame = 0;
        std::function<bool()> condition;
        CoHandle child;
        CoHandle parent;
        std::exception_ptr error;
    };

    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

private:
    friend class RoutineRunner;
    explicit Routine(CoHandle handle) : handle_(handle) {}
    CoHandle Release() {
        CoHandle handle = handle_;
        handle_ = {};
        return handle;
    }
    CoHandle handle_;
};

class RoutineHandle {
public:
    RoutineHandle() = default;
    void Stop() const;
    bool Running() const;

private:
    friend class RoutineRunner;
    RoutineHandle(RoutineRunner* runner, LifetimeWatch watch, std::uint64_t id)
        : runner_(runner), watch_(std::move(watch)), id_(id) {}
    RoutineRunner* runner_ = nullptr;
    LifetimeWatch watch_;
    std::uint64_t id_ = 0;
};

// Steps every routine of a world. Routines waiting for the end of the frame resume in a pass of
// their own, after the others.
class RoutineRunner {
public:
    explicit RoutineRunner(const FrameTime& time) : time_(time) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    RoutineHandle Start(const Lifetime& owner, Routine routine);
    void Step();
    void StepEndOfFrame();
    void StopAll(const Lifetime& owner);
    void Stop(std::uint64_t id);
    bool Running(std::uint64_t id) const;
    std::size_t Count() const;

    const FrameTime& Time() const { return time_; }

private:
    struct Entry {
        std::uint64_t id;
        LifetimeWatch owner;
        Routine::CoHandle root;
        bool finished = false;
    };

    void Pass(bool endOfFrame);
    bool Ready(const Routine::promise_type& promise, bool endOfFrame) const;
    void Run(Entry& entry);
    void Sweep();
    bool Live(const Entry& entry) const { return !entry.finished && entry.owner.Alive(); }

    const FrameTime& time_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t lastId_ = 0;
    int depth_ = 0;
    Lifetime life_;
};

}  // namespace ombrel::engine
