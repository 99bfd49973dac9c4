/*
 * Checks the small helpers and the learnt clock offset of the session data, then the lookup of
 * picture paths in ResourcesDB. The clock test sends a table of answers through one session, so
 * each row starts from the offset the row before it left. The resources test parses a small
 * metadata document, loads the paths from it with a predicate that says which pictures exist, and
 * then asks the getters. Order matters there: a second load is refused, and clearing comes last.
 */
#include "core/io/json_value.h"
#include "data/game_meta_data_db.h"
#include "data/resources_db.h"
#include "data/session_persistent_data.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ombrel::data {
namespace {

// The seed is the sum of the first two dash-separated fields: 12 + 34 = 46, with 56 and 78 left
// out. A field that is no number counts 0, so the 17 in third place adds nothing to Ann and Bob. A
// text with no dash throws.
TEST(SessionPersistentData, MatchSeedsAndTimestamps) {
    EXPECT_EQ(MatchRandomSeed("12-34-56-78-abcd"), 46);
    EXPECT_EQ(MatchRandomSeed("Ann-Bob-17"), 0);
    EXPECT_EQ(MatchRandomSeed("7-x"), 7);
    EXPECT_EQ(MatchRandomSeed("2147483647-1"), -2147483647 - 1) << "the sum wraps";
    EXPECT_THROW(MatchRandomSeed("nodash"), std::invalid_argument);

    using namespace std::chrono;
    // 1999.9 ms must come out as 1999, cut and not rounded. The cast is explicit because the tick
    // of system_clock differs between platforms and may be coarser than a microsecond.
    system_clock::time_point at(duration_cast<system_clock::duration>(microseconds(1'999'900)));
    EXPECT_EQ(TimestampMs(at), 1999);
}

// The server's clock, learnt from its answer to a request: the midpoint of the round trip, the
// line's own delay taken as agreement, and the failure value 0 taught nothing.
TEST(SessionPersistentData, LearnsHowFarTheServersClockRunsAhead) {
    // In milliseconds a year is 31,536,000,000, past 32 bits, so the product starts from a long
    // long.
    constexpr std::int64_t kYear = 365LL * 86'400'000;
    constexpr std::int64_t kSent = 1'767'225'600'000;
    struct Case {
        const char* what;
        std::int64_t server, received, ahead;
        bool changed;
    };
    const Case cases[] = {
        {"a device a year behind", kSent + kYear + 500, kSent + 1000, kYear, true},
        {"the same year again", kSent + kYear + 500, kSent + 1000, kYear, false},
        {"a failed request", 0, kSent + 1000, kYear, false},
        {"an answer before its question", kSent, kSent - 1, kYear, false},
        {"a device an hour ahead", kSent - 3'600'000, kSent, -3'600'000, true},
        {"only the line's delay", kSent + 1500, kSent + 200, 0, true},
    };
    // One session serves all rows, so their order is part of the test. In the first row the
    // midpoint is kSent + 500, which leaves exactly kYear. In the last the server is 1400 ms past
    // the midpoint of kSent + 100; that counts as agreement and stores 0, a change because the
    // hour from the row before was still held.
    SessionPersistentData session;
    for (const Case& c : cases) {
        EXPECT_EQ(session.LearnServerTime(c.server, kSent, c.received), c.changed) << c.what;
        EXPECT_EQ(session.serverClockAheadMs, c.ahead) << c.what;
    }
}

TEST(ResourcesDB, PathsFallBackAndKeysAreChecked) {
    GameMetaDataDB meta;
    auto doc = io::JsonDocument::Parse(R"([{"DataID":"CardUpgradeCost","DataContent":[1]},
        {"DataID":"ArenaRankings","DataContent":[{},{},{},{},{},{},{},{}]},{"DataID":"SeasonsConfig","ArenaLeagueStart":5}])",
                                       "meta");
    // The eight ArenaRankings entries make 0 to 7 the valid arenas, and ArenaLeagueStart makes 5
    // the first arena with a Simp icon.
    std::vector<io::JsonIn> list = {doc.Root().At(0), doc.Root().At(1), doc.Root().At(2)};
    meta.ParseGameMetaData(list);
    std::set<std::string> missing = {"ArenaIcons/Arena_6", "ChestsIcons/SEASON", "ChestsIcons/GOLD_O"};
    ResourcesDB resources;
    resources.InitLoadResources(meta,
                                [&](std::string_view path) { return !missing.count(std::string(path)); });

    EXPECT_EQ(resources.GetArenaIcon(7), "ArenaIcons/Arena_7");
    EXPECT_EQ(resources.GetArenaIcon(6), "ArenaIcons/Arena_0");
    EXPECT_THROW(resources.GetArenaIcon(8), std::out_of_range);
    EXPECT_EQ(resources.GetArenaIconSimp(5), "ArenaIcons/Simp/Arena_5s");
    EXPECT_THROW(resources.GetArenaIconSimp(4), std::out_of_range);
    EXPECT_EQ(resources.GetChestIcon(protocol::E_ChestType::NONE, false), "ChestsIcons/WOODEN");
    EXPECT_EQ(resources.GetChestIcon(protocol::E_ChestType::SEASON, false), "ChestsIcons/WOODEN");
    // The fallback keeps the suffix: GOLD with true wants GOLD_O, which is missing, and gets
    // WOODEN_O rather than WOODEN.
    EXPECT_EQ(resources.GetChestIcon(protocol::E_ChestType::GOLD, true), "ChestsIcons/WOODEN_O");
    EXPECT_EQ(resources.GetMedalImage(protocol::E_Medals::HORDE_CHAMPION), "MedalIcons/Medal_HORDE_CHAMPION");
    EXPECT_EQ(resources.GetArchetypeIcon(protocol::E_UnitArchetype::NONE), nullptr);
    // The two ends differ: a negative index is raised to 0, while one past the last symbol throws.
    EXPECT_EQ(resources.GetClanSymbol(-3), "ClanBadge/Symbols/ClanSymbol0");
    EXPECT_THROW(resources.GetClanSymbol(10), std::out_of_range);
    // The refused load must leave the first one usable, since the pack icons below are still read
    // from it.
    EXPECT_THROW(resources.InitLoadResources(meta, [](std::string_view) { return true; }), std::logic_error);

    struct Case {
        protocol::E_Currencies currency;
        int amount;
        const char* path;
    };
    // Rows sit on both sides of a threshold: 499 and 500 cores get different pictures, as do 99999
    // and 100000 coins. A negative amount takes the smallest pack.
    const Case packs[] = {
        {protocol::E_Currencies::HARD_CURRENCY, 499, "ShopIcons/cores0"},
        {protocol::E_Currencies::HARD_CURRENCY, 500, "ShopIcons/cores1"},
        {protocol::E_Currencies::HARD_CURRENCY, 13999, "ShopIcons/cores4"},
        {protocol::E_Currencies::HARD_CURRENCY, 14000, "ShopIcons/cores5"},
        {protocol::E_Currencies::SOFT_CURRENCY, -5, "ShopIcons/coins0"},
        {protocol::E_Currencies::SOFT_CURRENCY, 99999, "ShopIcons/coins1"},
        {protocol::E_Currencies::SOFT_CURRENCY, 100000, "ShopIcons/coins2"},
    };
    for (const auto& c : packs)
        EXPECT_EQ(*resources.GetResourceIcon(c.currency, c.amount), c.path) << c.amount;
    EXPECT_EQ(resources.GetResourceIcon(protocol::E_Currencies::NONE, 5), nullptr);

    resources.ClearDictionaries();
    EXPECT_THROW(resources.GetArenaIcon(0), std::out_of_range);
}

}  // namespace
}  // namespace ombrel::data
