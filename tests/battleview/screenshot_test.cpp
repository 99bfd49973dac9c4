// Pictures of the battle's views for a person to look at (saved when OMBREL_SCREENSHOT_DIR is
// set): a crowded fight seen by the host and by the guest, whose board is turned so that their
// own side is on the left and blue, and a close look at troops, turrets and spells firing.

#include <gtest/gtest.h>

#include "battle_stage.h"
#include "battleview/tools/unit_visor.h"
#include "battleview/views/player_base.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_objects.h"
#include "engine/gl_fixture.h"
#include "engine/render/particle_effect_view.h"
#include "engine/render/render_target.h"
#include "lockstep/local_runner.h"
#include "lockstep/replay_runner.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"

namespace ombrel::battleview {
namespace {

using testing::Stage;

// Plays whole battles through the view layer, draws them into an off-screen image and checks that
// enough of it is bright, so the tests can pass or fail with nobody looking. The constructor sets
// up board, session and camera; Fight then steps a LocalRunner and the stage side by side, and
// Shoot draws, reads back and measures. The replay tests record a battle first and play it back
// through a ReplayRunner instead. Views depend on the session fields in stage.Cards(), so a test
// that changes them does so before its first stage frame. Tests keep the runner in a local because
// the updater is bound to it by plain pointer.
class Pictures : public ::testing::Test {
protected:
    Pictures() {
        stage.Graphics().StartDrawing();
        engine::SceneObject& map = stage.World().Create("MAP");
        map.Add<testing::BoardPainter>();
        // The mode for the plain fights; the event and replay tests overwrite it before they bind
        // a runner.
        stage.Cards().session.GAME_MODE = protocol::E_GameMode::ONLINE_BOT;
        stage.World().Create("Orientation").Add<SetPlayerColorsAndCamera>();
        auto* lens = stage.Camera().Object().Get<render::CameraView>();
        // Points the lens at the fixture's own image, which is what lets Shoot read back what
        // DrawCameras drew.
        lens->target = &target;
        // Dark enough not to count as lit in Shoot: 27/255 + 42/255 is about 0.27, well under the
        // 0.9 it asks for.
        lens->background = *render::Color::FromHex("#1B2A55");
    }

    // Plays a battle of both sides for `seconds`, as seen by `own`.
    std::unique_ptr<lockstep::LocalRunner> Fight(int own, float seconds) {
        return Fight(own, seconds, testing::Config(11, 300, "ONLINE_BOT"));
    }

    // Takes `config` by value because the energy setting is overwritten before use; the caller's
    // copy keeps its own figure.
    std::unique_ptr<lockstep::LocalRunner> Fight(int own, float seconds, sim::RuntimeConfig config) {
        config.k_energyRegenTime = lockstep::FP::FromDouble(0.05);
        lockstep::StartParameters start;
        // The battle gets its settings as these bytes, so a change to `config` below this line
        // would not reach it.
        start.Config = config.ToByteArray();
        auto runner = lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(stage.Cards().assets),
                                                    start, {}, own);
        EXPECT_TRUE(runner);
        stage.Updater().Bind(runner->get());
        // The position in this list is the player number used in the loop below.
        std::vector<testing::Play> play{testing::Play(3u, 4), testing::Play(4u, 4)};
        // A second is 60 rounds, so 14 seconds make 840 rounds of commands, one tick and one view
        // frame.
        for (int frame = 0; frame < static_cast<int>(seconds * 60); ++frame) {
            for (int p = 0; p < 2; ++p) {
                // Next may have nothing to play, and then the player sits this round out. Both
                // players' commands go through the one runner, whichever seat `own` names, and the
                // result is dropped because the picture does not hang on a single command.
                if (auto c = play[static_cast<std::size_t>(p)].Next(p))
                    static_cast<void>((*runner)->SendCommand(p, *c));
            }
            (*runner)->RunTicks(1);
            // Comes after the tick, so that the views follow the state the battle has just
            // reached.
            stage.Frame();
        }
        // Moves the owning pointer out of the result; the runner itself stays at the same address,
        // so the updater's binding still holds.
        return std::move(*runner);
    }

