// A whole battle between two devices over a slow link that stalls, watched on one device through
// its views and its HUD. Both devices predict and roll back; the HUD hears the battle as the
// battle manager passes it on. After the match the views, the health bars and the HUD (energy,
// score, base health, clock, hand) must show what the verified frame holds, and no view may be
// left over.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "battleview/battle_stage.h"
#include "battleview/hud/gameplay_gui_cards_manager.h"
#include "battleview/hud/gameplay_gui_energy_manager.h"
#include "battleview/hud/gameplay_gui_health_manager.h"
#include "battleview/hud/gameplay_gui_stars_manager.h"
#include "battleview/hud/hud_services.h"
#include "battleview/hud/unit_button.h"
#include "battleview/view_agreement.h"
#include "core/lifetime.h"
#include "data/game_constants.h"
#include "engine/ui/label.h"
#include "hud_fixture.h"
#include "lockstep/loopback_relay.h"
#include "lockstep/network_runner.h"
#include "lockstep/simulated_link.h"
#include "sim/battle_simulation.h"
#include "sim/events/frame_events.h"
#include "sim/frame.h"

namespace ombrel::battleview::hud::testing {
namespace {

using battleview::testing::Catalogue;
using battleview::testing::Stage;
using lockstep::testing::Micros;
using lockstep::testing::SimulatedLink;

// The simulation config and the HUD's own settings both take their length from this number, so the
// two clocks describe the same match. It also has to outlast the link stalls set up below, the
// later of which ends at 17.8 s.
constexpr int kMatchSeconds = 24;

const sim::Frame& Verified(const lockstep::NetworkRunner& device) {
    return static_cast<const sim::Frame&>(device.VerifiedFrame());
}

// Whole seconds left of the current period (regular time, or overtime once it began).
int SecondsLeft(const sim::Frame& frame) {
    // The timer counts up towards MatchTime, and a part of a second counts as a whole one: 4.2 s
    // left gives 5. Taking off 1e-4 first keeps a tiny excess from adding a second, so 5.00005
    // gives 5 and not 6. Past the end the result can be negative, and the caller clamps it.
    const sim::Globals& g = frame.Global();
    return static_cast<int>(std::ceil(battleview::testing::ToFloat(g.MatchTime - g.MatchTimer) - 1e-4f));
}

int Energy(const sim::Frame& frame, int player) {
    return player == 0 ? frame.Global().Player0Energy : frame.Global().Player1Energy;
}

int BaseHealth(const sim::Frame& frame, int player) {
    return player == 0 ? frame.Global().Player0Health : frame.Global().Player1Health;
}

// The HUD of the watched device, told of the battle's news the way the battle manager tells it:
// only what that device's runner delivers.
class WatchedHud {
public:
    // The handlers capture this, so the object must stay where it was built. They are registered
    // before InitUI and before the relay begins, so the match start event finds them in place. The
    // player index is captured by value and does not depend on this object.
    WatchedHud(HudFixture& hud, const lockstep::Runner& device, int own)
        : hud_(hud), device_(device), own_(own) {
        HudServices::Current().links.localPlayerIndex = [own] { return own; };
        using namespace sim;
        Listen<EventMatchStart>([this](const EventMatchStart&) { Hud().MatchStarted(); });
        Listen<EventMatchEnd>([this](const EventMatchEnd&) { Hud().MatchEnded(); });
        Listen<EventDoubleElixir>([this](const EventDoubleElixir&) { Hud().EnergyManager().SetEnergyx2(); });
        Listen<EventOvertime>([this](const EventOvertime&) {
            Hud().EnergyManager().OvertimeEnergyRegen();
            Hud().CardsManager().DisableAllTurretButtons();
            Hud().Overtime();
        });
        // Both players' changes arrive here, and only the own player's move the bar. The sign
        // picks the call: +2 adds two bars, -3 removes three, and zero is dropped.
        Listen<EventPlayerEnergyChanged>([this](const EventPlayerEnergyChanged& e) {
            if (e.PlayerID().Index() != own_ || e.EnergyAmmount() == 0) return;
            if (e.EnergyAmmount() > 0) {
                Hud().AddEnergyBars(e.EnergyAmmount(), e.KeepProgress());
            } else {
                Hud().RemoveEnergyBars(-e.EnergyAmmount());
            }
        });
        // The event names the player who was hit, so the point goes to the other side: a hit on
        // the own base calls AddScorePoint(false). Each event stands for one point of health,
        // which is why a missed or repeated event would show up in both the stars and the health
        // checks at the end.
        Listen<EventPlayerTakeDamage>([this](const EventPlayerTakeDamage& e) {
            const bool ownBase = e.PlayerID().Index() == own_;
            Hud().AddScorePoint(!ownBase);
            Hud().UpdateClientHealth(ownBase, 1);
        });
        Hud().InitUI();
        Hud().ShowGameplayGUIPanels(true, false);
    }

