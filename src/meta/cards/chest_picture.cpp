/*
 * Chooses how a chest is shown by trying three sources in turn: the icon named by the resource
 * tables, the drawing named after the chest type, and finally coloured shapes. A name counts only
 * if the sprite catalogue knows it, and that same test decides whether the image or the shapes are
 * visible. The functions keep no state, so a holder can be used again for another chest or for the
 * same one opened.
 */
#include "meta/cards/chest_picture.h"

#include "core/enum_names.h"
#include "data/resources_db.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout_library.h"
#include "meta/cards/menu_services.h"

#include <algorithm>
#include <cctype>

namespace ombrel::cards {
namespace {

struct ChestLook {
    glm::vec4 body, lid, band;
};

ChestLook LookOf(protocol::E_ChestType type) {
    using protocol::E_ChestType;
    // Turns 0 to 255 channels into the 0 to 1 range, fully opaque: 255 becomes 1.0 and 51 becomes
    // 0.2.
    auto rgb = [](int r, int g, int b) { return glm::vec4(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); };
    switch (type) {
        case E_ChestType::SILVER:
            return {rgb(120, 140, 170), rgb(170, 190, 215), rgb(230, 238, 250)};
        case E_ChestType::GOLD:
            return {rgb(205, 140, 30), rgb(255, 196, 60), rgb(255, 240, 170)};
        case E_ChestType::GIANT:
            return {rgb(40, 110, 200), rgb(70, 160, 255), rgb(255, 216, 74)};
        case E_ChestType::MAGICAL:
            return {rgb(120, 50, 190), rgb(180, 92, 255), rgb(63, 230, 208)};
        case E_ChestType::SUPER_MAGICAL:
            return {rgb(20, 130, 140), rgb(63, 230, 208), rgb(255, 120, 240)};
        case E_ChestType::VICTORY:
            return {rgb(190, 50, 60), rgb(255, 90, 90), rgb(255, 216, 74)};
        case E_ChestType::SEASON:
            return {rgb(30, 60, 140), rgb(47, 155, 255), rgb(255, 181, 39)};
        // Wooden chests land here along with NONE and any type that has no colours of its own.
        default:
            return {rgb(150, 92, 45), rgb(205, 130, 62), rgb(240, 200, 120)};
    }
}

bool HasPicture(const std::string& sprite) {
    // With no sprite catalogue every name counts as missing, which leads callers to the shapes.
    const auto* catalogue = ui::Interface::Instance().Library().Services().sprites;
    return catalogue != nullptr && catalogue->Find(sprite).has_value();
}

// The chest drawings of the game's sprites: "chests/<type>" and "chests/<type>_open".
std::string DrawnChest(protocol::E_ChestType type, bool opened) {
    if (type == protocol::E_ChestType::NONE) type = protocol::E_ChestType::WOODEN;
    std::string name(EnumName(type));
    // The unsigned char parameter matters, since tolower is undefined for negative values. With
    // opened set, SILVER ends up as "chests/silver_open".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "chests/" + name + (opened ? "_open" : "");
}

}  // namespace

void ShowChest(ui::Widget& holder, protocol::E_ChestType type, bool opened) {
    auto* sprite = holder.Find<ui::Image>("ChestSprite");
    ui::Widget* art = holder.Find("ChestArt");
    std::string picture;
    if (const auto* resources = Services().resources; resources != nullptr && resources->Loaded()) {
        try {
            // A type missing from the table throws; the name is then cleared and the drawn chest
            // is tried, as when the tables are not loaded.
            picture = resources->GetChestIcon(type, opened);
        } catch (const std::out_of_range&) {
            picture.clear();
        }
    }
    if (picture.empty() || !HasPicture(picture)) picture = DrawnChest(type, opened);
    // Tested again because the name may have just been replaced by the drawn one, which can be
    // missing as well.
    const bool own = HasPicture(picture);
    if (sprite != nullptr) {
        sprite->SetActive(own);
        if (own) sprite->sprite = picture;
    }
    if (art == nullptr) return;
    art->SetActive(!own);
    const ChestLook look = LookOf(type);
    if (auto* body = art->Find<ui::Image>("Body")) body->color = look.body;
    if (auto* band = art->Find<ui::Image>("Band")) band->color = look.band;
    if (auto* lid = art->Find<ui::Image>("Lid")) {
        lid->color = look.lid;
        // Both states are written out, so a holder that last showed an open chest gets its lid
        // closed again: rotation back to 0 and height from 140 to 112.
        lid->rect.rotation = opened ? glm::vec3(0, 0, 14) : glm::vec3(0);
        lid->rect.position.y = opened ? 140.0f : 112.0f;
    }
    if (auto* glow = art->Find<ui::Image>("Glow")) glow->color.a = opened ? 0.9f : 0.0f;
}

}  // namespace ombrel::cards