    // Returns the number of bright samples, whether or not a folder is set for saving the picture.
    double Shoot(const std::string& name) {
        stage.Graphics().DrawCameras(target.Size());
        const render::Image image = target.Read();
        if (auto folder = ombrel::testing::ScreenshotFolder()) image.SavePng(*folder / (name + ".png"));
        int lit = 0;
        // Looks at one pixel in sixteen: 1280x720 gives 320 x 180 = 57,600 samples. The comparison
        // binds looser than the sum of red and green but tighter than +=, so a sample adds 0 or 1.
        for (int y = 0; y < image.Height(); y += 4) {
            for (int x = 0; x < image.Width(); x += 4)
                lit += image.At(x, y).r + image.At(x, y).g > 0.9f;
        }
        return lit;
    }

    // Members are built in the order they are declared, so the test window is fetched before the
    // stage and the render target are made. Keep it first.
    render::Window& window = ombrel::testing::TestWindow();
    Stage stage;
    render::RenderTarget target{{1280, 720}};
};

TEST_F(Pictures, ACrowdedFightAsTheHost) {
    auto runner = Fight(0, 14);
    EXPECT_GT(stage.Updater().ViewCount(), 8u);
    EXPECT_FALSE(stage.Camera().Inverted());
    // Fifty of 57,600 samples is a low bar: it catches an empty picture, not a wrongly drawn one.
    EXPECT_GT(Shoot("battle_host"), 50);
}

TEST_F(Pictures, ACrowdedFightAsTheGuestWithTheBoardTurned) {
    auto runner = Fight(1, 14);
    EXPECT_TRUE(stage.Camera().Inverted());
    // The guest's own units are blue: their side is LOCAL.
    int own = 0;
    // Views hold more than units, so Get<Unit> may give null, and an owner is read only from a
    // unit that has been initialised.
    for (const auto& [ref, object] : stage.Updater().Views()) {
        const Unit* unit = object->Get<Unit>();
        if (unit != nullptr && unit->Initialised() && unit->GetOwner() == E_Owner::LOCAL) ++own;
    }
    EXPECT_GT(own, 0);
    EXPECT_GT(Shoot("battle_guest"), 50);
}

// A close look at what troops go through: stunned, boosted, shielded.
TEST_F(Pictures, StunnedBoostedAndShieldedTroopsUpClose) {
    auto runner = Fight(0, 12);
    std::vector<Unit*> troops;
    // Keeps the units that carry a stun effect, since the steps below need that object to exist.
    for (const auto& [ref, object] : stage.Updater().Views()) {
        Unit* unit = object->Get<Unit>();
        if (unit != nullptr && unit->Initialised() && unit->Objects() != nullptr &&
            unit->Objects()->stunFX() != nullptr)
            troops.push_back(unit);
    }
    ASSERT_GE(troops.size(), 3u);
    // Effects are switched on directly on the view objects, without an event from the battle. The
    // indices matter: 0 is shielded, 1 stunned and 2 boosted, the order of `names` further down.
    troops[0]->Objects()->OnUnitShielded(sim::E_AlteredState::SHIELD_DAMAGE, 1);
    troops[0]->Objects()->OnUnitShieldDamaged(0.6f);
    UnitObjects::Show(troops[1]->Objects()->stunFX(), true);
    UnitObjects::Show(troops[2]->Objects()->fullBoostFX(), true);
    // A fourth troop is a bonus, as the assertion above guarantees just three.
    if (troops.size() > 3) troops[3]->Objects()->OnUnitShielded(sim::E_AlteredState::SHIELD_REFLEX, 1);
    // Runs view frames with no RunTicks, so the effects get time to play without the battle being
    // stepped on.
    for (int i = 0; i < 60; ++i)
        stage.Frame();
    auto* stars = troops[1]->Objects()->stunFX()->Get<render::ParticleEffectView>();
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->IsPlaying()) << "the stars turn while the troop is stunned";
    // Down into the fight, looking at each of them from nearby.
    engine::SceneObject& eye = stage.Camera().Object();
    const char* names[] = {"unit_shielded", "unit_stunned", "unit_boosted"};
    for (int i = 0; i < 3; ++i) {
        // Moves the eye to 7 above and 7 behind the troop along z; its rotation is left alone.
        eye.SetPosition(troops[static_cast<std::size_t>(i)]->Object().Position() + glm::vec3(0, 7, -7));
        EXPECT_GT(Shoot(names[i]), 50);
    }
}