    GameplayGUIManager& Hud() const { return hud_.Hud(); }

    // Once a frame, as the battle manager does: the clock keeps with the verified battle.
    void Follow() const {
        // The verified frame is read only once the runner has started. Using it instead of the
        // predicted one keeps rollbacks from moving the clock back and forth. After MatchEnded the
        // clock is no longer fed.
        if (!device_.Started()) return;
        const auto& frame = static_cast<const sim::Frame&>(device_.VerifiedFrame());
        const sim::Globals& g = frame.Global();
        if (Hud().TimerRunning() && g.MatchStarted && !g.MatchEnded)
            Hud().FollowMatchTimer((g.MatchTime - g.MatchTimer).AsFloat());
    }

    // The player sent a card: the hand cycles it at once, before the battle accepts it.
    void Played(int n) {
        // The slot comes from the running count, not from the command that was sent: with four
        // cards in the hand, n = 5 picks slot 1. The hand must not be empty, since its size is the
        // divisor.
        const auto& hand = Hud().CardsManager().SelectableUnitButtons();
        Hud().ReplaceActiveDeckUnit(hand[static_cast<std::size_t>(n) % hand.size()]->UnitId());
    }

private:
    template <typename Event, typename Function>
    void Listen(Function function) {
        // The event is static, so both devices in this process raise it. Comparing the runner's
        // address lets through the watched device's news alone; without that the HUD would count
        // the other device's hits and energy as well.
        Event::OnRaisedFromGame().Add(life_, [this, function](const Event& e, lockstep::Runner* game) {
            if (game == &device_) function(e);
        });
    }

