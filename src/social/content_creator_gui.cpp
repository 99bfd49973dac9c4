/*
 * Runs the creator link: a panel showing the linked creator or none, and a pop-up that takes a
 * code. OnWake finds the widgets, so it has to run before MyAwake, which wires the buttons and the
 * field. A typed code goes through OkButtonAction to the backend and comes back to SetText; a
 * removal goes through CancelButtonAction and comes back to Clear. Both replies end in ShowLink
 * when they succeed, which draws the link afresh from the player's info.
 */
#include "social/content_creator_gui.h"

#include "backend/backend_manager.h"
#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "shell/main_menu_controller.h"
#include "social/friend_rules.h"
#include "social/social_services.h"

#include <algorithm>

namespace ombrel::social {

ContentCreatorGUI::ContentCreatorGUI() = default;

void ContentCreatorGUI::OnWake() {
    ui::Screen::OnWake();
    ReplaceInPlace();
    baseObject_ = &Get<ui::Widget>("BaseObject");
    panel_ = &Get<ui::Widget>("CreatorPanel");
    invalidText_ = &Get<ui::Widget>("InvalidText");
    background_ = &Get<ui::Image>("BackgroundImage");
    nameInput_ = &Get<ui::InputField>("NameInput");
    nameInput_->characterLimit = 32;
    suportText_ = &Get<ui::Label>("SuportText");
    suportNameText_ = &Get<ui::Label>("SuportNameText");
    okButton_ = &Get<ui::Button>("OkButton");
    openButton_ = &Get<ui::Button>("OpenButton");
    cancelButton_ = &Get<ui::Button>("CancelButton");
}

void ContentCreatorGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

void ContentCreatorGUI::MyAwake(shell::MainMenuController&) {
    // A second call would add each handler again, and one click would then run its action twice.
    if (inited_) return;
    inited_ = true;
    okButton_->onClick.Add(Life(), [this] { OkButtonAction(); });
    openButton_->onClick.Add(Life(), [this] { SetActive(true); });
    cancelButton_->onClick.Add(Life(), [this] { CancelButtonAction(); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { SetActive(false); });
    nameInput_->onSubmit.Add(Life(), [this](const std::string&) { OkButtonAction(); });
    ShowLink();
}

bool ContentCreatorGUI::Linked() const {
    const auto* info = Info();
    // No link is stored either as an empty code or as the word NONE, so both count as unlinked, as
    // does a missing info.
    return info && info->CreatorCode != "NONE" && !info->CreatorCode.empty();
}

void ContentCreatorGUI::ShowLink() {
    const auto* info = Info();
    const bool linked = Linked();
    // info is read only when linked, and Linked() is true only for a non-null info.
    suportNameText_->SetText(linked ? info->CreatorNickname : "");
    suportText_->SetTerm(linked ? "ContentCreatorTexts/Current" : "ContentCreatorTexts/No_Current",
                         Text(linked ? "ContentCreatorTexts/Current" : "ContentCreatorTexts/No_Current"));
    openButton_->SetActive(!linked);
    cancelButton_->SetActive(linked);
}

void ContentCreatorGUI::ShowPanel(bool show) {
    panel_->SetActive(show);
    if (show) ShowLink();
}

bool ContentCreatorGUI::IsOpen() const {
    return baseObject_->Active();
}

void ContentCreatorGUI::SetActive(bool active) {
    if (auto* hub = Hub()) hub->isContentCreatorOpened = active;
    baseObject_->SetActive(active);
    if (active) {
        // A punch still running is stopped and the scale put back to 1, so that reopening quickly
        // doesn't start from a half-finished size.
        Tweening().Kill(baseObject_);
        baseObject_->rect.scale = {1, 1};
        Tweening().PunchScale(*this, *baseObject_, glm::vec2(0.12f), 0.15f, 10, 1);
        background_->alpha = 0;
    }
    invalidText_->SetActive(false);
    Tweening().Fade(*this, *background_, active ? 0.8f : 0.0f, 0.25f);
    nameInput_->SetText("");
}

void ContentCreatorGUI::OkButtonAction() {
    auto* backend = Backend();
    // Submitting from the field gets here without the button, so the button's state is checked as
    // well; it stays off until SetText has the reply, which keeps it to one request at a time.
    if (!backend || !okButton_->interactable) return;
    okButton_->interactable = false;
    std::string code = CleanTyped(nameInput_->Text());
    // unsigned char keeps bytes above 0x7F from reaching toupper as negative values, which it does
    // not accept.
    std::ranges::transform(code, code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    backend->LinkCreatorCode(code, Tie(Life(), [this](bool ok, const protocol::CreatorLinkOutputData& reply) {
                                 SetText(ok, reply);
                             }));
}

void ContentCreatorGUI::SetText(bool response, const protocol::CreatorLinkOutputData& reply) {
    okButton_->interactable = true;
    if (response && reply.CreatorExists && !reply.LinkAlreadyExists) {
        SetActive(false);
        invalidText_->SetActive(false);
        Toast(shell::E_Messages::CREATOR_OK);
        ShowLink();
        return;
    }
    ShakeInvalid();
}

void ContentCreatorGUI::ShakeInvalid() {
    invalidText_->SetActive(true);
    Tweening().ShakePosition(*this, *invalidText_, 1.0f, glm::vec2(1.0f), 10, 90);
}

void ContentCreatorGUI::CancelButtonAction() {
    auto* backend = Backend();
    if (!backend) return;
    backend->UnlinkCreatorCode(Tie(Life(), [this](bool ok) { Clear(ok); }));
}

void ContentCreatorGUI::Clear(bool response) {
    if (!response) return;
    ShowLink();
}

}  // namespace ombrel::social
