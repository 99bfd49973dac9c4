#pragma once
// Gzip files (a deflate stream with the gzip header and trailer), as replays are stored and sent.
// Decompression always takes a cap on the inflated size: a replay may come from another player,
// and a small damaged or hostile file must not grow without bound in memory.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace ombrel::io {

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> data);

// Inflates one gzip member. Throws GzipError for data that is not gzip, is cut short, fails its
// checksum, carries bytes after its end, or would inflate beyond maxInflatedSize.
std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> compressed,
                                         std::size_t maxInflatedSize);

}  // namespace ombrel::io
