#pragma once
// A small battle for testing the runners: two bases, units that walk at each other and push,
// energy, a generator, and the three kinds of event delivery. It keeps to the rules a real
// battle must keep: all state in the frame, plain data, and nothing read but the frame, the
// configuration and the tick's input.

#include <array>
#include <memory>

#include "lockstep/command_codec.h"
#include "lockstep/physics_scene_2d.h"
#include "lockstep/rng_session.h"
#include "lockstep/simulation.h"
#include "toy_events.h"

namespace ombrel::lockstep::toy {

struct SpawnCommand final : Command {
    std::int32_t Lane = 0;
    void Serialize(BitStream& s) override { s.Serialize(Lane); }
};

struct ChatCommand final : Command {
    std::optional<std::string> Text;
    void Serialize(BitStream& s) override { s.Serialize(Text); }
};

struct Config {
    std::int32_t Seed = 0;
    std::int32_t MaxTicks = 1800;
    // Reads state from outside the frame: the fault the rollback check must catch.
    bool LeakState = false;

    std::vector<std::uint8_t> Bytes() const;
    static Result<Config> FromBytes(std::span<const std::uint8_t> bytes);
};

struct Unit {
    bool Live = false;
    bool DestroyPending = false;
    std::uint8_t Reserved[2] = {};
    std::int32_t Owner = 0;
    Transform2D Transform;
    DynamicBody2D Body;
};

struct Globals {
    std::int32_t Tick = 0;
    std::int32_t Health[2] = {3, 3};
    std::int32_t Energy[2] = {4, 4};
    std::int32_t Ended = 0;
    std::int32_t Winner = -1;
    RngSession Rng;
    std::int32_t Reserved = 0;
};

static_assert(std::has_unique_object_representations_v<Unit>);
static_assert(std::has_unique_object_representations_v<Globals>);

class BattleFrame final : public SimulationFrame {
public:
    static constexpr std::size_t kUnits = 48;

    Globals Global;
    std::array<Unit, kUnits> Units{};

    void CopyFrom(const SimulationFrame& other) override;
    std::vector<std::uint8_t> Serialize() const override;
    Result<Done> Deserialize(std::span<const std::uint8_t> bytes) override;
    std::uint64_t Checksum() const override;
    std::string Dump() const override;

    // The physics scene's view of the unit slots.
    std::uint32_t BodySlotCount() const { return kUnits; }
    BodySlot BodySlotAt(std::uint32_t slot) const;

private:
    void SerializeState(BitStream& stream);
};

class Battle final : public Simulation {
public:
    explicit Battle(Config config);
    static SimulationFactory Factory();

    const CommandCodec& Commands() const override { return codec_; }
    std::unique_ptr<SimulationFrame> CreateFrame(const SessionSettings& settings) override;
    void Step(SimulationFrame& frame, const TickInput& input) override;

private:
    void Apply(BattleFrame& frame, std::int32_t player, const Command* command);
    void Walk(BattleFrame& frame);
    void EndIfOver(BattleFrame& frame);

    Config config_;
    CommandCodec codec_;
    PhysicsScene2D physics_;
    FP tick_;
    std::int32_t leaked_ = 0;
};

}  // namespace ombrel::lockstep::toy
