/*
 * Fills a card's face from the catalogue record of a unit and switches that face between its
 * normal and disabled looks. SetUnitPortrait looks the unit up, writes the texts, tints the frame,
 * sets the sprites and then lets ShowModel choose between model and sprite. That choice also
 * decides how ShowDisabled greys the card later, since it asks ShowsModel each time. Widgets,
 * services and pictures may each be absent, and the step that needs them is then skipped.
 */
#include "battleview/hud/unit_portrait.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/resources_db.h"
#include "data/unit_db.h"
#include "data/unit_pictures.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/card_look.h"

#include <algorithm>

namespace ombrel::battleview::hud {

using protocol::E_CardRarity;

namespace {

// The default case serves each rarity not named here, so a new one gets the pale tint until it has
// a case of its own.
glm::vec4 RarityTint(E_CardRarity rarity) {
    switch (rarity) {
        case E_CardRarity::RARE:
            return {1.0f, 0.62f, 0.18f, 1.0f};
        case E_CardRarity::EPIC:
            return {0.72f, 0.42f, 1.0f, 1.0f};
        case E_CardRarity::LEGENDARY:
            return {0.25f, 0.95f, 0.85f, 1.0f};
        default:
            return {0.78f, 0.83f, 0.92f, 1.0f};
    }
}

constexpr float kDisabledModelAlpha = 0.45f;

}  // namespace

UnitPortrait::UnitPortrait(const HudContext& hud, ui::Widget& root)
    : hud_(hud),
      root_(&root),
      energyText_(root.Find<ui::Label>("Cost")),
      unitImage_(root.Find<ui::Image>("Portrait")),
      unitDisabledImage_(root.Find<ui::Image>("DisabledPortrait")),
      model_(root.Find<ui::Viewport3D>("PortraitModel")),
      unitFrame_(root.Find<ui::Image>("Frame")),
      unitArchetypeImage_(root.Find<ui::Image>("Archetype")),
      nameText_(root.Find<ui::Label>("UnitName")) {}

void UnitPortrait::SetSprite(ui::Image* image, const std::string& sprite) {
    if (!image || sprite.empty()) return;
    const auto* catalog = ui::Interface::Instance().Library().Services().sprites;
    // An empty name, an unknown one or a missing catalogue leaves the image with the sprite it
    // already has.
    if (catalog && catalog->Find(sprite)) image->sprite = sprite;
}

bool UnitPortrait::IsHordeSpecialUnit(const std::string& unitId) const {
    const auto* player = hud_.services.player;
    const auto* meta = hud_.services.meta;
    // Without a player in a horde or a loaded horde configuration no unit counts as special, and
    // the card keeps its own rarity.
    if (!player || !player->playerHorde || !meta || !meta->HordeConfig) return false;
    const auto& specials = meta->HordeConfig->SpecialUnits;
    return std::any_of(specials.begin(), specials.end(),
                       [&](const auto& s) { return s.SpecialUnitID == unitId; });
}

void UnitPortrait::SetUnitPortrait(const std::string& unitId) {
    unitID_ = unitId;
    // Record and cost are cleared before the lookup, so a failed one can't leave the previous
    // unit's data behind; Data() then gives null and EnergyCost() gives 0.
    unitData_.reset();
    energyCost_ = 0;
    const auto* units = hud_.services.units;
    if (units) {
        try {
            unitData_ = units->GetUnitData(unitId);
        } catch (const std::out_of_range&) {
            unitData_.reset();  // a card the catalogue lacks keeps a blank face
        }
    }
    if (!unitData_) return;
    energyCost_ = unitData_->EnergyCost;
    if (energyText_) energyText_->SetText(std::to_string(energyCost_));
    if (nameText_) nameText_->SetText(cards::CardName(*unitData_));

    const bool turret = unitData_->TypeEnum == protocol::E_UnitType::TURRET;
    // The raised rarity affects only the frame's tint and sprite; the record keeps its own value.
    const E_CardRarity rarity = IsHordeSpecialUnit(unitId) ? E_CardRarity::LEGENDARY : unitData_->RarityEnum;
    if (unitFrame_) unitFrame_->color = RarityTint(rarity);
    if (const auto* pictures = hud_.services.pictures) {
        // The three calls share one try, so the first missing picture skips those after it. The
        // tint is set before them and stands in either case.
        try {
            SetSprite(unitFrame_, pictures->GetFrameComponent(rarity, true, turret));
            SetSprite(unitImage_, pictures->GetUnitIcon(unitId));
            SetSprite(unitDisabledImage_, pictures->GetUnitIcon(unitId));
        } catch (const std::out_of_range&) {
            // pictures not loaded for this card: the tinted frame and the name stand for it
        }
    }
    // Comes after the sprites are set, because it decides whether the sprite or the model is the
    // one on show.
    ShowModel();
    if (unitArchetypeImage_) {
        const std::string* badge = hud_.services.resources && hud_.services.resources->Loaded()
                                       ? hud_.services.resources->GetArchetypeIcon(unitData_->ArchetypeEnum)
                                       : nullptr;
        if (badge) SetSprite(unitArchetypeImage_, *badge);
        // Whether the badge shows depends on the archetype alone, not on whether an icon was found
        // for it.
        unitArchetypeImage_->SetActive(unitData_->ArchetypeEnum != protocol::E_UnitArchetype::NONE);
    }
}

void UnitPortrait::ShowModel() {
    if (!model_) return;
    const auto& texture = hud_.services.portraitTexture;
    // A texture of 0 means there is no model to show, be it that no provider is set or that it has
    // none for this unit; the sprite is then switched on instead.
    model_->texture = texture ? texture(unitID_) : 0;
    const bool shown = model_->texture != 0;
    model_->SetActive(shown);
    if (unitImage_) unitImage_->SetActive(!shown);
    // The grey sprite would lie over the model's card, and ShowDisabled no longer touches it once
    // a model is shown.
    if (shown && unitDisabledImage_) unitDisabledImage_->SetActive(false);
}

bool UnitPortrait::ShowsModel() const {
    return model_ != nullptr && model_->Active();
}

void UnitPortrait::ShowDisabled(bool disabled) {
    if (ShowsModel()) {
        // The model shows through the card's dark face, dimmed as a grey sprite would be.
        model_->alpha = disabled ? kDisabledModelAlpha : 1.0f;
    } else if (unitDisabledImage_) {
        unitDisabledImage_->SetActive(disabled);
    }
}

void UnitPortrait::EnableButton(bool enable, bool hide) {
    // The alpha goes to 1 when enabled, else to 0 with hide or 0.5 without. The fade takes 0.15
    // seconds, but the pointer flags below change at once, so a fading card already takes no
    // input.
    hud_.Tweens().Fade(hud_.owner, *root_, enable ? 1.0f : (hide ? 0.0f : 0.5f), 0.15f);
    root_->blocksPointer = enable;
    root_->interactable = enable;
}

}  // namespace ombrel::battleview::hud
