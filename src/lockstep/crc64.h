#pragma once
// The 64-bit cyclic redundancy check that frames are compared by.
//
// Reflected table form of the ECMA-182 polynomial, one table step per byte (computed eight bytes
// at a time, with the same result), starting from zero and without a final inversion. Every device of a match
// must use exactly this, so it is fixed here and never configurable.

#include <cstddef>
#include <cstdint>
#include <span>

namespace ombrel::lockstep {

// Continues a running check with more bytes; start with 0.
std::uint64_t Crc64(std::span<const std::uint8_t> bytes, std::uint64_t crc = 0);
std::uint64_t Crc64(std::span<const std::byte> bytes, std::uint64_t crc = 0);

// The memory image of a plain-data value (whose padding the owner keeps zeroed).
template <class T>
std::uint64_t Crc64OfObject(const T& value, std::uint64_t crc = 0) {
    return Crc64(std::as_bytes(std::span<const T, 1>(&value, 1)), crc);
}

}  // namespace ombrel::lockstep
