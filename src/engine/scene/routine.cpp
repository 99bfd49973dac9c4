/*
 * Runs coroutines as a list of entries, each holding a root routine and a watch on its owner. A
 * co_await goes through await_transform, which only records in the promise what is waited for;
 * Pass later asks Ready about the innermost routine and has Run resume it. Awaiting another
 * routine links the two as parent and child, a chain that Run walks down and back up. Stop and
 * StopAll mark entries as finished, and Sweep frees them when depth_ is 0.
 */
#include "engine/scene/routine.h"

#include <algorithm>
#include <string>

#include "core/log.h"

namespace ombrel::engine {

using Promise = Routine::promise_type;

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::Suspend Promise::await_transform(WaitSeconds request) {
    wait = Wait::Until;
    until = runner->Time().time + request.seconds;
    return {};
}

Routine::Suspend Promise::await_transform(WaitUnscaledSeconds request) {
    wait = Wait::UnscaledUntil;
    until = runner->Time().unscaledTime + request.seconds;
    return {};
}

Routine::Suspend Promise::await_transform(WaitFrames request) {
    wait = Wait::Frame;
    // Waits at least one frame: asked in frame 10, both 0 and 1 resume in frame 11, and 3 in frame
    // 13.
    frame = runner->Time().frame + std::max(request.frames, 1);
    return {};
}

Routine::Suspend Promise::await_transform(WaitUntil request) {
    wait = Wait::Condition;
    condition = std::move(request.condition);
    return {};
}

Routine::Suspend Promise::await_transform(WaitEndOfFrame) {
    wait = Wait::EndOfFrame;
    return {};
}

Routine::Suspend Promise::await_transform(Routine routine) {
    wait = Wait::Child;
    // Release takes the coroutine out of the argument, whose destructor would otherwise destroy
    // it. From here on the waiting routine's promise owns it and destroys it with itself.
    child = routine.Release();
    child.promise().runner = runner;
    child.promise().parent = Routine::CoHandle::from_promise(*this);
    return {};
}

void RoutineHandle::Stop() const {
    // The watch is on the runner's own lifetime, so a handle that outlives the runner does
    // nothing.
    if (watch_.Alive()) runner_->Stop(id_);
}

bool RoutineHandle::Running() const {
    return watch_.Alive() && runner_->Running(id_);
}

RoutineRunner::~RoutineRunner() {
    for (auto& entry : entries_)
        entry->root.destroy();
}

RoutineHandle RoutineRunner::Start(const Lifetime& owner, Routine routine) {
    auto entry = std::make_unique<Entry>(Entry{++lastId_, owner.Watch(), routine.Release()});
    entry->root.promise().runner = this;
    // The entry is on the heap, so this reference holds even if the routine starts others and
    // entries_ reallocates.
    Entry& started = *entry;
    // A routine that ends within its first run is swept away with its entry.
    const auto id = started.id;
    entries_.push_back(std::move(entry));
    ++depth_;
    Run(started);
    --depth_;
    Sweep();
    return RoutineHandle(this, life_.Watch(), id);
}

void RoutineRunner::Step() {
    Pass(false);
}
void RoutineRunner::StepEndOfFrame() {
    Pass(true);
}

void RoutineRunner::Pass(bool endOfFrame) {
    // Keeps a Sweep called from inside a resumed routine from removing entries and shifting the
    // indices used below.
    ++depth_;
    // Routines started during the pass have already run up to their first wait.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!Live(entry)) continue;
        Routine::CoHandle leaf = entry.root;
        while (leaf.promise().child)
            leaf = leaf.promise().child;
        if (Ready(leaf.promise(), endOfFrame)) Run(entry);
    }
    --depth_;
    Sweep();
}

bool RoutineRunner::Ready(const Promise& promise, bool endOfFrame) const {
    using Wait = Promise::Wait;
    // Frame times are sums of float steps; without this slack "0.3 s" could slip a frame late.
    constexpr double kSlack = 1e-5;
    if (endOfFrame) return promise.wait == Wait::EndOfFrame;
    switch (promise.wait) {
        case Wait::None:
            return true;
        case Wait::Until:
            // With until at 10.3, a time of 10.299995 already counts, since the slack brings it to
            // 10.300005.
            return time_.time + kSlack >= promise.until;
        case Wait::UnscaledUntil:
            return time_.unscaledTime + kSlack >= promise.until;
        case Wait::Frame:
            return time_.frame >= promise.frame;
        case Wait::Condition:
            return promise.condition();
        case Wait::EndOfFrame:
            return false;
        case Wait::Child:
            return false;
    }
    return false;
}

// Resumes the innermost routine of an entry and carries on through finished inner routines into
// their callers, until something waits.
void RoutineRunner::Run(Entry& entry) {
    Routine::CoHandle current = entry.root;
    while (current.promise().child)
        current = current.promise().child;
    for (;;) {
        current.resume();
        // The routine may have stopped itself or ended its owner; the entry is then left for
        // Sweep.
        if (!Live(entry)) return;
        Promise& promise = current.promise();
        if (!current.done()) {
            if (promise.wait != Promise::Wait::Child) return;
            current = promise.child;  // a routine started inside runs at once up to its first wait
            continue;
        }
        // An error in an inner routine ends the whole entry: it is logged here and not passed to
        // the waiting routine, which does not resume.
        if (promise.error) {
            try {
                std::rethrow_exception(promise.error);
            } catch (const std::exception& error) {
                log::Error(std::string("A routine stopped with an error: ") + error.what());
            } catch (...) {
                log::Error("A routine stopped with an unknown error");
            }
            entry.finished = true;
            return;
        }
        if (current == entry.root) {
            entry.finished = true;
            return;
        }
        Routine::CoHandle parent = promise.parent;
        // The link is cut before the destroy below, or the parent's promise would later destroy
        // the same coroutine again. The parent then resumes on the next turn of this loop, without
        // waiting a frame.
        parent.promise().child = {};
        parent.promise().wait = Promise::Wait::None;
        current.destroy();
        current = parent;
    }
}

void RoutineRunner::StopAll(const Lifetime& owner) {
    for (auto& entry : entries_) {
        if (entry->owner.Watches(owner)) entry->finished = true;
    }
    Sweep();
}

void RoutineRunner::Stop(std::uint64_t id) {
    for (auto& entry : entries_) {
        if (entry->id == id) entry->finished = true;
    }
    Sweep();
}

bool RoutineRunner::Running(std::uint64_t id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const auto& entry) { return entry->id == id && Live(*entry); });
}

std::size_t RoutineRunner::Count() const {
    // Entries that are stopped but not yet swept are left out.
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [&](const auto& entry) { return Live(*entry); }));
}

// Frames are destroyed only between passes: a routine that stops itself, or whose owner it
// destroys, is never freed while it is still running.
void RoutineRunner::Sweep() {
    // A Start or Stop called from within a routine leaves the freeing to the outermost call, which
    // sweeps once depth_ is back to 0.
    if (depth_ > 0) return;
    std::erase_if(entries_, [&](const std::unique_ptr<Entry>& entry) {
        if (Live(*entry)) return false;
        entry->root.destroy();
        return true;
    });
}

}  // namespace ombrel::engine
