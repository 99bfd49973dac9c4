#pragma once
// The bit-stream form of the battle's records, derived from their field lists (see record.h for
// the order). Framework records and handles bring their own routine; everything else is walked
// field by field. One routine writes and reads, by the stream's mode.

#include <array>
#include <type_traits>

#include "lockstep/bit_stream.h"
#include "sim/entity.h"
#include "sim/record.h"

namespace ombrel::sim::record {

template <class T>
void Serialize(lockstep::BitStream& stream, T& value);

inline void SerializeEntityRef(lockstep::BitStream& stream, EntityRef& ref) {
    stream.Serialize(ref._index);
    stream.Serialize(ref._version);
    stream.Serialize(ref._type);
}

template <class T>
void Serialize(lockstep::BitStream& stream, T& value) {
    if constexpr (IsStdArray<T>::value) {
        for (auto& element : value)
            Serialize(stream, element);
    } else if constexpr (std::is_same_v<T, EntityRef>) {
        SerializeEntityRef(stream, value);
    } else if constexpr (requires {
                             T::kKind;
                             value._index;
                             value._version;
                         }) {
        stream.Serialize(value._index);
        stream.Serialize(value._version);
    } else if constexpr (requires { value.Serialize(stream); }) {
        value.Serialize(stream);
    } else if constexpr (kDescribed<T>) {
        ForEachInStreamOrder(value, [&](const char*, auto& field) { Serialize(stream, field); });
    } else {
        stream.Serialize(value);
    }
}

// The slot header: flags, handle, then the links (next before prev).
inline void Serialize(lockstep::BitStream& stream, Entity& header) {
    stream.Serialize(header._flags);
    SerializeEntityRef(stream, header._ref);
    stream.Serialize(header._next);
    stream.Serialize(header._prev);
}

}  // namespace ombrel::sim::record
