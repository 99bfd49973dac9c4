#pragma once
// The outcome of reading outside data: either a value or a sentence saying what was wrong.
//
// Decoders of commands, configurations, frames and replays never throw at the caller and never
// hand back half-read values: they answer with a Result, and the caller decides what to do with
// the error text (log it, refuse the peer, show it).

#include <optional>
#include <string>
#include <utility>

namespace ombrel::lockstep {

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value)
        : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): a value is a success
    static Result Failure(std::string message) {
        Result r;
        r.error_ = std::move(message);
        return r;
    }

    bool Ok() const { return value_.has_value(); }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error_; }

    T& Value() & { return *value_; }
    const T& Value() const& { return *value_; }
    T&& Value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

private:
    Result() = default;
    std::optional<T> value_;
    std::string error_;
};

// A success that carries nothing, for operations that only can fail.
struct Done {};

inline Result<Done> Success() {
    return Done{};
}

}  // namespace ombrel::lockstep
