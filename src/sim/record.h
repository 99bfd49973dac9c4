#pragma once
// What every battle record gets from its one field list (declared with Boost.Describe): a hash
// code, a bit-stream form and a readable dump.
//
// Hash: h = seed, then h = h * 31 + hash(field) per field in declaration order, wrapping at 32
// bits; ints and enumerations hash to their value, bools to 1 or 0, fixed-point numbers, vectors,
// handles and asset references by their own Hash(), nested records by their hash code, and the
// elements of a fixed array one after another.
//
// Stream form: first every field of a plain type (bool, int, enumeration, fixed-point number,
// vector, 64-bit integer and fixed arrays of these) in declaration order, then every field of a
// record type (handles, asset references, player references and nested records) in declaration
// order. One routine writes and reads, by the stream's mode, so the read order is the write order.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>

#include "lockstep/fixed_point.h"
#include "lockstep/player_ref.h"
#include "sim/asset_ref.h"
#include "sim/entity_ref.h"

namespace ombrel::sim::record {

template <class T>
constexpr bool kDescribed = boost::describe::has_describe_members<T>::value;

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

// A plain field is stored as bits of its own; a record field is written by its own routine.
template <class T>
constexpr bool IsPlain() {
    if constexpr (IsStdArray<T>::value) {
        return IsPlain<typename T::value_type>();
    } else {
        return std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_enum_v<T> ||
               std::is_same_v<T, lockstep::FP> || std::is_same_v<T, lockstep::FPVector2>;
    }
}

template <class T>
constexpr std::uint32_t Seed() {
    if constexpr (requires { T::kHashSeed; }) {
        return T::kHashSeed;
    } else {
        return 0;
    }
}

template <class T>
std::uint32_t HashOf(const T& value);
template <class T>
std::uint32_t Combine(std::uint32_t h, const T& value);

// The hash from the field list itself, inherited fields first: for records and for the Hash()
// of classes that declare it.
template <class T>
std::int32_t HashDescribed(const T& value) {
    static_assert(kDescribed<T>, "a hashed record needs its field list");
    std::uint32_t h = Seed<T>();
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_any_access |
                                                                      boost::describe::mod_inherited>>(
        [&](auto member) { h = Combine(h, value.*member.pointer); });
    return static_cast<std::int32_t>(h);
}

template <class T>
std::uint32_t Combine(std::uint32_t h, const T& value) {
    if constexpr (IsStdArray<T>::value) {
        for (const auto& element : value)
            h = Combine(h, element);
        return h;
    } else {
        return h * 31u + HashOf(value);
    }
}

template <class T>
std::uint32_t HashOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? 1u : 0u;
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<std::uint32_t>(value);
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<std::uint32_t>(value);
    } else if constexpr (requires { value.Hash(); }) {
        return static_cast<std::uint32_t>(value.Hash());
    } else {
        return static_cast<std::uint32_t>(HashDescribed(value));
    }
}

// The record's hash code as a signed 32-bit number.
template <class T>
std::int32_t Hash(const T& value) {
    return static_cast<std::int32_t>(HashOf(value));
}

// Calls visit(name, field) for every field in stream order: plain fields, then record fields.
template <class T, class Visit>
void ForEachInStreamOrder(T& value, Visit&& visit) {
    using Members =
        boost::describe::describe_members<std::remove_const_t<T>, boost::describe::mod_any_access>;
    boost::mp11::mp_for_each<Members>([&](auto member) {
        using Field = std::remove_cvref_t<decltype(value.*member.pointer)>;
        if constexpr (IsPlain<Field>()) visit(member.name, value.*member.pointer);
    });
    boost::mp11::mp_for_each<Members>([&](auto member) {
        using Field = std::remove_cvref_t<decltype(value.*member.pointer)>;
        if constexpr (!IsPlain<Field>()) visit(member.name, value.*member.pointer);
    });
}

}  // namespace ombrel::sim::record
