#pragma once
// The game's calendar, computed from the clock alone so that it turns for ever without anyone
// tending it: the daily refresh at midnight UTC (shop offers, missions, victory chest limit), the
// event rotation (so many days on, so many off, rules in the configured order) and the seasons
// (fixed length, numbered from 1). Everything counts whole UTC days from the economy's calendar
// start, so every server with the same files agrees on the same day.

#include "protocol/world_records.h"

#include <cstdint>

namespace ombrel::server {

struct GameConfig;

inline constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;

struct EventWindow {
    std::int32_t number = 0;  // events started so far, minus one: the current or last event
    bool enabled = false;
    std::int64_t expireMs = 0;     // the end of the current event's days
    std::int64_t nextStartMs = 0;  // the start of the next event
};

struct SeasonWindow {
    std::int32_t number = 1;
    std::int64_t startMs = 0;
    std::int64_t expireMs = 0;
};

class GameCalendar {
public:
    GameCalendar(const GameConfig& config, std::int64_t nowMs);

    std::int32_t Day() const { return day_; }
    std::int64_t NextDayMs() const;
    // Hours and minutes to the next daily refresh, the minutes rounded up so that a refresh
    // never reads as 0h 0m while it is still to come.
    std::int32_t HoursToNextDay() const;
    std::int32_t MinutesToNextDay() const;

    EventWindow Event() const;
    SeasonWindow Season() const;

    protocol::EventsDynamicData EventsData() const;
    protocol::SeasonsDynamicData SeasonsData() const;
    protocol::HordesDynamicData HordesData() const;

private:
    std::int64_t DayStartMs(std::int64_t day) const;
    std::int64_t MinutesLeft() const;

    const GameConfig& config_;
    std::int64_t nowMs_;
    std::int32_t day_;
};

}  // namespace ombrel::server
