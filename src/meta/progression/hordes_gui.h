#pragma once
// The horde screen: the horde of the week with the player's level, wave and difficulty bonus, the
// path of rewards (one step per wave, a level every few waves) with the squad's horde champion
// standing on the wave they reached, the battle button, and the special units: extra cards
// bought with cores or earned by videos, equipped into one or two slots for horde battles.
// After a won wave the menus replay the step being reached.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/card_replies.h"
#include "protocol/reward_records.h"
#include "protocol/shop_replies.h"
#include "shell/menu_screen.h"
#include "shell/menus_item_gui.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::protocol {
struct SpecialUnitData;
struct HordeConfig;
}  // namespace ombrel::protocol
namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {
class MiniChestPopup;
}

namespace ombrel::progression {

class HordesGUI;

// One step of the path: its reward tile above or below the line.
class HordeStepTile {
public:
    enum class E_Status { PENDING, COMPLETED, COLLECTED };
    HordeStepTile(HordesGUI& screen, ui::Widget& step, std::int32_t index);
    ~HordeStepTile();
    void ConfigureReward(const protocol::EventReward& reward);
    void SetStatus(E_Status status);
    void SetUp(bool up);
    void Claim();

    std::int32_t index = 0;
    E_Status status = E_Status::PENDING;
    protocol::EventReward reward;
    ui::Widget* step = nullptr;
    ui::Button* tile = nullptr;
    ui::Image* picture = nullptr;
    ui::Label* amount = nullptr;
    ui::Widget *done = nullptr, *glow = nullptr, *shade = nullptr, *holder = nullptr;
    ui::Widget* card = nullptr;  // a special unit's card, in place of the picture
    // What a chest step holds, shown while the step is tapped before or after its claim.
    std::unique_ptr<cards::MiniChestPopup> tooltip;
    bool chest = false;

private:
    HordesGUI& screen_;
};

class HordeSpecialUnitContainer {
public:
    enum class E_HordeState { EQUIP = 0, AD = 1, CORE = 2, EQUIPED = 3 };
    HordeSpecialUnitContainer(HordesGUI& screen, ui::Widget& card);
    void InitButton(const protocol::SpecialUnitData& data);
    void SetState(E_HordeState state, std::int32_t amount, std::int32_t adsRequired);
    void EnableButtons(bool enable);
    void AddAmount();
    const std::string& UnitID() const { return unitID; }
    E_HordeState State() const { return state; }

    ui::Widget* root = nullptr;
    ui::Widget* CorePrice = nullptr;
    ui::Label *unitAmount = nullptr, *CoreText = nullptr, *AdAmountText = nullptr, *description = nullptr;
    ui::Button *EquipButton = nullptr, *CoreButton = nullptr, *AdButton = nullptr;
    ui::Widget* EquipedText = nullptr;

private:
    void CoreButtonClick();
    void ContinuePurchaseUnit();
    void AdButtonClick();
    void PurchaseUnit();
    void OnUnitPurchased(bool response);
    void EquipButtonClick();
    std::int32_t Price() const;

