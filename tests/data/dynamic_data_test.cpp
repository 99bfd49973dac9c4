/*
 * Runs complete player-data documents through ApplyDynamicData, which fills a PlayerDB and a
 * GameMetaDataDB in one step, and checks that a document is taken whole or not at all.
 * DynamicDocument builds the JSON and can swap or drop one part; Stores keeps the two databases
 * together. The failure tests apply a good document first, keep the record pointers it produced,
 * apply a bad one and compare, since an unchanged pointer shows that the record was not replaced.
 */
#include "data/dynamic_data.h"
#include "core/io/json_value.h"
#include "data/data_error.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace ombrel::data {
namespace {

using protocol::E_ChestStatus;
using protocol::E_ChestType;
using protocol::E_Currencies;

// Pastes type and id into the JSON without escaping, so neither may hold a quote or a backslash.
std::string Offer(const char* type, const char* id) {
    return std::string(R"({"ItemType":")") + type + R"(","ItemID":")" + id + R"(","PriceGems":10})";
}

// A small but complete dynamic-data document; `patch` replaces one of its sub-documents.
std::string DynamicDocument(const std::string& key = "", const std::string& replacement = "") {
    // Six offers, one more than the shop's minimum of five, to show that filling goes past the
    // fifth. The CARD and NONE entries carry ids that are no chest or currency names; they pass
    // because an id is looked up only for chests and currencies.
    std::string offers = Offer("CHEST", "GOLD") + "," + Offer("CURRENCY", "SOFT_CURRENCY") + "," +
                         Offer("CARD", "not a member") + "," + Offer("NONE", "") + "," +
                         Offer("CHEST", "WOODEN") + "," + Offer("CURRENCY", "HARD_CURRENCY");
    std::string slot =
        R"({"ChestType":"SILVER","ChestStatus":"OPENING","ChestArena":2,"ActivationDateTimeStamp":1767225600000})";
    std::string empty = R"({"ChestType":"NONE","ChestStatus":"NONE","ChestArena":-1})";
    struct Part {
        std::string key, json;
    };
    Part parts[] = {
        {"PlayerEventsData",
         R"({"CurrentEventWin":2,"CurrentEventsRewards":[{"ItemType":"CHEST","ItemID":"GOLD","ItemAmount":1}]})"},
        {"PlayerChestsData",
         "{\"Slots\":[" + slot + "," + empty + "," + empty + "," + empty + "],\"FreeSlots\":3}"},
        {"PlayerInfoData",
         R"({"PlayerID":"p1","NickName":"Guest123","NickChanged":false,"SoftCurrency":100,"CurrentSeasonStep":7,"Surplus":1})"},
        {"PlayerShopData", "{\"PlayerDailyOffers\":[" + offers +
                               "],\"QueuedOfferChests\":[{\"ChestType\":\"GIANT\",\"ChestAmount\":1}]}"},
        {"PlayerUnits",
         R"({"ActiveDeckID":0,"Decks":[{"DeckID":"d0","TopTurret":"T1","BotTurret":"T2","DeckUnits":["A","B"]}],
                            "UnlockedUnits":[{"UnitID":"A","UnitLevel":3,"UnitAmount":5}]})"},
        {"PlayerFriendsData",
         R"({"MorvikTag":"Ann#1234","PlayerFriendsReq":[{"FriendID":"f1","Status":"PENDING"}]})"},
        {"PlayerMissionsData",
         R"({"CurrentChestType":"MAGICAL","ActiveMissions":[{"MissionReward":"SOFT_CURRENCY",
            "MissionData":{"MissionID":"win_3","MissionType":"PLAY","MissionSubType":"WIN","MissionRewards":[{"ItemID":"GOLD"}]}}],
            "DailyRewards":[{"ItemID":"WOODEN"}]})"},
        {"PlayerSquadData", R"({"SquadID":"NONE"})"},
        {"EventsDynamicData", R"({"CurrentEventState":"ENABLED","CurrentEvent":"SUPER_SPEED"})"},
        {"SeasonsDynamicData", R"({"CurrentSeasonNumber":4})"},
        {"GameCommsData", R"({"Communications":[{"ID":1,"Title":"Hi"}]})"},
    };
    std::string document = "{";
    for (const auto& part : parts) {
        // Naming a part with an empty replacement drops it. The default key is empty and matches
        // no part, so all parts are then written.
        if (part.key == key && replacement.empty()) continue;
        document += "\"" + part.key + "\":" + (part.key == key ? replacement : part.json) + ",";
    }
    // The key "flags" is no part name: it swaps the closing members instead. Some members must
    // follow here, because each part above ends with a comma.
    if (key == "flags")
        document += replacement;
    else
        document += R"("hasSeasonChanged":true,"LastSeasonBankGold":250)";
    return document + "}";
}

