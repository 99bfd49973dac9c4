// The numbers behind chest countdowns, prices, counters and reward bars.

#include "meta/cards/chest_rewards.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/reward_counters.h"

#include <gtest/gtest.h>

#include <vector>

namespace ombrel::cards {
namespace {

// Parts that are zero are left out, and fractions of a second are dropped. Seconds are hidden by
// the hour of the day rather than the total: 3h 20m 5s has hour 3 and loses its 5 seconds, while
// 24h 5m 30s has 24 % 24 = 0 and keeps its 30.
TEST(ChestTiming, DurationTextsDropSecondsOnceHoursShowAndEndInABlank) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {3 * 3600 + 20 * 60 + 5, "3h 20m "},
        {59 * 60 + 30, "59m 30s "},
        {45, "45s "},
        {26 * 3600, "26h "},                       // days fold into hours
        {24 * 3600 + 5 * 60 + 30, "24h 5m 30s "},  // the hour of the day is 0, so seconds show
        {3600, "1h "},
        {59, "59s "},
        {0.7, ""},
        {0, ""},
        {-3, ""},
        {7 * 86400 + 0.5, "168h "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DurationText(c.seconds), c.text) << c.seconds;
}

// The price is the time divided by the seconds one core buys, rounded up: 601 / 600 gives 2, and a
// single second already costs a whole core. A rate of 0 gives a price of 0.
TEST(ChestTiming, OpeningAtOnceCostsWholeCoresRoundedUp) {
    EXPECT_EQ(OpenCost(1, 600), 1);
    EXPECT_EQ(OpenCost(600, 600), 1);
    EXPECT_EQ(OpenCost(601, 600), 2);
    EXPECT_EQ(OpenCost(0, 600), 0);
    EXPECT_EQ(OpenCost(500, 0), 0);  // a broken rate table opens nothing for free by accident
}

// The argument is in minutes, so 90 reads as 1h 30m. A whole hour leaves out the minutes but keeps
// the blank after the "h".
TEST(ChestTiming, VideoBadgesNameTheTimeTheyTakeOff) {
    EXPECT_EQ(AdReduceText(90), "- 1h 30m");
    EXPECT_EQ(AdReduceText(60), "- 1h ");
    EXPECT_EQ(AdReduceText(30), "- 30m");
}

// A gain up to ten gets one icon per unit; above that there are ten, each worth the rounded-down
// share, and the last takes the remainder. For 47 the share is 4, nine icons carry 36, and the
// last carries 11.
TEST(RewardCounters, AGainSplitsIntoIconsThatAddUpToIt) {
    struct Case {
        std::int32_t amount, icons, share, last;
    };
    const Case cases[] = {{0, 0, 0, 0},   {5, 5, 1, 1},    {9, 9, 1, 1},        {10, 10, 1, 1},
                          {41, 10, 4, 5}, {47, 10, 4, 11}, {1000, 10, 100, 100}};
    for (const Case& c : cases) {
        const IconSplit split = SplitIntoIcons(c.amount, {});
        EXPECT_EQ(split.icons, c.icons) << c.amount;
        EXPECT_EQ(split.share, c.share) << c.amount;
        EXPECT_EQ(split.lastShare, c.last) << c.amount;
        if (split.icons > 0) {
            EXPECT_EQ(split.share * (split.icons - 1) + split.lastShare, c.amount);
        }
    }
}

// The shown level trails the store's level, passed last, until the shown amount reaches the
// threshold. The bar then measures progress inside the new level, not from zero: (105 - 100) /
// (250 - 100) = 5 / 150.
TEST(RewardCounters, ExperienceMovesToTheNextThresholdWhenTheShownAmountReachesIt) {
    const std::vector<std::int32_t> table{0, 100, 250, 500};  // level 1 ends at 100
    ExpShown shown = ExpForStore(table, 1, 85);
    ASSERT_EQ(ExpText(shown), "85/100");
    shown = AddExp(shown, 10, table, 2);
    EXPECT_EQ(ExpText(shown), "95/100");  // not yet: the store's new level shows only at 100
    shown = AddExp(shown, 10, table, 2);
    EXPECT_EQ(ExpText(shown), "105/250");
    EXPECT_EQ(shown.level, 2);
    EXPECT_NEAR(shown.fill, 5.0f / 150.0f, 1e-4f);
    EXPECT_EQ(ParseExpText("105/250")->threshold, 250);
    EXPECT_FALSE(ParseExpText("lots"));
}

// Level 3 has no entry in a table whose last index is 2, so there is no threshold to show. The
// text is then a bare number, which must still parse back.
TEST(RewardCounters, TheLastLevelShowsBareExperienceAndAFullBar) {
    const std::vector<std::int32_t> table{0, 100, 250};
    const ExpShown top = ExpForStore(table, 3, 900);
    EXPECT_EQ(ExpText(top), "900");
    EXPECT_FLOAT_EQ(top.fill, 1.0f);
    EXPECT_EQ(ExpText(AddExp(top, 50, table, 3)), "950");
    EXPECT_EQ(ParseExpText("950")->experience, 950);
}

// The total is given apart from the contents, so a test can make the two disagree.
protocol::ChestRewardOutputData Reply(std::int32_t total, std::int32_t cores, std::int32_t gold,
                                      std::vector<protocol::UnitReward> cards) {
    protocol::ChestRewardOutputData reply;
    reply.TotalRewards = total;
    reply.HardCurrencyAmount = cores;
    reply.SoftCurrencyAmount = gold;
    reply.UnitsRewarded = std::move(cards);
    return reply;
}

// Five rewards are cores, gold and three cards. The call zeroes the currencies in the reply it is
// given, so a second call on the same reply would not list them again. In the second reply the 0
// cores get no entry, and gold moves to the front.
TEST(ChestRewards, CoresComeFirstThenGoldThenTheCardsInOrder) {
    auto reply = Reply(5, 12, 80, {{"RUSH_U", 4, false}, {"BOOMER_U", 2, true}, {"MINIR_U", 1, false}});
    const auto list = SetRewardsData(reply, {});
    ASSERT_EQ(list.size(), 5u);
    EXPECT_TRUE(list[0].isHardCurrency);
    EXPECT_EQ(list[0].hardCurrencyAmount, 12);
    EXPECT_TRUE(list[1].isSoftCurrency);
    EXPECT_EQ(list[2].unitId, "RUSH_U");
    EXPECT_TRUE(list[3].isNewCard);
    EXPECT_EQ(list[4].unitId, "MINIR_U");
    EXPECT_EQ(reply.HardCurrencyAmount, 0);  // consumed, as the screen hands them out once
    EXPECT_EQ(reply.SoftCurrencyAmount, 0);

    auto goldOnly = Reply(2, 0, 30, {{"RUSH_U", 3, false}});
    const auto second = SetRewardsData(goldOnly, {});
    ASSERT_EQ(second.size(), 2u);
    EXPECT_TRUE(second[0].isSoftCurrency);
    EXPECT_EQ(second[1].unitId, "RUSH_U");
}

// The announced total does not pad the list: 3 with no contents gives nothing. The second argument
// decides which IDs are known, so GHOST_U is refused and one reward is left of the announced four.
TEST(ChestRewards, ACountBeyondTheContentsAndCardsOfNoUnitAreLeftOut) {
    auto empty = Reply(3, 0, 0, {});
    EXPECT_TRUE(SetRewardsData(empty, {}).empty());
    auto odd =
        Reply(4, 0, 0, {{"NONE", 1, false}, {"", 2, false}, {"GHOST_U", 1, false}, {"RUSH_U", 2, false}});
    const auto list = SetRewardsData(odd, [](const std::string& id) { return id != "GHOST_U"; });
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].unitId, "RUSH_U");
}

