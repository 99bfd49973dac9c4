#pragma once
// One visitor out of several lambdas, for std::visit over the wire's message variants:
// each lambda takes the alternatives it names.

namespace ombrel {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace ombrel
