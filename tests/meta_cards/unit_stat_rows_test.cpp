// The stat rows of the card information pop-up: what each stat reads at a level, how a gain
// counts up, and which rows a runner, a troop, a turret and a spell show in the running pop-up.

#include "menu_game.h"

#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/cards/unit_info_power_container.h"

#include "engine/ui/image.h"

#include <gtest/gtest.h>

namespace ombrel::cards::testing {
namespace {

using P = E_PowerType;

// Round figures keep the expected readings easy to work out: 100 damage at an attack speed of 2
// reads as 50 damage per second. The range of 2.5 lies just above the 2.0 that reads as melee.
protocol::UnitData Troop() {
    protocol::UnitData unit;
    unit.ID = "TEST_U";
    unit.TypeEnum = protocol::E_UnitType::TROOP;
    unit.SubTypeEnum = protocol::E_UnitSubType::MELEE;
    unit.HP = 1000;
    unit.MainDmg = 100;
    unit.SecondaryDmg = 40;
    unit.MainAtckSpeed = 2;
    unit.AtckRange = 2.5f;
    unit.Amount = 1;
    return unit;
}

// Built on the plain troop, so its health and damage stay set. Only the type, the subtype and one
// skill entry differ, with the duration in FloatParam1 and the multiplier in FloatParam3.
protocol::UnitData Spell(protocol::E_UnitSubType sub, float duration, float multiplier) {
    protocol::UnitData unit = Troop();
    unit.TypeEnum = protocol::E_UnitType::SPELL;
    unit.SubTypeEnum = sub;
    protocol::SkillData skill;
    skill.FloatParam1 = duration;
    skill.FloatParam3 = multiplier;
    unit.SkillData.push_back(skill);
    return unit;
}

TEST(UnitStatRows, EachStatReadsItsValueAndTheNextLevelsGain) {
    const protocol::UnitData troop = Troop();
    protocol::UnitData meleeReach = troop;
    meleeReach.AtckRange = 2.0f;
    const protocol::UnitData buff = Spell(protocol::E_UnitSubType::SPELL_BUFF, 3, 1.5f);
    // The healing figure is negative in the data, and the reading drops the sign and doubles it:
    // -50 shows as 100.
    const protocol::UnitData heal = Spell(protocol::E_UnitSubType::SPELL_HEAL, 4, -50);
    struct Case {
        const char* what;
        P type;
        const protocol::UnitData* unit;
        std::int32_t level;
        float value, second;
        std::string text;
        float gain, secondGain;
    };
    // Health and damage grow by a tenth per level and are shown whole. At level 2, 100 becomes 121
    // and 40 becomes 48.4, shown as 48; the next level's 133.1 and 53.24 leave gains of 12 and 5.
    // A negative level reads the base and still offers the first gain. The buff adds half a second
    // per level, so 3 becomes 4 at level 2.
    const Case cases[] = {
        {"health at the first level", P::HP, &troop, 0, 1000, 0, "", 100, 0},
        {"an unowned card shows the base", P::HP, &troop, -2, 1000, 0, "", 100, 0},
        {"both damages", P::DAMAGE, &troop, 0, 100, 40, "", 10, 4},
        {"damage two levels up", P::DAMAGE, &troop, 2, 121, 48, "", 12, 5},
        {"damage per second", P::DPS, &troop, 0, 50, 20, "", 5, 2},
        {"a base figure without a level", P::DPS, &troop, -1, 50, 20, "", 5, 2},
        {"reach beyond melee", P::RANGE, &troop, 0, 2.5f, 0, "", 0, 0},
        {"reach of two is melee", P::RANGE, &meleeReach, 0, 0, 0, "MELEE", 0, 0},
        {"a buff lasts longer each level", P::SPELL_DURATION, &buff, 2, 4, 0, "", 0.5f, 0},
        {"a heal lasts what it lasts", P::SPELL_DURATION, &heal, 2, 4, 0, "", 0, 0},
        {"a heal heals twice its figure", P::SPELL_HEAL, &heal, 0, 100, 0, "", 10, 0},
        {"a buff's multiplier", P::SPELL_MULTIPLIER_POSITIVE, &buff, 3, 1.5f, 0, "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PowerReading r = ReadPower(c.type, *c.unit, c.level, nullptr);
        EXPECT_FLOAT_EQ(r.value, c.value);
        EXPECT_FLOAT_EQ(r.second, c.second);
        EXPECT_EQ(r.text, c.text);
        EXPECT_FLOAT_EQ(r.gain, c.gain);
        EXPECT_FLOAT_EQ(r.secondGain, c.secondGain);
    }
    // A count of one hides its row, while three shows it.
    EXPECT_TRUE(ReadPower(P::COUNT, troop, 0, nullptr).hidden);
    protocol::UnitData squad = troop;
    squad.Amount = 3;
    EXPECT_FALSE(ReadPower(P::COUNT, squad, 0, nullptr).hidden);
    EXPECT_FALSE(ReadPower(P::ATKSPEED, troop, 0, nullptr).hasGain);
    // A plain troop carries no skill entry, so asking for its healing must throw instead of
    // returning a reading.
    EXPECT_THROW(ReadPower(P::SPELL_HEAL, troop, 0, nullptr), std::invalid_argument);
    EXPECT_EQ(GeneralNumber(1000), "1000");
    EXPECT_EQ(GeneralNumber(2.5f), "2.5");
    // Neither float noise nor an exponent may show: 0.3f must not print as 0.300000012, nor
    // 1234567 as 1.23457e+06.
    EXPECT_EQ(GeneralNumber(0.3f), "0.3");
    EXPECT_EQ(GeneralNumber(1234567.0f), "1234567");
}

// The step is a ninth of the gain, rounded up. For 27 it is 3, which takes nine beats; for 28 it
// is 4, which takes seven.
TEST(UnitStatRows, AGainCountsUpInAtMostNineBeatsAndEndsOnTheWholeGain) {
    const auto by27 = CountUpTexts(27, 0);
    ASSERT_EQ(by27.size(), 9u);
    EXPECT_EQ(by27.front(), "+3");
    EXPECT_EQ(by27.back(), "+27");
    const auto by28 = CountUpTexts(28, 0);
    ASSERT_EQ(by28.size(), 7u);
    EXPECT_EQ(by28.front(), "+4");
    EXPECT_EQ(by28.back(), "+28");
    // A gain below one is shown whole in a single beat, not rounded up to the step.
    EXPECT_EQ(CountUpTexts(0.5f, 0), std::vector<std::string>{"+0.5"});
    // Each figure has its own step, 2 for the ten and 1 for the four, yet both must end on their
    // exact totals.
    const auto both = CountUpTexts(10, 4);
    EXPECT_EQ(both.front(), "+2 - 1");
    EXPECT_EQ(both.back(), "+10 - 4");
    // A negative gain is counted by its size and still carries a plus sign.
    EXPECT_EQ(CountUpTexts(-3, 0).back(), "+3");
}

int ShownRows(const UnitInfoGUI& info) {
    int shown = 0;
    for (int row = 0; row < UnitInfoGUI::kStatRows; ++row)
        shown += info.PowerContainer(row).Root().Active() ? 1 : 0;
    return shown;
}

// Returns the first collectable match in catalogue order, or null if there is none, so callers
// must check. The result points into the game's own data and must not outlive that game.
const protocol::UnitData* Find(MenuGame& game, const std::function<bool(const protocol::UnitData&)>& match) {
    for (const protocol::UnitData& unit : game.Data().units.UnitsData())
        if (unit.Collectable && match(unit)) return &unit;
    return nullptr;
}

TEST(UnitStatRows, ThePopUpShowsEachKindOfCardItsOwnRows) {
    MenuGame game;
    game.Boot();
    game.OpenDeckPage();
    UnitInfoGUI& info = *Screens().unitInfo;
    using protocol::E_UnitSubType;
    using protocol::E_UnitType;
    // A spawning skill adds a row, so the other cases leave such cards out to keep their totals
    // steady.
    auto spawns = [](const protocol::UnitData& u) {
        return std::any_of(u.SkillData.begin(), u.SkillData.end(), [](const protocol::SkillData& s) {
            return s.SkillIDEnum == protocol::E_SkillID::SKILL_SPAWN;
        });
    };
    struct Case {
        const char* what;
        std::function<bool(const protocol::UnitData&)> match;
        int rows;
    };
    // The squad and the spawning troop both reach 8 from a single troop's 7, one through the count
    // row and the other through the spawn row. The total alone can't tell them apart, hence the
    // check on the row's type below.
    const Case cases[] = {
        {"a runner", [&](const auto& u) { return u.SubTypeEnum == E_UnitSubType::RUNNER && !spawns(u); }, 3},
        {"a single troop hides its count",
         [&](const auto& u) {
             return u.TypeEnum == E_UnitType::TROOP && u.SubTypeEnum == E_UnitSubType::MELEE &&
                    u.Amount < 2 && !spawns(u);
         },
         7},
        {"a squad counts its models",
         [&](const auto& u) { return u.TypeEnum == E_UnitType::TROOP && u.Amount >= 2 && !spawns(u); }, 8},
        {"a single troop that spawns",
         [&](const auto& u) { return u.TypeEnum == E_UnitType::TROOP && u.Amount < 2 && spawns(u); }, 8},
        {"a turret", [&](const auto& u) { return u.TypeEnum == E_UnitType::TURRET && !spawns(u); }, 4},
        {"a damage spell",
         [&](const auto& u) { return u.SubTypeEnum == E_UnitSubType::SPELL_DAMAGE && !spawns(u); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const protocol::UnitData* unit = Find(game, c.match);
        ASSERT_NE(unit, nullptr);
        info.OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::ARENA, unit->ID, {}, nullptr);
        game.Frames(2);
        EXPECT_EQ(ShownRows(info), c.rows) << unit->ID;
        if (spawns(*unit)) {
            // Rows count from zero, so with 8 shown the spawn row must be at index 7, the last
            // one.
            EXPECT_EQ(info.PowerContainer(c.rows - 1).Type(), P::SPAWN);
        }
        // Closes the pop-up so that the next card opens it afresh.
        info.OpenAnimation(false);
    }
}

TEST(UnitStatRows, AnOwnedCardAndAProfileCardOfTheSameLevelReadAlikeAndThePreviewCountsUp) {
    MenuGame game;
    game.Boot();
    DeckMenuGUI& deck = game.OpenDeckPage();
    const std::string id = deck.DeckItemsInDeck().front()->Id();
    auto* owned = game.Data().player.GetPlayerUnitData(id);
    ASSERT_NE(owned, nullptr);
    // Gives the card copies to spend before the pop-up first opens, ahead of the upgrade tap
    // further down.
    owned->UnitAmount = 50;
    UnitInfoGUI& info = *Screens().unitInfo;
    info.OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::COLLECTION, id, {}, nullptr);
    game.Frames(2);
    // The texts are copied out because the second opening refills the same row containers.
    std::vector<std::string> mine;
    for (int row = 0; row < UnitInfoGUI::kStatRows; ++row)
        mine.push_back(info.PowerContainer(row).ValueText());
    info.OpenAnimation(false);
    // Passing the owned level puts the profile card on the same footing as the player's own.
    info.OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::ARENA, id, {}, nullptr, owned->UnitLevel);
    game.Frames(2);
    // A negative level would read as base figures, so this makes sure that a real level was used.
    EXPECT_GE(info.InternalLevel(), 0);
    for (int row = 0; row < UnitInfoGUI::kStatRows; ++row)
        EXPECT_EQ(info.PowerContainer(row).ValueText(), mine[static_cast<std::size_t>(row)]) << row;
    info.OpenAnimation(false);

    info.OpenPopUp(UnitInfoGUI::E_UnitInfoFrom::COLLECTION, id, {}, nullptr);
    ASSERT_EQ(game.Play("frames 2\ntap InfoUpgradeButton\nframes 2"), "");
    ASSERT_TRUE(info.UpgradePreviewShown());
    int hpRow = 0;
    // The search stops on the last row to keep the index in range, so the type must still be
    // checked afterwards.
    while (hpRow < UnitInfoGUI::kStatRows - 1 && info.PowerContainer(hpRow).Type() != P::HP)
        ++hpRow;
    const UnitInfoPowerContainer& hp = info.PowerContainer(hpRow);
    ASSERT_EQ(hp.Type(), P::HP);
    // The expected gain comes from the catalogue at the level the pop-up itself uses, so the test
    // holds whichever card leads the deck.
    const PowerReading reading =
        ReadPower(P::HP, game.Data().units.GetUnitData(id), info.InternalLevel(), nullptr);
    // Skips past the count-up, so that the text read next is its last beat, the whole gain.
    game.Skip(1.5);
    EXPECT_EQ(hp.GainText(), "+" + GeneralNumber(reading.gain));
    EXPECT_FLOAT_EQ(hp.Root().Find<ui::Image>("UpgradeBGImage")->fillAmount, 1.0f);
    game.Screenshot("unit_info_rows_preview");
    // The first tap only opens the preview, so no level request may have reached the server.
    EXPECT_EQ(game.Server().Count("UPDATE_UNIT_LEVEL"), 0);
}

}  // namespace
}  // namespace ombrel::cards::testing
