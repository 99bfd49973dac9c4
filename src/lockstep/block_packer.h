#pragma once
// Joins several byte blocks into one and splits them again: a frame's byte form is its per-player
// block, its globals and its entities, each written by a bit stream of its own.
//
// Each block is preceded by its length as a 32-bit little-endian number. Unpacking checks every
// length against what is left, so a cut snapshot is an error rather than a shifted frame; the
// caller checks that it got the number of blocks it expects.

#include <cstdint>
#include <span>
#include <vector>

#include "lockstep/result.h"

namespace ombrel::lockstep {

std::vector<std::uint8_t> PackBlocks(std::span<const std::span<const std::uint8_t>> blocks);

// The blocks are views into `packed`, which must outlive them.
Result<std::vector<std::span<const std::uint8_t>>> UnpackBlocks(std::span<const std::uint8_t> packed);

}  // namespace ombrel::lockstep
