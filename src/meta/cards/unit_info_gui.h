#pragma once
// The card information pop-up: a unit's card, name, rarity and description, its level and the
// cards collected towards the next, its main figures at its level, and the way to use it in the
// deck or upgrade it. Upgrading takes two presses: the first shows what the upgrade costs and
// gives, the second sends it. Arrows step through the cards of the list it was opened from. The
// unit itself stands on a little stage beside the card, firing at a dummy; a drag turns it.

#include "engine/ui/screen.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Label;
}  // namespace ombrel::ui

namespace ombrel::cards {

class UnitModelViewer;

class UnitInfoGUI : public ui::Screen {
public:
    enum class E_UnitInfoFrom { DECK, COLLECTION, ARENA, SHOP };

    UnitInfoGUI();
    explicit UnitInfoGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

    void MyAwake();
    // `browse` is the list the arrows step through; it may be empty.
    void OpenPopUp(E_UnitInfoFrom from, const std::string& unitId, std::vector<std::string> browse,
                   std::function<void()> useAction);
    void OpenAnimation(bool open);
    // Redraws the shown card, but only while it still shows that unit.
    void UpdateData(const std::string& unitId);
    void PlayUpgradeParticles();

    bool IsOpen() const;
    const std::string& unitInfoID() const { return unitId_; }
    bool UpgradePreviewShown() const { return previewing_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;

private:
    UnitModelViewer* Viewer() const;
    // Draws the screen from the stores; `newStage` puts the unit's models on the stage afresh.
    void Show(bool newStage = true);
    void Browse(int step);
    void UpgradeButtonAction();
    void SetStat(int row, const char* term, const char* icon, double value, double next);

    std::string unitId_;
    std::vector<std::string> browse_;
    std::function<void()> useAction_;
    E_UnitInfoFrom from_ = E_UnitInfoFrom::COLLECTION;
    bool previewing_ = false;
    double confirmedAt_ = -1;
    bool inited_ = false;
};

}  // namespace ombrel::cards
