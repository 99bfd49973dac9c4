/*
 * Turns one moment and the configured calendar start into a day number, and derives the event,
 * season and horde of that day from it. The constructor fixes the day, and nothing is updated
 * afterwards, so a later moment needs a new GameCalendar. Event and Season work out the windows in
 * whole days; EventsData and SeasonsData repackage them as protocol records.
 */
#include "server/game_calendar.h"

#include "server/game_config.h"

#include <algorithm>

namespace ombrel::server {
namespace {

// Floor division, so that days before the calendar's start still count backwards in order.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
    // Integer division cuts toward zero, so -1 / 7 gives 0; the remainder -1 and the unlike signs
    // take off one more, and day -1 falls in week -1.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}
std::size_t Wrap(std::int64_t a, std::size_t size) {
    auto n = static_cast<std::int64_t>(size);
    // Adding n lifts a negative remainder into range: -1 with size 5 gives -1, then 4. The size
    // must not be 0.
    return static_cast<std::size_t>(((a % n) + n) % n);
}

}  // namespace

GameCalendar::GameCalendar(const GameConfig& config, std::int64_t nowMs)
    : config_(config),
      nowMs_(nowMs),
      day_(static_cast<std::int32_t>(FloorDiv(nowMs - config.economy.CalendarStartMs, kDayMs))) {}

std::int64_t GameCalendar::DayStartMs(std::int64_t day) const {
    return config_.economy.CalendarStartMs + day * kDayMs;
}

std::int64_t GameCalendar::NextDayMs() const {
    return DayStartMs(day_ + 1);
}

std::int64_t GameCalendar::MinutesLeft() const {
    std::int64_t ms = NextDayMs() - nowMs_;
    // With 1 ms left this gives 1 minute, with 60001 ms it gives 2. Hours and minutes are both
    // split from this one figure, so 90 minutes read as 1 and 30.
    return std::max<std::int64_t>(1, (ms + 59999) / 60000);
}

std::int32_t GameCalendar::HoursToNextDay() const {
    return static_cast<std::int32_t>(MinutesLeft() / 60);
}
std::int32_t GameCalendar::MinutesToNextDay() const {
    return static_cast<std::int32_t>(MinutesLeft() % 60);
}

EventWindow GameCalendar::Event() const {
    const auto& events = config_.events;
    std::int64_t cycle = events.EventDurationDays + events.EventRestDays;
    std::int64_t number = FloorDiv(day_, cycle);
    // With 3 event days and 2 rest days, day 9 is in cycle 1 at day 4, a rest day: the event
    // expired at the start of day 8 and the next begins on day 10.
    std::int64_t dayInCycle = day_ - number * cycle;
    EventWindow window;
    window.number = static_cast<std::int32_t>(number);
    window.enabled = dayInCycle < events.EventDurationDays;
    window.expireMs = DayStartMs(number * cycle + events.EventDurationDays);
    window.nextStartMs = DayStartMs((number + 1) * cycle);
    return window;
}

SeasonWindow GameCalendar::Season() const {
    std::int64_t length = config_.seasons.SeasonDurationDays;
    std::int64_t index = FloorDiv(day_, length);
    // With 30-day seasons, day 65 has index 2: season 3, from day 60 to day 90. Before the
    // calendar's start the number is held at 1, while the times still follow the real index.
    return {static_cast<std::int32_t>(std::max<std::int64_t>(1, index + 1)), DayStartMs(index * length),
            DayStartMs((index + 1) * length)};
}

protocol::EventsDynamicData GameCalendar::EventsData() const {
    EventWindow window = Event();
    const auto& order = config_.events.EventsOrder;
    // The window's number keeps growing, so it is wrapped to a place in the configured order;
    // event 7 of 3 names uses place 1.
    auto position = static_cast<std::int32_t>(Wrap(window.number, order.size()));
    protocol::EventsDynamicData data;
    std::int64_t cycle = config_.events.EventDurationDays + config_.events.EventRestDays;
    data.LastDayEventActivate = static_cast<std::int32_t>(window.number * cycle);
    data.LastDayEventRest = data.LastDayEventActivate + config_.events.EventDurationDays;
    data.CurrentEventState = window.enabled ? "ENABLED" : "DISABLED";
    data.CurrentEvent = order[static_cast<std::size_t>(position)];
    data.CurrentEventNumber = position;
    // Counting the running event as completed lets the client's new-event marker light up as
    // soon as an event begins.
    data.TotalCompletedEvents = window.number + 1;
    data.CurrentEventExpireTimestamp = window.expireMs;
    data.NextEventStartTimestamp = window.nextStartMs;
    return data;
}

protocol::SeasonsDynamicData GameCalendar::SeasonsData() const {
    SeasonWindow season = Season();
    protocol::SeasonsDynamicData data;
    data.CurrentSeasonNumber = season.number;
    data.LastDaySeasonStart =
        static_cast<std::int32_t>(FloorDiv(season.startMs - config_.economy.CalendarStartMs, kDayMs));
    data.CurrentSeasonExpireTimestamp = season.expireMs;
    return data;
}

protocol::HordesDynamicData GameCalendar::HordesData() const {
    const auto& hordes = config_.horde.HordesData;
    protocol::HordesDynamicData data;
    // An empty list must leave here, since Wrap would divide by its size.
    if (hordes.empty()) {
        data.CurrentHorde = config_.horde.HordeType;
        return data;
    }
    // A different horde each week.
    std::size_t index = Wrap(FloorDiv(day_, 7), hordes.size());
    data.CurrentHorde = hordes[index].HordeMode;
    data.CurrentHordeNumber = static_cast<std::int32_t>(index);
    return data;
}

}  // namespace ombrel::server
