/*
 * Shows a pop-up of the cards given while the player was away, filled from the squad record's list
 * of offline donations. MyAwake starts the check, which builds the lines and the total, opens the
 * pop-up and then empties the list. OnWake must have run first, since the other methods use the
 * widget pointers it fetches without testing them.
 */
#include "social/cards_received_gui.h"

#include "data/player_db.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/card_look.h"
#include "shell/main_menu_controller.h"
#include "social/social_services.h"

#include <algorithm>

namespace ombrel::social {

void CardsReceivedGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    popUp_ = &Get<ui::Widget>("PopUpGameObject");
    container_ = &Get<ui::Widget>("PopUpContainer");
    background_ = &Get<ui::Image>("Background");
    card_ = &Get<ui::Widget>("cardItem");
    lines_ = &Get<ui::Widget>("scrollContent");
    total_ = &Get<ui::Label>("receivedText");
    popUp_->SetActive(false);
    background_->alpha = 0.0f;
}

void CardsReceivedGUI::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

void CardsReceivedGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    for (const char* name : {"Background", "CloseButton"})
        Get<ui::Button>(name).onClick.Add(Life(), [this] { OpenAnimation(false); });
    // Comes last because it may open the pop-up at once, and OpenAnimation needs hub_ to raise the
    // hub's flag.
    CheckOfflineDonations();
}

bool CardsReceivedGUI::IsOpen() const {
    return popUp_->Active();
}

void CardsReceivedGUI::CheckOfflineDonations() {
    auto* player = Player();
    auto* squad = player ? player->playerSquad.get() : nullptr;
    if (!squad || squad->OfflineDonations.empty()) return;
    ShowRequestedCard();
    lines_->DestroyChildren();
    int total = 0;
    for (const auto& donor : squad->OfflineDonations) {
        InstantiateText(donor.DonatedAmount, donor.PlayerNick);
        total += donor.DonatedAmount;
    }
    // Gifts of 3 and 5 give the lines "x3" and "x5", each with its donor's name, and the total
    // "x8".
    total_->SetText("x" + std::to_string(total));
    OpenAnimation(true);
    // Emptied only after the lines are built from it. A second check then finds nothing and
    // returns before touching the pop-up.
    squad->OfflineDonations.clear();
}

// The card of the player's own open request. A request already filled is gone from the squad's
// list by now, so there may be none: the tile then stays hidden and the lines speak alone.
void CardsReceivedGUI::ShowRequestedCard() {
    // Goes from the player's ID to their first open request, and from its UnitID to the unit's
    // record. A break anywhere in that chain leaves `unit` null, which hides the tile.
    const auto* info = Info();
    auto* player = Player();
    const protocol::UnitData* unit = nullptr;
    if (info && player && player->playerSquad && Units()) {
        const auto& requests = player->playerSquad->ActiveRequests;
        auto own = std::find_if(requests.begin(), requests.end(),
                                [&](const auto& r) { return r.PlayerID == info->PlayerID; });
        const auto& units = Units()->UnitsData();
        if (own != requests.end()) {
            auto found =
                std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.ID == own->UnitID; });
            if (found != units.end()) unit = &*found;
        }
    }
    card_->SetActive(unit != nullptr);
    if (unit) cards::ShowCardFace(*card_, *unit, false);
}

void CardsReceivedGUI::InstantiateText(int qty, const std::string& name) {
    // The cast is unchecked, so the root of the "DonorLine" template has to be a label.
    auto& line = static_cast<ui::Label&>(lines_->Add(GetLayout().Instantiate("DonorLine")));
    line.SetText("x" + std::to_string(qty) + " " + name);
}

void CardsReceivedGUI::OpenAnimation(bool open) {
    if (hub_) hub_->isCardsReceivedOpen = open;
    popUp_->SetActive(open);
    Tweening().Fade(*this, *background_, open ? GetLayout().Number("backdropAlpha") : 0.0f, 0.15f);
    if (!open) return;
    if (hub_) hub_->UnselectEverything();
    // Stops a punch still running and restores full size first. Otherwise reopening quickly would
    // start the new punch from a half-scaled container.
    Tweening().Kill(container_);
    container_->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *container_, glm::vec2(0.12f), 0.15f, 10, 1);
}

std::vector<std::string> CardsReceivedGUI::Lines() const {
    std::vector<std::string> out;
    for (const auto& child : lines_->Children())
        if (auto* label = dynamic_cast<const ui::Label*>(child.get())) out.push_back(label->Text());
    return out;
}

std::string CardsReceivedGUI::Total() const {
    return total_->Text();
}
bool CardsReceivedGUI::ShowsCard() const {
    return card_->Active();
}

}  // namespace ombrel::social
