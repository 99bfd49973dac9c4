#pragma once
// A reply callback belongs to an owner, as every callback in the game does: once the screen that
// asked has closed, the answer still reaches the store, but the callback is skipped. A callback
// made without an owner (a plain function) always runs; an empty one does nothing.

#include "core/lifetime.h"

#include <functional>
#include <utility>

namespace ombrel::backend {

template <class... Args>
class ReplyCallback {
public:
    ReplyCallback() = default;
    ReplyCallback(std::nullptr_t) {}
    template <class F>
    ReplyCallback(const Lifetime& owner, F function)
        : watch_(owner.Watch()), owned_(true), function_(std::move(function)) {}
    template <class F>
    requires std::is_invocable_v<F, Args...> &&
        (!std::is_same_v<std::remove_cvref_t<F>, ReplyCallback>)ReplyCallback(F function)
        : function_(std::move(function)) {}

    void operator()(Args... args) const {
        if (function_ && (!owned_ || watch_.Alive())) function_(std::forward<Args>(args)...);
    }

private:
    LifetimeWatch watch_;
    bool owned_ = false;
    std::function<void(Args...)> function_;
};

}  // namespace ombrel::backend
