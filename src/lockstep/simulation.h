#pragma once
// What a game offers the runner: frames it can copy, serialise, checksum and dump, and a step that
// advances a frame by one tick from that tick's commands.
//
// The runner never looks inside a frame. It keeps a verified frame (every player's input final)
// and a predicted one ahead of it, copies one into the other to roll back, and re-simulates. For
// that to be sound a frame must hold the whole battle state, a step must read nothing but the
// frame, the game's immutable configuration and assets, and the tick's input, and copying must
// copy everything the step reads.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "lockstep/command_codec.h"
#include "lockstep/event.h"
#include "lockstep/fixed_point.h"
#include "lockstep/result.h"

namespace ombrel::lockstep {

// Facts about a player's input for one tick, the same on every device.
enum class InputFlags : std::uint8_t {
    None = 0,
    // The relay closed the tick without hearing from the player in time.
    Silent = 1,
    // The player's command could not be decoded and was dropped, on every device alike.
    CommandRejected = 2,
    // The player has no connection to the match.
    PlayerNotPresent = 8,
};
constexpr InputFlags operator|(InputFlags a, InputFlags b) {
    return static_cast<InputFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(InputFlags flags, InputFlags flag) {
    return (static_cast<std::uint8_t>(flags) & static_cast<std::uint8_t>(flag)) != 0;
}

// Ticks per second of every match. A tick lasts one sixtieth of a second, truncated to raw 1092,
// so a second of match time takes 61 ticks; replays store the rate they were recorded at.
inline constexpr std::int32_t kDefaultTickRate = 60;

constexpr FP TickDurationFor(std::int32_t tickRate) {
    return fp::One / tickRate;
}

struct SessionSettings {
    std::int32_t PlayerCount = 2;
    std::int32_t TickRate = kDefaultTickRate;
    FP TickDuration = TickDurationFor(kDefaultTickRate);
};

// Everything a match starts from; the same bytes on every device.
struct StartParameters {
    // The byte form of the game's start configuration.
    std::vector<std::uint8_t> Config;
    // Each player's own data (deck, levels), by player index; may be empty.
    std::vector<std::vector<std::uint8_t>> PlayerData;
    std::int32_t PlayerCount = 2;
    std::int32_t TickRate = kDefaultTickRate;

    SessionSettings Settings() const { return {PlayerCount, TickRate, TickDurationFor(TickRate)}; }
};

struct PlayerTickInput {
    // At most one command per player per tick; none most ticks.
    const lockstep::Command* Command = nullptr;
    InputFlags Flags = InputFlags::None;
    std::span<const std::uint8_t> PlayerData;
};

struct TickInput {
    // Ticks count from 1; the start frame is tick 0.
    std::int32_t Tick = 0;
    // True when every player's input for the tick is final and this simulation will not be redone.
    bool Verified = false;
    std::span<const PlayerTickInput> Players;
};

class SimulationFrame {
public:
    virtual ~SimulationFrame() = default;
    SimulationFrame(const SimulationFrame&) = delete;
    SimulationFrame& operator=(const SimulationFrame&) = delete;

    // Copies the battle state of another frame of the same game; the event list is not copied.
    virtual void CopyFrom(const SimulationFrame& other) = 0;
    virtual std::vector<std::uint8_t> Serialize() const = 0;
    // Replaces the state from a byte form; on failure the frame is left as it was.
    virtual Result<Done> Deserialize(std::span<const std::uint8_t> bytes) = 0;
    virtual std::uint64_t Checksum() const = 0;
    // A readable listing of the state, for diagnosing a divergence.
    virtual std::string Dump() const = 0;

    // The events raised by the last step into this frame, newest first.
    EventList& Events() { return events_; }

protected:
    SimulationFrame() = default;

private:
    EventList events_;
};

class Simulation {
public:
    virtual ~Simulation() = default;

    virtual const CommandCodec& Commands() const = 0;
    // A frame at tick 0, with every system initialised.
    virtual std::unique_ptr<SimulationFrame> CreateFrame(const SessionSettings& settings) = 0;
    // Advances the frame by one tick; raised events go into the frame's list.
    virtual void Step(SimulationFrame& frame, const TickInput& input) = 0;
};

// Builds the game's simulation from the start parameters; refuses a configuration it cannot read.
using SimulationFactory = std::function<Result<std::unique_ptr<Simulation>>(const StartParameters&)>;

}  // namespace ombrel::lockstep
