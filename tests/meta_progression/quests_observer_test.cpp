// The mission counter: what each played card counts, the batch sent to the server, the banners
// that follow it, and counts that survive a redraw of the missions.

#include "quests_game.h"

#include "core/enum_names.h"
#include "data/player_db.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "match/battle_services.h"
#include "meta/cards/menu_services.h"
#include "meta/progression/quests_gui.h"
#include "meta/progression/quests_observer.h"
#include "server/game_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>

namespace ombrel::progression::testing {
namespace {

using protocol::E_MissionSubType;

protocol::Mission MakeMission(std::string id, E_MissionSubType subType, std::int32_t required,
                              std::int32_t progress = 0, std::string card = "") {
    protocol::Mission mission;
    mission.MissionData.MissionID = std::move(id);
    mission.MissionData.MissionSubTypeEnum = subType;
    mission.MissionData.MissionRequiredAmount = required;
    mission.MissionData.MissionPoints = 3;
    mission.MissionData.CardID = std::move(card);
    mission.MissionProgressPoints = progress;
    mission.MissionReward = "SOFT_CURRENCY";
    mission.MissionRewardAmount = 100;
    return mission;
}

class Counter : public ::testing::Test {
protected:
    void SetUp() override {
        game.FinishTutorial();
        game.OpenMenus();
    }
    std::vector<protocol::Mission>& Active() {
        return game.Menus().Data().player.playerMissions->ActiveMissions;
    }
    QuestsGame game;
};

TEST_F(Counter, EachPlayedCardCountsTheMissionsOfItsKindRarityAndCost) {
    Active() = {MakeMission("PLAY_TROOPS_1", E_MissionSubType::TROOPS, 100),
                MakeMission("PLAY_SPELLS_1", E_MissionSubType::SPELLS, 100),
                MakeMission("PLAY_TURRETS_1", E_MissionSubType::TURRETS, 100),
                MakeMission("PLAY_COMMON_1", E_MissionSubType::COMMON, 100),
                MakeMission("PLAY_RARE_1", E_MissionSubType::RARE, 100),
                MakeMission("PLAY_EPIC_1", E_MissionSubType::EPIC, 100),
                MakeMission("PLAY_CHEAP_1", E_MissionSubType::CHEAP, 100),
                MakeMission("PLAY_EXPENSIVE_1", E_MissionSubType::EXPENSIVE, 100),
                MakeMission("PLAY_SPECIFIC_1", E_MissionSubType::SPECIFIC, 100, 0, "RUSH_U"),
                // Reached already: no longer counted.
                MakeMission("PLAY_TROOPS_DONE", E_MissionSubType::TROOPS, 5, 5)};
    struct Case {
        const char* card;
        std::set<std::string> counted;
    };
    const Case cases[] = {
        {"RUSH_U",
         {"PLAY_TROOPS_1", "PLAY_COMMON_1", "PLAY_CHEAP_1", "PLAY_SPECIFIC_1"}},  // common troop, cost 2
        {"MAMMOTH_U", {"PLAY_TROOPS_1", "PLAY_RARE_1", "PLAY_EXPENSIVE_1"}},      // rare troop, cost 6
        {"TYLER_U", {"PLAY_TROOPS_1"}},                                           // legendary, cost 4
        {"COREX_U", {"PLAY_TROOPS_1", "PLAY_COMMON_1"}},                          // cost 4 counts neither
        {"RUSTKING_U", {"PLAY_TROOPS_1", "PLAY_COMMON_1"}},                       // cost 5 counts neither
        {"THUNDER_S", {"PLAY_SPELLS_1", "PLAY_RARE_1", "PLAY_CHEAP_1"}},
        {"BLAZINGTURRET_T", {"PLAY_TURRETS_1", "PLAY_EPIC_1"}},
        {"NO_SUCH_CARD", {}},
    };
    for (const auto& c : cases) {
        game.Counter().SetQuests();
        std::map<std::string, std::int32_t> before;
        for (const auto& m : Active())
            before[m.MissionData.MissionID] = game.Counter().Pending(m.MissionData.MissionID);
        game.Counter().PlayUnit(c.card);
        for (const auto& m : Active()) {
            const auto& id = m.MissionData.MissionID;
            EXPECT_EQ(game.Counter().Pending(id) - before[id], c.counted.count(id) ? 1 : 0)
                << c.card << " on " << id;
        }
    }
}

TEST_F(Counter, NothingCountsDuringTheTutorialAndCardsCountTheirNumber) {
    Active() = {MakeMission("COMBAT_WIN_1", E_MissionSubType::WIN, 10),
                MakeMission("COMBAT_FIGHT_1", E_MissionSubType::FIGHT, 10),
                MakeMission("COLLECT_CARDS_1", E_MissionSubType::COLLECT, 100),
                MakeMission("OPEN_CHESTS_1", E_MissionSubType::OPEN_CHESTS, 10)};
    game.Counter().SetQuests();
    game.Menus().Data().player.playerInfo->TutorialStep = 5;
    game.Counter().Win();
    game.Counter().CollectCard(7);
    EXPECT_EQ(game.Counter().Pending("COMBAT_WIN_1"), 0);
    EXPECT_EQ(game.Counter().Pending("COLLECT_CARDS_1"), 0);
    game.Menus().Data().player.playerInfo->TutorialStep = 6;
    game.Counter().Win();
    game.Counter().Fight();
    game.Counter().Fight();
    game.Counter().CollectCard(7);
    game.Counter().OpenChest();
    EXPECT_EQ(game.Counter().Pending("COMBAT_WIN_1"), 1);
    EXPECT_EQ(game.Counter().Pending("COMBAT_FIGHT_1"), 2);
    EXPECT_EQ(game.Counter().Pending("COLLECT_CARDS_1"), 7);
    EXPECT_EQ(game.Counter().Pending("OPEN_CHESTS_1"), 1);
}

// A card that counts a mission of each kind a new player may be given.
std::string CardFor(E_MissionSubType subType) {
    switch (subType) {
        case E_MissionSubType::SPELLS:
            return "THUNDER_S";
        case E_MissionSubType::TURRETS:
        case E_MissionSubType::EPIC:
            return "BLAZINGTURRET_T";
        case E_MissionSubType::RARE:
        case E_MissionSubType::EXPENSIVE:
            return "MAMMOTH_U";
        default:
            return "RUSH_U";
    }
}

// Counts one step of a mission of any kind the server may hand out, as play would.
void CountOnce(QuestsObserver& counter, const protocol::Mission& mission) {
    switch (mission.MissionData.MissionSubTypeEnum) {
        case E_MissionSubType::WIN:
            counter.Win();
            break;
        case E_MissionSubType::FIGHT:
            counter.Fight();
            break;
        case E_MissionSubType::OPEN_CHESTS:
            counter.OpenChest();
            break;
        case E_MissionSubType::COLLECT:
            counter.CollectCard(1);
            break;
        case E_MissionSubType::SPECIFIC:
            counter.PlayUnit(mission.MissionData.CardID);
            break;
        default:
            counter.PlayUnit(CardFor(mission.MissionData.MissionSubTypeEnum));
    }
}

// Every kind of mission the game hands out advances from the hook that real play calls: the
// battle's played cards, fights and wins, the chest opening's chests and cards.
TEST_F(Counter, EveryShippedMissionKindAdvancesThroughTheHooksOfPlay) {
    const auto config = server::GameConfig::Load(std::filesystem::path(OMBREL_ASSET_DIR) / "game");
    auto& battle = match::BattleServices::Current().missions;
    auto& menus = cards::Services();
    struct Hook {
        std::function<void()> play;
        std::int32_t amount;
    };
    std::map<E_MissionSubType, Hook> hooks = {
        {E_MissionSubType::WIN, {[&] { battle.Win(); }, 1}},
        {E_MissionSubType::FIGHT, {[&] { battle.Fight(); }, 1}},
        {E_MissionSubType::OPEN_CHESTS, {[&] { menus.questsOpenChest(); }, 1}},
        {E_MissionSubType::COLLECT, {[&] { menus.questsCollectCard(4); }, 4}},
    };
    std::set<E_MissionSubType> kinds;
    for (const auto& data : config.missions) {
        auto mission = MakeMission(data.MissionID, *EnumFromName<E_MissionSubType>(data.MissionSubType),
                                   data.MissionRequiredAmount, 0, data.CardID);
        kinds.insert(mission.MissionData.MissionSubTypeEnum);
        Active() = {mission};
        game.Counter().SetQuests();
        auto hook = hooks.find(mission.MissionData.MissionSubTypeEnum);
        if (hook != hooks.end()) {
            hook->second.play();
            EXPECT_EQ(game.Counter().Pending(data.MissionID), hook->second.amount) << data.MissionID;
            continue;
        }
        // A card mission: the card it names, or one of its kind, played in battle.
        const std::string card =
            data.CardID.empty() ? CardFor(mission.MissionData.MissionSubTypeEnum) : data.CardID;
        battle.PlayUnit(card);
        EXPECT_EQ(game.Counter().Pending(data.MissionID), 1) << data.MissionID << " with " << card;
    }
    for (auto kind : {E_MissionSubType::WIN, E_MissionSubType::FIGHT, E_MissionSubType::OPEN_CHESTS,
                      E_MissionSubType::COLLECT, E_MissionSubType::SPECIFIC})
        EXPECT_TRUE(kinds.count(kind)) << "the game hands out no " << EnumName(kind) << " mission";
    EXPECT_FALSE(kinds.count(E_MissionSubType::DONATE) || kinds.count(E_MissionSubType::REQUEST))
        << "nothing in play counts squad donations or requests";
}

// A mission one short counts every card of the battle; the server takes all three, the banner
// shows the one that still counted and its bar stops at the goal, then the quests screen redraws.
TEST_F(Counter, ABatchIsSentWholeAndItsBannersShowWhatStillCounted) {
    const auto& first = Active().at(0);
    const std::string id = first.MissionData.MissionID;
    const std::int32_t required = first.MissionData.MissionRequiredAmount;
    // Bring the mission one short of its goal on the server, as earlier battles would have.
    game.Server(protocol::EventRequest("UPDATE_MISSION_PROGRESS")
                    .Set("MISSION_ID", id)
                    .Set("PROGRESS_AMOUNT", required - 1));
    game.Download();
    game.Quests().RefreshData();
    auto& counter = game.Counter();
    for (int i = 0; i < 3; ++i)
        CountOnce(counter, Active().at(0));
    EXPECT_EQ(counter.Pending(id), 3);
    int counted = 0;
    for (const auto& m : Active())
        counted += counter.Pending(m.MissionData.MissionID) > 0 ? 1 : 0;
    const int sentBefore = game.Menus().Server().Count("UPDATE_MISSION_PROGRESS");
    counter.UpdateAllProgress();
    EXPECT_EQ(counter.Pending(id), 0);
    EXPECT_FALSE(counter.ShowingProgress()) << "banners wait for every answer";
    game.Menus().Frames(6);
    EXPECT_EQ(game.Menus().Server().Count("UPDATE_MISSION_PROGRESS") - sentBefore, counted);
    ASSERT_TRUE(counter.ShowingProgress());
    EXPECT_EQ(counter.BannerGain(), "+1");
    EXPECT_EQ(counter.BannerFill(), std::to_string(required - 1) + " / " + std::to_string(required));
    game.Menus().Screenshot("quests_counter_banner");
    game.Menus().Skip(2);
    EXPECT_EQ(counter.BannerFill(), std::to_string(required) + " / " + std::to_string(required));
    game.Menus().Skip(4.0 * counted + 2);
    EXPECT_FALSE(counter.ShowingProgress());
    EXPECT_EQ(counter.BannersWaiting(), 0u);
    // The server kept all three; the redraw the hub asks for shows the goal and a mission to collect.
    game.Quests().RefreshData();
    EXPECT_EQ(game.Menus().Data().player.playerMissions->ActiveMissions[0].MissionProgressPoints, required);
    EXPECT_TRUE(game.Quests().QuestReady());
    auto state = game.Server(protocol::EventRequest("GetPlayerMissions"));
    EXPECT_EQ(state["PlayerMissionsData"]["ActiveMissions"][0]["MissionProgressPoints"], required + 2);
}

TEST_F(Counter, AFailedUpdateShowsNoBannerAndALaterBatchCutsARunningOneShort) {
    auto& counter = game.Counter();
    const std::string id = Active()[0].MissionData.MissionID;
    CountOnce(counter, Active()[0]);
    game.Menus().Server().StandIn("UPDATE_MISSION_PROGRESS",
                                  [](const protocol::EventRequest&) -> std::string { return "not a reply"; });
    counter.UpdateAllProgress();
    game.Menus().Frames(10);
    EXPECT_FALSE(counter.ShowingProgress());
    EXPECT_EQ(counter.BannersWaiting(), 0u);
    EXPECT_EQ(counter.Pending(id), 0) << "an amount the server refused is not sent again";

    game.Menus().Server().StandIn("UPDATE_MISSION_PROGRESS",
                                  [](const protocol::EventRequest&) { return std::string("{}"); });
    CountOnce(counter, Active()[0]);
    counter.UpdateAllProgress();
    for (int frame = 0; frame < 600 && !counter.ShowingProgress(); ++frame)
        game.Menus().Frames(1);
    ASSERT_TRUE(counter.ShowingProgress());
    // With nothing counted, a new batch sends nothing and takes the banner away.
    const int sent = game.Menus().Server().Count("UPDATE_MISSION_PROGRESS");
    counter.UpdateAllProgress();
    game.Menus().Frames(2);
    EXPECT_EQ(game.Menus().Server().Count("UPDATE_MISSION_PROGRESS"), sent);
    EXPECT_FALSE(counter.ShowingProgress());
}

TEST_F(Counter, CountsNotYetSentSurviveARedrawAndLeaveWithTheirMission) {
    auto& counter = game.Counter();
    Active() = {MakeMission("PLAY_TROOPS_A", E_MissionSubType::TROOPS, 100),
                MakeMission("PLAY_TROOPS_B", E_MissionSubType::TROOPS, 100)};
    counter.SetQuests();
    counter.PlayUnit("RUSH_U");
    counter.PlayUnit("RUSH_U");
    // The screen redraws while the counts are still waiting for the next batch.
    counter.SetQuests();
    EXPECT_EQ(counter.Pending("PLAY_TROOPS_A"), 2);
    // Mission A is claimed and leaves the store; its count goes with it, B's stays.
    Active().erase(Active().begin());
    counter.SetQuests();
    EXPECT_EQ(counter.Pending("PLAY_TROOPS_A"), 0);
    EXPECT_EQ(counter.Pending("PLAY_TROOPS_B"), 2);
    // A mission that arrives later starts from nothing.
    Active().push_back(MakeMission("PLAY_TROOPS_C", E_MissionSubType::TROOPS, 100));
    counter.SetQuests();
    counter.PlayUnit("RUSH_U");
    EXPECT_EQ(counter.Pending("PLAY_TROOPS_B"), 3);
    EXPECT_EQ(counter.Pending("PLAY_TROOPS_C"), 1);
}

TEST(CounterFill, TheBannerCountsUpInSevenStepsAtMost) {
    struct Case {
        std::int32_t value, step;
    };
    for (const auto& c :
         {Case{1, 1}, Case{7, 1}, Case{8, 2}, Case{14, 2}, Case{15, 3}, Case{20, 3}, Case{100, 15}})
        EXPECT_EQ(QuestsObserver::FillStep(c.value), c.step) << c.value;
}

// A battle's banner slides down as the battle ends and may still be up when the result screen
// opens: it lies under the battle's screens, so the result covers it. The menus' banner lies over
// the pages, and both are the same plate.
TEST(CounterBanner, InABattleItLiesUnderTheResultScreenAndInTheMenusOverThePages) {
    auto library = ui::LayoutLibrary::Create(std::filesystem::path(OMBREL_ASSET_DIR) / "ui", {});
    ui::Layout hud = library->Load("hud/Hud.xml");
    ui::Layout inBattle = library->Load("progression/quest_banner_battle.xml");
    ui::Layout menus = library->Load("shell/menus.xml");
    ui::Layout inMenus = library->Load("progression/quest_banner.xml");
    EXPECT_LT(inBattle.Root().order, hud.Root().order);
    EXPECT_GT(inMenus.Root().order, menus.Root().order);
    EXPECT_EQ(inBattle.Get<ui::Widget>("QuestBanner").rect.size,
              inMenus.Get<ui::Widget>("QuestBanner").rect.size);
}

}  // namespace
}  // namespace ombrel::progression::testing
