// Backdrop motes: read from a layout, born inside their area, kept in their pool, drawn faded and
// with the widget's alpha, still while hidden, and the same again from the same seed.

#include "engine/random.h"
#include "engine/ui/layout_error.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/widgets.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ombrel::ui {
namespace {

namespace fs = std::filesystem;

// Gives each test its own layout folder on disk and a canvas that lends its services to the
// library. Layouts loaded here bring a canvas of their own, so the fixture's canvas is never the
// one being ticked or drawn.
class ParticlesWidget : public ::testing::Test {
protected:
    ParticlesWidget() {
        canvas.referenceSize = {1920, 1080};
        canvas.SetScreenSize({1920, 1080});
        fs::create_directories(root);
    }
    ~ParticlesWidget() override { fs::remove_all(root); }
    // Wraps the body in a one-canvas layout and reads it back through a fresh library. The file is
    // truncated on each call, so one test can load many bodies in turn; the stream is a temporary,
    // closed and flushed before the library reads.
    Layout Load(const std::string& body) {
        std::ofstream(root / "motes.xml", std::ios::trunc)
            << "<layout><canvas name=\"C\">" << body << "</canvas></layout>";
        return LayoutLibrary::Create(root, canvas.services)->Load("motes.xml");
    }
    // Adding 0.5 rounds to the nearest frame count, so a float product just under a whole number
    // does not lose a frame: 1 second gives 60.5, cut to 60 steps.
    void Run(float seconds, Canvas& c) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            c.Update(1.0f / 60);
    }

    // Process id plus test name keeps tests running in parallel out of each other's folder, which
    // the destructor deletes whole.
    fs::path root =
        fs::temp_directory_path() / ("particles-widget-" + std::to_string(::getpid()) +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    testing::MonospaceMeasure measure;
    // Holds a pointer to measure, so it must stay declared after it: members are destroyed in
    // reverse order.
    Canvas canvas{"Canvas", UiServices{.text = &measure}};
};

// Rate times life is 100 * 2 = 200 motes against 20 slots, so the capacity is what limits the
// count.
constexpr const char* kMotes =
    R"(<particles name="Motes" sprite="fx/glow" color="#FFC84A/0.5" anchor="center" size="400 300"
                  capacity="20" rate="100" life="2" drift="0 30" wander="5" moteSize="10 20" fade="0.5"/>)";

