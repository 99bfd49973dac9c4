// Journeys through the chest bar with a real pointer: win a chest, unlock it, wait it out and
// open it card by card; a new download then shows what the screens showed.

#include "menu_game.h"

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/open_chest_gui.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace ombrel::cards::testing {
namespace {

using Status = ChestSlotGUI::E_UIChestSlotStatus;

std::int32_t Amount(const data::PlayerDB& player, const std::string& id) {
    const auto* unit = player.GetPlayerUnitData(id);
    return unit ? unit->UnitAmount : 0;
}

TEST(ChestJourney, TheTopBarShowsTheServersBalancesAndAnEmptyBar) {
    MenuGame game;
    game.Boot();
    game.OpenMenus();
    const auto& info = *game.Data().player.playerInfo;
    EXPECT_EQ(game.Counters().ShownCoins(), info.SoftCurrency);
    EXPECT_EQ(game.Counters().ShownCores(), info.HardCurrency);
    for (auto& view : game.ChestSlots().ChestItems())
        EXPECT_EQ(view.currentUIStatus, Status::EMPTY);
    EXPECT_EQ(game.Play("tap ChestSlot1\nframes 10"), "");
    EXPECT_FALSE(game.ChestPopUp().IsOpen());  // an empty slot does nothing
    game.Screenshot("menus_empty_bar");
}

// The free chest's time is the server's. A device whose date lags the server's by a year once
// showed the wait as thousands of hours; on the server's clock it is the hour the server set.
TEST(ChestJourney, TheFreeChestCountsDownOnTheServersClock) {
    MenuGame game;
    game.Boot();
    constexpr std::int64_t kYear = 365LL * 86'400'000;
    const std::int64_t serverNow = game.Clock().UtcMilliseconds() + kYear;
    game.Server().StandIn("GetServerTime", [&](const protocol::EventRequest&) {
        return nlohmann::json{{"ServerTime", serverNow}}.dump();
    });
    game.Data().player.playerChests->FreeChestNextTimeStamp = serverNow + 3'600'000 + 500;
    bool answered = false;
    game.Backend().GetServerTimestamp(
        backend::ReplyCallback<std::int64_t>([&](std::int64_t) { answered = true; }));
    game.Frames(3);
    ASSERT_TRUE(answered);
    game.OpenMenus();
    EXPECT_TRUE(game.ChestSlots().FreeChestCounting());
    EXPECT_NEAR(game.ChestSlots().SecondsToOpenFreeChest(), 3600, 2);

    // A server that cannot say its time leaves the last reckoning standing.
    game.Server().StandIn("GetServerTime",
                          [](const protocol::EventRequest&) { return std::string(R"({"ServerTime":0})"); });
    game.Backend().GetServerTimestamp(backend::ReplyCallback<std::int64_t>([](std::int64_t) {}));
    game.Frames(3);
    EXPECT_NEAR(game.ChestSlots().SecondsToOpenFreeChest(), 3600, 2);
    game.Clock().AdvanceSeconds(3601);
    game.Frames(2);
    EXPECT_FALSE(game.ChestSlots().FreeChestCounting()) << "ready once the server's hour has passed";
}

TEST(ChestJourney, AWonChestArrivesUnlocksRunsDownAndOpensCardByCard) {
    MenuGame game;
    game.Boot();
    // Two won chests: the second arrives in the menus, the first waits in its slot.
    game.WinBattle();
    const std::int32_t firstSlot = game.Data().session.LastBattleResult.ChestSlotFilled;
    game.Skip(1.0);  // past the backend client's guard against a repeated request
    game.WinBattle();
    auto& result = game.Data().session.LastBattleResult;
    ASSERT_NE(result.ChestTypeRewardEnum, protocol::E_ChestType::NONE);
    const std::int32_t slot = result.ChestSlotFilled;
    ASSERT_GE(slot, 0);
    result.RewardPending = true;
    game.OpenMenus();
    ChestSlotGUI& view = game.ChestSlots().ChestItems()[static_cast<std::size_t>(slot)];
    EXPECT_EQ(view.currentUIStatus, Status::NONE);  // it waits for the arrival to play

    // The menu's reward check plays the arrival.
    game.ChestSlots().AddChest(game.Data().player.playerChests->Slots[static_cast<std::size_t>(slot)], slot);
    result.RewardPending = false;
    game.Frames(8);
    game.Screenshot("chest_arriving");
    game.Skip(1.5);
    ASSERT_EQ(view.currentUIStatus, Status::START);
    const double openTime = view.openTimeSeconds;
    ASSERT_GT(openTime, 60);
    game.Screenshot("chest_waiting");

    const std::string slotName = "ChestSlot" + std::to_string(slot);
    ASSERT_EQ(game.Play("tap " + slotName + "\nwait-for ChestPopupButton 2s\nframes 30"), "");
    EXPECT_TRUE(game.ChestPopUp().StartAble());
    game.Screenshot("chest_popup_start");
    ASSERT_EQ(game.Play("tap ChestPopupButton\nframes 20"), "");
    EXPECT_EQ(view.currentUIStatus, Status::OPENING);
    EXPECT_TRUE(ChestSlotsGUI::UnlockInProgress);
    EXPECT_FALSE(game.ChestPopUp().IsOpen());

    // While one unlocks, another can only be opened at once, for its whole time's price.
    ASSERT_GE(firstSlot, 0);
    ASSERT_NE(firstSlot, slot);
    const std::string firstName = "ChestSlot" + std::to_string(firstSlot);
    ASSERT_EQ(game.Play("tap " + firstName + "\nwait-for AnotherUnlockText 2s\nframes 30"), "");
    EXPECT_FALSE(game.ChestPopUp().StartAble());
    EXPECT_GT(game.ChestPopUp().OpenCostShown(), 0);
    game.Screenshot("chest_popup_another_unlocking");
    ASSERT_EQ(game.Play("tap CloseButton\nframes 10"), "");

    // Opened again while it runs, the pop-up offers to open now for the time left.
    ASSERT_EQ(game.Play("tap " + slotName + "\nwait-for OpenCostText 2s\nframes 30"), "");
    EXPECT_FALSE(game.ChestPopUp().StartAble());
    EXPECT_EQ(game.ChestPopUp().OpenCostShown(), view.openCost);
    game.Screenshot("chest_popup_opening");
    ASSERT_EQ(game.Play("tap CloseButton\nframes 10"), "");
    game.Screenshot("chest_counting_down");

    // Wait it out with the pop-up open: the price and the time go once the chest is ready.
    ASSERT_EQ(game.Play("tap " + slotName + "\nwait-for OpenCostText 2s"), "");
    ASSERT_EQ(game.Play("skip " + std::to_string(static_cast<int>(openTime) + 2) + "s"), "");
    EXPECT_EQ(view.currentUIStatus, Status::READY);
    EXPECT_FALSE(ChestSlotsGUI::UnlockInProgress);
    ASSERT_TRUE(game.ChestPopUp().IsOpen());
    for (const char* gone : {"OpenCostText", "OpenTimeText", "TimeText"})
        EXPECT_FALSE(game.ChestPopUp().Get<ui::Widget>(gone).ActiveInHierarchy()) << gone;
    game.Screenshot("chest_popup_ready");
    ASSERT_EQ(game.Play("tap CloseButton\nframes 10"), "");
    game.Screenshot("chest_ready");

    // A second press before the answer sends no second request.
    const std::int32_t goldBefore = game.Data().player.playerInfo->SoftCurrency;
    view.ChestButtonAction();
    ASSERT_EQ(game.Play("tap " + slotName + "\nframes 4"), "");
    EXPECT_EQ(game.Server().Count("GET_CHEST_OPEN_REWARDS"), 1);
    ASSERT_TRUE(game.OpenChest().IsOpen());
    const std::int32_t gold = game.Data().player.playerInfo->SoftCurrency;
    EXPECT_GE(gold, goldBefore);
    EXPECT_EQ(view.currentUIStatus, Status::EMPTY);

    // Card by card: gold first, then each card, then the summary.
    OpenChestGUI& opening = game.OpenChest();
    ASSERT_GE(opening.RewardsLeft(), 1u);
    game.Frames(20);
    game.Screenshot("chest_opening_spawn");
    game.Skip(2.2);
    EXPECT_EQ(opening.State(), OpenChestGUI::E_CurrentAnimation::IDLE);
    if (gold > goldBefore) {
        EXPECT_EQ(opening.CurrentCards(), gold) << "the gold comes first";
    }
    game.Screenshot("chest_opening_gold");
    int taps = 0;
    while (opening.State() != OpenChestGUI::E_CurrentAnimation::FINISHED && taps < 30) {
        ASSERT_EQ(game.Play("tap GeneralButton"), "");
        game.Skip(0.55);
        if (taps < 2) game.Screenshot("chest_opening_card" + std::to_string(taps + 1));
        game.Skip(1.2);
        ++taps;
    }
    ASSERT_EQ(opening.State(), OpenChestGUI::E_CurrentAnimation::FINISHED);
    game.Screenshot("chest_opening_summary");
    ASSERT_EQ(game.Play("tap GeneralButton\nframes 3"), "");
    EXPECT_FALSE(opening.IsOpen());
    EXPECT_FALSE(Services().isOpenChestOpened);

    // A new start shows what the opening showed.
    auto fresh = game.Redownload();
    EXPECT_EQ(fresh->player.playerInfo->SoftCurrency, gold);
    for (const auto& unit : fresh->player.playerUnits->UnlockedUnits)
        EXPECT_EQ(Amount(game.Data().player, unit.UnitID), unit.UnitAmount) << unit.UnitID;
    EXPECT_EQ(fresh->player.playerChests->Slots[static_cast<std::size_t>(slot)].ChestType,
              game.Data().player.playerChests->Slots[static_cast<std::size_t>(slot)].ChestType);
}

TEST(ChestJourney, TappingThroughEveryPhaseStillShowsEachRewardOnce) {
    MenuGame game;
    game.Boot();
    game.OpenMenus();
    protocol::ChestRewardOutputData reward;
    reward.HardCurrencyAmount = 5;
    reward.SoftCurrencyAmount = 40;
    reward.UnitsRewarded = {{"RUSH_U", 3, false}, {"TYLER_U", 1, true}};
    reward.TotalRewards = 4;
    game.OpenChest().OpenGUI(reward, protocol::E_ChestType::GOLD, nullptr);
    game.Frames(2);
    int taps = 0;
    std::vector<std::size_t> left;
    while (game.OpenChest().IsOpen() && taps < 60) {
        ASSERT_EQ(game.Play("tap GeneralButton\nframes 1"), "");
        left.push_back(game.OpenChest().RewardsLeft());
        ++taps;
    }
    EXPECT_FALSE(game.OpenChest().IsOpen());
    EXPECT_LT(taps, 60);
    // The list only ever shrinks one reward at a time, down to none.
    for (std::size_t i = 1; i < left.size(); ++i)
        EXPECT_LE(left[i - 1] - left[i], 1u);
    EXPECT_EQ(left.back(), 0u);
}

}  // namespace
}  // namespace ombrel::cards::testing
