/*
 * Compresses to and inflates from gzip in memory, moving the data through zlib in bounded pieces
 * because its counters are narrower than size_t. Small owner classes tie zlib's internal state to
 * a scope, so that the exceptions thrown in the loops still release it. Both loops keep their own
 * totals of input and output and set zlib's pointers afresh, since growing the output vector can
 * move it.
 */
#include "core/io/gzip.h"

#include "core/io/io_error.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <string>

namespace ombrel::io {
namespace {

// windowBits 15 with 16 added selects the gzip wrapper rather than zlib's own.
constexpr int kGzipWindowBits = 15 + 16;
// zlib counts in 32-bit units; larger inputs are fed in pieces.
constexpr std::size_t kChunk = std::size_t{1} << 20;

// The zeroed stream selects zlib's default allocators. Copying is barred because two owners would
// end the same internal state twice.
class Deflater {
public:
    Deflater() {
        if (deflateInit2(&stream_, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8,
                         Z_DEFAULT_STRATEGY) != Z_OK)
            throw GzipError("gzip: the compressor could not start");
    }
    ~Deflater() { deflateEnd(&stream_); }
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
};

class Inflater {
public:
    Inflater() {
        if (inflateInit2(&stream_, kGzipWindowBits) != Z_OK)
            throw GzipError("gzip: the decompressor could not start");
    }
    ~Inflater() { inflateEnd(&stream_); }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
};

Bytef* Input(std::span<const std::uint8_t> data, std::size_t offset) {
    // zlib's input pointer is not const-qualified but it never writes through it.
    return const_cast<Bytef*>(data.data() + offset);
}

}  // namespace

std::vector<std::uint8_t> GzipCompress(std::span<const std::uint8_t> data) {
    Deflater deflater;
    z_stream& stream = deflater.Stream();
    // Only a starting size, enough for one piece; the loop doubles it whenever it is full.
    std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(std::min(data.size(), kChunk))) +
                                  64);
    std::size_t consumed = 0;
    std::size_t written = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        std::size_t piece = std::min(data.size() - consumed, kChunk);
        stream.next_in = Input(data, consumed);
        stream.avail_in = static_cast<uInt>(piece);
        // Z_FINISH goes with the last piece only: 2.5 MiB is fed as 1, 1 and 0.5 MiB, and the
        // third finishes. Empty input finishes at once and still gives a complete gzip file.
        int flush = consumed + piece == data.size() ? Z_FINISH : Z_NO_FLUSH;
        do {
            if (written == out.size()) out.resize(out.size() * 2);
            stream.next_out = out.data() + written;
            stream.avail_out = static_cast<uInt>(std::min(out.size() - written, kChunk));
            std::size_t before = stream.avail_out;
            status = deflate(&stream, flush);
            // Z_BUF_ERROR is let through, as it only means that this call could make no progress.
            if (status == Z_STREAM_ERROR) throw GzipError("gzip: compression failed");
            written += before - stream.avail_out;
        } while (stream.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
        consumed += piece - stream.avail_in;
    }
    out.resize(written);
    return out;
}

std::vector<std::uint8_t> GzipDecompress(std::span<const std::uint8_t> compressed,
                                         std::size_t maxInflatedSize) {
    // A gzip file has at least a 10-byte header and an 8-byte trailer; testing the size first also
    // keeps the two index reads in range.
    if (compressed.size() < 18 || compressed[0] != 0x1f || compressed[1] != 0x8b)
        throw GzipError("gzip: not a gzip file");
    Inflater inflater;
    z_stream& stream = inflater.Stream();
    std::vector<std::uint8_t> out;
    std::size_t fed = 0;
    for (;;) {
        if (stream.avail_in == 0) {
            if (fed == compressed.size()) throw GzipError("gzip: the file is cut short");
            std::size_t piece = std::min(compressed.size() - fed, kChunk);
            stream.next_in = Input(compressed, fed);
            stream.avail_in = static_cast<uInt>(piece);
            fed += piece;
        }
        std::uint8_t probe = 0;
        std::size_t start = out.size();
        // The output never grows past the cap, so this subtraction cannot wrap.
        std::size_t room = std::min(maxInflatedSize - start, kChunk);
        // With a cap of 100, a 100-byte content fills the buffer, and the probe round then reads
        // the trailer and leaves its byte unused. A 101st byte would land in the probe and raise
        // the error. A cap of 0 starts with the probe.
        if (room == 0) {
            // Full to the cap: one more byte of output means the file is too large.
            stream.next_out = &probe;
            stream.avail_out = 1;
        } else {
            out.resize(start + room);
            stream.next_out = out.data() + start;
            stream.avail_out = static_cast<uInt>(room);
        }
        int status = inflate(&stream, Z_NO_FLUSH);
        if (room == 0) {
            if (stream.avail_out == 0)
                throw GzipError("gzip: the file inflates beyond " + std::to_string(maxInflatedSize) +
                                " bytes");
        } else {
            // Cuts off the unused tail, so that out.size() is again the exact count of inflated
            // bytes for the next round.
            out.resize(start + room - stream.avail_out);
        }
        if (status == Z_STREAM_END) break;
        // If no piece is left, the top of the loop reports the file as cut short.
        if (status == Z_BUF_ERROR && stream.avail_in == 0) continue;  // wants the next piece
        if (status != Z_OK) throw GzipError("gzip: the file is damaged");
    }
    // Leftovers may sit in the current piece or in pieces not yet fed, so both are checked; a
    // second gzip member joined on is refused too.
    if (stream.avail_in != 0 || fed != compressed.size())
        throw GzipError("gzip: unexpected bytes after the end of the file");
    return out;
}

}  // namespace ombrel::io
