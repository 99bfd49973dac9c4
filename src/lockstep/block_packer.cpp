/*
 * Joins blocks into one buffer reserved at its final size, and cuts such a buffer back into views
 * without copying. Both directions move the length byte by byte with shifts, so the layout does
 * not depend on the host's byte order. An empty buffer unpacks to zero blocks, which counts as
 * success.
 */
#include "lockstep/block_packer.h"

#include <string>

namespace ombrel::lockstep {

std::vector<std::uint8_t> PackBlocks(std::span<const std::span<const std::uint8_t>> blocks) {
    std::size_t total = 0;
    for (const auto& block : blocks)
        total += 4 + block.size();
    std::vector<std::uint8_t> packed;
    packed.reserve(total);
    for (const auto& block : blocks) {
        const auto length = static_cast<std::uint32_t>(block.size());
        for (int shift = 0; shift < 32; shift += 8)
            packed.push_back(static_cast<std::uint8_t>(length >> shift));
        packed.insert(packed.end(), block.begin(), block.end());
    }
    return packed;
}

Result<std::vector<std::span<const std::uint8_t>>> UnpackBlocks(std::span<const std::uint8_t> packed) {
    std::vector<std::span<const std::uint8_t>> blocks;
    std::size_t at = 0;
    while (at < packed.size()) {
        if (packed.size() - at < 4) {
            return Result<std::vector<std::span<const std::uint8_t>>>::Failure(
                "packed blocks end inside the length of block " + std::to_string(blocks.size() + 1));
        }
        std::uint32_t length = 0;
        for (int i = 0; i < 4; ++i)
            length |= std::uint32_t{packed[at + static_cast<std::size_t>(i)]} << (8 * i);
        at += 4;
        // Comparing with what remains, not adding `length` to `at`, leaves no sum that could
        // overflow. The bytes 2, 0, 0, 0, 9 claim two bytes where one remains, so block 1 fails.
        if (length > packed.size() - at) {
            return Result<std::vector<std::span<const std::uint8_t>>>::Failure(
                "block " + std::to_string(blocks.size() + 1) + " claims " + std::to_string(length) +
                " bytes but only " + std::to_string(packed.size() - at) + " remain");
        }
        blocks.push_back(packed.subspan(at, length));
        at += length;
    }
    return blocks;
}

}  // namespace ombrel::lockstep
