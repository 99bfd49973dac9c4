#pragma once
// The quests pop-up of the home page: up to three missions with their objective, bar, mission
// points and reward; an empty place that counts down to the next free mission and offers one at
// once for cores; a replacement of an active mission after a video; the daily supplies that
// unlock one after another; and the mission chest that fills with the points of every claim.
// Every claim goes through one chain: the server's answer, then the chest opening for cards and
// chests, the currencies flying into the top bar, the points flying into the chest, a redraw.
//
// The home page carries the pop-up's entry, with a copy of the chest's picture and bar; it lights
// up while anything can be collected.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "meta/progression/page_follow.h"
#include "protocol/card_replies.h"
#include "protocol/mission_records.h"
#include "protocol/shop_replies.h"
#include "shell/menu_screen.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui
namespace ombrel::cards {
class MiniChestPopup;
}
namespace ombrel::data {
struct NotificationSettings;
}

namespace ombrel::progression {

class QuestsGUI;

class QuestSlot {
public:
    enum class E_QuestStatus { INACTIVE = 0, ACTIVE = 1, COMPLETED = 2 };

    QuestSlot(QuestsGUI& screen, ui::Widget& row);
    void SetStatus(E_QuestStatus status);
    void Collect();
    void ForceNewMission();
    void RefreshMission();

    std::string ID;
    protocol::E_RewardType type = protocol::E_RewardType::SOFT_CURRENCY;
    E_QuestStatus status = E_QuestStatus::INACTIVE;
    ui::Widget* root = nullptr;
    ui::Widget *ActiveContainer = nullptr, *InactiveContainer = nullptr, *ObjectiveContainer = nullptr;
    ui::Label *NameText = nullptr, *ObjectiveText = nullptr, *FillText = nullptr, *TimeText = nullptr;
    ui::Image* FillImage = nullptr;
    ui::Button *CollectButton = nullptr, *RefreshButton = nullptr, *NewButton = nullptr;
    ui::Label *PointsAmount = nullptr, *RewardAmount = nullptr;
    ui::Image* RewardImage = nullptr;
    ui::Widget* PointsBadge = nullptr;

private:
    void OnMissionCollected(bool response, const protocol::MissionRewardOutputData& data);
    void ForcehMissionAction();
    void RefreshMissionAction();
    QuestsGUI& screen_;
};

class QuestDailyRewardContainer {
public:
    enum class E_DailyRewardStatus { HIDDEN = 0, PENDING = 1, TIMING = 2, COMPLETED = 3, COLLECTED = 4 };
    static constexpr std::int64_t kSupplyIntervalMs = 4LL * 3600 * 1000;
    static constexpr double kSlackSeconds = 63;

    QuestDailyRewardContainer(QuestsGUI& screen, ui::Widget& root);
    void SetStatus(E_DailyRewardStatus status);
    E_DailyRewardStatus GetCurrentStatus() const { return currentStatus; }
    void CheckUnlock(double dt);
    double SecondsToOpen() const { return remainingSeconds; }
    void Collect();

    ui::Button* root = nullptr;
    ui::Widget *CompletedGO = nullptr, *CollectedGO = nullptr, *PointsGO = nullptr;
    ui::Image* RewardImage = nullptr;
    ui::Label *RewardAmmount = nullptr, *UnlockTimeText = nullptr;
    std::string normalSprite;
    protocol::E_RewardType type = protocol::E_RewardType::SOFT_CURRENCY;

private:
    void OnMissionCollected(bool response, const protocol::MissionRewardOutputData& data);
    QuestsGUI& screen_;
    E_DailyRewardStatus currentStatus = E_DailyRewardStatus::PENDING;
    bool timeSet = false;
    double remainingSeconds = 0;
    std::int64_t unlockAtMs = 0;
};

class QuestsGUI : public ui::Screen, public shell::MenuScreen, public engine::Singleton<QuestsGUI> {
public:
    static constexpr std::int32_t kMaxMissions = 3;
    static constexpr std::int32_t kNewMissionCores = 25;
    static constexpr std::size_t kPointSprites = 24;

    QuestsGUI();
    explicit QuestsGUI(std::string layoutFile);
    ~QuestsGUI() override;