TEST_F(ParticlesWidget, MotesStayNearTheirAreaWithinTheirPoolAndDrawWithTheWidgetsAlpha) {
    Layout layout = Load(kMotes);
    Canvas* c = &layout.Root();
    c->referenceSize = {1920, 1080};
    c->SetScreenSize({1920, 1080});
    auto& motes = layout.Get<Particles>("Motes");
    EXPECT_EQ(motes.sprite, "fx/glow");
    EXPECT_EQ(motes.Capacity(), 20u);
    // A single number in the layout sets both ends of the life range.
    EXPECT_EQ(motes.life, glm::vec2(2, 2));
    EXPECT_EQ(motes.drift, glm::vec2(0, 30));
    EXPECT_FALSE(motes.CatchesPointer());
    c->Update(0);

    // Sizing the area warms it: far more are owed than the pool holds, so the pool is full.
    motes.SetEmissionArea({200, 90});
    const Particles::Mote* slots = motes.Pool().data();
    EXPECT_EQ(motes.AliveCount(), 20u);
    const float reach = motes.MaxDrift();
    // Fastest mote: 5 sideways and 30 + 5 upwards, held for the full 2 seconds, about 70.7 units.
    EXPECT_NEAR(reach, std::hypot(5.0f, 35.0f) * 2, 1e-3f);
    for (int second = 0; second < 3; ++second) {
        Run(1, *c);
        EXPECT_LE(motes.AliveCount(), 20u);
        for (const auto& m : motes.Pool()) {
            // Spent slots stay in the pool, so their stale positions are skipped.
            if (m.life <= 0) continue;
            EXPECT_LE(std::abs(m.position.x), 100 + reach);
            EXPECT_LE(std::abs(m.position.y), 45 + reach);
            // Even the slowest climbs at 30 - 5 = 25 a second, so none sinks below the area's
            // lower edge at -45.
            EXPECT_GE(m.position.y, -45 - 1e-3f) << "every mote rises";
        }
    }
    EXPECT_EQ(motes.Pool().data(), slots) << "the pool is never reallocated";

    testing::RecordingPainter painter;
    motes.alpha = 0.5f;
    c->Draw(painter);
    // Without this the loop below could pass by checking nothing.
    ASSERT_FALSE(painter.images.empty());
    EXPECT_LE(painter.images.size(), motes.AliveCount());
    const glm::vec2 centre = motes.CanvasBounds().Center();
    for (const auto& draw : painter.images) {
        EXPECT_EQ(draw.sprite, "fx/glow");
        // Colour alpha 0.5 times widget alpha 0.5 is the ceiling; fading only lowers it.
        EXPECT_LE(draw.color.a, 0.25f + 1e-4f);
        const glm::vec2 size = draw.rect.Size();
        EXPECT_GE(size.x, 10 - 1e-3f);
        EXPECT_LE(size.x, 20 + 1e-3f);
        EXPECT_NEAR(size.x, size.y, 1e-3f);
        const glm::vec2 at = draw.transform.Apply(draw.rect.Center()) - centre;
        EXPECT_LE(std::abs(at.x), 100 + reach + 1);
    }

    // Hidden: nothing drawn and nothing moves.
    const std::vector<Particles::Mote> before(motes.Pool().begin(), motes.Pool().end());
    motes.SetActive(false);
    Run(1, *c);
    painter.images.clear();
    c->Draw(painter);
    EXPECT_TRUE(painter.images.empty());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(motes.Pool()[i].position, before[i].position) << i;
}

TEST_F(ParticlesWidget, ANewbornFadesInAndTheSameSeedGivesTheSameMotes) {
    Layout layout = Load(kMotes);
    auto& motes = layout.Get<Particles>("Motes");
    // Must be set before the area, since sizing the area is what warms the pool.
    motes.prewarm = false;
    // One mote per 1/60 second step, which makes the counts below exact.
    motes.rate = 60;
    motes.SetEmissionArea({200, 90});
    EXPECT_EQ(motes.AliveCount(), 0u) << "no warm start asked for";
    motes.Advance(1.0f / 60);
    ASSERT_EQ(motes.AliveCount(), 1u);
    testing::RecordingPainter painter;
    motes.Paint(painter, 1);
    EXPECT_TRUE(painter.images.empty()) << "born unseen";
    motes.Advance(1.0f / 60);
    ASSERT_EQ(motes.AliveCount(), 2u);
    motes.Paint(painter, 1);
    // Two are alive, but only the older one has any alpha yet.
    ASSERT_EQ(painter.images.size(), 1u);
    EXPECT_LT(painter.images[0].color.a, 0.05f) << "a mote fades in, it does not pop";

    auto warm = [&](std::uint64_t seed) {
        engine::Random::Seed(seed);
        motes.prewarm = true;
        motes.SetEmissionArea({200, 90});
        std::vector<glm::vec2> at;
        for (const auto& m : motes.Pool())
            at.push_back(m.position);
        return at;
    };
    EXPECT_EQ(warm(11), warm(11));
    // Also shows that setting the same area again refills the pool; leftover motes would satisfy
    // the equality above by themselves.
    EXPECT_NE(warm(11), warm(12));
}

TEST_F(ParticlesWidget, LayoutsRefuseBadValues) {
    for (const char* bad :
         {R"(<particles capacity="-1"/>)", R"(<particles capacity="5000"/>)", R"(<particles life="soon"/>)",
          R"(<particles drift="1"/>)", R"(<particles prewarm="yes"/>)", R"(<particles fill="radial"/>)"}) {
        EXPECT_THROW(Load(bad), LayoutError) << bad;
    }
}

}  // namespace
}  // namespace ombrel::ui