    HudFixture& hud_;
    const lockstep::Runner& device_;
    int own_;
    // Declared last, so it is destroyed first, while the fields the handlers use still exist.
    Lifetime life_;
};

// Gathers every disagreement instead of stopping at the first, so one run reports them all. An
// empty list means the HUD matches the frame.
std::vector<std::string> HudDisagreements(const WatchedHud& watched, const sim::Frame& frame, int own) {
    std::vector<std::string> faults;
    GameplayGUIManager& hud = watched.Hud();
    auto expect = [&](bool agrees, const std::string& fault) {
        if (!agrees) faults.push_back(fault);
    };
    // The bar tops out at 10, so a frame holding 12 energy must still show 10.
    const int energy = Energy(frame, own);
    expect(hud.EnergyManager().Energy() == std::min(energy, 10),
           "the energy bar shows " + std::to_string(hud.EnergyManager().Energy()) + " for " +
               std::to_string(energy));
    // Stars are counted crosswise: each point the rival base has lost is an own star, and the
    // reverse. A rival base two below full health means two own stars.
    const int ownHealth = BaseHealth(frame, own), rivalHealth = BaseHealth(frame, 1 - own);
    const int full = data::GameConstants::k_initialPlayerHealth;
    expect(hud.StarsManager().LocalStars() == full - rivalHealth,
           "the own stars are not the hits on the rival base");
    expect(hud.StarsManager().RivalStars() == full - ownHealth,
           "the rival stars are not the hits on the own base");
    expect(hud.HealthManager().CurrentHealth(true) == static_cast<float>(ownHealth),
           "the own base health is off");
    expect(hud.HealthManager().CurrentHealth(false) == static_cast<float>(rivalHealth),
           "the rival base health is off");
    expect(!hud.TimerRunning(), "the clock still runs after the end");
    // One second of slack is allowed because Follow stops feeding the clock at the end, which can
    // leave it on the last reading before that. Time past the end counts as 0.
    expect(std::abs(hud.MatchSecondsLeft() - std::max(SecondsLeft(frame), 0)) <= 1,
           "the clock shows " + std::to_string(hud.MatchSecondsLeft()) + " s left for " +
               std::to_string(SecondsLeft(frame)));

    const GameplayGUICardsManager& cards = hud.CardsManager();
    expect(cards.SelectableUnitButtons().size() == 4 && cards.HiddenUnitButtons().size() == 4,
           "the hand or the queue lost a card");
    // Sizes alone would miss a card that appears twice, so the ids of hand and queue go into one
    // set: a duplicate leaves it with 7 entries instead of 8.
    std::set<std::string> seen;
    for (std::size_t slot = 0; slot < cards.SelectableUnitButtons().size(); ++slot) {
        const UnitButton& card = *cards.SelectableUnitButtons()[slot];
        seen.insert(card.UnitId());
        const std::string name = "the card in slot " + std::to_string(slot);
        expect(card.Root().Name() == "UnitButton" + std::to_string(slot), name + " is misnamed");
        expect(!card.IsHidden() && !card.IsDragging(), name + " never came back to the hand");
        // A card without data counts as free and is expected to be lit. Otherwise 4 energy must
        // leave a card costing 5 dark.
        const int cost = card.Data() != nullptr ? card.Data()->EnergyCost : 0;
        expect(card.IsActive() == (std::min(energy, 10) >= cost), name + " is lit against the energy");
    }
    for (const UnitButton* card : cards.HiddenUnitButtons())
        seen.insert(card->UnitId());
    expect(seen.size() == 8, "a card is both in the hand and in the queue");
    return faults;
}

// The parameter is the index of the watched player, 0 or 1.
class HudOverRollbacks : public ::testing::TestWithParam<int> {};

TEST_P(HudOverRollbacks, AfterABattleOfMispredictionsTheViewsAndTheHudAgreeWithTheVerifiedFrame) {
    const int watched = GetParam();
    Catalogue& cards = Catalogue::Shared();
    ASSERT_FALSE(cards.troops.empty());
    lockstep::StartParameters start;
    start.Config = battleview::testing::Config(27, kMatchSeconds).ToByteArray();
    Micros now{0};
    lockstep::LoopbackRelay relay(start, {});
    std::vector<std::unique_ptr<SimulatedLink>> links;
    std::vector<std::unique_ptr<lockstep::NetworkRunner>> devices;
    for (int p = 0; p < 2; ++p) {
        SimulatedLink::Shape shape;
        shape.OneWay = Micros(90'000);
        shape.Jitter = Micros(40'000);
        // The seeds are 5 and 6, fixed so that runs repeat but different for the two links.
        shape.Seed = static_cast<std::uint32_t>(p + 5);
        // Only the second player's link stalls, for 1.3 s and then 0.8 s, yet the rollback check
        // below applies whichever device is watched.
        if (p == 1)
            shape.Stalls = {{Micros(8'000'000), Micros(9'300'000)}, {Micros(17'000'000), Micros(17'800'000)}};
        links.push_back(std::make_unique<SimulatedLink>(now, shape));
        relay.Connect(p, links.back()->Relay());
        devices.push_back(std::make_unique<lockstep::NetworkRunner>(
            sim::BattleSimulation::Factory(cards.assets), links.back()->Device()));
    }
    Stage stage;
    stage.Updater().Bind(devices[static_cast<std::size_t>(watched)].get());
    HudFixture screen({.mode = protocol::E_GameMode::ONLINE, .imHost = watched == 0});
    screen.Meta().GeneralGameConfig->MatchTimeSeconds = kMatchSeconds;
    screen.Meta().GeneralGameConfig->OvertimeSeconds = kMatchSeconds / 3;
    screen.Meta().GeneralGameConfig->OvertimeRegenMultiplier = 3;
    WatchedHud hud(screen, *devices[static_cast<std::size_t>(watched)], watched);

    relay.Begin(now);
    std::vector<battleview::testing::Play> play{battleview::testing::Play(7u, 12),
                                                battleview::testing::Play(8u, 12)};
    // Starting at -1 makes the first tick count as new.
    std::vector<std::int32_t> lastTick(2, -1);
    constexpr Micros kFrame{16'667};
    auto ended = [&](int p) { return devices[p]->Started() && Verified(*devices[p]).Global().MatchEnded; };
    int played = 0, mostRollback = 0;
    auto step = [&](bool commands) {
        now += kFrame;
        relay.Update(now);
        for (int p = 0; p < 2; ++p) {
            lockstep::NetworkRunner& device = *devices[static_cast<std::size_t>(p)];
            // A command is drawn at most once for each new predicted tick, even when several
            // screen frames pass on the same one.
            if (commands && device.Started() &&
                device.PredictedTick() != lastTick[static_cast<std::size_t>(p)]) {
                lastTick[static_cast<std::size_t>(p)] = device.PredictedTick();
                auto command = play[static_cast<std::size_t>(p)].Next(p);
                // The hand cycles only if there was a command and the device took it; the short
                // circuit leaves the count alone otherwise.
                if (command && device.SendCommand(*command) && p == watched) hud.Played(played++);
            }
            device.Update(kFrame);
            if (p == watched)
                mostRollback = std::max(mostRollback, device.PredictedTick() - device.VerifiedTick());
        }
        // The HUD and the views are advanced after both devices have updated, so they show this
        // step's state.
        hud.Follow();
        stage.Frame();
        screen.Frames(1);
    };
    // The cap is 5400 steps, about 90 s of simulated time, so a match that never ends fails the
    // assertion below instead of hanging.
    for (int frame = 0; frame < 60 * 90 && !(ended(0) && ended(1)); ++frame)
        step(true);
    ASSERT_TRUE(ended(0) && ended(1));
    // Another 3 s without new commands lets late inputs be verified and the views and HUD settle
    // before they are compared.
    for (int frame = 0; frame < 180; ++frame)
        step(false);
    // Nine or more plays exceed the eight cards of hand and queue together.
    EXPECT_GT(played, 8) << "the player played enough cards to cycle the hand";
    EXPECT_GE(mostRollback, 20) << "the stalls left the device predicting far ahead";

    const lockstep::NetworkRunner& device = *devices[static_cast<std::size_t>(watched)];
    for (const auto& d : device.Desyncs())
        ADD_FAILURE() << "divergence at tick " << d.Tick;
    const sim::Frame& frame = Verified(device);
    for (const std::string& fault : battleview::testing::Disagreements(stage, frame, watched))
        ADD_FAILURE() << fault;
    for (const std::string& fault : HudDisagreements(hud, frame, watched))
        ADD_FAILURE() << fault;
}

INSTANTIATE_TEST_SUITE_P(HostAndGuest, HudOverRollbacks, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& test) {
                             // Matches imHost in the fixture settings, which is true for index 0.
                             return test.param == 0 ? "Host" : "Guest";
                         });

}  // namespace
}  // namespace ombrel::battleview::hud::testing