// A replay is watched from the seat of the player it was recorded for: player 0's units are the own
// side, blue, for the recorded host, and the rival's, red, on a turned board for the recorded guest.
class ReplayPictures : public Pictures, public ::testing::WithParamInterface<bool> {
protected:
    // Fourteen seconds of both sides playing, recorded on the host's device.
    static std::string Recorded(Stage& stage) {
        // Uses the same settings and plays as Fight, but binds no views: the recording needs just
        // the battle.
        sim::RuntimeConfig config = testing::Config(11, 300, "ONLINE_BOT");
        config.k_energyRegenTime = lockstep::FP::FromDouble(0.05);
        lockstep::StartParameters start;
        start.Config = config.ToByteArray();
        auto runner =
            lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(stage.Cards().assets), start, {}, 0);
        // A fatal ASSERT cannot be used in a function that returns a value, hence the EXPECT
        // followed by an early return.
        EXPECT_TRUE(runner);
        if (!runner) return "";
        std::vector<testing::Play> play{testing::Play(3u, 4), testing::Play(4u, 4)};
        for (int tick = 0; tick < 14 * 60; ++tick) {
            for (int p = 0; p < 2; ++p) {
                if (auto c = play[static_cast<std::size_t>(p)].Next(p))
                    static_cast<void>((*runner)->SendCommand(p, *c));
            }
            (*runner)->RunTicks(1);
        }
        return (*runner)->ExportReplay();
    }
    // The stage is a member of the base class, so it still exists while this body runs.
    ~ReplayPictures() override {
        stage.Cards().session.GAME_MODE = protocol::E_GameMode::ONLINE;
        stage.Cards().session.IM_HOST = false;
    }
};

TEST_P(ReplayPictures, AReplayIsSeenFromTheSeatOfThePlayerWhoWatchesIt) {
    const bool host = GetParam();
    auto replay = lockstep::ReplayFile::FromJson(Recorded(stage));
    ASSERT_TRUE(replay);
    // Set after the recording and before Bind, so no view frame has run under the earlier mode.
    stage.Cards().session.GAME_MODE = protocol::E_GameMode::REPLAY;
    stage.Cards().session.IM_HOST = host;
    auto playback = lockstep::ReplayRunner::Create(sim::BattleSimulation::Factory(stage.Cards().assets),
                                                   std::move(*replay));
    ASSERT_TRUE(playback);
    stage.Updater().Bind(playback->get());
    // Plays 720 of the 840 recorded ticks, so the playback stops before the recording runs out.
    for (int frame = 0; frame < 12 * 60; ++frame) {
        (*playback)->RunTicks(1);
        stage.Frame();
    }
    EXPECT_EQ(stage.Camera().Inverted(), !host);
    // Player 0's units, as the battle has them.
    auto& frame = const_cast<sim::Frame&>(static_cast<const sim::Frame&>((*playback)->VerifiedFrame()));
    std::vector<sim::EntityRef> firstPlayers;
    for (const sim::Unit* unit : frame.GetAllUnits())
        if (unit->fields.PlayerOwner.Index() == 0) firstPlayers.push_back(unit->GetEntityRef());
    int first = 0, firstOwn = 0;
    for (const auto& [ref, object] : stage.Updater().Views()) {
        // Skips views that are not units, units not yet initialised and units that do not belong
        // to player 0.
        const Unit* unit = object->Get<Unit>();
        if (unit == nullptr || !unit->Initialised() ||
            std::find(firstPlayers.begin(), firstPlayers.end(), ref) == firstPlayers.end())
            continue;
        ++first;
        firstOwn += unit->GetOwner() == E_Owner::LOCAL;
    }
    // Without this, an empty board would pass the next check as 0 == 0.
    ASSERT_GT(first, 0) << "player 0 has units on the board";
    // With five such units, the host must see five as its own and the guest none.
    EXPECT_EQ(firstOwn, host ? first : 0);
    EXPECT_GT(Shoot(host ? "replay_host" : "replay_guest"), 50);
}

