/*
 * Checks the special unit cards of the horde mode: their shared cool-down, how a troop and a spell
 * are spent, and that other modes make no such card. Input goes in as pointer events at a card's
 * position, and the results are read from the fixture's calls log and from the list of remaining
 * cards. A used card leaves that list a little later, so the tests run two frames before counting.
 */
#include "hud_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::battleview::hud::testing {
namespace {

using engine::input::PointerPhase;

// The empty middle slot separates a card's place in the list from its equipped slot: "S" is card 1
// but slot 2.
HudOptions Horde() {
    return {.mode = protocol::E_GameMode::HORDE, .equippedSpecialUnits = {"G", "NONE", "S"}};
}

TEST(SpecialUnits, CoolDownTogetherAndATappedTroopIsUsedUp) {
    HudFixture game(Horde());
    auto& specials = game.Hud().SpecialUnitsManager();
    ASSERT_EQ(specials.SpecialUnits().size(), 2u) << "an empty slot makes no card";
    game.Hud().InitUI();
    game.Hud().ShowGameplayGUIPanels(true, false);
    game.Hud().MatchStarted();
    // Stops just short of the 30 s cool-down; the 1.1 s below carry it to 30.1 s.
    game.Play(29);
    // Plain pointers into cards the manager owns. The troop's must not be used once its card has
    // left the list.
    UnitButton* troop = specials.SpecialUnits()[0].get();
    UnitButton* spell = specials.SpecialUnits()[1].get();
    EXPECT_FALSE(troop->IsActive());
    game.Play(1.1);
    EXPECT_TRUE(troop->IsActive());
    EXPECT_TRUE(spell->IsActive());

    game.calls.clear();
    const glm::vec2 at = game.PixelOf(troop->Root().Name());
    game.Pointer(PointerPhase::Down, at);
    game.Pointer(PointerPhase::Up, at);
    // The whole log is compared, so both the order and the absence of other calls matter.
    EXPECT_EQ(game.calls, (std::vector<std::string>{"use:0", "tap:G", "camera:free"}));
    game.Frames(2);
    ASSERT_EQ(specials.SpecialUnits().size(), 1u);
    EXPECT_FALSE(spell->IsActive()) << "every card starts the longer cool-down";
    // The second wait is twice the first: not ready after 59 s, ready after 60.1 s.
    game.Play(59);
    EXPECT_FALSE(spell->IsActive());
    game.Play(1.1);
    EXPECT_TRUE(spell->IsActive());
    // The hand does not cycle for a special unit.
    const auto hand = game.Hud().CardsManager().SelectableUnitButtons();
    game.Hud().ReplaceActiveDeckUnit("G");
    EXPECT_EQ(game.Hud().CardsManager().SelectableUnitButtons(), hand);
}

TEST(SpecialUnits, ASpellIsNotSpentByATapButByADragTheBattleLaunched) {
    HudFixture game(Horde());
    auto& specials = game.Hud().SpecialUnitsManager();
    game.Hud().InitUI();
    game.Hud().MatchStarted();
    game.Play(31);
    UnitButton* spell = specials.SpecialUnits()[1].get();
    ASSERT_TRUE(spell->IsActive());
    // Drops what the start of the match logged, so that an empty log after the tap means the tap
    // did nothing.
    game.calls.clear();
    const glm::vec2 at = game.PixelOf(spell->Root().Name());
    game.Pointer(PointerPhase::Down, at);
    game.Pointer(PointerPhase::Up, at);
    EXPECT_TRUE(game.calls.empty()) << "a tapped spell would be spent and cast nothing";
    game.Pointer(PointerPhase::Down, at);
    game.Pointer(PointerPhase::Move, at + glm::vec2(0, 80));
    game.Pointer(PointerPhase::Move, glm::vec2(640, 600));
    game.Pointer(PointerPhase::Up, glm::vec2(640, 600));
    EXPECT_EQ(game.calls.front(), "camera:held");
    EXPECT_NE(std::find(game.calls.begin(), game.calls.end(), "drag:S"), game.calls.end());
    // The battle manager reports the launch; only now is the unit used up.
    game.Hud().ReplaceActiveDeckUnit("S");
    // The number is the equipped slot, counted with the empty one, not the card's index of 1.
    EXPECT_EQ(game.calls.back(), "use:2");
    game.Frames(2);
    EXPECT_EQ(specials.SpecialUnits().size(), 1u);
}

TEST(SpecialUnits, OutsideTheHordeNoSpecialCardIsMade) {
    // A unit is equipped on purpose, so the empty list comes from the mode and not from a lack of
    // units.
    HudFixture game({.mode = protocol::E_GameMode::ONLINE_BOT, .equippedSpecialUnits = {"G"}});
    EXPECT_TRUE(game.Hud().SpecialUnitsManager().SpecialUnits().empty());
    EXPECT_FALSE(game.Hud().SpecialUnitsManager().ContainsId("G")) << "the ids are read in the horde only";
}

}  // namespace
}  // namespace ombrel::battleview::hud::testing
