#pragma once
// A playable card: in the hand, waiting in the queue, or one of the horde's special units. Each
// frame its look follows the energy bar (greyed and partly covered while unaffordable, a drop-pod
// badge once a troop can be dropped); a tap spawns the unit at the base and a drag hands the card
// to the battle input, which shows the launch marker and launches on release. The card never
// decides whether a play happened: the hand changes only when the battle manager says so.

#include "battleview/hud/unit_portrait.h"

#include "engine/ui/rect_transform.h"

#include <functional>

namespace ombrel::ui {
struct PointerEvent;
}

namespace ombrel::battleview::hud {

class UnitButton : public UnitPortrait {
public:
    UnitButton(const HudContext& hud, ui::Widget& root);

    void SetUnitPortrait(const std::string& unitId) override;
    // Where the card rests and where it goes while dragged (drawn above the bar).
    void SetParents(ui::Widget& startParent, ui::Widget& dragParent);
    // A horde special unit: no cost label; it is played by its cool-down, not by energy.
    void SetSpecialHordeUnit();

    void UpdateUIButton(int energy, float fillAmount, bool withAnim);
    void UpdateUIButtonTime(float currentSeconds, float enableSeconds, bool withAnim);
    void SetCardInteractable(bool active, bool withAnim);
    void SetCardHidden(bool hide);
    void SetBlockDragging(bool block);
    void SetBlockTapping(bool block);

    // A special unit's tap, which uses it up; set by the special-unit row.
    std::function<void(UnitButton&)> onSpecialUsed;

    int cardPos = -1;
    bool IsActive() const { return isActive_; }
    bool IsHidden() const { return isHidden_; }
    bool IsSpell() const { return isSpell_; }
    bool IsDraggeable() const { return isDraggeable_; }
    bool IsDragging() const { return isDragging_; }
    bool IsSpecialHordeUnit() const { return isSpecialHordeUnit_; }
    // A special spell's drag ended: if the battle now reports it launched, it is used up.
    bool ReleasedFromDrag() const { return releasedFromDrag_; }
    void ClearReleasedFromDrag() { releasedFromDrag_ = false; }

private:
    void Bind();
    void SetCardDraggeable(int energy);
    void ShowProgress(float progress);
    void ShowDropPod(bool show);
    void PointerUp();
    void BeginDrag(const ui::PointerEvent& e);
    void Drag(const ui::PointerEvent& e);
    void EndDrag();
    void FollowPointer(glm::vec2 canvasPoint);
    void BlockCamera(bool blocked) const;

    ui::Image* overlay_;
    ui::Widget* dropPod_;
    ui::Widget* costContainer_;
    ui::Widget* sparks_;
    ui::Widget* sparksBot_;
    ui::Widget* sparksTop_;
    ui::Widget* startParent_ = nullptr;
    ui::Widget* dragParent_ = nullptr;
    ui::RectTransform startRect_;

    bool isActive_ = false;
    bool isHidden_ = false;
    bool isSpell_ = false;
    bool isDraggeable_ = false;
    bool isDragging_ = false;
    bool isPointerIn_ = false;
    bool isSpecialHordeUnit_ = false;
    bool blockingDrag_ = false;
    bool blockingTap_ = false;
    bool releasedFromDrag_ = false;
};

}  // namespace ombrel::battleview::hud
