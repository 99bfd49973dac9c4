/*
 * Turns a unit's record into what a card shows: its name, sprite paths, colours and portrait.
 * ShowCardFace puts these on whichever of the expected child widgets the card has, so different
 * layouts can share it. It takes the locked state from its caller and doesn't check ownership
 * itself.
 */
#include "meta/cards/card_look.h"

#include "engine/text/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/menu_services.h"

namespace ombrel::cards {

namespace {

// The word ends the sprite paths, so it must match the image names. Any rarity not listed, NONE
// included, reads as common.
const char* RarityName(protocol::E_CardRarity rarity) {
    switch (rarity) {
        case protocol::E_CardRarity::RARE:
            return "rare";
        case protocol::E_CardRarity::EPIC:
            return "epic";
        case protocol::E_CardRarity::LEGENDARY:
            return "legendary";
        default:
            return "common";
    }
}

}  // namespace

// Tries the translated name first, then the catalogue's name, then the bare ID, so a unit with an
// ID never shows a blank.
std::string CardName(const protocol::UnitData& unit) {
    if (std::optional<std::string> name = engine::Localization::Instance().Find("UnitsTexts/" + unit.ID))
        return *name;
    return unit.Name.empty() ? unit.ID : unit.Name;
}

// A rare turret gives "cards/turret_frame_rare", a common unit "cards/frame_common".
std::string FrameSprite(protocol::E_CardRarity rarity, bool turret) {
    return std::string(turret ? "cards/turret_frame_" : "cards/frame_") + RarityName(rarity);
}

std::string OverlaySprite(protocol::E_CardRarity rarity, bool turret) {
    return std::string(turret ? "cards/turret_overlay_" : "cards/overlay_") + RarityName(rarity);
}

glm::vec4 RarityColour(protocol::E_CardRarity rarity) {
    switch (rarity) {
        case protocol::E_CardRarity::RARE:
            return {0.22f, 0.66f, 1.0f, 1};
        case protocol::E_CardRarity::EPIC:
            return {0.77f, 0.42f, 1.0f, 1};
        case protocol::E_CardRarity::LEGENDARY:
            return {1.0f, 0.71f, 0.15f, 1};
        default:
            return {0.86f, 0.9f, 1.0f, 1};
    }
}

// Any index other than 1 or 2 gets the blue of the default case.
glm::vec4 BarColour(int index) {
    switch (index) {
        case 1:
            return {0.24f, 0.86f, 0.35f, 1};
        case 2:
            return {1.0f, 0.71f, 0.15f, 1};
        default:
            return {0.18f, 0.61f, 1.0f, 1};
    }
}

void ShowCardFace(ui::Widget& card, const protocol::UnitData& unit, bool locked) {
    // A card the player does not own wears the common frame and overlay, greyed.
    const protocol::E_CardRarity shown = locked ? protocol::E_CardRarity::COMMON : unit.RarityEnum;
    const bool turret = unit.TypeEnum == protocol::E_UnitType::TURRET;
    if (auto* frame = card.Find<ui::Image>("FrameImage")) {
        frame->sprite = FrameSprite(shown, turret);
        // Written for unlocked cards as well, so a tile drawn again after its unit is found loses
        // its grey.
        frame->grey = locked;
    }
    if (auto* overlay = card.Find<ui::Image>("OverlayImage")) {
        overlay->sprite = OverlaySprite(shown, turret);
        overlay->grey = locked;
    }
    // A texture of 0 stands for no portrait, also when no portrait source is set.
    const std::uint32_t texture = Services().portraitTexture ? Services().portraitTexture(unit.ID) : 0;
    if (auto* portrait = card.Find<ui::Viewport3D>("CardImage")) {
        portrait->texture = texture;
        // Portrait and initial take turns: the portrait shows with a texture, the initial without
        // one.
        portrait->SetActive(texture != 0);
        portrait->alpha = locked ? 0.45f : 1.0f;
    }
    if (auto* shade = card.Find("LockShade")) shade->SetActive(locked);
    if (auto* initial = card.Find<ui::Label>("CardInitial")) {
        initial->SetActive(texture == 0);
        // A unit with no name uses the first character of its ID.
        initial->SetText(unit.Name.empty() ? unit.ID.substr(0, 1) : unit.Name.substr(0, 1));
        initial->color = locked ? glm::vec4(0.6f, 0.6f, 0.65f, 1) : glm::vec4(1);
    }
}

}  // namespace ombrel::cards