// Bool() runs the test with false and true, that is, once as Guest and once as Host.
INSTANTIATE_TEST_SUITE_P(Seats, ReplayPictures, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& seat) {
                             return seat.param ? "Host" : "Guest";
                         });

// Each event's happenings on the board (collectables, energy supplies, junctions that turn by
// themselves, nuclear strikes) and the horde's stronger rival, as the host sees them.
struct EventMode {
    // Goes into both the test's name and the picture's file name, so it has to be unique and made
    // of letters, digits and underscores.
    const char* name;
    // The two strings go into the battle's config and the two enum values into the session, so
    // they must describe the same mode.
    const char* mode;
    // Null leaves the sub-mode as testing::Config set it; the horde case relies on this.
    const char* subMode;
    protocol::E_GameMode gameMode;
    protocol::E_GameSubMode gameSubMode;
    // GoogleTest finds this by argument lookup and prints the name in place of the raw bytes of
    // the struct.
    friend void PrintTo(const EventMode& m, std::ostream* out) { *out << m.name; }
};

class EventPictures : public Pictures, public ::testing::WithParamInterface<EventMode> {};

TEST_P(EventPictures, TheBoardOfEachEventModeAndTheHorde) {
    const EventMode& m = GetParam();
    stage.Cards().session.GAME_MODE = m.gameMode;
    stage.Cards().session.GAME_SUBMODE = m.gameSubMode;
    auto config = testing::Config(13, 300, m.mode);
    if (m.subMode != nullptr) config.gameSubMode = m.subMode;
    // These settings are given in all cases, whichever mode is running, so one body serves the
    // whole list.
    config.triggerSpawnTime = 3;
    config.triggersRequired = 2;
    config.megabotLevel = 3;
    config.RandomNodesTime = lockstep::FP::FromInt(3);
    config.NuclearTime = lockstep::FP::FromInt(4);
    config.NuclearLevel = 5;
    config.HordeEnergyRegenMultiplier = lockstep::FP::FromDouble(1.2);
    config.HordeBalanceHPPercent = lockstep::FP::FromInt(20);
    config.HordeBalanceDamagePercent = lockstep::FP::FromInt(10);
    // Fight copies `config` and puts its own energy regeneration time into the copy.
    auto runner = Fight(0, 16, config);
    EXPECT_GT(stage.Updater().ViewCount(), 6u);
    EXPECT_GT(Shoot(std::string("battle_event_") + m.name), 50);
}

using protocol::E_GameMode;
using protocol::E_GameSubMode;
INSTANTIATE_TEST_SUITE_P(
    Modes, EventPictures,
    ::testing::Values(EventMode{"megabot", "ONLINE_EVENT_BOT", "MEGA_BOT", E_GameMode::ONLINE_EVENT_BOT,
                                E_GameSubMode::MEGA_BOT},
                      EventMode{"super_speed", "ONLINE_EVENT_BOT", "SUPER_SPEED",
                                E_GameMode::ONLINE_EVENT_BOT, E_GameSubMode::SUPER_SPEED},
                      EventMode{"random_nodes", "ONLINE_EVENT_BOT", "RANDOM_NODES",
                                E_GameMode::ONLINE_EVENT_BOT, E_GameSubMode::RANDOM_NODES},
                      EventMode{"energy_supply", "ONLINE_EVENT_BOT", "ENERGY_SUPPLY",
                                E_GameMode::ONLINE_EVENT_BOT, E_GameSubMode::ENERGY_SUPPLY},
                      EventMode{"nuclear_attack", "ONLINE_EVENT_BOT", "NUCLEAR_ATTACK",
                                E_GameMode::ONLINE_EVENT_BOT, E_GameSubMode::NUCLEAR_ATTACK},
                      EventMode{"horde", "HORDE", nullptr, E_GameMode::HORDE, E_GameSubMode::HORDE_ZOMBIE}),
    [](const ::testing::TestParamInfo<EventMode>& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ombrel::battleview
