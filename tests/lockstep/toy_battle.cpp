/*
 * Simulates a small two-player battle whose whole state sits in a frame that can be copied,
 * serialized and checksummed. A step applies the players' commands, refills energy, walks the
 * units, lets physics push them and report base hits, clears destroyed units and finally decides
 * whether the match is over. Devices must compute identical frames, so the order of these stages,
 * of players and of slots is part of the result. CreateFrame has to run before the first Step,
 * since it stores the tick length that movement uses.
 */
#include "toy_battle.h"

#include <sstream>

#include "lockstep/crc64.h"

namespace ombrel::lockstep::toy {
namespace {

const FP kBaseX = FP::FromInt(10);
const FP kSpeed = FP::FromInt(4);
constexpr std::int32_t kSpawnCost = 2;
// Players start with 4 energy, enough for two units. After that a point returns every 30 ticks, so
// a further unit takes 60.
constexpr std::int32_t kRegenTicks = 30;

class BaseContacts final : public ContactListener {
public:
    BaseContacts(BattleFrame& frame) : frame_(frame) {}
    // Trades the unit for one point of the enemy base's health. Contact with the owner's base has
    // no effect.
    void OnStaticContact(const StaticContact& contact) override {
        Unit& unit = frame_.Units[contact.Slot];
        const std::int32_t basePlayer = contact.Collider->Tag == "Base0" ? 0 : 1;
        if (basePlayer == unit.Owner || frame_.Global.Ended != 0) return;
        frame_.Global.Health[basePlayer] -= 1;
        // The slot is just marked here because physics is still working on the units; Step clears
        // it afterwards.
        unit.DestroyPending = true;
        RaiseHit(frame_.Events(), static_cast<std::int32_t>(contact.Slot), 1);
    }

private:
    BattleFrame& frame_;
};

}  // namespace

std::vector<std::uint8_t> Config::Bytes() const {
    BitStream s = BitStream::Writer();
    // Serialize takes a mutable reference, as the same call also reads, so a const object has to
    // write from a copy. The field order must match FromBytes.
    Config copy = *this;
    s.Serialize(copy.Seed);
    s.Serialize(copy.MaxTicks);
    s.Serialize(copy.LeakState);
    return s.TakeBytes();
}

Result<Config> Config::FromBytes(std::span<const std::uint8_t> bytes) {
    BitStream s = BitStream::Reader(bytes);
    Config config;
    s.Serialize(config.Seed);
    s.Serialize(config.MaxTicks);
    s.Serialize(config.LeakState);
    // Checked once after the reads, and before any of the values is used.
    if (!s.Ok()) return Result<Config>::Failure("toy configuration: " + s.Error());
    if (config.MaxTicks < 1) return Result<Config>::Failure("toy configuration: the match has no ticks");
    return config;
}

// A frame of another type makes the reference cast throw std::bad_cast. Events are not part of
// what is copied.
void BattleFrame::CopyFrom(const SimulationFrame& other) {
    const auto& from = dynamic_cast<const BattleFrame&>(other);
    Global = from.Global;
    Units = from.Units;
}

// Serves both writing and reading, so the order of the fields is the format. The Reserved fields
// are left out and keep their zeros in a newly built frame, which the checksum over raw memory
// depends on.
void BattleFrame::SerializeState(BitStream& s) {
    s.Serialize(Global.Tick);
    for (std::int32_t& h : Global.Health)
        s.Serialize(h);
    for (std::int32_t& e : Global.Energy)
        s.Serialize(e);
    s.Serialize(Global.Ended);
    s.Serialize(Global.Winner);
    Global.Rng.Serialize(s);
    for (Unit& unit : Units) {
        s.Serialize(unit.Live);
        s.Serialize(unit.DestroyPending);
        s.Serialize(unit.Owner);
        unit.Transform.Serialize(s);
        unit.Body.Serialize(s);
        if (s.Reading() && (unit.Owner < 0 || unit.Owner > 1))
            s.Fail("a unit has owner " + std::to_string(unit.Owner));
    }
}

std::vector<std::uint8_t> BattleFrame::Serialize() const {
    BitStream s = BitStream::Writer(4096);
    const_cast<BattleFrame*>(this)->SerializeState(s);
    return s.TakeBytes();
}

Result<Done> BattleFrame::Deserialize(std::span<const std::uint8_t> bytes) {
    // Read into a separate frame first, so that damaged or overlong data leaves this one
    // unchanged.
    BattleFrame incoming;
    BitStream s = BitStream::Reader(bytes);
    incoming.SerializeState(s);
    if (!s.Ok()) return Result<Done>::Failure("toy frame: " + s.Error());
    if (!s.AtEnd()) return Result<Done>::Failure("toy frame: trailing bytes");
    CopyFrom(incoming);
    return Success();
}

std::uint64_t BattleFrame::Checksum() const {
    // The memory image: every record is free of padding, and copies are whole.
    return Crc64OfObject(Units, Crc64OfObject(Global));
}

std::string BattleFrame::Dump() const {
    std::ostringstream out;
    out << "Globals\n  Tick " << Global.Tick << "\n  Health " << Global.Health[0] << " " << Global.Health[1]
        << "\n  Energy " << Global.Energy[0] << " " << Global.Energy[1] << "\n  Ended " << Global.Ended
        << " winner " << Global.Winner << "\n  Rng " << Global.Rng.State << "\nEntities\n";
    for (std::size_t i = 0; i < Units.size(); ++i) {
        const Unit& u = Units[i];
        if (!u.Live) continue;
        // Positions are printed as raw fixed-point values, so even a difference of one unit shows
        // when two dumps are compared.
        out << "  unit " << i << " owner " << u.Owner << " at " << u.Transform.Position.X.Raw() << ","
            << u.Transform.Position.Y.Raw() << "\n";
    }
    return out.str();
}

BodySlot BattleFrame::BodySlotAt(std::uint32_t slot) const {
    auto& unit = const_cast<Unit&>(Units[slot]);
    if (!unit.Live || unit.DestroyPending) return {};
    return {&unit.Transform, &unit.Body};
}

Battle::Battle(Config config) : config_(config) {
    codec_.Register<SpawnCommand>();
    codec_.Register<ChatCommand>();
    (void)physics_.AddLayer("Unit");
    // The bases' inner faces are at x = -9 and 9. A unit of radius 0.5 starting at -8 touches the
    // far one at 8.5, and a half height of 8 covers the three lanes.
    for (const auto& [tag, x] : {std::pair<const char*, FP>{"Base0", -kBaseX}, {"Base1", kBaseX}}) {
        StaticCollider base;
        base.Kind = StaticCollider::Shape::Box;
        base.Center = {x, fp::Zero};
        base.HalfExtents = {fp::One, FP::FromInt(8)};
        base.Tag = tag;
        (void)physics_.AddStaticCollider(base);
    }
}

SimulationFactory Battle::Factory() {
    return [](const StartParameters& start) -> Result<std::unique_ptr<Simulation>> {
        Result<Config> config = Config::FromBytes(start.Config);
        if (!config) return Result<std::unique_ptr<Simulation>>::Failure(config.Error());
        return std::unique_ptr<Simulation>(std::make_unique<Battle>(*config));
    };
}

std::unique_ptr<SimulationFrame> Battle::CreateFrame(const SessionSettings& settings) {
    tick_ = settings.TickDuration;
    auto frame = std::make_unique<BattleFrame>();
    // Seeding from the shared configuration gives the devices the same random draws.
    frame->Global.Rng = RngSession::FromSeed(config_.Seed);
    return frame;
}

void Battle::Step(SimulationFrame& base, const TickInput& input) {
    auto& frame = static_cast<BattleFrame&>(base);
    Globals& g = frame.Global;
    // Set even after the match has ended, so the tick number goes on while play stands still.
    g.Tick = input.Tick;
    if (g.Ended == 0) {
        // Players act in index order, so player 0 gets the lower free slot and the earlier random
        // draw when both spawn. The bound of 2 protects the per-player arrays.
        for (std::size_t p = 0; p < input.Players.size() && p < 2; ++p) {
            Apply(frame, static_cast<std::int32_t>(p), input.Players[p].Command);
        }
        if (g.Tick % kRegenTicks == 0) {
            for (std::int32_t p = 0; p < 2; ++p) {
                // Energy refills up to 10. Commands came first, so a point gained in this tick can
                // be spent from the next one.
                if (g.Energy[p] >= 10) continue;
                g.Energy[p] += 1;
                RaiseEnergy(frame.Events(), p, 1);
            }
        }
        // Walking comes before physics, so contacts are found at the new positions.
        Walk(frame);
        BaseContacts contacts(frame);
        physics_.Step(frame, PhysicsSettings{}, tick_, &contacts);
    }
    for (Unit& unit : frame.Units) {
        // Resets the entire record, not just Live, so that leftovers of a dead unit cannot make
        // checksums differ. The slot is free again from the next tick.
        if (unit.DestroyPending) unit = Unit{};
    }
    EndIfOver(frame);
}

void Battle::Apply(BattleFrame& frame, std::int32_t player, const Command* command) {
    const auto* spawn = dynamic_cast<const SpawnCommand*>(command);
    // The cast gives null both for a missing command and for another kind such as chat.
    if (spawn == nullptr) return;
    Globals& g = frame.Global;
    // Hostile values are refused the same way on every device.
    if (spawn->Lane < -1 || spawn->Lane > 1 || g.Energy[player] < kSpawnCost) return;
    // Takes the first free slot. With all slots live the loop runs out, and neither energy nor a
    // random draw is spent.
    for (std::size_t slot = 0; slot < frame.Units.size(); ++slot) {
        Unit& unit = frame.Units[slot];
        if (unit.Live) continue;
        g.Energy[player] -= kSpawnCost;
        RaiseEnergy(frame.Events(), player, -kSpawnCost);
        // The upper bound is exclusive, so this is -20 to 20, or up to 0.2 either way: lane 1
        // starts between about 2.8 and 3.2.
        const std::int32_t jitter = g.Rng.Next(-20, 21);
        unit = Unit{};
        unit.Live = true;
        unit.Owner = player;
        unit.Transform.Position = {player == 0 ? -kBaseX + FP::FromInt(2) : kBaseX - FP::FromInt(2),
                                   FP::FromInt(3 * spawn->Lane) + FP::FromInt(jitter) / 100};
        unit.Body = DynamicBody2D::Circle(fp::_0_50, FP::FromInt(3), 0);
        RaiseHit(frame.Events(), static_cast<std::int32_t>(slot), 0);
        return;
    }
}

void Battle::Walk(BattleFrame& frame) {
    for (Unit& unit : frame.Units) {
        if (!unit.Live || unit.DestroyPending) continue;
        const FP direction = unit.Owner == 0 ? fp::One : -fp::One;
        FP step = kSpeed * tick_ * direction;
        // Adds 1 to 6 raw units, then 0, in turn. The counter belongs to the battle and not to the
        // frame, so rolling back does not rewind it and a repeated tick ends differently.
        if (config_.LeakState) step += FP::FromRaw(++leaked_ % 7);
        unit.Transform.Position.X += step;
    }
}

void Battle::EndIfOver(BattleFrame& frame) {
    Globals& g = frame.Global;
    // Keeps the end from being decided or raised twice along one run of ticks.
    if (g.Ended != 0) return;
    const bool someoneLost = g.Health[0] <= 0 || g.Health[1] <= 0;
    if (!someoneLost && g.Tick < config_.MaxTicks) return;
    g.Ended = 1;
    // Several hits in one tick can take health below zero, and the values are still compared: 0
    // against -1 is a win for player 0, equal values are a draw.
    g.Winner = g.Health[0] == g.Health[1] ? -1 : (g.Health[0] > g.Health[1] ? 0 : 1);
    RaiseMatchEnd(frame.Events(), g.Winner);
}

}  // namespace ombrel::lockstep::toy
