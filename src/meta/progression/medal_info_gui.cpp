/*
 * Draws medal badges and the one pop-up they share. A badge keeps its medal, held state, owner and
 * date; a tap hands these to the pop-up found at that moment, which fills its own badge-shaped
 * item and then opens. The pop-up's widgets are looked up in OnWake and its buttons wired once in
 * MyAwake, called by the hub or, without one, from OnStart. Texts come from keys built out of the
 * medal's enum name.
 */
#include "meta/progression/medal_info_gui.h"

#include "core/enum_names.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "meta/progression/quests_links.h"
#include "shell/main_menu_controller.h"
#include "shell/text_format.h"

#include <memory>

namespace ombrel::progression {

namespace {

// Builds a text key from the enum name, so a medal named X with "_desc" gives "MedalTexts/X_desc".
// Renaming an enum value therefore changes the keys looked up.
std::string Term(protocol::E_Medals medal, std::string_view suffix) {
    return "MedalTexts/" + std::string(EnumName(medal)) + std::string(suffix);
}

}  // namespace

MedalItemGUI::MedalItemGUI(engine::Component& screen, ui::Widget& root, protocol::E_Medals type)
    : medalType(type) {
    medalImage = root.Find<ui::Image>("MedalImage");
    nameText = root.Find<ui::Label>("MedalName");
    descText = root.Find<ui::Label>("MedalDesc");
    shineEffect = root.Find("MedalShine");
    if (auto* button = dynamic_cast<ui::Button*>(&root))
        button->onClick.Add(screen.Life(), [this] { OpenMedalInfo(); });
    // NONE leaves the item blank; the pop-up builds its item this way and fills it later in
    // SetMedalInfo.
    if (medalType != protocol::E_Medals::NONE) SetMedal(medalType);
}

void MedalItemGUI::SetMedal(protocol::E_Medals medal) {
    medalImage->sprite = MedalSprite(medal);
    // A badge built for a medal keeps that medal's name whatever is passed in; the argument
    // decides the name just for an item of type NONE.
    nameText->SetText(cards::Text(Term(medalType == protocol::E_Medals::NONE ? medal : medalType, "_name")));
}

void MedalItemGUI::UnlockMedal(bool held) {
    unlocked = held;
    medalImage->color = {1, 1, 1, held ? 1.0f : 0.12f};
    nameText->color.a = held ? 1.0f : 0.22f;
    if (shineEffect) shineEffect->SetActive(held);
}

void MedalItemGUI::SetMedalOwnerInfo(std::string who, std::string when) {
    owner = std::move(who);
    date = std::move(when);
}

void MedalItemGUI::OpenMedalInfo() {
    auto* popUp = MedalInfoGUI::Find();
    if (popUp == nullptr) return;
    // The content is filled before the pop-up is shown, so it does not appear with the previous
    // medal.
    popUp->SetMedalInfo(medalType, unlocked, owner, date);
    popUp->OpenAnimation(true);
}

MedalInfoGUI::MedalInfoGUI() : ui::Screen("progression/medal_info.xml") {}
MedalInfoGUI::MedalInfoGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
MedalInfoGUI::~MedalInfoGUI() {
    LeavePlace();
}

void MedalInfoGUI::OnWake() {
    ui::Screen::OnWake();
    PopUpGameObject = &Get<ui::Widget>("MedalPopUp");
    PopUpContainer = &Get<ui::Widget>("MedalPanel");
    Background = &Get<ui::Button>("MedalBackdrop");
    MedalItem = std::make_unique<MedalItemGUI>(*this, Get<ui::Widget>("MedalItem"), protocol::E_Medals::NONE);
    PopUpGameObject->SetActive(false);
    ReplaceInPlace();
}

void MedalInfoGUI::OnStart() {
    if (Hub() == nullptr) MyAwake();
}

void MedalInfoGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

void MedalInfoGUI::MyAwake(shell::MainMenuController&) {
    MyAwake();
}

void MedalInfoGUI::MyAwake() {
    // A second call would add the close handlers again, and one tap would then run
    // OpenAnimation(false) twice.
    if (inited_) return;
    inited_ = true;
    Background->onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("MedalClose").onClick.Add(Life(), [this] { OpenAnimation(false); });
}

bool MedalInfoGUI::IsOpen() const {
    return PopUpGameObject->Active();
}

void MedalInfoGUI::OpenAnimation(bool open) {
    if (auto* hub = Hub()) hub->isMedalInfoOpened = open;
    PopUpGameObject->SetActive(open);
    Tweening().Fade(*this, *Background, open ? 0.85f : 0.0f, 0.15f);
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    if (!open) return;
    // Reopening during the last punch would start from a half-scaled panel, so that tween is ended
    // and the scale reset first.
    Tweening().Complete(PopUpContainer);
    PopUpContainer->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *PopUpContainer, glm::vec2(0.12f), 0.15f, 10, 1);
    cards::SendAnalytics("NAVIGATION_MEDAL");
}

std::string MedalInfoGUI::Description(protocol::E_Medals medal, bool unlocked, const std::string& owner,
                                      const std::string& date) {
    // A medal not held uses the plain text, and owner and date are ignored.
    if (!unlocked) return cards::Text(Term(medal, "_desc"));
    // The owner's name is shown as written: one pass, so a name holding "{1}" stays a name.
    return shell::FormatText(cards::Text(Term(medal, "_desc_unlocked")), {owner, date});
}

void MedalInfoGUI::SetMedalInfo(protocol::E_Medals medal, bool unlocked, const std::string& owner,
                                const std::string& date) {
    MedalItem->medalImage->sprite = MedalSprite(medal);
    MedalItem->medalImage->color = {1, 1, 1, unlocked ? 1.0f : 0.12f};
    MedalItem->nameText->SetText(cards::Text(Term(medal, "_name")));
    MedalItem->descText->SetText(Description(medal, unlocked, owner, date));
    if (MedalItem->shineEffect) MedalItem->shineEffect->SetActive(unlocked);
}

}  // namespace ombrel::progression
