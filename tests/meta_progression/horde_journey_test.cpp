// The horde screen on the game server: won waves reach their steps, claims pay once, a path
// reward that is a special unit counts up on its card, special units bought with cores or earned
// by videos are equipped into the slots, and the menus replay a won wave.

#include "quests_game.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/progression/hordes_gui.h"
#include "meta/progression/season_pass_gui.h"

#include <gtest/gtest.h>

namespace ombrel::progression::testing {
namespace {

using TileStatus = HordeStepTile::E_Status;
using UnitState = HordeSpecialUnitContainer::E_HordeState;

HordeSpecialUnitContainer& Card(HordesGUI& hordes, const std::string& id) {
    for (auto& card : hordes.Specials())
        if (card->UnitID() == id) return *card;
    throw std::runtime_error("no card of " + id);
}

TEST(HordeJourney, WonWavesArePaidOnceAndSpecialUnitsAreBoughtAndEquipped) {
    QuestsGame game;
    game.FinishTutorial();
    game.WinHordeWaves(10);
    game.Download();
    game.OpenMenus();
    auto& hordes = game.Hordes();
    auto& player = game.Menus().Data().player;
    ASSERT_TRUE(hordes.Built());
    hordes.OpenMenu(true);
    game.Menus().Frames(20);
    const auto& config = *game.Menus().Data().meta.HordeConfig;
    ASSERT_EQ(config.MatchesPerLevel, 5);
    EXPECT_EQ(hordes.LevelText(), "Level 3");
    EXPECT_EQ(hordes.WaveText(), "Wave 11");
    EXPECT_EQ(hordes.DifficultyText(), "Difficulty<color=#00FF28> +0%");
    EXPECT_FALSE(hordes.SecondSlotLocked());

    // The path shows what the server will pay, step by step.
    const auto& track = player.playerHorde->CurrentHordeRewards;
    ASSERT_EQ(hordes.Steps().size(), track.size());
    for (std::size_t i = 0; i < track.size(); ++i) {
        EXPECT_EQ(hordes.Steps()[i]->reward.ItemID, track[i].ItemID) << i;
        EXPECT_EQ(hordes.Steps()[i]->reward.ItemAmount, track[i].ItemAmount) << i;
        EXPECT_EQ(hordes.Steps()[i]->status, i < 10 ? TileStatus::COMPLETED : TileStatus::PENDING) << i;
    }
    game.Menus().Screenshot("horde_open");

    // The horde's units are read at the level of the path reached, also while browsing them.
    game.Menus().CreateObject("UnitInfo").Add<cards::UnitInfoGUI>();
    game.Menus().Frames(3);
    ASSERT_EQ(game.Play("tap InfoBtn\nframes 10"), "");
    auto* info = cards::Screens().unitInfo;
    ASSERT_TRUE(info != nullptr && info->IsOpen());
    EXPECT_EQ(info->unitInfoID(), "RUSH_U");
    EXPECT_EQ(info->Get<ui::Label>("InfoLevel").Text(), "Level 3");
    EXPECT_EQ(info->InternalLevel(), 2) << "a common card two upgrades above its first level";
    game.Menus().Screenshot("horde_unit_info");
    ASSERT_EQ(game.Play("tap InfoNextButton\nframes 6"), "");
    EXPECT_EQ(info->unitInfoID(), "AUTOMAGUN_U");
    EXPECT_EQ(info->Get<ui::Label>("InfoLevel").Text(), "Level 3");
    ASSERT_EQ(game.Play("tap InfoCloseButton\nframes 6"), "");
    ASSERT_FALSE(info->IsOpen());

    // A first-step claim pays once.
    const std::int32_t gold = player.playerInfo->SoftCurrency;
    ASSERT_EQ(game.Play("tap HordeRewardTile0\ntap HordeRewardTile0\nframes 4"), "");
    EXPECT_EQ(game.Menus().Server().Count("GET_HORDE_REWARD"), 1);
    game.Menus().Skip(1.0);
    EXPECT_EQ(hordes.Steps()[0]->status, TileStatus::COLLECTED);
    EXPECT_EQ(player.playerInfo->SoftCurrency, gold + track[0].ItemAmount);
    game.Server(protocol::EventRequest("GET_HORDE_REWARD").Set("REWARD_NUMBER", 0), false);
    // A pending step cannot be claimed.
    ASSERT_EQ(game.Play("tap HordeRewardTile10\nframes 4"), "");
    EXPECT_EQ(game.Menus().Server().Count("GET_HORDE_REWARD"), 1);
    // A chest step not reached yet shows what it holds, and a second tap puts that away.
    std::size_t chest = 10;
    while (chest < hordes.Steps().size() && !hordes.Steps()[chest]->chest)
        ++chest;
    ASSERT_LT(chest, hordes.Steps().size()) << "a chest further along the path";
    auto& step = *hordes.Steps()[chest];
    EXPECT_TRUE(step.tile->interactable);
    step.Claim();  // the tile's tap; the step lies further along than the path shows
    game.Menus().Frames(4);
    ASSERT_TRUE(step.tooltip->Visible());
    step.Claim();
    game.Menus().Frames(4);
    EXPECT_FALSE(step.tooltip->Visible());
    EXPECT_EQ(game.Menus().Server().Count("GET_HORDE_REWARD"), 1);

    // Step 10 of the path (number 9) gives two special units: their card counts up.
    ASSERT_EQ(track[9].ItemID, "gatling_u");
    EXPECT_TRUE(hordes.Steps()[9]->card->Active()) << "a special unit shows its own card";
    EXPECT_FALSE(hordes.Steps()[9]->picture->Active());
    EXPECT_EQ(hordes.Steps()[9]->card->Find<ui::Image>("FrameImage")->sprite, "cards/frame_legendary");
    // A named unit whose wave is still to be won is greyed; a reached one is in full colour.
    ASSERT_EQ(track[24].ItemID, "bombardment_u");
    EXPECT_TRUE(hordes.Steps()[24]->card->Find<ui::Image>("FrameImage")->grey);
    EXPECT_EQ(hordes.Steps()[24]->card->Find<ui::Image>("FrameImage")->sprite, "cards/frame_legendary");
    EXPECT_FALSE(hordes.Steps()[9]->card->Find<ui::Image>("FrameImage")->grey);
    EXPECT_FALSE(hordes.Steps()[1]->card->Active());
    // Amounts read as on the season pass and the event ladder: "x" only before a named unit's copies.
    EXPECT_EQ(hordes.Steps()[9]->amount->Text(), "x2");
    EXPECT_EQ(hordes.Steps()[1]->amount->Text(), std::to_string(hordes.Steps()[1]->reward.ItemAmount));
    ASSERT_EQ(game.Play("tap HordeRewardTile9\nframes 4"), "");
    game.Menus().Skip(0.3);
    game.Menus().Screenshot("horde_special_reward");
    game.Menus().Skip(2.0);
    EXPECT_EQ(hordes.Steps()[9]->status, TileStatus::COLLECTED);
    auto& gatling = Card(hordes, "gatling_u");
    EXPECT_EQ(gatling.State(), UnitState::EQUIP);
    EXPECT_EQ(gatling.unitAmount->Text(), "Owned: 2");

    // Bought with cores: the price comes off once.
    auto& bombardment = Card(hordes, "bombardment_u");
    ASSERT_EQ(bombardment.State(), UnitState::CORE);
    EXPECT_EQ(bombardment.CoreText->Text(), "20");
    const std::int32_t cores = player.playerInfo->HardCurrency;
    ASSERT_GE(cores, 20);
    ASSERT_EQ(game.Play("tap CoreButton_bombardment_u\nframes 6"), "");
    EXPECT_EQ(player.playerInfo->HardCurrency, cores - 20);
    EXPECT_EQ(bombardment.State(), UnitState::EQUIP);
    game.Menus().Screenshot("horde_special_units");

    // Equipped into the free slots in order.
    game.Menus().Skip(0.5);
    ASSERT_EQ(game.Play("tap EquipButton_gatling_u\nframes 6"), "");
    EXPECT_TRUE(hordes.SlotShown(0));
    EXPECT_EQ(hordes.SlotUnit(0), "gatling_u");
    EXPECT_EQ(gatling.State(), UnitState::EQUIPED);
    game.Menus().Skip(0.5);
    ASSERT_EQ(game.Play("tap EquipButton_bombardment_u\nframes 6"), "");
    EXPECT_EQ(hordes.SlotUnit(1), "bombardment_u");
    hordes.OpenSpecialUnits(false);
    game.Menus().Frames(4);
    game.Menus().Screenshot("horde_equipped");

    // Both slots full: equipping asks for a slot, and clearing the selection calls it off.
    const int equips = game.Menus().Server().Count("EQUIP_SPECIAL_UNIT");
    hordes.StartEquipingUnit("gatling_u");
    EXPECT_TRUE(hordes.ChoosingSlot());
    hordes.EquipUnit(-1);
    EXPECT_FALSE(hordes.ChoosingSlot());
    EXPECT_EQ(game.Menus().Server().Count("EQUIP_SPECIAL_UNIT"), equips);

    // A new start shows the same.
    auto state = game.Server(protocol::EventRequest("GetEventsDynamicData"))["EventsDynamicData"];
    (void)state;
    game.Download();
    EXPECT_EQ(player.playerHorde->EquipedSpecialUnits,
              (std::vector<std::string>{"gatling_u", "bombardment_u"}));
    EXPECT_TRUE(player.playerHorde->CurrentHordeRewards[0].Collected);
    EXPECT_TRUE(player.playerHorde->CurrentHordeRewards[9].Collected);
    EXPECT_FALSE(player.playerHorde->CurrentHordeRewards[1].Collected);
}

TEST(HordeJourney, ASpecialUnitWonOnThePathIsScrolledIntoViewBeforeItsCountGoesUp) {
    QuestsGame game;
    game.FinishTutorial();
    game.WinHordeWaves(10);
    game.Download();
    // A longer list than the shipped one, so that the won unit's card starts below the fold.
    auto& specials = game.Menus().Data().meta.HordeConfig->SpecialUnits;
    ASSERT_EQ(specials.front().SpecialUnitID, "gatling_u");
    for (const char* id : {"RUSH_U", "AUTOMAGUN_U", "RUSH_U"}) {
        protocol::SpecialUnitData filler = specials.back();
        filler.SpecialUnitID = id;
        specials.insert(specials.begin(), filler);
    }
    game.OpenMenus();
    auto& hordes = game.Hordes();
    ASSERT_TRUE(hordes.Built());
    hordes.OpenMenu(true);
    game.Menus().Frames(20);
    auto& gatling = Card(hordes, "gatling_u");
    ASSERT_EQ(hordes.Specials().back()->UnitID(), "bombardment_u");
    const auto& view = hordes.Get<ui::Widget>("SpecialsScroll");
    const auto inView = [&] {
        const ui::Rect card = gatling.root->CanvasBounds(), list = view.CanvasBounds();
        return card.min.y >= list.min.y - 1.0f && card.max.y <= list.max.y + 1.0f;
    };
    hordes.OpenSpecialUnits(true);
    game.Menus().Frames(10);
    ASSERT_FALSE(inView()) << "the card starts out of sight";
    hordes.OpenSpecialUnits(false);
    game.Menus().Skip(0.5);

    ASSERT_EQ(game.Play("tap HordeRewardTile9\nframes 4"), "");
    game.Menus().Skip(0.5);
    EXPECT_TRUE(inView()) << "scrolled to before the count goes up";
    EXPECT_EQ(gatling.unitAmount->Text(), "Owned: 0");
    game.Menus().Skip(0.6);
    game.Menus().Screenshot("horde_special_scrolled");
    EXPECT_EQ(gatling.unitAmount->Text(), "Owned: 2");
    game.Menus().Skip(2.0);
    EXPECT_TRUE(inView());
    EXPECT_EQ(hordes.Steps()[9]->status, TileStatus::COLLECTED);
}

// The horde screen opens as the menus' panels do: it punches in over a backdrop that fades to its
// darkness, its special units open as a panel of their own, and closing the screen closes them too
// and lets the backdrop go.
TEST(HordeJourney, TheHordeScreenAndItsSpecialUnitsOpenAsTheMenusPanels) {
    QuestsGame game;
    game.FinishTutorial();
    game.OpenMenus();
    auto& hordes = game.Hordes();
    ASSERT_TRUE(hordes.Built());
    auto& panel = hordes.Get<ui::Widget>("HordesPanel");
    auto& backdrop = hordes.Get<ui::Widget>("HordesBackdrop");
    auto& specials = hordes.Get<ui::Widget>("SpecialUnitsPopup");
    EXPECT_FALSE(hordes.IsOpen());
    EXPECT_FALSE(backdrop.Active());

    hordes.OpenMenu(true);
    game.Menus().Frames(2);
    EXPECT_TRUE(hordes.IsOpen());
    EXPECT_NE(panel.rect.scale, glm::vec2(1.0f)) << "it punches into view";
    EXPECT_LT(backdrop.alpha, shell::MenusItemGUI::kBackdropAlpha) << "the backdrop fades in from nothing";
    game.Menus().Skip(0.5);
    EXPECT_FLOAT_EQ(backdrop.alpha, shell::MenusItemGUI::kBackdropAlpha);
    EXPECT_EQ(panel.rect.scale, glm::vec2(1.0f));
    const ui::Rect fight = hordes.Get<ui::Widget>("BattleBtn").CanvasBounds();
    EXPECT_TRUE(fight.Intersect(hordes.Get<ui::Widget>("InfoBtn").CanvasBounds()).Empty())
        << "the fight button ends before the information button";

    ASSERT_EQ(game.Play("tap SpecialsButton\nframes 2"), "");
    EXPECT_TRUE(specials.Active());
    EXPECT_NE(specials.rect.scale, glm::vec2(1.0f)) << "the special units punch in as well";
    ASSERT_EQ(game.Play("skip 500ms\ntap SpecialsClose\nframes 2"), "");
    EXPECT_FALSE(specials.Active());
    EXPECT_TRUE(hordes.IsOpen()) << "closing the special units leaves the screen open";

    ASSERT_EQ(game.Play("tap SpecialsButton\nskip 500ms\ntap HordesClose\nframes 2"), "");
    EXPECT_FALSE(hordes.IsOpen());
    EXPECT_FALSE(specials.Active()) << "the special units close with the screen";
    game.Menus().Skip(0.5);
    EXPECT_FLOAT_EQ(backdrop.alpha, 0.0f);
    EXPECT_FALSE(backdrop.Active()) << "a faded backdrop no longer catches taps";
}

TEST(HordeJourney, ThePassOfferOpensThePassPurchaseWhichAsksForTheCoresItLacks) {
    QuestsGame game;
    game.FinishTutorial();
    game.OpenMenus();
    auto& pass = game.OpenPass();
    auto& hordes = game.Hordes();
    ASSERT_TRUE(hordes.Built());
    hordes.OpenMenu(true);
    game.Menus().Frames(20);
    ASSERT_EQ(game.Play("tap TorvelPassBtn\nframes 15"), "");
    EXPECT_TRUE(pass.PurchasePopupOpen());
    game.Menus().Screenshot("horde_pass_offer");
    // A new player's cores are short of the price: nothing is sent and the pop-up closes.
    ASSERT_LT(game.Menus().Data().player.playerInfo->HardCurrency, 500);
    ASSERT_EQ(game.Play("tap EnablePassPoupButton\nframes 15"), "");
    EXPECT_EQ(game.Menus().Server().Count("ACTIVATE_SEASON_PASS"), 0);
    EXPECT_FALSE(pass.PurchasePopupOpen());
    EXPECT_FALSE(game.Menus().Data().player.playerInfo->SeasonPass);
}

TEST(HordeJourney, AVideoUnitIsEarnedByVideosAndTheSecondSlotWaitsForItsWave) {
    QuestsGame game;
    game.FinishTutorial();
    game.OpenMenus();
    auto& hordes = game.Hordes();
    auto& player = game.Menus().Data().player;
    ASSERT_TRUE(hordes.Built());
    EXPECT_TRUE(hordes.SecondSlotLocked());
    EXPECT_EQ(hordes.LevelText(), "Level 1");
    for (auto& step : hordes.Steps())
        EXPECT_EQ(step->status, TileStatus::PENDING);
    hordes.OpenMenu(true);
    hordes.OpenSpecialUnits(true);
    game.Menus().Frames(10);
    auto& gatling = Card(hordes, "gatling_u");
    ASSERT_EQ(gatling.State(), UnitState::AD);
    EXPECT_EQ(gatling.AdAmountText->Text(), "0/3");
    game.Menus().Screenshot("horde_locked_slot");
    const std::int32_t cores = player.playerInfo->HardCurrency;
    const std::int32_t gold = player.playerInfo->SoftCurrency;
    for (int video = 1; video <= 3; ++video) {
        ASSERT_EQ(game.Play("tap AdButton_gatling_u\nframes 6\nskip 500ms"), "") << video;
        if (video < 3) {
            EXPECT_EQ(gatling.AdAmountText->Text(), std::to_string(video) + "/3");
        }
    }
    EXPECT_EQ(gatling.State(), UnitState::EQUIP);
    EXPECT_EQ(gatling.unitAmount->Text(), "Owned: 1");
    EXPECT_EQ(player.playerInfo->HardCurrency, cores);
    EXPECT_EQ(player.playerInfo->SoftCurrency, gold);
    // With the second slot locked and the first one full, equipping asks for the first.
    ASSERT_EQ(game.Play("tap EquipButton_gatling_u\nframes 6"), "");
    EXPECT_TRUE(hordes.SlotShown(0));
    hordes.StartEquipingUnit("gatling_u");
    EXPECT_TRUE(hordes.ChoosingSlot());
    // The server keeps the second slot closed whatever the client asks.
    game.Server(protocol::EventRequest("EQUIP_SPECIAL_UNIT")
                    .Set("SPECIAL_UNIT_ID", "gatling_u")
                    .Set("SLOT_NUMBER", 1),
                false);
}

TEST(HordeJourney, TheMenusReplayAWonWave) {
    QuestsGame game;
    game.FinishTutorial();
    game.WinHordeWaves(7);
    game.Download();
    // The step of the wave just won shows a common troop: its card is greyed until the replay.
    protocol::OverridedEventReward troop;
    troop.Index = 6;
    troop.ItemID = "RUSH_U";
    troop.ItemAmount = 3;
    game.Menus().Data().meta.HordeConfig->OverridedMatchesReward.push_back(troop);
    game.OpenMenus();
    auto& hordes = game.Hordes();
    auto& frame = *hordes.Steps()[6]->card->Find<ui::Image>("FrameImage");
    protocol::BattleResultOutputData battle;
    battle.GameModeEnum = protocol::E_GameMode::HORDE;
    protocol::BattleHordeResultOutputData horde;
    horde.RewardPending = true;
    horde.MatchResultEnum = protocol::E_GameResults::VICTORY;
    const shell::BattleRewards rewards{battle, horde};
    hordes.BeforeBattleRewards(rewards);
    // Shown as before the win: wave 7 of level 2, its step not reached yet.
    EXPECT_EQ(hordes.LevelText(), "Level 2");
    EXPECT_EQ(hordes.WaveText(), "Wave 7");
    EXPECT_EQ(hordes.DifficultyText(), "Difficulty<color=#9CFF00> +10%");
    EXPECT_EQ(hordes.Steps()[6]->status, TileStatus::PENDING);
    EXPECT_EQ(hordes.Steps()[5]->status, TileStatus::COMPLETED);
    EXPECT_TRUE(frame.grey);
    EXPECT_EQ(frame.sprite, "cards/frame_common")
        << "a troop that is no special unit wears its rarity's frame";
    hordes.PlayBattleRewards(rewards);
    game.Menus().Skip(2.0);
    EXPECT_EQ(hordes.WaveText(), "Wave 8");
    EXPECT_EQ(hordes.DifficultyText(), "Difficulty<color=#FFF000> +20%");
    EXPECT_EQ(hordes.Steps()[6]->status, TileStatus::COMPLETED);
    EXPECT_FALSE(frame.grey);
    EXPECT_EQ(frame.sprite, "cards/frame_common");
    EXPECT_EQ(hordes.Steps()[6]->amount->Text(), "x3");
}

TEST(HordeRules, AmountsGrowPerLevelAndTheChampionStandsOnThePath) {
    struct Amount {
        std::int32_t base, level, shown;
    };
    // Rounded to the nearest, halves to even: 60 × 1.1 = 66, 90 × 1.21 = 108.9, 5 × 1.1 = 5.5.
    for (const auto& c : {Amount{60, 0, 60}, Amount{60, 1, 66}, Amount{90, 2, 109}, Amount{5, 1, 6},
                          Amount{15, 1, 16}, Amount{1, 0, 1}})
        EXPECT_EQ(HordesGUI::ScaledAmount(c.base, 10.0f, c.level), c.shown) << c.base << " at " << c.level;
    EXPECT_EQ(HordesGUI::DiffText(4), "<color=#FF3B00> +40%");
    EXPECT_EQ(HordesGUI::DiffText(5), "");
    EXPECT_EQ(HordesGUI::BadgeStep(8, 50), 7);
    EXPECT_EQ(HordesGUI::BadgeStep(0, 50), 0);
    EXPECT_EQ(HordesGUI::BadgeStep(80, 50), 49);
}

}  // namespace
}  // namespace ombrel::progression::testing
