#pragma once
// The face of a card in the battle HUD, shared by the hand's cards, the special-unit cards and the
// turret buttons: the unit's portrait and name, its rarity frame, its energy cost and its
// archetype badge. The portrait is the unit's own model as the menus' cards show it, so the hand
// and the deck agree; a unit without one shows its sprite. A face is a widget built from a
// template; any part the template lacks is simply not drawn.

#include "battleview/hud/hud_context.h"
#include "protocol/unit_records.h"

#include <optional>
#include <string>

namespace ombrel::ui {
class Image;
class Label;
class Viewport3D;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class UnitPortrait {
public:
    UnitPortrait(const HudContext& hud, ui::Widget& root);
    virtual ~UnitPortrait() = default;
    UnitPortrait(const UnitPortrait&) = delete;
    UnitPortrait& operator=(const UnitPortrait&) = delete;

    // Fills the face from the unit catalogue. An id the catalogue lacks leaves a blank face.
    virtual void SetUnitPortrait(const std::string& unitId);
    // Full face when enabled; otherwise faded out (hide) or half faded, and deaf to the pointer.
    void EnableButton(bool enable, bool hide);
    // The portrait greyed or dimmed, for a card out of reach.
    void ShowDisabled(bool disabled);
    // Whether the portrait is the unit's model rather than its sprite.
    bool ShowsModel() const;

    ui::Widget& Root() const { return *root_; }
    const std::string& UnitId() const { return unitID_; }
    int EnergyCost() const { return energyCost_; }
    const protocol::UnitData* Data() const { return unitData_ ? &*unitData_ : nullptr; }

protected:
    // Sets a picture's sprite when the game has it, so a missing picture leaves the frame showing.
    static void SetSprite(ui::Image* image, const std::string& sprite);
    bool IsHordeSpecialUnit(const std::string& unitId) const;
    void ShowModel();

    HudContext hud_;
    ui::Widget* root_;
    ui::Label* energyText_;
    ui::Image* unitImage_;
    ui::Image* unitDisabledImage_;
    ui::Viewport3D* model_;
    ui::Image* unitFrame_;
    ui::Image* unitArchetypeImage_;
    ui::Label* nameText_;

    std::string unitID_;
    std::optional<protocol::UnitData> unitData_;
    int energyCost_ = 0;
};

}  // namespace ombrel::battleview::hud
