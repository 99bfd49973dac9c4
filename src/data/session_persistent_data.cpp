/*
 * Estimates how far the server's clock runs ahead of the device's, and derives timestamps and
 * match seeds.
 */
#include "data/session_persistent_data.h"

#include "core/clock.h"

#include <charconv>
#include <stdexcept>

namespace ombrel::data {
namespace {

// The whole piece must be a number: "12a", an empty piece and a value beyond 32 bits all give 0.
std::int32_t PieceValue(std::string_view piece) {
    std::int32_t value = 0;
    auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc{} || end != piece.data() + piece.size()) return 0;
    return value;
}

}  // namespace

std::int64_t SessionPersistentData::ServerNowMs() const {
    return Clock::Current().UtcMilliseconds() + serverClockAheadMs;
}

bool SessionPersistentData::LearnServerTime(std::int64_t serverMs, std::int64_t sentMs,
                                            std::int64_t receivedMs) {
    // An answer earlier than its request means the device's clock was set back in between, so the
    // midpoint would be meaningless.
    if (serverMs <= 0 || receivedMs < sentMs) return false;
    // The server read its clock somewhere between sending and receiving; the middle is the best guess.
    std::int64_t ahead = serverMs - (sentMs + (receivedMs - sentMs) / 2);
    // Sent at 1000, received at 1400 and stamped 6200 gives 5000. A difference of 1999 becomes 0,
    // while exactly 2000 is kept.
    if (ahead > -kServerClockToleranceMs && ahead < kServerClockToleranceMs) ahead = 0;
    const bool changed = ahead != serverClockAheadMs;
    serverClockAheadMs = ahead;
    return changed;
}

std::int64_t TimestampMs(std::chrono::system_clock::time_point now) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
}

std::int32_t MatchRandomSeed(std::string_view matchId) {
    std::size_t dash = matchId.find('-');
    if (dash == std::string_view::npos)
        throw std::invalid_argument("a match id needs a \"-\" to give a seed");
    std::string_view first = matchId.substr(0, dash);
    std::string_view rest = matchId.substr(dash + 1);
    // Later pieces are ignored: "12-30-7" gives 42. Without a second dash the rest is taken whole.
    std::string_view second = rest.substr(0, rest.find('-'));
    // Wrapping addition, done in unsigned arithmetic where overflow is defined.
    auto sum = static_cast<std::uint32_t>(PieceValue(first)) + static_cast<std::uint32_t>(PieceValue(second));
    return static_cast<std::int32_t>(sum);
}

}  // namespace ombrel::data
