#pragma once
// The chest opening: a full-screen show of rewards the server has already granted. A chest
// jumps in and bursts open, then hands out its rewards one card at a time (cores, then gold,
// then the unit cards): each card rises, flips with a shine in its rarity's colour, shows its
// data and fills its amount bar. A chest ends with a summary of all it held. The same screen
// plays a single granted card without a chest. Each tap hurries the current step along; after
// the last, the offer chests waiting in the player's queue open one after another, and only then
// does the screen close and run its caller's continuation, once.

#include "engine/scene/routine.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "meta/cards/chest_rewards.h"
#include "protocol/card_replies.h"
#include "protocol/shop_records.h"
#include "shell/menu_screen.h"

#include <functional>
#include <optional>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class OpenChestGUI : public ui::Screen, public shell::MenuScreen {
public:
    enum class E_CurrentAnimation {
        NONE,
        IDLE,
        SPAWNING,
        SHOWING_CARD,
        SHOWING_CARD_DATA,
        FILLING_CARD,
        FINISHED
    };

    OpenChestGUI();
    explicit OpenChestGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

    std::string_view HubName() const override { return "OpenChestGUI"; }
    // The hub's flag follows the screen, so the back key finds it.
    void MyAwake(shell::MainMenuController& hub) override;
    void MyAwake();
    // The stores already hold what the reward gave. `finishAction` may be empty.
    void OpenGUI(protocol::ChestRewardOutputData rewardData, protocol::E_ChestType chestType,
                 std::function<void()> finishAction);
    void CheckQueuedChests(std::function<void()> finishAction);
    void ReopenGUI(bool response, protocol::ChestRewardOutputData rewardData);
    void OpenButtonAction();

    bool IsOpen() const;
    E_CurrentAnimation State() const { return currentAnimation; }
    std::size_t RewardsLeft() const { return rewardDataList.size(); }
    std::int32_t CurrentCards() const { return currentCards; }

    static constexpr float animTime = 0.33f;
    static constexpr float maxAnimTime = 0.75f;
    static constexpr int maxSteps = 9;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    shell::MainMenuController* hub_ = nullptr;
    void ResetCard();
    void ResetChest();
    void SetNextCardData();
    void DrawBar(std::int32_t amount);
    void SpawnChestAnimation();
    void ShowCard();
    void RotateCardAndMovetoFinalPosition();
    void ShowCardData(bool show, bool advance);
    void PlayParticles();
    void StopParticles();
    void MoveChestUpAndShowRewards();
    engine::Routine ShowSummary();
    engine::Routine FillCards();
    void SetFinalShowingRewards();
    void ShowQueuedChests();
    void CompleteAll(std::vector<engine::Tween>& tweens);
    void Finish();

    std::optional<protocol::ChestRewardOutputData> rewardData;
    std::int32_t totalRewards = 0;
    protocol::E_ChestType chestType = protocol::E_ChestType::NONE;
    std::int32_t currentCards = 0, targetCards = 0, neededCards = 0;
    std::int32_t cardLevel = 0, maxLevel = 0;
    bool updateShopAfterClose = false;
    std::vector<RewardData> rewardDataList;
    std::vector<RewardData> shownRewards;  // every reward of the opening, for the summary
    RewardData currentRewardData;
    protocol::E_CardRarity currentRarity = protocol::E_CardRarity::NONE;
    bool isSoftCurrency = false, isHardCurrency = false;
    std::function<void()> finishAction;
    E_CurrentAnimation currentAnimation = E_CurrentAnimation::NONE;
    std::vector<engine::Tween> SpawningTweens, ShowingCardTweens, ShowingCardDataTweens;
    // The queued offer chest being asked for: a copy, taken off the queue only once granted.
    std::optional<protocol::QueuedChest> queuedChest;
    engine::Tween queuedWait_;
    engine::RoutineHandle fill_, summary_;
    bool inited_ = false;

    ui::Widget *GUI = nullptr, *Card = nullptr, *CardFace = nullptr, *CardBackFace = nullptr;
    ui::Image *CardBack = nullptr, *CardFillBar = nullptr;
    ui::Widget* CardImage = nullptr;
    ui::Widget *CardCoreArt = nullptr, *CardCoinArt = nullptr, *CardFillBackground = nullptr;
    ui::Label *CardName = nullptr, *CardTypeText = nullptr, *CardQuantityText = nullptr,
              *CardLevelText = nullptr, *CardBarText = nullptr, *CardInitial = nullptr;
    ui::Widget *BarCoreIcon = nullptr, *BarGoldIcon = nullptr, *LevelUpgradeImage = nullptr,
               *BarShine = nullptr;
    ui::Widget *ChestImage = nullptr, *RemainingCardsIcon = nullptr, *DataPanel = nullptr;
    ui::Label *RemainingCardsText = nullptr, *YourRewardsText = nullptr;
    ui::Widget *CardStartPos = nullptr, *CardFinalPos = nullptr, *DataStartPos = nullptr,
               *DataFinalPos = nullptr;
    ui::Widget *ChestStartPos = nullptr, *ChestMidPos = nullptr, *ChestFinalPos = nullptr;
    ui::Widget *RewardTiles = nullptr, *QueuedChestLayout = nullptr, *Particles = nullptr;
};

}  // namespace ombrel::cards
