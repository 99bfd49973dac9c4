#pragma once
// The small tooltip that tells what a chest holds: its gold range, its number of cards and the
// rarities it guarantees. Several screens keep one (the victory chest, quests, reward tiles);
// opening one closes the others, and a second tap closes it again.

#include "data/game_meta_data_db.h"
#include "protocol/shared_enums.h"

namespace ombrel::engine {
class Component;
}
namespace ombrel::ui {
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::cards {

class MiniChestPopup {
public:
    // `root` holds the named parts; tweens belong to `owner`.
    MiniChestPopup(engine::Component& owner, ui::Widget& root);
    ~MiniChestPopup();
    MiniChestPopup(const MiniChestPopup&) = delete;
    MiniChestPopup& operator=(const MiniChestPopup&) = delete;

    void SetPopupData(const data::ChestInfo& info, protocol::E_ChestType type, bool opened);
    void OpenChestPopup();
    void CloseChestPopup();
    bool Visible() const;

    // The one tooltip open at a time: opening one closes the one before.
    static MiniChestPopup* open;

private:
    engine::Component& owner_;
    ui::Widget& root_;
    float scaleMultiplier = 1;
    bool scaleSet = false;
};

// Fills one rarity row ("x" + count), shown only when the chest guarantees some.
void SetRarityRow(ui::Widget& container, ui::Label& count, std::int32_t amount);

}  // namespace ombrel::cards
