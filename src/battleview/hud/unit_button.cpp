/*
 * Turns energy or cool-down readings and pointer events into a card's look and its plays. The two
 * update methods work out the progress and set the flags that PointerUp and BeginDrag test before
 * they pass a play on through the HUD's links. A drag moves the root widget to the drag parent and
 * EndDrag puts it back, so SetParents must come before the first drag. Hidden, blocked and
 * dragging are separate flags; a hidden card ignores updates, taps and new drags.
 */
#include "battleview/hud/unit_button.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

#include <algorithm>

namespace ombrel::battleview::hud {

UnitButton::UnitButton(const HudContext& hud, ui::Widget& root)
    : UnitPortrait(hud, root),
      overlay_(root.Find<ui::Image>("FillOverlay")),
      dropPod_(root.Find("DropPod")),
      costContainer_(root.Find("CostContainer")),
      sparks_(root.Find("Sparks")),
      sparksBot_(root.Find("SparksBot")),
      sparksTop_(root.Find("SparksTop")) {
    root.SetCatchesPointer(true);
    if (dropPod_) dropPod_->SetActive(false);
    if (sparks_) sparks_->SetActive(false);
    Bind();
}

void UnitButton::Bind() {
    auto& events = root_->Events();
    // The handlers capture this but are bound to the owner's life, so the card must stay alive as
    // long as its root can raise events under that owner.
    const Lifetime& life = hud_.owner.Life();
    events.enter.Add(life, [this](const ui::PointerEvent&) { isPointerIn_ = true; });
    events.exit.Add(life, [this](const ui::PointerEvent&) { isPointerIn_ = false; });
    events.up.Add(life, [this](const ui::PointerEvent& e) {
        // Worked out afresh from the widget under the pointer, children included, because
        // PointerUp tests it straight afterwards.
        isPointerIn_ = e.hovered && (e.hovered == root_ || e.hovered->IsDescendantOf(*root_));
        PointerUp();
    });
    events.beginDrag.Add(life, [this](const ui::PointerEvent& e) { BeginDrag(e); });
    events.drag.Add(life, [this](const ui::PointerEvent& e) { Drag(e); });
    events.endDrag.Add(life, [this](const ui::PointerEvent&) { EndDrag(); });
}

void UnitButton::SetUnitPortrait(const std::string& unitId) {
    // The base call must come first, since it fills unitData_; an unknown id leaves that empty and
    // the card then counts as no spell.
    UnitPortrait::SetUnitPortrait(unitId);
    isSpell_ = unitData_ && unitData_->TypeEnum == protocol::E_UnitType::SPELL;
}

void UnitButton::SetParents(ui::Widget& startParent, ui::Widget& dragParent) {
    startParent_ = &startParent;
    dragParent_ = &dragParent;
}

void UnitButton::SetSpecialHordeUnit() {
    isSpecialHordeUnit_ = true;
    if (costContainer_) costContainer_->SetActive(false);
}

void UnitButton::ShowProgress(float progress) {
    // The cover is the part still missing: progress 0.25 leaves 0.75 of the card covered.
    if (overlay_) overlay_->SetFillAmount(std::clamp(1.0f - progress, 0.0f, 1.0f));
    if (!sparks_) return;
    const float p = std::clamp(progress, 0.0f, 1.0f);
    if (sparksBot_ && sparksTop_) {
        sparks_->rect.position =
            sparksBot_->rect.position + (sparksTop_->rect.position - sparksBot_->rect.position) * p;
    }
    sparks_->SetActive(p > 0.01f && p < 0.99f);
}

void UnitButton::UpdateUIButton(int energy, float fillAmount, bool withAnim) {
    if (isHidden_) return;
    // A card of no cost (a special unit) is never covered.
    const float progress =
        energyCost_ > 0 ? (static_cast<float>(energy) + fillAmount) / static_cast<float>(energyCost_) : 1.0f;
    // With cost 4, energy 2 and fillAmount 0.5 the progress is 2.5 / 4 = 0.625, so 0.375 stays
    // covered.
    ShowProgress(progress);
    // Only whole energy pays: at cost 4, energy 3 with fillAmount 0.9 is still out of reach.
    const bool affordable = energy >= energyCost_;
    SetCardInteractable(affordable, affordable ? withAnim : true);
    // Spells skip this because BeginDrag lets an active spell be dragged without isDraggeable_,
    // and so without the surcharge.
    if (!isSpell_) SetCardDraggeable(energy);
}

void UnitButton::UpdateUIButtonTime(float currentSeconds, float enableSeconds, bool withAnim) {
    if (isHidden_) return;
    const float progress = enableSeconds > 0 ? currentSeconds / enableSeconds : 1.0f;
    ShowProgress(progress);
    const bool ready = currentSeconds >= enableSeconds;
    SetCardInteractable(ready, ready ? withAnim : true);
    // A special troop is only ever tapped; a special spell may be dragged once ready.
    isDraggeable_ = false;
}

void UnitButton::SetCardInteractable(bool active, bool withAnim) {
    ShowDisabled(!active);
    // The punch plays only on the change from inactive to active, so isActive_ must be updated
    // after this test; repeated calls with the same state don't replay it.
    if (!isActive_ && active && withAnim) {
        hud_.Tweens().PunchScale(hud_.owner, *root_, glm::vec2(0.15f), 0.15f, 10, 1);
    }
    isActive_ = active;
}

void UnitButton::SetCardDraggeable(int energy) {
    if (blockingDrag_) return;
    // The extra one is the drop pod's surcharge on a dropped troop.
    const bool canDrop = energy >= energyCost_ + 1;
    // Acts only when the state flips: at cost 3 the badge comes at energy 4 and goes at 3. Calling
    // ShowDropPod on every update would restart its fade from alpha 0.
    if (canDrop && !isDraggeable_) {
        isDraggeable_ = true;
        ShowDropPod(true);
    } else if (!canDrop && isDraggeable_) {
        isDraggeable_ = false;
        ShowDropPod(false);
    }
}

void UnitButton::ShowDropPod(bool show) {
    if (!dropPod_) return;
    // A fade or punch still running would go on writing over the alpha and scale set below.
    hud_.Tweens().Kill(dropPod_);
    dropPod_->SetActive(show);
    if (!show) return;
    if (auto* image = dynamic_cast<ui::Image*>(dropPod_)) image->color = glm::vec4(1);
    dropPod_->alpha = 0;
    dropPod_->rect.scale = glm::vec2(1);
    hud_.Tweens().Fade(hud_.owner, *dropPod_, 1.0f, 0.15f);
    hud_.Tweens().PunchScale(hud_.owner, *dropPod_, glm::vec2(0.15f), 0.15f, 10, 1);
}

void UnitButton::SetCardHidden(bool hide) {
    isHidden_ = hide;
    if (!hide) return;
    if (overlay_) overlay_->SetFillAmount(0);
    ShowDisabled(false);
    if (sparks_) sparks_->SetActive(false);
    ShowDropPod(false);
    // With this cleared, the first affordable update after the card is shown again counts as a
    // change to active and may punch. Showing the card restores nothing by itself; that update
    // does.
    isActive_ = false;
    isDraggeable_ = false;
}

void UnitButton::SetBlockDragging(bool block) {
    blockingDrag_ = block;
    if (!block) return;
    isDraggeable_ = false;
    ShowDropPod(false);
}

void UnitButton::SetBlockTapping(bool block) {
    blockingTap_ = block;
}

void UnitButton::BlockCamera(bool blocked) const {
    if (hud_.Links().blockCamera) hud_.Links().blockCamera(blocked);
}

void UnitButton::PointerUp() {
    if (isHidden_ || isDragging_ || !isActive_ || !isPointerIn_ || blockingTap_) return;
    releasedFromDrag_ = false;
    if (isSpecialHordeUnit_) {
        // A spell is cast by dragging; its tap would spend the unit and cast nothing.
        if (isSpell_) return;
        if (onSpecialUsed) onSpecialUsed(*this);
    }
    hud_.Tweens().Kill(root_);
    root_->alpha = 1;
    if (hud_.Links().unitButtonAction) hud_.Links().unitButtonAction(unitID_);
    BlockCamera(false);
}

void UnitButton::BeginDrag(const ui::PointerEvent& e) {
    if (isHidden_ || !isActive_ || !(isDraggeable_ || isSpell_) || !startParent_ || !dragParent_) return;
    BlockCamera(true);
    isDragging_ = true;
    releasedFromDrag_ = false;
    // Saved before the new parent and anchors change the rect, so that EndDrag can restore it.
    // Zero anchors match FollowPointer, which measures from the drag parent's min corner.
    startRect_ = root_->rect;
    root_->SetParent(*dragParent_);
    root_->rect.anchorMin = root_->rect.anchorMax = glm::vec2(0);
    FollowPointer(e.position);
    if (hud_.Links().unitBeginDrag) hud_.Links().unitBeginDrag(unitID_);
}

void UnitButton::Drag(const ui::PointerEvent& e) {
    if (!isDragging_) return;
    DropSurface surface = DropSurface::None;
    if (hud_.Links().dropSurfaceAt) {
        const ui::Canvas* canvas = root_->OwningCanvas();
        surface = hud_.Links().dropSurfaceAt(e.position * (canvas ? canvas->Scale() : 1.0f));
    }
    // The card fades out over a drop surface and back in elsewhere; EndDrag kills this fade and
    // resets alpha, so the card can't come back transparent.
    hud_.Tweens().Fade(hud_.owner, *root_, surface == DropSurface::Drop ? 0.0f : 1.0f, 0.15f);
    FollowPointer(e.position);
}

void UnitButton::FollowPointer(glm::vec2 canvasPoint) {
    // With the drag parent's min corner at (40, 10), a pointer at (100, 60) gives the position
    // (60, 50).
    root_->rect.position = canvasPoint - dragParent_->CanvasBounds().min;
}

void UnitButton::EndDrag() {
    // Restored whenever a drag is under way, also when the card stopped being playable mid-drag
    // (an earlier play spent the energy): a card must never stay stuck above the bar.
    if (!isDragging_) return;
    BlockCamera(false);
    isDragging_ = false;
    releasedFromDrag_ = true;
    hud_.Tweens().Kill(root_);
    root_->alpha = 1;
    root_->SetParent(*startParent_);
    root_->rect = startRect_;
    // startRect_ may have been taken in the middle of a punch, when the scale was not 1.
    root_->rect.scale = glm::vec2(1);
}

}  // namespace ombrel::battleview::hud
