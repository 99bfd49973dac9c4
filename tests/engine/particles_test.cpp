/*
 * Steps particle systems, whole effects and trails by hand with fixed time steps and checks what
 * is alive after each stretch; beams are built once from a material and counted. Nothing here is
 * drawn: what would be drawn is gathered in an EffectList and judged by its number of pieces. The
 * expected counts follow from the rates, lifetimes and step lengths, so changing one of these
 * means working out the others again.
 */
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/beam.h"
#include "engine/render/trail.h"

namespace ombrel::render {
namespace {

// Each range has equal ends, which takes chance out of lifetime, speed and size. A count of 0
// gives a system that emits only by rate or by hand.
EmitterSettings Burst(int count, float lifetime) {
    EmitterSettings s;
    s.burst = count;
    s.duration = 0.2f;
    s.lifetime = {lifetime, lifetime};
    s.speed = {1, 1};
    s.size = {1, 1};
    return s;
}

// Advances in steps of 0.05 s. The small allowance keeps a rounded sum from adding a step: 0.3 s
// takes six steps even if they add up to slightly less than 0.3.
void Step(ParticleSystem& system, float seconds, const glm::mat4& owner = glm::mat4(1)) {
    for (float t = 0; t < seconds - 1e-6f; t += 0.05f)
        system.Update(0.05f, owner);
}

TEST(ParticleSystemTest, APooledBurstEndsAndRestartsCleanly) {
    ParticleSystem system(Burst(12, 0.5f));
    EXPECT_FALSE(system.IsAlive());
    system.Play();
    // The whole burst comes out in the first update after Play.
    system.Update(0.05f, glm::mat4(1));
    EXPECT_EQ(system.Particles().size(), 12u);
    // The system is now 0.35 s old: past its duration of 0.2 s, but short of the particles'
    // lifetime of 0.5 s. It has stopped emitting and yet is alive.
    Step(system, 0.3f);
    EXPECT_FALSE(system.IsEmitting());  // a burst that does not loop emits once
    EXPECT_TRUE(system.IsAlive());
    // At 0.85 s the last particle has died, and with it the system.
    Step(system, 0.5f);
    EXPECT_FALSE(system.IsAlive());
    system.Restart();
    system.Update(0.05f, glm::mat4(1));
    EXPECT_EQ(system.Particles().size(), 12u);
    // Passing true also removes the living particles; without it they would live on, as the next
    // test shows.
    system.Stop(true);
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystemTest, RatesEmitSteadilyAndLoopingKeepsGoing) {
    // A lifetime of 10 s outlasts the 3 s simulated here, so the count is simply what has been
    // emitted.
    EmitterSettings s = Burst(0, 10);
    s.rate = 20;
    s.duration = 0.5f;
    s.looping = true;
    ParticleSystem system(s);
    system.Play();
    // Two seconds at 20 per second make 40, over four rounds of the 0.5 s duration. The tolerance
    // of 2 allows for rounding at the steps.
    Step(system, 2);
    EXPECT_NEAR(static_cast<float>(system.Particles().size()), 40, 2);
    EXPECT_TRUE(system.IsEmitting());
    system.Stop();
    Step(system, 1);
    EXPECT_NEAR(static_cast<float>(system.Particles().size()), 40, 2);  // stopping keeps the living ones
}

TEST(ParticleSystemTest, OwnerPlacesAndScalesWorldSpaceParticles) {
    EmitterSettings s = Burst(5, 1);
    // Without speed the particles stay where they were born, so their position shows the owner's
    // placement alone.
    s.speed = {0, 0};
    ParticleSystem system(s);
    // The scale applies first and the translation second, so the centre stays at (3, 0, -2) and is
    // not doubled. The start size of 1 becomes 2.
    const glm::mat4 owner = glm::scale(glm::translate(glm::mat4(1), glm::vec3(3, 0, -2)), glm::vec3(2));
    system.Play();
    system.Update(0.01f, owner);
    for (const auto& p : system.Particles()) {
        EXPECT_NEAR(glm::distance(p.position, glm::vec3(3, 0, -2)), 0, 1e-4f);
        EXPECT_FLOAT_EQ(p.size, 2);
    }
    system.SetStartColor({1, 0, 0, 1});
    // Emit adds its particle at once, without Play or Update, and the newest is last in the list.
    system.Emit(1);
    EXPECT_EQ(system.Particles().back().color, (Color{1, 0, 0, 1}));
}

TEST(ParticleSystemTest, PlacedParticlesStayUntilReplaced) {
    ParticleSystem system(Burst(0, 1));
    std::vector<Particle> row(5);
    for (size_t i = 0; i < row.size(); ++i) {
        row[i].position = {0, 0, 2.0f * static_cast<float>(i)};
        // A negative lifetime marks a particle that does not age out: all five survive the 3 s
        // below, without Play ever being called.
        row[i].lifetime = -1;
    }
    system.SetParticles(row);
    Step(system, 3);
    ASSERT_EQ(system.Particles().size(), 5u);
    EXPECT_EQ(system.Particles()[4].position.z, 8);
    EffectList list;
    system.AppendTo(list);
    EXPECT_EQ(list.PieceCount(), 5u);
    // An empty list replaces the five as any other would, which leaves nothing alive.
    system.SetParticles({});
    EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleEffectTest, SampleEffectsLoadAndBadOnesNameTheirFault) {
    TextureAtlas atlas;
    SpriteLibrary sprites(std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas);
    EffectLibrary effects(std::filesystem::path(OMBREL_ASSET_DIR) / "effects", sprites);
    for (const char* name : {"FX_BlueDeadExplosion", "FX_BlueSpawn"}) {
        ParticleEffect effect = effects.Make(name);
        effect.Play();
        effect.Update(0.05f, glm::mat4(1));
        EXPECT_TRUE(effect.IsPlaying()) << name;
        // Sixty steps are 3 s, the time within which a sample effect has to finish.
        for (int i = 0; i < 60; ++i)
            effect.Update(0.05f, glm::mat4(1));
        EXPECT_FALSE(effect.IsPlaying()) << name << " must end by itself: pooled effects do not loop";
    }
    EXPECT_THROW(effects.Make("FX_None"), EffectError);
    struct Case {
        const char* document;
        const char* mentions;
    };
    // Each document has a single fault. The unknown sprite shows that sprites are looked up while
    // parsing, which is why ParseEffect takes the library.
    const Case cases[] = {
        {"<effect/>", "at least one"},
        {R"(<effect><emitter sprite="fx/nothing"/></effect>)", "nothing.svg"},
        {R"(<effect><emitter start="red"/></effect>)", "\"red\" is not a colour"},
        {R"(<effect><emitter shape="cube"/></effect>)", "shape must be"},
        {R"(<effect><emitter rate="-3"/></effect>)", "cannot be negative"},
    };
    for (const auto& c : cases) {
        try {
            ParseEffect(c.document, "effects/broken.xml", sprites);
            ADD_FAILURE() << c.document;
        } catch (const EffectError& error) {
            EXPECT_NE(std::string(error.what()).find(c.mentions), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("effects/broken.xml"), std::string::npos)
                << error.what();
        }
    }
}

TEST(TrailTest, FollowsItsOwnerAndDiesAwayWhenEmissionStops) {
    Trail trail;
    trail.time = 0.3f;
    // Ten points 0.2 apart, laid down over 0.2 s, so none has reached the trail time of 0.3 s yet.
    for (int i = 0; i < 10; ++i)
        trail.Update(0.02f, {0.2f * static_cast<float>(i), 0, 0});
    EXPECT_EQ(trail.PointCount(), 10u);
    trail.Update(0.02f, {1.81f, 0, 0});  // closer than the minimum distance: no new point
    EXPECT_EQ(trail.PointCount(), 10u);
    // With emission off, the jump to x = 5 adds no point; the updates only age those already
    // there.
    trail.emitting = false;
    for (int i = 0; i < 7; ++i)
        trail.Update(0.02f, {5, 0, 0});  // the oldest points outlive the trail time
    // The first point is now about 0.34 s old and gone, while the last is about 0.16 s old and
    // remains.
    EXPECT_LT(trail.PointCount(), 10u);
    EXPECT_FALSE(trail.Empty());
    for (int i = 0; i < 20; ++i)
        trail.Update(0.02f, {5, 0, 0});
    EXPECT_TRUE(trail.Empty());
}

TEST(BeamTest, LaserMaterialGivesEndsWidthAndColour) {
    Material laser(Shader::Laser);
    laser.SetVector("_StartPoint", {1, 2, 3, 0});
    laser.SetVector("_EndPoint", {1, 2, 13, 0});
    laser.SetFloat("_Scale", 2);
    laser.SetColor("_Color", {1, 0, 0, 1});
    const Beam beam = Beam::FromLaserMaterial(laser, {});
    EXPECT_EQ(beam.end, glm::vec3(1, 2, 13));
    EXPECT_FLOAT_EQ(beam.width, 0.6f);
    EffectList list;
    beam.AppendTo(list);
    // The beam runs from z = 3 to z = 13, a length of 10, hence five pulses.
    EXPECT_EQ(list.PieceCount(), 2u + 5u);  // glow and core, and a pulse per two units
    EXPECT_FALSE(Material(Shader::Lit).HasProperty("_StartPoint"));
}

}  // namespace
}  // namespace ombrel::render
