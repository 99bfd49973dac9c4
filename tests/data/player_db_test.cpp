/*
 * Checks the questions a PlayerDB answers about the player's cards, decks and name, and what
 * happens to its records when new data is parsed. ParseUnits replaces the whole playerUnits
 * record, so later questions see only the newest download, while a holder of the old pointer keeps
 * the old values. Level questions that depend on rarity also need the UnitDB from Catalogue.
 */
#include "data/player_db.h"
#include "core/io/json_value.h"
#include "data/unit_db.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace ombrel::data {
namespace {

UnitDB Catalogue() {
    auto doc = io::JsonDocument::Parse(R"([
        {"ID":"A","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"EPIC"},
        {"ID":"B","Code":2,"Type":"TROOP","SubType":"MELEE","Rarity":"NONE"}])",
                                       "units");
    std::vector<io::JsonIn> units = {doc.Root().At(0), doc.Root().At(1)};
    UnitDB db;
    db.InitUnitsData(units);
    return db;
}

void ParseUnits(PlayerDB& player, const char* json) {
    auto doc = io::JsonDocument::Parse(json, "PlayerUnits");
    player.ParsePlayerUnitsData(doc.Root());
}

TEST(PlayerDB, CardQueriesAnswerTheirDefaultsForUnownedUnits) {
    UnitDB units = Catalogue();
    PlayerDB player;
    EXPECT_THROW(player.GetPlayerDeckUnits(), std::logic_error) << "before the start-up download";
    EXPECT_EQ(player.GetPlayerUnitLevel("A"), 1);

    // Both decks share one DeckID and A is listed twice with different levels, so the answers show
    // which deck and which entry a query picks.
    ParseUnits(player, R"({"ActiveDeckID":1,"Decks":[
        {"DeckID":"x","DeckUnits":["Z"]},
        {"DeckID":"x","TopTurret":"A","BotTurret":"","DeckUnits":["A","Q","A"]}],
        "UnlockedUnits":[{"UnitID":"A","UnitLevel":9,"IsNew":false},{"UnitID":"A","UnitLevel":11,"IsNew":true}]})");

    EXPECT_EQ(player.GetPlayerUnitLevel("A"), 9) << "the first entry of a repeated id";
    EXPECT_EQ(player.GetPlayerUnitData("A")->UnitLevel, 11) << "the last entry of a repeated id";
    EXPECT_TRUE(player.UnitIsNew("A"));
    EXPECT_EQ(player.GetPlayerUnitData("Q"), nullptr);
    EXPECT_EQ(player.GetPlayerUnitLevel("Q"), 1);
    // An unowned unit has level 1 in GetPlayerUnitLevel, but its internal level is -1, which sets
    // it apart from an owned unit at level 1.
    EXPECT_EQ(player.GetPlayerUnitInternalLevel("Q", units), -1);
    // An epic's levels start at 6, so 9 is its fourth: 9 - 5 = 4.
    EXPECT_EQ(player.GetPlayerUnitInternalLevel("A", units), 4) << "an epic shown at 9 plays at 4";
    EXPECT_EQ(player.GetPlayerUnitTournamentLevel("A", units), 4);
    // B is in the catalogue with rarity NONE and answers -1; Q is not in it at all and throws.
    EXPECT_EQ(player.GetPlayerUnitTournamentLevel("B", units), -1);
    EXPECT_THROW(player.GetPlayerUnitTournamentLevel("Q", units), std::out_of_range);

    auto deck = player.GetPlayerDeckUnits();  // the second deck: ActiveDeckID is a position
    // The deck keeps its order, repeats and unowned units. Levels come from the last entry for A,
    // and Q gets 0 here instead of the 1 of GetPlayerUnitLevel.
    ASSERT_EQ(deck.size(), 3u);
    EXPECT_EQ(deck[0].Level, 11);
    EXPECT_EQ(deck[1].DeckIUnitID, "Q");
    EXPECT_EQ(deck[1].Level, 0);
    EXPECT_EQ(player.GetPlayerTurretUnit(sim::E_TurretLoc::LOCAL_TOP).Level, 11);
    EXPECT_EQ(player.GetPlayerTurretUnit(sim::E_TurretLoc::LOCAL_BOT).DeckIUnitID, "");
    EXPECT_EQ(player.GetPlayerTurretUnit(sim::E_TurretLoc::LOCAL_BOT).Level, 0);
    for (auto other : {sim::E_TurretLoc::RIVAL_TOP, sim::E_TurretLoc::RIVAL_BOT, sim::E_TurretLoc::NONE}) {
        EXPECT_EQ(player.GetPlayerTurretUnit(other).DeckIUnitID, "");
        EXPECT_EQ(player.GetPlayerTurretUnit(other).Level, 0);
    }

    ParseUnits(player, R"({"ActiveDeckID":2,"Decks":[{}]})");
    EXPECT_THROW(player.GetPlayerDeckUnits(), std::logic_error);
}

