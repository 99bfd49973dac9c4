// Effects from the shared pool, spell markers and falls, and the battle camera's pan, zoom and
// mirroring for the second player.

#include <gtest/gtest.h>

#include "battle_stage.h"
#include "battleview/camera/cam_path_player.h"
#include "battleview/camera/camera_path.h"
#include "battleview/fx/path_marker_trail.h"
#include "battleview/fx/spell.h"
#include "battleview/views/unit_view_factory.h"
#include "engine/input/input.h"
#include "engine/render/camera_view.h"
#include "engine/render/particle_effect_view.h"
#include "engine/scene/fields.h"
#include "lockstep/local_runner.h"
#include "sim/assets/map_nodes_asset.h"
#include "sim/battle_simulation.h"
#include "sim/frame.h"

namespace ombrel::battleview {
namespace {

using testing::Stage;

// The second explosion starts one frame after the first, while that one still plays, so the pool
// has to grow to two.
TEST(EffectPool, GrowsOnlyWhileAllPlayAndRestoresTheTemplatesSizeAfterAnAreaHit) {
    Stage stage;
    GameFXManager& fx = GameFXManager::Instance(stage.World());
    fx.ActiveOneShotFX(E_OneShotFX::FX_BlueDeadExplosion, {0, 0, 0}, 1);
    stage.Frame();
    fx.ActiveOneShotFX(E_OneShotFX::FX_BlueDeadExplosion, {2, 0, 0}, 1);
    stage.Frame();
    EXPECT_EQ(fx.PoolSize(E_OneShotFX::FX_BlueDeadExplosion), 2u);
    // 240 frames are four seconds of scene time, enough for both explosions to end; the third must
    // then take over one of them.
    for (int i = 0; i < 60 * 4; ++i)
        stage.Frame();
    fx.ActiveOneShotFX(E_OneShotFX::FX_BlueDeadExplosion, {4, 0, 0}, 1);
    EXPECT_EQ(fx.PoolSize(E_OneShotFX::FX_BlueDeadExplosion), 2u) << "a finished effect is reused";

    // An area hit scales its landing dust to its range; the next pod landing has its own size.
    fx.ActiveOneShotFX(E_OneShotFX::FX_DropPodLanding, {0, 0, 0}, 6);
    engine::SceneObject* pool = fx.Object().FindChild("ParticleFXPool");
    ASSERT_NE(pool, nullptr);
    engine::SceneObject* dust = nullptr;
    for (std::size_t i = 0; i < pool->ChildCount(); ++i) {
        // The pool's children are told apart by size here: a range of 6 shows as a scale of 3. If
        // no child has that scale, dust stays null and the assertion below stops the test.
        if (pool->Child(i).LocalScale() == glm::vec3(3)) dust = &pool->Child(i);
    }
    ASSERT_NE(dust, nullptr);
    // The dust has to finish first. While it still played, the next landing would get another
    // object, and this one would keep its scale of 3.
    for (int i = 0; i < 60 * 4; ++i)
        stage.Frame();
    fx.ActiveOneShotFX(E_OneShotFX::FX_DropPodLanding, {0, 0, 0}, 1);
    EXPECT_EQ(dust->LocalScale(), glm::vec3(1));
    // NONE is a valid request that must start nothing and leave no pool behind.
    fx.ActiveOneShotFX(E_OneShotFX::NONE, {0, 0, 0}, 1);
    EXPECT_EQ(fx.PoolSize(E_OneShotFX::NONE), 0u);
}

TEST(Spells, MarkersTakeTheCastersColourAndFallingShellsLandOneAFrame) {
    Stage stage;
    const auto& spells = stage.Cards().spells;
    ASSERT_FALSE(spells.empty());
    const std::string id = spells.front();
    // Player 0 marks in white and player 1 in red; -1, which is neither player's index, marks in
    // yellow.
    const struct {
        int player;
        render::Color colour;
    } casters[] = {{0, render::colors::White}, {1, {1, 0, 0, 1}}, {-1, {1, 1, 0, 1}}};
    for (const auto& caster : casters) {
        engine::SceneObject* view = MakeUnitView(stage.World(), id);
        ASSERT_NE(view, nullptr);
        Spell* spell = view->Get<Spell>();
        ASSERT_NE(spell, nullptr);
        spell->InitSpell(caster.player);
        EXPECT_EQ(spell->MarkerColor(), caster.colour) << "player " << caster.player;
        view->Destroy();
    }

    engine::SceneObject& falling = stage.World().Instantiate("views/ProjectileSpell");
    ProjectileSpell& spell = *falling.Get<ProjectileSpell>();
    // This view comes straight from its template and not through MakeUnitView(), so the test names
    // the card itself before InitSpell() and Spawn().
    spell.unitID = id;
    spell.InitSpell(0);
    spell.Spawn({3, Spell::kLaunchHeight, 2}, 0);
    const std::size_t thrown = spell.Remaining();
    // With a single shell the count could never fall by more than one, and the loop below would
    // prove nothing.
    ASSERT_GE(thrown, 2u);
    // The view destroys itself after its last shell. The handle turns empty then, while the plain
    // reference spell would be left pointing at a dead object.
    engine::Handle<engine::SceneObject> held = &falling;
    int frames = 0;
    std::size_t last = thrown;
    // The limit of 600 frames, ten seconds, ends the loop if a shell never lands; held is then
    // still set and the check after the loop fails.
    while (held && frames < 60 * 10) {
        stage.Frame();
        ++frames;
        // The view may have gone during the frame just run, so this comes before spell is touched
        // again.
        if (!held) break;
        EXPECT_GE(last - spell.Remaining(), 0u);
        // The counts are unsigned, so a count that rose would wrap round to a huge difference and
        // fail here too.
        EXPECT_LE(last - spell.Remaining(), 1u) << "at most one shell lands in a frame";
        last = spell.Remaining();
    }
    EXPECT_FALSE(held) << "the view leaves with its last shell";
}

// The preview runs along the own troops' lane: from player index 1's spawn point on the second
// player's device, which names its board side RIVAL, as on the first player's from index 0's.
TEST(PathPreview, StartsAtTheOwnSpawnPointOnEitherDevice) {
    for (const int own : {0, 1}) {
        SCOPED_TRACE("own player " + std::to_string(own));
        Stage stage;
        lockstep::StartParameters start;
        start.Config = testing::Config(5, 60, "ONLINE_BOT").ToByteArray();
        auto runner = lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(stage.Cards().assets),
                                                    start, {}, own);
        ASSERT_TRUE(runner);
        stage.Updater().Bind(runner->get());
        (*runner)->RunTicks(2);
        stage.Frame();
        const sim::Frame* frame = stage.Updater().NewestFrame();
        ASSERT_TRUE(frame != nullptr && frame->Map() != nullptr);
        const sim::PathNodeAsset* spawn = frame->Map()->FindNode(
            own == 0 ? sim::MapNodesAsset::kLocalSpawnPoint : sim::MapNodesAsset::kRivalSpawnPoint);
        ASSERT_NE(spawn, nullptr);
        auto& trail = stage.World().Create("LocalPathTrail").Add<PathMarkerTrail>();
        trail.InitPathMarker(own == 0 ? protocol::E_Owner::LOCAL : protocol::E_Owner::RIVAL);
        // The simulation's flat X and Y become the scene's x and z, as y is height in the scene.
        // The node's position is fixed point, hence the conversion and the small tolerance.
        EXPECT_NEAR(trail.Position().x, spawn->Position.X.AsFloat(), 1e-3f);
        EXPECT_NEAR(trail.Position().z, spawn->Position.Y.AsFloat(), 1e-3f);
    }
}

TEST(BattleCamera, PinchZoomsWithinBoundsAndTheSecondPlayerSeesTheBoardMirrored) {
    Stage stage;
    GameplayCamera& camera = stage.Camera();
    stage.Frame();
    auto* lens = camera.Object().Get<render::CameraView>();
    CameraHandler& handler = *camera.Handler();
    // Taken before any zoom, this is the widest view, which the last zoom below must come back to
    // without passing it.
    const float widest = lens->fieldOfView;

    // Fully zoomed out a drag keeps the camera on its battle pose.
    handler.PanCamera({100, 100, 0});
    handler.PanCamera({300, 200, 0});
    EXPECT_NEAR(camera.Object().Position().x, 0, 1e-4f);
    EXPECT_NEAR(camera.Object().Position().z, camera.FinalPosition().z, 1e-4f);

    // Fifty pixels of pinch narrow the view by five degrees, never below the limit.
    handler.ZoomCamera(50, handler.ZoomSpeedTouch);
    // The zoom gets half a second to settle before the lens is read.
    for (int i = 0; i < 30; ++i)
        stage.Frame();
    // The larger of the two values is expected, so the check still holds if the lower bound lies
    // less than five degrees below the starting view.
    EXPECT_NEAR(lens->fieldOfView, std::max(widest - 5, handler.ZoomBounds.x), 1e-3f);
    // At a tenth of a degree per pixel this asks for 500 degrees, far past the limit, so the view
    // must stop exactly at the bound. The negative pinch further down does the same at the wide
    // end.
    handler.ZoomCamera(5000, handler.ZoomSpeedTouch);
    for (int i = 0; i < 30; ++i)
        stage.Frame();
    EXPECT_NEAR(lens->fieldOfView, handler.ZoomBounds.x, 1e-3f);
    handler.ZoomCamera(-5000, handler.ZoomSpeedTouch);
    for (int i = 0; i < 30; ++i)
        stage.Frame();
    EXPECT_NEAR(lens->fieldOfView, widest, 1e-3f);

    // Mirrored half way through its flight, the camera lands on the mirrored battle pose.
    camera.PlayCamAnim(false);
    // 50 frames are about 0.83 seconds, so the camera is still flying when it is mirrored; the 120
    // frames after that give it two more seconds to land.
    for (int i = 0; i < 50; ++i)
        stage.Frame();
    camera.InvertCamera();
    for (int i = 0; i < 120; ++i)
        stage.Frame();
    const glm::vec3 at = camera.Object().Position();
    EXPECT_NEAR(at.z, 49.71f, 0.8f);
    EXPECT_NEAR(at.y, 48.91f, 0.8f);
    // The camera now stands at a z near 50, so a negative forward z points back to the middle. A
    // forward y below -0.5 means it looks more than 30 degrees downwards.
    EXPECT_LT(camera.Object().Forward().z, -0.3f) << "it looks back across the board";
    EXPECT_LT(camera.Object().Forward().y, -0.5f);
}

// Lets a test configure a component from pairs of name and text, without a scene file on disk.
engine::Fields FieldsOf(std::vector<std::pair<std::string, std::string>> values) {
    return engine::Fields("Arena.xml", 1, std::move(values));
}

// Press and release go into separate frames, so the scene sees the key held for one frame and let
// go in the next. Each tap therefore also moves the scene on by two frames.
void TapKey(Stage& stage, engine::input::Key key) {
    stage.World().Input().Push(engine::input::KeyEvent{key, true});
    stage.Frame();
    stage.World().Input().Push(engine::input::KeyEvent{key, false});
    stage.Frame();
}

TEST(CameraPath, PassesEveryPointAndRefusesAPathItCannotFly) {
    Stage stage;
    CameraPath& path = stage.World().Create("Flight").Add<CameraPath>();
    // Points are split at semicolons, with or without a space after them, and each needs three
    // numbers.
    path.Configure(FieldsOf({{"points", "0 10 -20; 10 5 -10;20 10 0"}, {"lookAt", "0 0 0"}}));
    ASSERT_EQ(path.points.size(), 3u);
    // The parameter runs from 0 to 1 over the whole path, so the middle one of three points sits
    // at 0.5. Values outside, here -1 and 2, stay at the nearest end.
    const struct {
        float t;
        glm::vec3 at;
    } passes[] = {
        {-1, {0, 10, -20}}, {0, {0, 10, -20}}, {0.5f, {10, 5, -10}}, {1, {20, 10, 0}}, {2, {20, 10, 0}}};
    for (const auto& pass : passes) {
        const glm::vec3 at = path.PointAt(pass.t);
        EXPECT_NEAR(glm::distance(at, pass.at), 0, 1e-4f) << "t " << pass.t;
    }
    // Between two points the curve runs on, without a kink back towards the start.
    EXPECT_GT(path.PointAt(0.3f).x, path.PointAt(0.2f).x);

    // In order: a single point, which makes no path; no point at all; a second point short of a
    // coordinate; and a second point that is not numeric.
    for (const char* bad : {"1 2 3", "", "1 2 3; 4 5", "1 2 3; a b c"}) {
        CameraPath& broken = stage.World().Create("Broken").Add<CameraPath>();
        EXPECT_THROW(broken.Configure(FieldsOf({{"points", bad}})), std::exception)
            << "points \"" << bad << "\"";
    }
}

TEST(CamPathPlayer, ReleasingQFliesTheSpareCameraAndWHandsBackOnlyInDevelopmentBuilds) {
    Stage stage;
    engine::SceneObject& spare = stage.World().Create("CamPathCamera");
    spare.Add<render::CameraView>(stage.Graphics()).depth = 1;
    spare.Add<CameraPath>().Configure(
        FieldsOf({{"points", "-30 12 -22; 0 7 -17; 30 18 4"}, {"lookAt", "0 0 0"}}));
    // The spare camera starts switched off, so when it is active later, the player must have
    // switched it on.
    spare.SetActive(false);
    CamPathPlayer& player = stage.World().Create("Director").Add<CamPathPlayer>();
    player.Configure(FieldsOf({{"Camera", "CamPathCamera"}}));
    stage.Frame();
    // The player finds its camera by the name in the Camera field, and must do so although that
    // object is inactive.
    ASSERT_EQ(player.Camera(), &spare);
    ASSERT_NE(player.Path(), nullptr);

    data::SessionPersistentData& session = stage.Cards().session;
    session.DevelopmentBuild = false;
    TapKey(stage, engine::input::Key::Q);
    EXPECT_FALSE(spare.ActiveSelf()) << "a player's build has no camera flights";

    session.DevelopmentBuild = true;
    // Press and release are pushed by hand here instead of through TapKey(), so that the state
    // between them can be checked.
    stage.World().Input().Push(engine::input::KeyEvent{engine::input::Key::Q, true});
    stage.Frame();
    EXPECT_FALSE(spare.ActiveSelf()) << "the flight starts when Q is let go";
    stage.World().Input().Push(engine::input::KeyEvent{engine::input::Key::Q, false});
    stage.Frame();
    EXPECT_TRUE(spare.ActiveSelf());
    EXPECT_TRUE(player.Path()->Playing());

    // Three seconds in, the flight must still be running; five more make eight, past its end at
    // seven.
    for (int i = 0; i < 60 * 3; ++i)
        stage.Frame();
    EXPECT_TRUE(player.Path()->Playing()) << "the flight takes seven seconds";
    for (int i = 0; i < 60 * 5; ++i)
        stage.Frame();
    EXPECT_FALSE(player.Path()->Playing());
    // The flight ends on the last of the points configured above, and the camera stays there.
    EXPECT_NEAR(glm::distance(spare.Position(), glm::vec3(30, 18, 4)), 0, 1e-3f);
    // The path looks at the origin, so the way there is the negated position. A dot product above
    // 0.999 allows an error of about 2.5 degrees.
    EXPECT_GT(glm::dot(spare.Forward(), glm::normalize(-spare.Position())), 0.999f)
        << "it looks at the board";

    TapKey(stage, engine::input::Key::W);
    EXPECT_FALSE(spare.ActiveSelf());
    // The session belongs to the shared catalogue, so the flag is put back for the tests that
    // follow.
    session.DevelopmentBuild = false;
}

}  // namespace
}  // namespace ombrel::battleview
