#pragma once
// The arithmetic of chest waits: the duration texts every chest countdown writes, the price in
// cores of skipping what is left, and the label of a video that shortens a wait. Countdowns run
// in double seconds: a float loses whole frames over a day-long unlock and stops moving at all
// above a few days.

#include <cstdint>
#include <string>

namespace ombrel::cards {

// "3h 20m ", "59m 30s ", "45s ", "26h ", "24h 5m 30s "; seconds show only while the hours part of
// the day is 0, and every part ends with a blank. Under a second is the empty text.
std::string DurationText(double seconds);

// Cores that open a chest with that much time left: whole cores, rounded up.
std::int32_t OpenCost(double secondsLeft, std::int32_t secondsPerCore);

// "- 1h 30m", "- 1h ", "- 30m": what one video takes off an unlock.
std::string AdReduceText(std::int32_t minutes);

// Now on the server's clock, in whole milliseconds since 1970 (UTC): the game's clock moved by
// what the server last told of its own, so the server's time stamps count down right even on a
// device set to another date.
std::int64_t NowMs();

// Whole seconds from now to a time stamp, the way every chest countdown starts: truncated toward
// zero, no slack.
std::int64_t SecondsUntil(std::int64_t timestampMs);

}  // namespace ombrel::cards
