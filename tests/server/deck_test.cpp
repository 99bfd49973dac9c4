/*
 * Edits a new player's decks and turrets through a running server and checks which edits are
 * accepted and what the decks hold afterwards. Free helpers build the three kinds of edit request,
 * and the fixture's Deck reads a deck back from the server on each call, so the checks see the
 * server's state and not an assumed one.
 */
#include "server_fixture.h"

#include <gtest/gtest.h>

namespace ombrel::server::testing {
namespace {

struct Decks : ::testing::Test {
    RunningServer server{FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    TestClient client{server.Port()};
    std::string userId = client.LogIn("deck-device-0123456789");

    nlohmann::json Deck(int number) {
        return client.Ok(Event("GetPlayerUnits"))["PlayerUnitsData"]["Decks"][number];
    }
};

protocol::EventRequest Place(int deck, const std::string& unit, int position) {
    return Event("UPDATE_DECK_UNITS")
        .Set("DECK_NUMBER", deck)
        .Set("UNIT_ID", unit)
        .Set("UNIT_POSITION", position);
}

// The positions say where each card is to end up, not where it is now: with A at 0 and B at 1,
// Swap(deck, B, 0, A, 1) leaves B at 0 and A at 1. That is why a repeat can be recognised as done.
protocol::EventRequest Swap(int deck, const std::string& first, int firstAt, const std::string& second,
                            int secondAt) {
    return Event("SWAP_DECK_UNITS")
        .Set("DECK_NUMBER", deck)
        .Set("FIRST_UNIT_ID", first)
        .Set("SECOND_UNIT_ID", second)
        .Set("FIRST_UNIT_POSITION", firstAt)
        .Set("SECOND_UNIT_POSITION", secondAt);
}

protocol::EventRequest Turret(int deck, const std::string& unit, int position) {
    return Event("UPDATE_DECK_TURRETS")
        .Set("DECK_NUMBER", deck)
        .Set("UNIT_ID", unit)
        .Set("TURRET_POSITION", position);
}

TEST_F(Decks, CardsStayOwnedDistinctAndWithoutGaps) {
    auto before = Deck(1);
    std::string first = before["DeckUnits"][0];
    std::string second = before["DeckUnits"][1];
    client.Ok(Place(1, first, 0));  // the echo of a card already in its place
    // Positions run from 0 to 7, so 8 and 9 fall outside the deck, and deck number 3 does not
    // exist. Placing the first card at 7 would give the deck two copies of it.
    for (const auto& request :
         {Place(1, "MAMMOTH_U", 6),                           // in the catalogue, not owned
          Place(1, "NOBODY_U", 6), Place(1, "GATLING_U", 6),  // unknown; a turret
          Place(1, second, 0),                                // a second copy
          Place(1, first, 7), Place(1, first, 8), Place(3, first, 0),
          Swap(1, "AUTOMAGUN_U", 0, second, 1),  // the places do not hold each other's card
          Swap(1, first, 0, first, 0), Swap(1, second, 0, first, 9)}) {
        EXPECT_TRUE(client.Call(request).error) << request.ToJson();
    }
    EXPECT_EQ(Deck(1), before);

    client.Ok(Swap(1, second, 0, first, 1));
    client.Ok(Swap(1, second, 0, first, 1));  // a repeat finds it done
    auto after = Deck(1);
    EXPECT_EQ(after["DeckUnits"][0], second);
    EXPECT_EQ(after["DeckUnits"][1], first);
    EXPECT_EQ(Deck(0)["DeckUnits"], before["DeckUnits"]) << "other decks keep their order";
}

// Turrets have no swap request, so two updates do it: from top A and bottom B, the first gives B
// and B, the second B and A. The doubled turret in between must be accepted. Position 0 is the top
// and 2 the bottom.
TEST_F(Decks, TurretsSwapThroughAPassingDuplicate) {
    auto deck = Deck(0);
    std::string top = deck["TopTurret"];
    std::string bottom = deck["BotTurret"];
    client.Ok(Turret(0, bottom, 0));
    EXPECT_EQ(Deck(0)["TopTurret"], bottom);
    client.Ok(Turret(0, top, 2));
    EXPECT_EQ(Deck(0)["BotTurret"], top);
    for (const auto& request :
         {Turret(0, "RUSH_U", 0), Turret(0, top, 3), Turret(0, top, -1), Turret(5, top, 0)})
        EXPECT_TRUE(client.Call(request).error) << request.ToJson();
}

}  // namespace
}  // namespace ombrel::server::testing
