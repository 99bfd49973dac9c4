#pragma once
// The chest bar of the home page: four timed chest slots, the victory chest that fills with the
// stars of won battles, and the free chest that comes back on a timer the server sets. Every
// chest opens through the server's chest-opening request and is then played out by the chest
// opening screen. The bar re-reads the player's chests whenever it initialises, after every
// reply it asked for, and when the game returns from a pause.

#include "engine/ui/screen.h"
#include "meta/cards/chest_slot_gui.h"
#include "protocol/shared_enums.h"
#include "shell/menu_screen.h"

#include <glm/vec4.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace ombrel::protocol {
struct PlayerChests;
}
namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class MiniChestPopup;

class ChestSlotsGUI : public ui::Screen, public shell::MenuScreen {
public:
    enum class E_VictoryChestStatus { LOCKED, ACTIVE, READY };
    static constexpr int kSlotViews = 4;

    ChestSlotsGUI();
    explicit ChestSlotsGUI(std::string layoutFile);
    ~ChestSlotsGUI() override;

    // One slot at a time counts down; the chest pop-up will not start another meanwhile.
    static bool UnlockInProgress;

    // shell::MenuScreen
    std::string_view HubName() const override { return "ChestSlotsGUI"; }
    void MyAwake(shell::MainMenuController&) override { MyAwake(); }
    void Refresh() override { UpdateChestSlots(); }
    // A chest won in the last battle flies into the slot the server put it in.
    void PlayBattleRewards(const shell::BattleRewards& rewards) override;

    void MyAwake();
    // What the bar does when the game comes back from a pause: everything re-read, nothing re-wired.
    void OnResume();
    void UpdateChestSlots();
    void AddChest(const protocol::ChestSlotInfo& info, std::int32_t slot);
    void EnableRightChests();
    // The menus' shared animation clock calls it, so every wobble of the menus beats together.
    void PlayChestAnimations(float duration, float strength, int vibrato);
    void ReduceChestTimer(std::int32_t slot);
    void OnChestTimerReduced(bool response);

    // Notification queries.
    bool UnqueuedChest() const;
    bool ChestNotOpened();
    double SecondsToOpenChest();
    const std::string& GetNotificationChest() const { return notificationChest; }

    // Victory and free chests.
    void InitializeVictoryChest(std::int32_t stars);
    void SetVictoryTimeText(std::string text);
    void AddVictoryPoints(std::int32_t stars, protocol::E_GameMode gameMode);
    void DecreaseStarsForRewardAnimation(std::int32_t starsRewarded);
    void CheckEnableAdButton();
    void OpenChestPopup();
    void CloseChestPopup();
    double SecondsToOpenFreeChest() const { return freeChestRemainingSeconds; }
    E_VictoryChestStatus VictoryStatus() const { return currentVictoryStatus; }
    bool FreeChestCounting() const { return freeChestOpening; }

    std::array<ChestSlotGUI, kSlotViews>& ChestItems() { return chestItems; }
    bool Inited() const { return inited; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void InitialiseFromStore();
    void ApplyTutorialGating();
    void SetVictoryChestStatus(E_VictoryChestStatus status);
    void ResetVictoryChest();
    void UpdateVictoryChest(int star);
    void MoveStar1(int star);
    void MoveStar2(int star);
    void ShowVictoryStars(std::int32_t stars);
    void VictoryChestButtonAction();
    void OnRemoveVictoryLimit(bool success);
    void OpenChestGUIVictory(bool success, protocol::ChestRewardOutputData rewardData);
    void CheckFreeChest();
    void SetFreeChestOpenTime(double remaining);
    void FreeChestButtonAction();
    void OpenChestGUIFree(bool success, protocol::ChestRewardOutputData rewardData);
    void Shake(ui::Widget& chest, float duration, float strength, int vibrato);
    const protocol::PlayerChests* Chests() const;

    std::array<ChestSlotGUI, kSlotViews> chestItems;
    bool inited = false;
    std::string notificationChest;

    ui::Button* VictoryChestButton = nullptr;
    ui::Widget* VictoryChestGO = nullptr;
    ui::Widget* VictoryChestImage = nullptr;
    ui::Image* VictoryChestSlotImage = nullptr;
    ui::Image* VictoryChestFillBar = nullptr;
    ui::Label* VictoryChestFillText = nullptr;
    ui::Label* VictoryChestTimerText = nullptr;
    ui::Widget *VictroyChestOpenNow = nullptr, *VictroyChestLocked = nullptr,
               *VictroyChestResetContainer = nullptr;
    ui::Widget *VictoryChestSlotEnabled = nullptr, *VictoryChestSlotDisabled = nullptr;
    std::array<ui::Widget*, 3> VictoryStars{};
    ui::Widget *VictoryStarsStartPos = nullptr, *VictoryStarsFinalPos = nullptr;
    std::unique_ptr<MiniChestPopup> victoryChestPopup;
    std::int32_t VictoryChestCurrentStars = 0;
    std::int32_t VictoryChestMaxStars = 10;
    E_VictoryChestStatus currentVictoryStatus = E_VictoryChestStatus::ACTIVE;
    bool mutingStarsSound = false;

    ui::Widget* FreeChestImage = nullptr;
    ui::Image* FreeChestSlotImage = nullptr;
    ui::Button* FreeChestButton = nullptr;
    ui::Label* FreeChestOpenTime = nullptr;
    ui::Widget* FreeChestOpenNow = nullptr;
    bool freeChestOpening = false;
    double freeChestRemainingSeconds = 0;
    glm::vec4 waitingSlotColour{1}, openableSlotColour{1};
};

}  // namespace ombrel::cards
