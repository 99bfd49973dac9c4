#pragma once
// Play-time reports: "Timer" at minutes 1 to 15, 20, 25, 30, 45 and 60 of play in the foreground,
// at most one per frame. An absence of 3 minutes or more starts the count again. The counters
// belong to the run of the program, so a restart of the start scene keeps them.

#include "engine/scene/component.h"
#include "engine/scene/singleton.h"

#include <cstdint>
#include <optional>

namespace ombrel::shell {

class TimerEventSender : public engine::Component, public engine::Singleton<TimerEventSender> {
public:
    static constexpr double kLongAbsenceSeconds = 180.0;

    // The minute after `minute` at which the next report goes, none after the last.
    static std::optional<int> NextMinute(int minute);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    std::optional<std::int64_t> pauseDate_;
    bool paused_ = false;
    bool sendingEvent_ = false;
    bool duplicate_ = false;
};

}  // namespace ombrel::shell