    // shell::MenuScreen
    std::string_view HubName() const override { return "QuestsGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void Refresh() override { CheckFreeChest(); }
    // The reminder of a free reward: the mission chest to open, or the next supply or mission.
    void FillNotificationInputs(data::NotificationSettings& inputs) const override;

    void MyAwake();
    void OpenAnimation(bool open);
    bool IsOpen() const;
    void RefreshData();
    void CheckQuests();
    void RefreshQuest(const std::string& id);
    void CheckInactiveSlot();
    void CheckAnythingCompleted();
    void SetQuestReady(bool ready) { questReady = ready; }
    void SetDailyReady(bool ready) { dailyReady = ready; }
    void SetChestReady(bool ready) { chestReady = ready; }
    void OnMissionCollected(bool response, const protocol::MissionRewardOutputData& data,
                            ui::Widget* punching);
    void ContinueRewards();
    void UpdatePlayerMissions();
    void OnPlayerMissionsReceived(bool response, bool hasDocument);

    // Daily supplies and the mission chest.
    void GetDailySupplies();
    void CheckFreeChest();
    void OpenMissionChest();
    void OnGetMissionChest(bool response, const protocol::GetMissionChestOutputData& data);
    void OpenChestPopup();
    void CloseChestPopup();
    void SetAddPoints(std::int32_t points, ui::Widget* origin);
    void AddPoints(std::int32_t points, ui::Widget* origin);
    void PlayChestAnimations(float duration, float strength, int vibrato);
    bool FreeChestNotOpened() const { return chestReady; }
    double SecondsToOpenFreeChest() const;

    // The sprite count and the share of each of a points flight: `shares[i]` for sprite i.
    static std::vector<std::int32_t> PointShares(std::int32_t points);

    bool GivingRewards() const { return isGivingRewards; }
    bool QuestReady() const { return questReady; }
    bool DailyReady() const { return dailyReady; }
    bool ChestReady() const { return chestReady; }
    std::int32_t ShownChestPoints() const { return shownPoints_; }
    std::size_t FlyingPoints() const { return flights_.size(); }
    std::vector<std::unique_ptr<QuestSlot>>& ActiveQuests() { return activeQuests; }
    QuestSlot& InactiveSlot() { return *inactiveSlot; }
    std::vector<QuestDailyRewardContainer>& Supplies() { return supplies; }
    const std::string& TimeTextShown() const;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend class QuestSlot;
    friend class QuestDailyRewardContainer;
    void TickRefreshCountdown(double dt);
    void TickFlights(double dt);
    void DrawChestCounter(std::int32_t points);
    void ShakeChest(float duration, float strength, int vibrato);
    void PlaceEntry();
    ui::Image& TakePointSprite();

    bool inited_ = false;
    ui::Widget *PopUpGameObject = nullptr, *PopUpContainer = nullptr;
    ui::Button* Background = nullptr;
    ui::Widget* Entry = nullptr;
    ui::Image* QuestSlotEnabled = nullptr;
    ui::Widget *QuestSlotDisabled = nullptr, *ShineEffect = nullptr;
    ui::Widget* QuestsContent = nullptr;
    std::unique_ptr<QuestSlot> inactiveSlot;
    std::vector<std::unique_ptr<QuestSlot>> activeQuests;
    ui::Widget *DailySlot = nullptr, *TimeContainer = nullptr, *SupplyRow = nullptr;
    ui::Label* DailyTimeText = nullptr;
    std::vector<QuestDailyRewardContainer> supplies;

    ui::Widget *ChestImage = nullptr, *ChestImageSlot = nullptr;
    ui::Image *BaseImage = nullptr, *ChestFillImage = nullptr, *ChestFillImageSlot = nullptr;
    ui::Label *ChestFillText = nullptr, *ChestFillTextSlot = nullptr, *ArenaText = nullptr,
              *ChestNameText = nullptr;
    ui::Button* FreeChestButton = nullptr;
    std::unique_ptr<cards::MiniChestPopup> chestPopup;
    ui::Widget* PointsPosition = nullptr;
    ui::Widget* PointsLayer = nullptr;
    std::vector<ui::Image*> PointsSprites;

    bool isGivingRewards = false;
    bool substractingCurrencies = false;
    std::optional<protocol::MissionRewardOutputData> outputData;
    ui::Widget* punchingScale = nullptr;
    protocol::E_ChestType openingChest = protocol::E_ChestType::NONE;
    std::int32_t addingPoints = 0;
    ui::Widget* addingPointsOrigin = nullptr;
    bool isAddingPoints = false;
    bool checkingChest = false;
    bool questReady = false, dailyReady = false, chestReady = false;
    bool updateCheckDone = false;
    // When the refresh countdown was read from the store, so a later redraw counts from there.
    std::int64_t refreshBaseMs_ = -1;
    double refreshBaseSeconds_ = 0;
    std::int32_t shownPoints_ = 0;

    struct Flight {
        ui::Image* sprite;
        std::int32_t share;
        double age;
        glm::vec2 from, bend;
    };
    std::vector<Flight> flights_;
    struct Launch {
        double at;
        std::int32_t share;
        glm::vec2 from;
    };
    std::vector<Launch> launches_;
    double flightClock_ = 0;
    PageFollower entryFollower_;
    double attentionClock_ = 0;
};

}  // namespace ombrel::progression
