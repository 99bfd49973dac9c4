// The phone services that this build keeps in the profile folder: the analytics journal, the
// notification schedule and the games-service identity.
#include "core/clock.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "platform/services/analytics_gateway.h"
#include "platform/services/games_sign_in.h"
#include "platform/services/notification_scheduler.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace ombrel::platform::services {
namespace {

// Gives each test a folder of its own to stand in for the profile folder. The tests hand a service
// a file in it, let that object go or build a second one on the same path, and compare what comes
// back, so the file is the only thing two runs share. Lines and Read look at the files directly,
// past the services.
struct LocalServices : ::testing::Test {
    // The running test's name is part of the path, so tests of this fixture don't meet in one
    // folder even when run side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() /
        ("local-services-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that was killed never reached its destructor, so leftovers are cleared first; an old
    // journal or identity would otherwise be read as this test's own.
    LocalServices() {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    ~LocalServices() override { std::filesystem::remove_all(dir); }

    // A final line break adds no empty entry, and a file that cannot be opened gives an empty
    // list, so callers check the size before using front or back.
    static std::vector<std::string> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(LocalServices, AnalyticsJournalIsOneJsonObjectALineAndStaysWithinItsBound) {
    const auto journal = dir / "analytics.jsonl";
    AnalyticsGateway gateway(journal);
    // A value a player typed, with a line break and quotes, stays one line and reads back whole.
    gateway.Record({AnalyticsService::Product, "event", "SQUAD_CREATED", {{"name", "Red \"Sun\"\nTeam"}}});
    auto lines = Lines(journal);
    ASSERT_EQ(lines.size(), 1u);
    const auto first = io::JsonDocument::Parse(lines[0], "journal line");
    EXPECT_EQ(first.Root().Get("service").String(), "product");
    EXPECT_EQ(first.Root().Get("name").String(), "SQUAD_CREATED");
    EXPECT_EQ(first.Root().Get("properties").Get("name").String(), "Red \"Sun\"\nTeam");

    const std::string padding(400, 'x');
    // Multiplying before dividing keeps the half: a bound of 100,000 bytes would give 625 records.
    // Their padding alone is about two and a half journals, more than the current and the
    // moved-aside file may hold together, so the journal has to move aside more than once.
    const int records = static_cast<int>(AnalyticsGateway::kJournalBytes * 5 / 2 / padding.size());
    for (int i = 0; i < records; ++i)
        gateway.Record(
            {AnalyticsService::Game, "design", "Step", {{"i", std::to_string(i)}, {"pad", padding}}});
    auto older = journal;
    // Appending with += extends the file name to analytics.jsonl.1; the / operator would name a
    // child of the journal instead.
    older += ".1";
    ASSERT_TRUE(std::filesystem::exists(older));
    EXPECT_LE(std::filesystem::file_size(journal), AnalyticsGateway::kJournalBytes);
    EXPECT_LE(std::filesystem::file_size(older), AnalyticsGateway::kJournalBytes);
    lines = Lines(journal);
    ASSERT_FALSE(lines.empty());
    const auto last = io::JsonDocument::Parse(lines.back(), "journal line");
    EXPECT_EQ(last.Root().Get("properties").Get("i").String(), std::to_string(records - 1));
    // The moved-aside journal ends where the current one begins: nothing in between is lost.
    const auto before = io::JsonDocument::Parse(Lines(older).back(), "journal line");
    const auto after = io::JsonDocument::Parse(lines.front(), "journal line");
    // If the older file ends with record 41, the current one must begin with 42.
    EXPECT_EQ(std::stoi(before.Root().Get("properties").Get("i").String()) + 1,
              std::stoi(after.Root().Get("properties").Get("i").String()));
}

TEST_F(LocalServices, NotificationScheduleOutlivesTheRunUntilCancelledOrDue) {
    ManualClock clock;
    // The schedulers are given only a file, so the manual clock has to be in place before the
    // first is built.
    ScopedClock scope(clock);
    const auto file = dir / "notifications.json";
    const std::int64_t now = clock.UtcMilliseconds();
    {
        NotificationScheduler scheduler(file);
        scheduler.RegisterChannel({"chest", "Chests", "A chest is ready", 3});
        // No channel called nobody was registered, so this is refused, and the count of two below
        // shows it was not stored either.
        EXPECT_FALSE(scheduler.Schedule({"nobody", "t", "x", "", "", now + 1000}));
        EXPECT_TRUE(
            scheduler.Schedule({"chest", "Ombrel", "Your chest is open", "small", "chest", now + 60'000}));
        EXPECT_TRUE(scheduler.Schedule({"chest", "Ombrel", "Come back", "small", "", now + 3'600'000}));
    }
    {
        // Nothing is registered on this second scheduler: the stored entries come back without
        // their channel being announced again.
        NotificationScheduler again(file);
        ASSERT_EQ(again.Scheduled().size(), 2u);
        EXPECT_EQ(again.Scheduled()[0].text, "Your chest is open");
        EXPECT_EQ(again.Scheduled()[0].largeIcon, "chest");
        EXPECT_EQ(again.Scheduled()[1].fireTimeMs, now + 3'600'000);
    }
    // 120 seconds is past the reminder due at 60,000 ms but well short of the one at 3,600,000 ms,
    // so exactly one entry remains.
    clock.AdvanceSeconds(120);  // the chest's reminder was shown while the game was closed
    {
        NotificationScheduler later(file);
        ASSERT_EQ(later.Scheduled().size(), 1u);
        EXPECT_EQ(later.Scheduled()[0].text, "Come back");
        later.CancelAll();
    }
    // A fresh scheduler reads the file again, which proves that CancelAll reached the disk and not
    // just the object's memory.
    EXPECT_TRUE(NotificationScheduler(file).Scheduled().empty());

    // The unnamed stream closes at the end of the statement, so the cut-off text is on disk before
    // the next scheduler reads it.
    std::ofstream(file) << "[{\"channel\": ";
    log::Capture captured;
    EXPECT_TRUE(NotificationScheduler(file).Scheduled().empty());
    EXPECT_TRUE(captured.Contains("notification schedule could not be read"));
}

TEST_F(LocalServices, GamesSignInMakesAPrivateIdentityOnceAndReadsItBack) {
    const auto file = dir / "games_identity.json";
    GamesAccount first;
    {
        GamesSignIn signIn(file);
        bool answered = false;
        signIn.Authenticate([&](bool success, const std::string& error) {
            answered = true;
            EXPECT_TRUE(success) << error;
        });
        EXPECT_FALSE(answered) << "never inside the asking call";
        // The answer is delivered by Poll, so a caller that never polls hears nothing.
        signIn.Poll();
        ASSERT_TRUE(answered);
        ASSERT_TRUE(signIn.SignedIn());
        // Copied by value, because the account is compared after this sign-in object is gone.
        first = *signIn.Account();
    }
    EXPECT_FALSE(first.displayName.empty());
    EXPECT_FALSE(first.userId.empty());
    EXPECT_GE(first.identityToken.size(), 32u);
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries, leaving the permissions alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "only its owner may read the secret";

    GamesSignIn again(file);
    // An empty callback is allowed: Poll must complete the sign-in with nobody to tell.
    again.Authenticate({});
    again.Poll();
    ASSERT_TRUE(again.SignedIn());
    EXPECT_EQ(again.Account()->userId, first.userId);
    EXPECT_EQ(again.Account()->identityToken, first.identityToken);
    EXPECT_NE(again.Account()->serverAuthCode, first.serverAuthCode) << "each sign-in has a code of its own";
    again.SignOut();
    EXPECT_FALSE(again.SignedIn());

    // A damaged identity fails the sign-in with a reason and is left for the player to see.
    std::ofstream(file) << "{\"userId\": 7";
    const std::string damaged = Read(file);
    // Starts empty, so a callback that never ran would also fail the search for the word below.
    std::string reason;
    GamesSignIn broken(file);
    broken.Authenticate([&](bool success, const std::string& error) {
        EXPECT_FALSE(success);
        reason = error;
    });
    broken.Poll();
    EXPECT_FALSE(broken.SignedIn());
    EXPECT_NE(reason.find("damaged"), std::string::npos) << reason;
    EXPECT_EQ(Read(file), damaged);

    // Built without a file there is nowhere to keep an identity, and the sign-in must still
    // answer, with a failure.
    GamesSignIn none;
    bool failed = false;
    none.Authenticate([&](bool success, const std::string&) { failed = !success; });
    none.Poll();
    EXPECT_TRUE(failed);
}

}  // namespace
}  // namespace ombrel::platform::services
