/*
 * Shows how close the energy is to a turret's cost and forwards presses, with the unit and
 * location, to the HUD's action link.
 */
#include "battleview/hud/base_turret_button.h"

#include "engine/ui/image.h"
#include "engine/ui/pointer_event.h"

#include <algorithm>

namespace ombrel::battleview::hud {

BaseTurretButton::BaseTurretButton(const HudContext& hud, ui::Widget& root, sim::E_TurretLoc location,
                                   std::function<bool()> chatOpen)
    : UnitPortrait(hud, root),
      overlay_(root.Find<ui::Image>("FillOverlay")),
      location_(location),
      chatOpen_(std::move(chatOpen)) {
    root.SetCatchesPointer(true);
    root.Events().down.Add(hud.owner.Life(), [this](const ui::PointerEvent&) { Press(); });
}

void BaseTurretButton::UpdateUIButton(int energy, float fillAmount) {
    const float cost = static_cast<float>(energyCost_);
    if (overlay_) {
        // The overlay covers the share of the cost still missing: at cost 4 with energy 2 and fill
        // 0.5 it is 1 - 2.5/4 = 0.375. A cost of zero skips the division.
        overlay_->SetFillAmount(
            cost > 0 ? std::clamp(1.0f - (static_cast<float>(energy) + fillAmount) / cost, 0.0f, 1.0f)
                     : 0.0f);
    }
    // Whole energy decides here, so a partial fill does not lift the disabled look early.
    ShowDisabled(energy < energyCost_);
}

void BaseTurretButton::Press() const {
    if (chatOpen_ && chatOpen_()) return;
    if (hud_.Links().baseTurretAction) hud_.Links().baseTurretAction(unitID_, location_);
}

}  // namespace ombrel::battleview::hud