struct Stores {
    // The database asks this function for display texts. It returns the term in brackets, so a
    // test can see which term was requested.
    PlayerDB player{[](std::string_view term) { return "[" + std::string(term) + "]"; }};
    GameMetaDataDB meta;

    void Apply(const std::string& text) {
        auto document = io::JsonDocument::Parse(text, "player data");
        ApplyDynamicData(document.Root(), player, meta);
    }
};

TEST(DynamicData, FillsEveryStoreWithItsTwins) {
    Stores stores;
    stores.Apply(DynamicDocument());
    const auto& player = stores.player;

    EXPECT_EQ(player.playerChests->Slots[0].ChestStatusEnum, E_ChestStatus::OPENING);
    EXPECT_EQ(player.playerChests->Slots[0].ChestTypeEnum, E_ChestType::SILVER);
    EXPECT_EQ(player.playerChests->Slots[1].ChestTypeEnum, E_ChestType::NONE);

    const auto& offers = player.playerShop->PlayerDailyOffers;
    ASSERT_EQ(offers.size(), 6u);
    EXPECT_EQ(offers[0].ItemIDChestEnum, E_ChestType::GOLD);
    EXPECT_EQ(offers[1].ItemIDCurrencyEnum, E_Currencies::SOFT_CURRENCY);
    EXPECT_EQ(offers[2].ItemIDChestEnum, E_ChestType::NONE) << "a card offer fills neither twin";
    EXPECT_EQ(offers[5].ItemIDCurrencyEnum, E_Currencies::HARD_CURRENCY) << "the sixth offer is filled too";
    EXPECT_EQ(player.playerShop->QueuedOfferChests[0].ChestTypeEnum, E_ChestType::GIANT);

    // NickChanged is false in the document, so the downloaded Guest123 gives way to the display
    // text.
    EXPECT_EQ(player.playerInfo->NickName, "[MainMenusTexts/You]");
    EXPECT_EQ(player.playerInfo->CurrentSeasonStep, 0) << "a season change restarts the pass";
    // 100 from the document plus the LastSeasonBankGold of 250.
    EXPECT_EQ(player.playerInfo->SoftCurrency, 350) << "the season bank is paid out";
    EXPECT_TRUE(player.HasSeasonChanged);
    EXPECT_EQ(player.LastSeasonBankGold, 250);

    EXPECT_EQ(player.playerEvents->CurrentEventsRewards[0].ItemIDEnum, protocol::E_RewardItem::GOLD);
    EXPECT_EQ(player.playerFriends->PlayerFriendsReq[0].StatusEnum, protocol::E_FriendRequestStatus::PENDING);
    const auto& mission = player.playerMissions->ActiveMissions[0];
    EXPECT_EQ(mission.MissionRewardEnum, protocol::E_RewardItem::SOFT_CURRENCY);
    EXPECT_EQ(mission.MissionData.MissionSubTypeEnum, protocol::E_MissionSubType::WIN);
    EXPECT_EQ(mission.MissionData.MissionRewards[0].ItemIDEnum, protocol::E_RewardItem::GOLD);
    EXPECT_EQ(player.playerMissions->CurrentChestTypeEnum, E_ChestType::MAGICAL);
    EXPECT_EQ(player.playerMissions->DailyRewards[0].ItemIDEnum, protocol::E_RewardItem::WOODEN);
    // The squad document holds nothing but SquadID, so the privacy text keeps its default and the
    // twin is filled from that default.
    EXPECT_EQ(player.playerSquad->SquadPrivacyType, "PUBLIC");
    EXPECT_EQ(player.playerSquad->SquadPrivacyTypeEnum, protocol::E_SquadPrivacyType::PUBLIC);
    // Medals and horde may be missing from a document, so code that uses these pointers has to
    // expect null.
    EXPECT_EQ(player.playerMedals, nullptr) << "absent on a first start-up";
    EXPECT_EQ(player.playerHorde, nullptr);

    EXPECT_EQ(stores.meta.EventsData->CurrentEventEnum, protocol::E_GameSubMode::SUPER_SPEED);
    EXPECT_EQ(stores.meta.GameCommsData->Communications.size(), 1u);
}

