/*
 * Converts protocol records to JSON text and back, and checks the key spellings, value types and
 * nesting that both ends rely on. RecordToText and ParseRecord do the mapping; FillItemTwins is a
 * separate step that derives enum fields from the text fields of an item. A value of the wrong
 * JSON type raises a JsonError, whereas an absent field keeps its default.
 */
#include "core/io/json_mapping.h"
#include "protocol/battle_replies.h"
#include "protocol/card_replies.h"
#include "protocol/chest_records.h"
#include "protocol/item_twins.h"
#include "protocol/meta_records.h"
#include "protocol/shop_records.h"
#include "protocol/social_replies.h"
#include "protocol/squad_records.h"
#include "protocol/unit_records.h"

#include <gtest/gtest.h>

#include <string>

namespace ombrel::protocol {
namespace {

using io::JsonDocument;
using io::JsonError;
using io::ParseRecord;
using io::RecordToText;

bool HasKey(const std::string& json, const std::string& key) {
    // The closing quote and colon stop a longer key from matching, so SquadPrivacyTypeEnum is not
    // found when looking for SquadPrivacyType. The search covers the whole text, nested objects
    // included, and relies on there being no space before the colon.
    return json.find("\"" + key + "\":") != std::string::npos;
}

TEST(Records, KeysAreTheFieldNamesWithTheirHistoricalSpellings) {
    std::string deck = RecordToText(DeckUnit{"RUSH_U", 3});
    EXPECT_EQ(deck, R"({"DeckIUnitID":"RUSH_U","Level":3})");

    // A default record is enough here, because fields are written even when they are empty.
    std::string squad = RecordToText(PlayerSquad{});
    for (const char* key : {"SquadID", "SquadPrivacyType", "HordeChampionID", "LastUnitRequestTimestamp",
                            "SquadMembers", "ActiveRequests", "OfflineDonations"})
        EXPECT_TRUE(HasKey(squad, key)) << key;
    // The enum twin lives in memory only; writing it would add a key to the format.
    EXPECT_FALSE(HasKey(squad, "SquadPrivacyTypeEnum"));

    std::string message = RecordToText(SquadMessage{});
    EXPECT_TRUE(HasKey(message, "senderID") && HasKey(message, "messageTimestamp")) << message;

    std::string upgrade = RecordToText(UnitUpgrdeOutputData{});
    EXPECT_TRUE(HasKey(upgrade, "UpgradeSuccessful"));
    std::string season = RecordToText(SeasonPassConfig{});
    EXPECT_TRUE(HasKey(season, "BankGoldMaxAmmount"));
}

TEST(Records, GeneralConfigCarriesBothOfItsPartsInOneObject) {
    // The text names only a few of the settings, which shows that a partial document parses and
    // the rest keep their defaults.
    auto config = ParseRecord<GeneralGameConfigData>(
        R"({"DataID":"GeneralConfig","MatchTimeSeconds":180,"ProjectileGravity":-9.81,"CoresToGoldRatio":10,
            "TwitchUrl":"https://example.org/live","PanCameraMultiplier":1.5,"Retrocompatibility":false})",
        "GeneralConfig");
    EXPECT_EQ(config.MatchTimeSeconds, 180);
    EXPECT_FLOAT_EQ(config.ProjectileGravity, -9.81f);
    EXPECT_EQ(config.CoresToGoldRatio, 10);
    EXPECT_EQ(config.TwitchUrl, "https://example.org/live");
    EXPECT_FLOAT_EQ(config.PanCameraMultiplier, 1.5f);
    EXPECT_TRUE(IsWebAddress(config.TwitchUrl));
    for (const char* bad :
         {"javascript:alert(1)", "file:///etc/passwd", "https://", "http://a b", "ftp://x", ""})
        EXPECT_FALSE(IsWebAddress(bad)) << bad;

    auto document = JsonDocument::Parse(RecordToText(config), "config");
    // Counting keys on the written text catches a setting that was added or dropped on one side of
    // the mapping, even one that no test reads.
    EXPECT_EQ(document.Root().Keys().size(), 58u) << "every general setting is written, inherited ones first";
    EXPECT_EQ(document.Root().Keys().front(), "AttackSpeedMultiplier");  // keys come back sorted
}

