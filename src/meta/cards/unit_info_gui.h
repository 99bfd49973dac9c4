#pragma once
// The card information pop-up: a unit's card, name, rarity and description, three bars that weigh
// its defence, attack and utility against the whole catalogue, up to eight stat rows at its level,
// the player's level and cards towards the next one, and the way to use it in the deck or upgrade
// it. Upgrading takes two presses: the first shows what the upgrade costs and gives, counting each
// stat's gain up, the second sends it. Arrows step through the cards of the list it was opened
// from. The unit itself stands on a little stage beside the card, firing at a dummy; a drag turns it.

#include "engine/ui/screen.h"
#include "meta/cards/unit_info_power_container.h"
#include "protocol/card_records.h"
#include "shell/menu_screen.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class UnitModelViewer;

class UnitInfoGUI : public ui::Screen, public shell::MenuScreen {
public:
    enum class E_UnitInfoFrom { DECK, COLLECTION, ARENA, HORDE, SHOP };
    static constexpr int kStatRows = 8;

    UnitInfoGUI();
    explicit UnitInfoGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

    // Applies a screen-shape preset: 0 (4:3) or below the first, 2 (18:9) and above the second.
    void SetPosAndScale(int ratio);
    std::string_view HubName() const override { return "UnitInfoGUI"; }
    // The hub's flag follows the screen, so the back key finds it.
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void MyAwake();
    // `browse` is the list the arrows step through; it may be empty. `level` is the level a profile
    // or a horde shows the card at, -1 for none.
    void OpenPopUp(E_UnitInfoFrom from, const std::string& unitId, std::vector<std::string> browse,
                   std::function<void()> useAction, std::int32_t level = -1);
    void OpenAnimation(bool open);
    // Redraws the shown card, but only while it still shows that unit.
    void UpdateData(const std::string& unitId);
    void PlayUpgradeParticles();

    bool IsOpen() const;
    const std::string& unitInfoID() const { return unitId_; }
    bool UpgradePreviewShown() const { return previewing_; }
    std::int32_t InternalLevel() const { return internalLevel_; }
    const UnitInfoPowerContainer& PowerContainer(int row) const {
        return rows_.at(static_cast<std::size_t>(row));
    }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    shell::MainMenuController* hub_ = nullptr;
    UnitModelViewer* Viewer() const;
    // Draws the screen from the stores; `newStage` puts the unit's models on the stage afresh.
    void Show(bool newStage = true);
    void Browse(int step);
    void RaiseTopBar(bool raise);
    void UpgradeButtonAction();
    void FillBasicStats(const protocol::UnitData& unit);
    void SetUnitPowers(const protocol::UnitData& unit);
    void SetPlayerUnitData(const protocol::UnitData& unit, const protocol::PlayerUnitData* owned);
    void SetColors(protocol::E_CardRarity rarity);
    void PunchUpgradeParts();

    std::string unitId_;
    std::vector<std::string> browse_;
    std::function<void()> useAction_;
    E_UnitInfoFrom from_ = E_UnitInfoFrom::COLLECTION;
    std::int32_t levelShown_ = -1;
    std::int32_t internalLevel_ = -1;
    bool previewing_ = false;
    bool isUpgradeable_ = false;
    double confirmedAt_ = -1;
    bool inited_ = false;
    std::vector<UnitInfoPowerContainer> rows_;
    glm::vec2 anchoredPos_{0, 0};
    // The top bar's own drawing order, kept while the pop-up lifts the bar over itself.
    std::optional<int> topBarOrder_;
};

}  // namespace ombrel::cards