TEST(DynamicData, ABadSubDocumentIsNamedAndChangesNothing) {
    struct Case {
        std::string key;
        std::string replacement;
        std::string expected;
    };
    std::string slot = R"({"ChestType":"SILVER","ChestStatus":"opening"})";
    // Each case changes one part. Three empty slots parse well but fail the count; an empty
    // replacement removes PlayerShopData; the last case removes hasSeasonChanged. GameCommsData
    // and the flags stand behind good parts in the document, so these cases show that nothing read
    // earlier is kept.
    const Case cases[] = {
        {"PlayerChestsData", "{\"Slots\":[" + slot + "," + slot + "," + slot + "," + slot + "]}",
         "Error Parsing PlayerChestsData...\nPlayerChestsData.Slots[0].ChestStatus: \"opening\" is not a "
         "known name"},
        {"PlayerChestsData", R"({"Slots":[{},{},{}]})", "PlayerChestsData: a player has four chest slots"},
        {"PlayerShopData", "{\"PlayerDailyOffers\":[" + Offer("CHEST", "GOLD") + "]}",
         "the shop needs at least five"},
        {"PlayerShopData", "",
         "Error Parsing PlayerShopData...\nplayer data: the document holds no PlayerShopData"},
        {"PlayerInfoData", R"({"SoftCurrency":"lots"})", "PlayerInfoData.SoftCurrency: expected an integer"},
        {"PlayerSquadData", R"({"SquadPrivacyType":""})", "PlayerSquadData.SquadPrivacyType"},
        {"GameCommsData", R"({"Communications":{}})", "Error Parsing GameCommsData"},
        {"flags", R"("hasCupsReset":true)", "hasSeasonChanged\" is missing"},
    };
    for (const auto& c : cases) {
        Stores stores;
        stores.Apply(DynamicDocument());
        // These copies are compared as pointers. SoftCurrency is checked as well, since paying the
        // bank into the held record would give 600 behind an equal pointer.
        auto chests = stores.player.playerChests;
        auto info = stores.player.playerInfo;
        auto events = stores.meta.EventsData;
        try {
            stores.Apply(DynamicDocument(c.key, c.replacement));
            ADD_FAILURE() << "accepted a bad " << c.key;
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(c.expected), std::string::npos) << error.what();
        }
        EXPECT_EQ(stores.player.playerChests, chests) << c.key;
        EXPECT_EQ(stores.player.playerInfo, info) << c.key;
        EXPECT_EQ(stores.meta.EventsData, events) << c.key;
        EXPECT_EQ(stores.player.playerInfo->SoftCurrency, 350) << "no second payout on a failed download";
    }
}

