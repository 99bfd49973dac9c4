#pragma once
// The chest pop-up: a chest's name, arena and contents, with one main button that starts the
// unlock of an idle chest, opens a chest at once for cores, or buys a shop chest. Every opening
// asks the server and ends in the chest opening screen. The pop-up has two modes, chosen when it
// opens: a slot's chest (refreshed every frame by that slot while open) or a chest of the shop.

#include "data/game_meta_data_db.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "protocol/card_replies.h"
#include "protocol/shared_enums.h"
#include "shell/menu_screen.h"

#include <glm/vec2.hpp>

#include <cstdint>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class ChestSlotGUI;

class ChestPopUpGUI : public ui::Screen, public shell::MenuScreen {
public:
    ChestPopUpGUI();
    explicit ChestPopUpGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

    std::string_view HubName() const override { return "ChestPopUpGUI"; }
    // The hub's flag follows the screen, so the back key finds it.
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void MyAwake();
    void OpenChestPopUp(ChestSlotGUI& showing, const data::ChestInfo& chestInfo);
    void OpenChestPopUpFromShop(protocol::E_ChestType type, std::int32_t cost, std::int32_t slotFromShop);
    void UpdatePopUp(ChestSlotGUI& showing, double openTime, std::int32_t cost);
    void OpenAnimation(bool open);
    void CheckEnableAdButton();

    bool IsOpen() const;
    bool StartAble() const { return startAble; }
    std::int32_t OpenCostShown() const { return openCost; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    shell::MainMenuController* hub_ = nullptr;
    void SetPopupData(ChestSlotGUI& showing, const data::ChestInfo& chestInfo);
    void SetPopupDataFromShop(protocol::E_ChestType type, std::int32_t cost);
    void WriteContents(const data::ChestInfo& info);
    void SetMainButtonLook(bool start);
    void ShowOpenCost(bool shown);
    void ChestPopupButtonAction();
    void SetWaiting(bool waiting);
    void StartChestResponse(ChestSlotGUI* showing, bool success);
    void OpenChestGUI(protocol::E_ChestType type, ChestSlotGUI* slotView, bool success,
                      protocol::ChestRewardOutputData rewardData);
    std::int32_t Cores() const;

    ui::Image* Background = nullptr;
    ui::Widget* GlobalContainer = nullptr;
    ui::Widget* BaseContainer = nullptr;
    ui::Button* RemoveChestButton = nullptr;
    ui::Label *ChestName = nullptr, *ChestArena = nullptr, *ChestCoins = nullptr, *ChestCards = nullptr;
    ui::Widget* ChestImage = nullptr;
    ui::Widget* ContainsContainer = nullptr;
    ui::Button* ChestPopupButton = nullptr;
    ui::Label *StartOpenText = nullptr, *OpenNowText = nullptr, *AnotherUnlockText = nullptr;
    ui::Label *OpenTimeText = nullptr, *TimeText = nullptr;
    ui::Widget* OpenCostGroup = nullptr;

    ChestSlotGUI* showingChest = nullptr;
    std::int32_t openCost = 0;
    bool startAble = false;
    protocol::E_ChestType chestType = protocol::E_ChestType::NONE;
    bool isFromShop = false;
    std::int32_t slotFromShop = -1;
    glm::vec2 chestStartPos{0};
    glm::vec2 openNowPos_{0};
    bool inited_ = false;
    // Ends the wait for an open or purchase reply that never came (the client calls nothing back
    // for a refused opening), so one failure does not leave the main button dead.
    engine::Tween waitGuard_;
};

}  // namespace ombrel::cards