    HordesGUI& screen_;
    std::string unitID;
    std::string unitName;
    bool canUseAds = false;
    std::int32_t currencyAmount = 0;
    E_HordeState state = E_HordeState::CORE;
    bool buttonsInit = false;
};

// The horde screen is itself one of the menus' pop-up panels: the home page's horde button opens
// it, its backdrop and close button close it, and it adds its own set-up and opening to the
// panel's.
class HordesGUI : public ui::Screen,
                  public shell::MenuScreen,
                  public shell::MenusItemGUI,
                  public engine::Singleton<HordesGUI> {
public:
    static constexpr std::size_t kSlots = 2;
    static constexpr float kShakeRate = 0.025f;

    HordesGUI();
    explicit HordesGUI(std::string layoutFile);
    ~HordesGUI() override;

    // shell::MenuScreen
    std::string_view HubName() const override { return "HordesGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override;
    void Refresh() override { SetSpecialUnits(); }
    void BeforeBattleRewards(const shell::BattleRewards& rewards) override;
    void PlayBattleRewards(const shell::BattleRewards& rewards) override;

    // shell::MenusItemGUI: builds and wires the screen (nothing without horde data or with the
    // mode off); `controller` may be none for a screen shown outside the menus.
    void MyAwake(shell::MainMenuController* controller) override;
    void OpenMenu(bool open) override;

    void MyAwake();
    bool IsOpen() const;
    bool Built() const { return built_; }
    void SetHordeData();
    static std::string DiffText(std::int32_t diff);
    void SpawnRewardPath();
    void ConfigureRewards();
    void SetBadge();
    void MovePathScroll();
    void BtnBattleCallback();
    void BtnInfoCallback();
    // The level of the path the player has reached, at which the horde's units fight.
    std::int32_t ShownHordeLevel() const;
    void PreCheckBattleResult();
    void PlayVictory();
    void OnRewardCollected(bool response, const protocol::EventRewardOutputData& data, HordeStepTile& tile);
    void ContinueRewards();

    // Special units.
    void SpawnSpecialUnits();
    void SetSpecialUnits();
    void EnableUnitButtons(bool enable);
    void StartEquipingUnit(const std::string& id);
    void EquipUnit(int slot);
    void SetEquipedUnit(bool response, bool withSound);
    void OpenSpecialUnits(bool open);
    void GoToUnitPage(HordeSpecialUnitContainer& target);
    bool ChoosingSlot() const { return shakeCards; }

    // The amount a step shows: the level's base amount grown by the percentage once per level.
    static std::int32_t ScaledAmount(std::int32_t base, float percentPerLevel, std::int32_t level);
    // The step the champion stands on, and the level the path scrolls to.
    static std::int32_t BadgeStep(std::int32_t championWave, std::int32_t steps);

    std::vector<std::unique_ptr<HordeStepTile>>& Steps() { return allSteps; }
    std::vector<std::unique_ptr<HordeSpecialUnitContainer>>& Specials() { return allSpecials; }
    const std::string& LevelText() const;
    const std::string& WaveText() const;
    const std::string& DifficultyText() const;
    std::int32_t BadgeStepShown() const { return badgeStep_; }
    bool SlotShown(std::size_t slot) const;
    const std::string& SlotUnit(std::size_t slot) const { return slotUnits_[slot]; }
    bool SecondSlotLocked() const;

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    friend class HordeStepTile;
    friend class HordeSpecialUnitContainer;
    void ShowLevelTexts(std::int32_t waves);
    void ShakeCards(bool shake, double dt);
    const protocol::HordeConfig* Config() const;

    bool built_ = false;
    bool rebuilt = false;
    ui::Widget* Panel = nullptr;
    ui::Button* Backdrop = nullptr;
    ui::Button *BattleBtn = nullptr, *InfoBtn = nullptr, *TorvelPassBtn = nullptr;
    ui::Image* HordeImage = nullptr;
    ui::Label *HordeName = nullptr, *HordeLevel = nullptr, *HordeWave = nullptr, *HordeDifficulty = nullptr;
    ui::Widget* HordeDataContainer = nullptr;
    ui::Widget *RewardsPathContent = nullptr, *PathScroll = nullptr;
    ui::Image* fillImage = nullptr;
    std::vector<ui::Widget*> allLevels;
    std::vector<std::unique_ptr<HordeStepTile>> allSteps;
    ui::Widget* Badge = nullptr;
    ui::Image *BadgeIcon = nullptr, *BadgeFrame = nullptr, *BadgeColor = nullptr;
    ui::Label* BadgeText = nullptr;
    std::int32_t badgeStep_ = -1;
    ui::Widget* BadgePopup = nullptr;
    // The champion's badge and the special units open as the menus' simple panels.
    std::unique_ptr<shell::MenusItemGUI> badgePanel_, specialsPanel_;

    std::array<ui::Button*, kSlots> EquipedUnitsCards{};
    std::array<std::string, kSlots> slotUnits_{};
    ui::Widget *SecondUnitLock = nullptr, *SecondUnitunlock = nullptr;
    ui::Label* SecondUnitLockText = nullptr;
    ui::Widget *SpecialUnitsPopup = nullptr, *SpecialUnitsContent = nullptr, *GetTorvelPassItem = nullptr;
    std::vector<std::unique_ptr<HordeSpecialUnitContainer>> allSpecials;
    std::string equipingCard;
    bool shakeCards = false;
    bool fixedCardRotations = true;
    double shakeTime = 0;
    HordeSpecialUnitContainer* updatingSpecial = nullptr;

    std::optional<protocol::EventRewardOutputData> outputData;
    HordeStepTile* punchingScale = nullptr;
    bool substractingCurrencies = false;
    protocol::E_ChestType openingChest = protocol::E_ChestType::NONE;
    bool victoryPending_ = false;
};

}  // namespace ombrel::progression
