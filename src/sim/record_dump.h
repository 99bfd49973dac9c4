/*
 * Turns a record into text by recursion over its type. Dump picks a branch at compile time: simple
 * values and handles end in one call to Line, while arrays and records call Dump again with a
 * longer path. Described records go through DumpFields, and some framework types are spelled out
 * by hand. Text is only appended to the caller's string, so several dumps can share one.
 */
#pragma once
// A readable, field-by-field dump of battle records, one "path: value" line per field, for
// comparing two devices' frames when their checksums differ.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <boost/describe.hpp>

#include "lockstep/asset_database.h"
#include "lockstep/physics_components.h"
#include "lockstep/player_ref.h"
#include "lockstep/rng_session.h"
#include "lockstep/system_set.h"
#include "sim/entity.h"
#include "sim/record.h"

namespace ombrel::sim::record {

inline void Line(std::string& out, std::string_view path, std::string_view value) {
    out.append(path);
    out.append(": ");
    out.append(value);
    out.push_back('\n');
}

// The raw number comes first because it is exact, while the decimal is rounded to six places: raw
// 1092 reads "1092 (0.016663)".
inline std::string FixedText(lockstep::FP v) {
    return std::to_string(v.Raw()) + " (" + std::to_string(v.AsDouble()) + ")";
}

// Declared ahead because DumpFields calls it for types such as int, where argument-dependent
// lookup would not find the later definition.
template <class T>
void Dump(std::string& out, const std::string& path, const T& value);

// Goes in declaration order, not stream order, and lists the fields T itself declares;
// HashDescribed also takes inherited ones.
template <class T>
void DumpFields(std::string& out, const std::string& path, const T& value) {
    boost::mp11::mp_for_each<boost::describe::describe_members<T, boost::describe::mod_any_access>>(
        [&](auto member) { Dump(out, path + "." + member.name, value.*member.pointer); });
}

template <class T>
void Dump(std::string& out, const std::string& path, const T& value) {
    using lockstep::FP;
    using lockstep::FPVector2;
    if constexpr (IsStdArray<T>::value) {
        for (std::size_t i = 0; i < value.size(); ++i)
            Dump(out, path + "[" + std::to_string(i) + "]", value[i]);
    } else if constexpr (std::is_same_v<T, bool>) {
        // Tested before the integral branch, which would accept bool too and print 1 or 0.
        Line(out, path, value ? "true" : "false");
    } else if constexpr (std::is_enum_v<T>) {
        // A value without an enumerator gives null and prints as its number alone: for
        // RecordingFlags, 3 reads "Default (3)" and 4 reads "4".
        const char* name = boost::describe::enum_to_string(value, nullptr);
        const auto raw = std::to_string(static_cast<std::int64_t>(value));
        Line(out, path, name == nullptr ? raw : std::string(name) + " (" + raw + ")");
    } else if constexpr (std::is_integral_v<T>) {
        Line(out, path, std::to_string(value));
    } else if constexpr (std::is_same_v<T, FP>) {
        Line(out, path, FixedText(value));
    } else if constexpr (std::is_same_v<T, FPVector2>) {
        Line(out, path, "(" + FixedText(value.X) + ", " + FixedText(value.Y) + ")");
    } else if constexpr (std::is_same_v<T, EntityRef>) {
        Line(out, path,
             "(" + std::to_string(value._index) + ", " + std::to_string(value._version) + ", " +
                 EntityTypeName(value._type) + ")");
    } else if constexpr (requires {
                             T::kKind;
                             value._index;
                             value._version;
                         }) {
        // The handle's kind is fixed by its C++ type, so only index and version are printed.
        Line(out, path, "(" + std::to_string(value._index) + ", " + std::to_string(value._version) + ")");
    } else if constexpr (std::is_same_v<T, lockstep::PlayerRef>) {
        Line(out, path, value.IsNone() ? std::string("none") : std::to_string(value.Index()));
    } else if constexpr (requires {
                             value.Id;
                             value.IsNull();
                         }) {
        // Chosen by shape: any type with both Id and IsNull() that no earlier branch took lands
        // here, and IsNull() is never called.
        Line(out, path, std::to_string(value.Id));
    } else if constexpr (std::is_same_v<T, lockstep::RngSession>) {
        Line(out, path, std::to_string(value.State));
    } else if constexpr (std::is_same_v<T, lockstep::SystemSet>) {
        // Passes the path on unchanged, so the lines carry no ".Words" part.
        Dump(out, path, value.Words);
    } else if constexpr (std::is_same_v<T, lockstep::Transform2D>) {
        Dump(out, path + ".Position", value.Position);
        Dump(out, path + ".Rotation", value.Rotation);
    } else if constexpr (std::is_same_v<T, lockstep::DynamicBody2D>) {
        // These fields are listed by hand, so a field added to the body appears in the dump only
        // once it gets a line here.
        Dump(out, path + ".Velocity", value.Velocity);
        Dump(out, path + ".Radius", value.Radius);
        Dump(out, path + ".Mass", value.Mass);
        Dump(out, path + ".Layer", value.Layer);
        Dump(out, path + ".StaticContacts", value.StaticContacts);
        Dump(out, path + ".Enabled", value.Enabled);
        Dump(out, path + ".Solid", value.Solid);
    } else if constexpr (std::is_same_v<T, lockstep::PhysicsSettings>) {
        Dump(out, path + ".Gravity", value.Gravity);
        Dump(out, path + ".PenetrationAllowance", value.PenetrationAllowance);
        Dump(out, path + ".PenetrationCorrection", value.PenetrationCorrection);
        Dump(out, path + ".SolverIterations", value.SolverIterations);
    } else {
        // Stops the build for a type that no branch above handles and that has no field list.
        static_assert(kDescribed<T>, "a dumped record needs its field list");
        DumpFields(out, path, value);
    }
}

}  // namespace ombrel::sim::record
