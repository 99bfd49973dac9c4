/*
 * Checks the squad rules on hand-made values: rights by rank, ages, donation limits, requestable
 * cards, the request cooldown and arena limits. The donation tests share one state that Click
 * changes as it goes, so the order of clicks within a test matters. The last test paints one badge
 * through two separate routines and compares the resulting widgets with each other.
 */
#include "social/squad_rules.h"

#include "engine/ui/image.h"
#include "engine/ui/widget.h"
#include "social/badge_look.h"
#include "social/board_kit.h"

#include <gtest/gtest.h>

namespace ombrel::social {
namespace {

TEST(SquadRules, RanksOfferOnlyTheActionsBelowThem) {
    struct Case {
        int viewer, member;
        bool kick, promote, demote;
    };
    // Acting on a member takes a higher rank than theirs. Promotion also needs the member to end
    // up below the viewer: 3 may raise 1 to 2, but not 2 to 3. Demotion needs a member above rank
    // 0.
    const Case cases[] = {
        {3, 0, true, true, false},   {3, 1, true, true, true},    {3, 2, true, false, true},
        {2, 0, true, true, false},   {2, 1, true, false, true},   {2, 2, false, false, false},
        {1, 0, true, false, false},  {1, 1, false, false, false}, {0, 0, false, false, false},
        {3, 3, false, false, false},
    };
    for (const auto& c : cases) {
        const auto a = ActionsFor(c.viewer, c.member);
        EXPECT_EQ(a.kick, c.kick) << c.viewer << " on " << c.member;
        EXPECT_EQ(a.promote, c.promote) << c.viewer << " on " << c.member;
        EXPECT_EQ(a.demote, c.demote) << c.viewer << " on " << c.member;
    }
}

TEST(SquadRules, AgesReadInTheirLargestUnit) {
    constexpr std::int64_t kMinute = 60'000, kHour = 60 * kMinute, kDay = 24 * kHour;
    const std::int64_t now = 1'000 * kDay;
    // 29 hours read as one day; the remainder is dropped, not rounded.
    EXPECT_EQ(AgeText(now, now - kDay - 5 * kHour), "1d");
    EXPECT_EQ(AgeText(now, now - 90 * kMinute), "1h");
    EXPECT_EQ(AgeText(now, now - 59 * kMinute), "59m");
    EXPECT_FALSE(AgeText(now, now - 59'000)) << "under a minute the row keeps its text";
    // Unlike AgeText, which returns nothing under a minute, this one starts at "1m".
    EXPECT_EQ(LastSeenText(now, now), "1m");
    EXPECT_EQ(LastSeenText(now, now - 2 * kDay - 5 * kHour), "2d");
}

TEST(SquadRules, PlayerHasSquadOnlyWithARealId) {
    protocol::PlayerSquad squad;
    for (const char* none : {"", "NONE", " "}) {
        squad.SquadID = none;
        EXPECT_FALSE(PlayerHasSquad(&squad)) << '"' << none << '"';
    }
    EXPECT_FALSE(PlayerHasSquad(nullptr));
    squad.SquadID = "S1";
    EXPECT_TRUE(PlayerHasSquad(&squad));
}

// With 20 copies and a daily limit of 100, neither stock nor budget stops the clicks, so the
// arguments decide unless a test changes the state afterwards.
DonationState Common(int perRequest, int alreadyGiven, int requested, int received) {
    DonationState s;
    s.owned = 20;
    s.common = true;
    s.perRequestLimit = perRequest;
    s.alreadyGiven = alreadyGiven;
    s.requested = requested;
    s.received = received;
    s.dailyLimit = 100;
    return s;
}

TEST(SquadRules, ClicksFillTheBatchUpToTheFirstLimit) {
    // Four a request, one already given: three clicks, then the row is spent for this request.
    auto s = Common(4, 1, 10, 0);
    EXPECT_EQ(InitialStatus(s), DonateStatus::ACTIVE);
    EXPECT_TRUE(Click(s).accepted);
    EXPECT_TRUE(Click(s).accepted);
    auto third = Click(s);
    EXPECT_TRUE(third.accepted);
    // The click that reaches a limit is still accepted; its after status describes what the next
    // click will meet, and that one is refused.
    EXPECT_EQ(third.after, DonateStatus::MAX_CARDS_SLOT);
    EXPECT_FALSE(Click(s).accepted);
    EXPECT_EQ(s.batch, 3);

    // Two more needed: two clicks, then the button just stops, with no reason to show.
    s = Common(10, 0, 10, 8);
    EXPECT_TRUE(Click(s).accepted);
    // 10 requested less 8 received leaves 2, which is reached before the limit of 10 per request.
    EXPECT_EQ(Click(s).after, DonateStatus::NONE);
    EXPECT_FALSE(Click(s).accepted);
    EXPECT_EQ(s.batch, 2);

    // Holding one copy.
    s = Common(10, 0, 10, 0);
    s.owned = 1;
    // The only copy is spent by this click, so the lack of cards is reported at once.
    EXPECT_EQ(Click(s).after, DonateStatus::NO_CARDS);
}

TEST(SquadRules, TheDailyBudgetWeighsRareCardsTen) {
    auto s = Common(10, 0, 10, 0);
    s.dailyUsed = 99;
    EXPECT_EQ(InitialStatus(s), DonateStatus::ACTIVE) << "a common row lasts to 99";
    s.dailyUsed = 100;
    EXPECT_EQ(InitialStatus(s), DonateStatus::MAX_CARDS_DAILY);
    s.common = false;
    s.dailyUsed = 90;
    // 90 and 10 make exactly 100, yet the row is closed, while a common row at 99 is open. At 89 a
    // rare row opens.
    EXPECT_EQ(InitialStatus(s), DonateStatus::MAX_CARDS_DAILY) << "a rare row needs more than ten places";
    s.dailyUsed = 89;
    EXPECT_EQ(InitialStatus(s), DonateStatus::ACTIVE);
    // A batch that starts under the budget may end up to nine over it, as the server allows.
    EXPECT_EQ(Click(s).after, DonateStatus::ACTIVE);
    // The first click brings 89 to 99, still below 100; the second brings it to 109 and ends the
    // batch. Within a batch the total is compared with the limit, without asking for ten free
    // places first.
    EXPECT_EQ(Click(s).after, DonateStatus::MAX_CARDS_DAILY);
    EXPECT_FALSE(Click(s).accepted);
    EXPECT_EQ(s.batch, 2);
    auto own = Common(10, 0, 10, 0);
    own.ownRequest = true;
    // Takes precedence although no limit has been reached.
    EXPECT_EQ(InitialStatus(own), DonateStatus::OWN_DONATION);
}

TEST(SquadRules, RequestableCardsAreCommonsFirstByCost) {
    auto unit = [](std::string id, protocol::E_CardRarity rarity, int cost, bool collectable = true) {
        protocol::UnitData u;
        u.ID = std::move(id);
        u.RarityEnum = rarity;
        u.EnergyCost = cost;
        u.Collectable = collectable;
        return u;
    };
    using R = protocol::E_CardRarity;
    const std::vector<protocol::UnitData> catalogue = {
        unit("RARE3", R::RARE, 3),  unit("COM5", R::COMMON, 5),  unit("EPIC1", R::EPIC, 1),
        unit("COM2", R::COMMON, 2), unit("COM2B", R::COMMON, 2), unit("LEG1", R::LEGENDARY, 1),
        unit("TOP", R::COMMON, 1),  unit("RARE1", R::RARE, 1),
    };
    std::vector<protocol::PlayerUnitData> owned;
    // COM2B stands before COM2 here but after it in the catalogue. Both cost 2, so the expected
    // result shows that ties keep the order of the owned cards.
    for (const char* id : {"RARE3", "COM5", "EPIC1", "COM2B", "COM2", "LEG1", "TOP", "RARE1"})
        owned.push_back({id, 3, 1, false});
    // Index 6 is TOP, a common of cost 1 that would lead the list if its level did not rule it
    // out.
    owned[6].UnitLevel = 13;  // at the top level
    std::vector<std::string> ids;
    for (const auto& card : RequestableCards(owned, catalogue, 13))
        ids.push_back(card.UnitID);
    // The epic and the legendary are missing although they cost 1, and COM5 comes before RARE1
    // because rarity is compared before cost.
    EXPECT_EQ(ids, (std::vector<std::string>{"COM2B", "COM2", "COM5", "RARE1", "RARE3"}));
}

TEST(SquadRules, AnEarlyRequestCostsTheRemainingTime) {
    constexpr std::int64_t kMinute = 60'000;
    const std::int64_t now = 10'000'000'000;
    // 450 of 480 minutes have passed, so 30 remain.
    auto cooldown = RequestCooldown(now, now - 450 * kMinute, 8, 600);  // 7 h 30 min ago
    ASSERT_TRUE(cooldown);
    EXPECT_EQ(cooldown->hours, 0);
    EXPECT_EQ(cooldown->minutes, 30);
    EXPECT_EQ(cooldown->cores, 3);  // 1800 s at 600 s a core
    // 1800 s at 7 s a core is 257.1, and a part of a core costs a whole one.
    EXPECT_EQ(RequestCooldown(now, now - 450 * kMinute, 8, 7)->cores, 258) << "rounded up";
    // At exactly eight hours the wait is over and no cooldown is returned.
    EXPECT_FALSE(RequestCooldown(now, now - 480 * kMinute, 8, 600));
    EXPECT_FALSE(RequestCooldown(now, 0, 8, 600)) << "a paid reset clears it";
}

TEST(SquadRules, ArenasBeyondTheListUseTheLast) {
    protocol::SquadsConfigData config;
    // An empty list has no last entry to fall back on, so the result is null and callers must
    // check for it.
    EXPECT_EQ(LimitsForArena(config, 0), nullptr);
    config.ArenaLimits = {{1, 1, 1, 1, 10}, {2, 2, 2, 2, 20}};
    EXPECT_EQ(LimitsForArena(config, 7)->MaxDonationLimit, 20);
    EXPECT_EQ(LimitsForArena(config, 0)->MaxDonationLimit, 10);
}

// A squad's badge on a leaderboard or in a battle record reads as it does on the squad's own
// screen, whose palette the squad chose its colour from; indices out of range are clamped alike.
TEST(SquadBadge, BoardsPaintTheBadgeTheSquadScreenShows) {
    // The shape's image is called BadgeColor on the board and BadgeFrame on the screen, while the
    // symbol has the same name in both.
    ui::Widget board("BadgeContainer"), screen("Badge");
    auto& boardShape = board.Add<ui::Image>("BadgeColor");
    auto& boardSymbol = board.Add<ui::Image>("BadgeSymbol");
    auto& screenShape = screen.Add<ui::Image>("BadgeFrame");
    auto& screenSymbol = screen.Add<ui::Image>("BadgeSymbol");
    struct Look {
        int colour, frame, symbol, red, green, blue;
    };
    for (const Look& l :
         {Look{3, 2, 7, 10, 200, 30}, Look{15, 8, 9, 255, 255, 255}, Look{40, -1, 12, 300, -5, 0}}) {
        PaintBadge(board, l.colour, l.frame, l.symbol, l.red, l.green, l.blue);
        ShowBadge(screen, l.colour, l.frame, l.symbol, l.red, l.green, l.blue);
        // The two are compared with each other and not with fixed values, so a new palette passes
        // as long as both routines follow it.
        EXPECT_EQ(boardShape.sprite, screenShape.sprite) << l.colour;
        EXPECT_EQ(boardShape.color, screenShape.color) << l.colour;
        EXPECT_EQ(boardSymbol.sprite, screenSymbol.sprite) << l.colour;
        EXPECT_EQ(boardSymbol.color, screenSymbol.color) << l.colour;
    }
}

}  // namespace
}  // namespace ombrel::social
