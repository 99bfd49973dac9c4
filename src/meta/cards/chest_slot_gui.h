#pragma once
// One timed chest slot of the home page's chest bar. A won chest waits here idle; the player
// starts its unlock (one slot at a time), which counts down from the chest's open time, and may
// pay cores to open it at once or watch a video that shortens the wait; once ready, a tap opens
// it. The server is the authority: the view never changes the stored slot record, it shows it,
// asks the backend client, and redraws from the record after a good reply.

#include "protocol/card_replies.h"
#include "protocol/chest_records.h"

#include <cstdint>

namespace ombrel::ui {
class Button;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::cards {

class ChestSlotsGUI;

class ChestSlotGUI {
public:
    enum class E_UIChestSlotStatus { NONE, EMPTY, START, OPENING, READY, ADDING };

    // Binds the view to its slot's widgets inside the bar.
    void Bind(ChestSlotsGUI& bar, ui::Button& root);

    void MyAwake();
    void SetChestSlotInfo(const protocol::ChestSlotInfo& info, std::int32_t slotNumber);
    void SetOpenTime(double openTime);
    void SetChestStatus(protocol::E_ChestStatus status);
    void AddChest(const protocol::ChestSlotInfo& info, std::int32_t slotNumber);
    void ChestButtonAction();
    void OpenChestGUI(bool response, protocol::ChestRewardOutputData rewardData);
    double GetRemainingSeconds() const { return remainingTimeSeconds; }
    // The countdown, once a frame.
    void Tick(double deltaSeconds);
    // The attention wobble of a ready chest, and the pulse of one waiting to be started.
    void PlayAnimation(float duration, float strength, int vibrato);

    ui::Button& Root() const { return *root_; }
    ui::Widget& ChestImg() const { return *chestImg_; }

    protocol::ChestSlotInfo chestInfo;
    std::int32_t slot = -1;
    E_UIChestSlotStatus currentUIStatus = E_UIChestSlotStatus::NONE;
    protocol::E_ChestStatus currentStatus = protocol::E_ChestStatus::NONE;
    double openTimeSeconds = 0;
    double remainingTimeSeconds = 0;
    std::int32_t openCost = 0;
    // The chest pop-up shows this slot; it refreshes itself from the view every frame.
    bool popUpOpened = false;

private:
    void ShowGroups(protocol::E_ChestStatus status);
    std::int64_t LiveActivationTime() const;

    ChestSlotsGUI* bar_ = nullptr;
    ui::Button* root_ = nullptr;
    ui::Widget* chestImg_ = nullptr;
    ui::Widget *chestEmpty_ = nullptr, *chestStart_ = nullptr, *chestOpening_ = nullptr,
               *chestReady_ = nullptr;
    ui::Widget* chestStartButton_ = nullptr;
    ui::Widget* readyGlow_ = nullptr;
    ui::Label *startTimeText_ = nullptr, *openTimeText_ = nullptr;
    ui::Widget* openCostPrice_ = nullptr;
    ui::Widget* chestAdContainer_ = nullptr;
    ui::Label* chestAdText_ = nullptr;
    ui::Widget *rewardChestPos_ = nullptr, *finalChestPos_ = nullptr;
    bool wired_ = false;
};

}  // namespace ombrel::cards
