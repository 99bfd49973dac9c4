/*
 * Keeps one process-wide state and passes each line through it: the level filter first, then the
 * tap, then the sink, or standard error when no sink is set. A Capture borrows the sink slot and
 * gives it back when it ends.
 */
#include "core/log.h"

#include <cstdio>
#include <mutex>
#include <utility>

namespace ombrel::log {
namespace {

struct State {
    Sink sink;
    Level minimum = Level::Info;
    std::mutex tapLock;
    Sink tap;
};

State& GetState() {
    static State state;
    return state;
}

const char* Name(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void SetSink(Sink sink) {
    GetState().sink = std::move(sink);
}
void SetTap(Sink tap) {
    State& state = GetState();
    const std::lock_guard lock(state.tapLock);
    state.tap = std::move(tap);
}
void SetMinimumLevel(Level level) {
    GetState().minimum = level;
}
bool Enabled(Level level) {
    return level >= GetState().minimum;
}

void Write(Level level, std::string_view line) {
    State& state = GetState();
    if (level < state.minimum) return;
    {
        // The tap runs under this lock, so a tap must not call Write or SetTap itself; the mutex
        // is not recursive.
        const std::lock_guard lock(state.tapLock);
        if (state.tap) state.tap(level, line);
    }
    if (state.sink) {
        state.sink(level, line);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", Name(level), static_cast<int>(line.size()), line.data());
}

// The old sink is saved before the body replaces it, so nested captures must end in reverse order.
Capture::Capture() : previous_(std::move(GetState().sink)) {
    GetState().sink = [this](Level, std::string_view line) {
        text_.append(line);
        text_.push_back('\n');
    };
}

Capture::~Capture() {
    GetState().sink = std::move(previous_);
}

}  // namespace ombrel::log