// This device calls a player who never chose a name "You"; a rival must see the name the tag
// carries instead.
TEST(PlayerDB, ThePublicNameIsTheChosenOneOrTheTagsName) {
    struct Case {
        bool chosen;
        const char* tag;
        const char* shown;
    };
    // The tag is cut at the # sign. When nothing stands before it, the name shown on this device
    // is the fallback.
    const Case cases[] = {{false, "Pilot0412#0412", "Pilot0412"},
                          {true, "Anabel#0412", "Anabel"},
                          {false, "#0412", "You"},
                          {false, "", "You"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        PlayerDB player([](std::string_view) { return std::string("You"); });
        EXPECT_EQ(player.PublicNickName(), "") << "no player yet";
        auto info = io::JsonDocument::Parse(
            std::string(R"({"NickName":"Anabel","NickChanged":)") + (c.chosen ? "true" : "false") + "}",
            "PlayerInfo");
        player.ParsePlayerInfoData(info.Root());
        // The tag is kept in the friends record and the name in the info record; PublicNickName
        // draws on both.
        player.playerFriends = std::make_shared<protocol::PlayerFriends>();
        player.playerFriends->MorvikTag = c.tag;
        EXPECT_EQ(player.PublicNickName(), c.shown);
    }
}

TEST(PlayerDB, AReparseLeavesHeldRecordsValidAndAFailedOneChangesNothing) {
    PlayerDB player;
    ParseUnits(player, R"({"UnlockedUnits":[{"UnitID":"A","UnitAmount":3}]})");
    auto held = player.playerUnits;
    ParseUnits(player, R"({"UnlockedUnits":[{"UnitID":"A","UnitAmount":4}]})");
    EXPECT_EQ(held->UnlockedUnits[0].UnitAmount, 3) << "a screen's old record stays alive";
    EXPECT_EQ(player.playerUnits->UnlockedUnits[0].UnitAmount, 4);

    auto current = player.playerUnits;
    // The first entry is good and only the second fails, so keeping 4 proves that entries are not
    // written into the live record as they are read.
    EXPECT_THROW(
        ParseUnits(player, R"({"UnlockedUnits":[{"UnitID":"A","UnitAmount":5},{"UnitAmount":true}]})"),
        io::JsonError);
    EXPECT_EQ(player.playerUnits, current);
    EXPECT_EQ(player.playerUnits->UnlockedUnits[0].UnitAmount, 4);

    auto friends =
        io::JsonDocument::Parse(R"({"PlayerFriendsReq":[{"Status":"ACCEPTED"},{"Status":"accepted"}]})", "f");
    EXPECT_THROW(player.ParsePlayerFriendsData(friends.Root()), io::JsonError);
    EXPECT_EQ(player.playerFriends, nullptr);
}

}  // namespace
}  // namespace ombrel::data