// The increment is the gap divided by the steps, rounded up: 20 / 9 gives 3, which covers the gap
// in seven steps. With no gap it is still 1, never 0.
TEST(ChestRewards, TheBarFillsInAtMostNineStepsAndShowsTheUpgrade) {
    EXPECT_EQ(FillIncrement(0, 9, 9), 1);
    EXPECT_EQ(FillIncrement(0, 20, 9), 3);
    EXPECT_EQ(FillIncrement(0, 25, 9), 3);
    EXPECT_EQ(FillIncrement(5, 5, 9), 1);

    const BarLook below = CardBar(3, 4, 2, 13);
    EXPECT_EQ(below.text, "3/4");
    EXPECT_EQ(below.colour, 0);
    EXPECT_FALSE(below.upgradeReady);
    const BarLook ready = CardBar(6, 4, 2, 13);
    EXPECT_EQ(ready.colour, 1);
    EXPECT_TRUE(ready.upgradeReady);
    EXPECT_FLOAT_EQ(ready.fill, 1.0f);
    // At level 13 of 13 there is nothing left to collect for, so the needed amount is -1 and the
    // text is the bare count. Below the top, surplus cards do not overfill the bar: 6 of 4 stops
    // at 1.
    const BarLook top = CardBar(40, -1, 13, 13);
    EXPECT_EQ(top.text, "40");
    EXPECT_EQ(top.colour, 2);
    EXPECT_FALSE(top.upgradeReady);
}

}  // namespace
}  // namespace ombrel::cards