TEST(DynamicData, OptionalDocumentsKeepThePreviousRecordWhenAbsent) {
    Stores stores;
    std::string withHorde = DynamicDocument();
    // Position 1 is just behind the opening brace, and the inserted text ends with a comma to join
    // the parts that follow.
    withHorde.insert(
        1, R"("PlayerHordeData":{"CurrentHordeLevel":4,"EquipedSpecialUnits":["NONE","NONE"]},)"
           R"("PlayerMedalsData":{"Medals":[{"ItemType":"MEDAL","ItemID":"HORDE_CHAMPION","Owned":2}]},)");
    stores.Apply(withHorde);
    ASSERT_NE(stores.player.playerHorde, nullptr);
    EXPECT_EQ(stores.player.playerMedals->Medals[0].ItemIDEnum, protocol::E_Medals::HORDE_CHAMPION);
    auto horde = stores.player.playerHorde;

    // This document has no horde and no LastSeasonBankGold: the horde record is carried over,
    // while the bank falls back to 0 and SoftCurrency is the plain 100 of the document.
    stores.Apply(DynamicDocument("flags", R"("hasSeasonChanged":false)"));
    EXPECT_EQ(stores.player.playerHorde, horde);
    EXPECT_EQ(stores.player.playerHorde->CurrentHordeLevel, 4);
    EXPECT_FALSE(stores.player.HasSeasonChanged);
    EXPECT_EQ(stores.player.LastSeasonBankGold, 0);
    EXPECT_EQ(stores.player.playerInfo->SoftCurrency, 100);
}

TEST(DynamicData, DamagedDownloadsTakeTheErrorRoadAndNeverHalfApply) {
    // Seeded damage to a good document: bytes replaced, dropped or doubled. Every outcome is
    // either a whole new state or an error that left the old one, and nothing else escapes.
    const std::string good = DynamicDocument();
    // A fixed seed with plain remainders repeats the same damage on each run, so a failing round
    // can be reproduced.
    std::mt19937 generator(20261229);
    const char alphabet[] = "{}[]\",:0123456789-.eE aZ_\\";
    int accepted = 0;
    for (int round = 0; round < 400; ++round) {
        std::string damaged = good;
        int cuts = 1 + static_cast<int>(generator() % 3);
        for (int k = 0; k < cuts; ++k) {
            // At most three cuts of eight bytes are taken from a document far longer than that, so
            // the size never becomes zero here.
            std::size_t at = generator() % damaged.size();
            switch (generator() % 3) {
                case 0:
                    damaged[at] = alphabet[generator() % (sizeof alphabet - 1)];
                    break;
                case 1:
                    damaged.erase(at, 1 + generator() % 8);
                    break;
                default:
                    // The call to substr returns a copy, so putting a string's own piece back into
                    // it is well defined; near the end the piece is simply shorter.
                    damaged.insert(at, damaged.substr(at, 1 + generator() % 8));
                    break;
            }
        }
        Stores stores;
        stores.Apply(good);
        auto info = stores.player.playerInfo;
        auto shop = stores.player.playerShop;
        try {
            stores.Apply(damaged);
            // Damage inside a name or a number can leave a valid document. Such a round must still
            // meet the minimums of five offers and four slots.
            ++accepted;
            EXPECT_EQ(stores.player.playerShop->PlayerDailyOffers.size() >= 5, true);
            EXPECT_EQ(stores.player.playerChests->Slots.size() >= 4, true);
        } catch (const DataError&) {
            EXPECT_EQ(stores.player.playerInfo, info) << damaged;
            EXPECT_EQ(stores.player.playerShop, shop) << damaged;
        } catch (const io::JsonError&) {
            // Text that is no longer JSON fails in Parse, before ApplyDynamicData is reached.
            EXPECT_EQ(stores.player.playerInfo, info) << damaged;
        }
    }
    // Guards the test itself: if all rounds were accepted, the error branches above would never
    // have run.
    EXPECT_LT(accepted, 400) << "the damage should break most documents";
}

}  // namespace
}  // namespace ombrel::data
