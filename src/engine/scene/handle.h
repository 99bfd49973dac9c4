#pragma once
// A weak handle to a scene object or a component. It resolves to the thing while it exists and to
// nothing once it has been destroyed, so code that keeps references across frames, callbacks and
// replies never touches freed memory. Handles are small values; copy them freely.

#include "core/lifetime.h"

namespace ombrel::engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* thing) : thing_(thing) {  // NOLINT: a handle stands in for a pointer
        if (thing_) watch_ = thing_->Life().Watch();
    }
    Handle(T& thing) : Handle(&thing) {}  // NOLINT

    // Converts between handles of related types, as pointers do.
    template <class U>
    Handle(const Handle<U>& other) : thing_(other.Get()) {  // NOLINT
        if (thing_) watch_ = thing_->Life().Watch();
    }

    T* Get() const { return watch_.Alive() ? thing_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Handle& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset() { *this = Handle(); }

private:
    T* thing_ = nullptr;
    LifetimeWatch watch_;
};

}  // namespace ombrel::engine
