/*
 * Runs the nickname pop-up from typing to the server's answer. OnWake collects the widgets and
 * sets the typing rules, and MyAwake then hooks the buttons once. The OK button and the input
 * field's submit both lead to OkButtonAction, which checks the length and sends the name; the
 * answer comes back to SetText, which closes the pop-up after a change or reports a taken name.
 */
#include "social/player_name_gui.h"

#include "backend/backend_manager.h"
#include "engine/text/utf8.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "social/friend_rules.h"
#include "social/friends_gui.h"
#include "social/profile_gui.h"
#include "social/social_services.h"

namespace ombrel::social {

PlayerNameGUI::PlayerNameGUI() = default;

void PlayerNameGUI::AskForName() {
    shell::MessagingGUI::ShowMessage(shell::E_Messages::CHANGE_NAME);
    // The pop-up opens only once MyAwake has hooked its buttons; before that the player gets just
    // the message.
    if (auto* screen = Find(); screen != nullptr && screen->inited_) screen->SetActive(true);
}

void PlayerNameGUI::OnWake() {
    ui::Screen::OnWake();
    ReplaceInPlace();
    baseObject_ = &Get<ui::Widget>("BaseObject");
    background_ = &Get<ui::Image>("BackgroundImage");
    nameText_ = &Get<ui::InputField>("NameText");
    invalidText_ = &Get<ui::Label>("InvalidText");
    // Typed and pasted characters alike: letters and numbers of any script, and "-".
    nameText_->validator = [](std::string_view, std::size_t, char32_t c) -> char32_t {
        return NicknameCharacter(c) ? c : 0;
    };
    // Higher than kLongest, so a name of 15 to 32 characters can be typed and is then refused by
    // OkButtonAction with a message.
    nameText_->characterLimit = 32;
}

void PlayerNameGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

void PlayerNameGUI::MyAwake(shell::MainMenuController&) {
    // A second call must not hook the handlers again, or one tap on OK would send the name twice.
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("OkButton").onClick.Add(Life(), [this] { OkButtonAction(); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { SetActive(false); });
    nameText_->onSubmit.Add(Life(), [this](const std::string&) { OkButtonAction(); });
}

bool PlayerNameGUI::IsOpen() const {
    return baseObject_->Active();
}

void PlayerNameGUI::SetActive(bool active) {
    baseObject_->SetActive(active);
    // Only opening resets the background to transparent; closing fades from whatever value it has
    // reached.
    if (active) {
        background_->alpha = 0;
        invalidText_->SetText("");
    }
    Tweening().Fade(*this, *background_, active ? 0.8f : 0.0f, 0.25f);
}

void PlayerNameGUI::ShowInvalid(std::string_view kind) {
    invalidText_->SetText(Text("MessagingTexts/" + std::string(kind)));
    Tweening().ShakePosition(*this, *invalidText_, 1.0f, glm::vec2(1.0f), 10, 90);
}

void PlayerNameGUI::OkButtonAction() {
    const std::string entered = nameText_->Text();
    const std::size_t length = text::utf8::Length(entered);
    // Both limits are inclusive: 3 and 14 characters pass, 2 and 15 do not.
    const bool correct = length >= kShortest && length <= kLongest;
    if (correct) {
        if (auto* backend = Backend()) {
            backend->SetUserNickName(CleanTyped(entered), Tie(Life(), [this](bool changed, bool taken) {
                                         SetText(changed, taken);
                                     }));
        }
    } else {
        ShowInvalid("NAME_LENGTH");
    }
    SendAnalytics("MAIN_NICK_CHANGE", {{"NickName", entered}, {"CorrectFormat", correct ? "True" : "False"}});
}

void PlayerNameGUI::SetText(bool nickChanged, bool nickTaken) {
    if (nickChanged) {
        // Null stands for the local player's own record, so this also refreshes the menu header.
        if (auto* profile = ProfileGUI::Find()) profile->SetPlayerName(nullptr);
        if (auto* friends = FriendsGUI::Find()) friends->MyAwake();
        if (auto* hub = Hub()) {
            hub->SetTutorialHandOverBattle(0);
            hub->MainMenuScroll().BlockBattleButtons(false);
        }
        SetActive(false);
        return;
    }
    if (nickTaken) ShowInvalid("NAME_TAKEN");
}

}  // namespace ombrel::social