TEST(Records, NestedPlayerStateRoundTrips) {
    PlayerShop shop;
    shop.HoursToNextRefresh = 5;
    ShopSlotData slot;
    slot.ItemType = "CHEST";
    slot.ItemID = "SUPER_MAGICAL";
    slot.PriceGems = 450;
    // Six copies of one slot let the check of the last index prove that the whole list came back.
    shop.PlayerDailyOffers.assign(6, slot);
    PlayerOffer offer;
    // The timestamp is in the trillions and would not fit a 32-bit field.
    offer.OfferExpireTimestamp = 1'767'225'600'000;
    offer.OfferData.OfferID = "STARTER";
    offer.OfferData.OfferType = "GENERIC";
    OfferStoreIDs variant;
    variant.OfferStoreID = "offer_starter_1";
    variant.OfferItems.push_back(OfferItem{"CURRENCY", E_ShopItemType::NONE, "HARD_CURRENCY",
                                           E_ChestType::NONE, E_Currencies::NONE, "", 500, 0});
    offer.OfferData.OfferStoreIDs.push_back(variant);
    shop.ActiveDynamicOffers.push_back(offer);
    shop.QueuedOfferChests.push_back({"GIANT", E_ChestType::NONE, 2});

    auto back = ParseRecord<PlayerShop>(RecordToText(shop), "PlayerShopData");
    // The size is asserted before indexing, since reading element 5 of a shorter vector is
    // undefined.
    ASSERT_EQ(back.PlayerDailyOffers.size(), 6u);
    EXPECT_EQ(back.PlayerDailyOffers[5].ItemID, "SUPER_MAGICAL");
    ASSERT_EQ(back.ActiveDynamicOffers.size(), 1u);
    EXPECT_EQ(back.ActiveDynamicOffers[0].OfferExpireTimestamp, 1'767'225'600'000);
    // Using at() turns a lost nested list into an exception instead of an invalid read.
    const auto& item = back.ActiveDynamicOffers[0].OfferData.OfferStoreIDs.at(0).OfferItems.at(0);
    EXPECT_EQ(item.ItemAmount, 500);
    EXPECT_EQ(back.QueuedOfferChests.at(0).ChestAmount, 2);
    // Comparing the two texts covers every written field, including those not checked one by one
    // above.
    EXPECT_EQ(RecordToText(back), RecordToText(shop));
}

TEST(Records, ItemTwinsFollowTheItemType) {
    struct Case {
        const char* type;
        const char* id;
        E_ChestType chest;
        E_Currencies currency;
    };
    // The item type picks the enumeration that the id is looked up in, and the other twin stays
    // NONE. With CHEST, GOLD becomes E_ChestType::GOLD; with CARD the id is not looked up in
    // either, so free text is accepted.
    const Case cases[] = {
        {"CHEST", "GOLD", E_ChestType::GOLD, E_Currencies::NONE},
        {"CURRENCY", "SOFT_CURRENCY", E_ChestType::NONE, E_Currencies::SOFT_CURRENCY},
        {"CARD", "whatever it holds", E_ChestType::NONE, E_Currencies::NONE},
    };
    for (const auto& c : cases) {
        ShopSlotData slot;
        slot.ItemType = c.type;
        slot.ItemID = c.id;
        FillItemTwins(slot, "slot");
        EXPECT_EQ(slot.ItemIDChestEnum, c.chest) << c.type;
        EXPECT_EQ(slot.ItemIDCurrencyEnum, c.currency) << c.type;
    }
    ShopSlotData wrong;
    wrong.ItemType = "CURRENCY";
    wrong.ItemID = "GOLD";  // a chest name is no currency
    EXPECT_THROW(FillItemTwins(wrong, "slot"), JsonError);
}

TEST(Records, BadgeFieldsAreTextInHistoriesAndNumbersInSquads) {
    // The same kind of badge value has opposite types in the two records, and neither reader
    // converts: 3 fails where text is expected, and the text 3 fails where a number is.
    EXPECT_THROW(ParseRecord<BattleHistoryData>(R"({"HostSquadIcon":3})", "history"), JsonError);
    EXPECT_EQ(ParseRecord<BattleHistoryData>(R"({"HostSquadIcon":"3"})", "history").HostSquadIcon, "3");
    EXPECT_THROW(ParseRecord<SquadReducedData>(R"({"SquadIcon":"3"})", "squad"), JsonError);
    // This online flag is a text holding True, not a JSON boolean.
    EXPECT_EQ(
        ParseRecord<AnswerFriendRequestOutputData>(R"({"FriendIsOnline":"True"})", "answer").FriendIsOnline,
        "True");
}

TEST(Records, UnitDocumentsKeepSkillsAndStates) {
    auto unit = ParseRecord<UnitData>(R"({"ID":"RUSH_U","Code":7,"MainAtckSpeed":1,"Speed":0.3,"Type":"troop",
        "SkillData":[{"SkillID":"SKILL_SPAWN","FloatParam1":0.5,
                      "AlteredStateData":[{"StateType":"STUN","Timer":1.25,"isMainWeapon":true}]}]})",
                                      "unit");
    EXPECT_EQ(unit.Code, 7);
    // The literals need their f suffix: 0.3 has no exact binary form, so the stored float would
    // not equal the double 0.3.
    EXPECT_EQ(unit.Speed, 0.3f);
    EXPECT_EQ(unit.Target, "") << "an absent target stays absent until the catalogue defaults it";
    ASSERT_EQ(unit.SkillData.size(), 1u);
    ASSERT_EQ(unit.SkillData[0].AlteredStateData.size(), 1u);
    EXPECT_TRUE(unit.SkillData[0].AlteredStateData[0].isMainWeapon);
    EXPECT_EQ(unit.SkillData[0].AlteredStateData[0].Timer, 1.25f);
    // The unit and its skills both have a list called AlteredStateData; the state nested in the
    // skill must not show up in the unit's own.
    EXPECT_TRUE(unit.AlteredStateData.empty());
}

}  // namespace
}  // namespace ombrel::protocol
