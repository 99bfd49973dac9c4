/*
 * Shows one message at a time and runs the actions gathered for its button. ShowPopUp fills the
 * widgets and appends to the action list, Press runs a copy of that list, and HidePopUp empties it
 * and restores the default layout. These methods work through widgets looked up on waking, so that
 * has to come first. The support links read their addresses from the game services at the moment
 * they are pressed.
 */
#include "shell/error_pop_up.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "platform/services/link_opener.h"
#include "shell/game_services.h"
#include "shell/launcher.h"

#include <stdexcept>

namespace ombrel::shell {

ErrorPopUp& ErrorPopUp::Instance() {
    auto* instance = Find();
    // For callers that cannot go on without the pop-up; Find gives null instead of throwing.
    if (!instance) throw std::logic_error("the start scene makes the error pop-up; none exists yet");
    return *instance;
}

void ErrorPopUp::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    popUp_ = &Get<ui::Widget>("ErrorPopUp");
    titleText_ = &Get<ui::Label>("TitleText");
    errorText_ = &Get<ui::Label>("ErrorText");
    // Searched for inside the button, so a widget called "Label" elsewhere in the layout is not
    // taken by mistake.
    buttonText_ = Get<ui::Widget>("ErrorButton").Find<ui::Label>("Label");
    id_ = &Get<ui::Label>("ID");
    errorButton_ = &Get<ui::Button>("ErrorButton");
    emailButton_ = &Get<ui::Button>("EmailButton");
    discordButton_ = &Get<ui::Button>("DiscordButton");
    errorLayout_ = &Get<ui::Widget>("ErrorLayout");
    errorButton_->onClick.Add(Life(), [this] { Press(); });
    emailButton_->onClick.Add(Life(), [this] { OpenSupportMail(); });
    discordButton_->onClick.Add(Life(), [this] { OpenCommunity(); });
    GetWorld().KeepAcrossScenes(Object());
    // Brings an id the player store already holds into the label.
    if (GameServices::Exists()) SetPlayerId(GameServices::Instance().Player().playerID);
    HidePopUp();
}

void ErrorPopUp::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

void ErrorPopUp::HidePopUp() {
    actions_.clear();
    popUp_->SetActive(false);
    errorLayout_->SetActive(false);
    // A show with support switches this button off, so hiding switches it back on for the next
    // one.
    errorButton_->SetActive(true);
}

void ErrorPopUp::ShowPopUp(const std::string& titleText, const std::string& errorText,
                           const std::string& buttonText, Action buttonCallback, bool enableSupport) {
    titleText_->SetText(titleText);
    errorText_->SetText(errorText);
    buttonText_->SetText(buttonText);
    // Each show adds a pair, a hide and then its action. Two shows with actions A and B leave
    // hide, A, hide, B. Without a callback the second entry is simply another hide.
    actions_.push_back([this] { HidePopUp(); });
    actions_.push_back(buttonCallback ? std::move(buttonCallback) : Action([this] { HidePopUp(); }));
    errorLayout_->SetActive(enableSupport);
    // The support row takes the button's place: a show leaves exactly one of the two active.
    errorButton_->SetActive(!enableSupport);
    popUp_->SetActive(true);
    if (auto* launcher = Launcher::Find()) launcher->StopLoading();
}

void ErrorPopUp::Press() {
    // The first action in the list is a hide, which clears actions_; walking the member itself
    // would destroy the functions during the loop.
    const std::vector<Action> running = actions_;
    for (const auto& action : running)
        action();
}

void ErrorPopUp::SetPlayerId(const std::string& id) {
    // An empty id blanks the label, so the prefix never stands alone.
    id_->SetText(id.empty() ? "" : "ID: " + id);
    // The pop-up may exist before the services do; the id then reaches only the label.
    if (GameServices::Exists()) GameServices::Instance().Player().playerID = id;
}

bool ErrorPopUp::Shown() const {
    return popUp_->Active();
}
bool ErrorPopUp::SupportShown() const {
    return errorLayout_->Active();
}
std::string ErrorPopUp::Title() const {
    return titleText_->Text();
}
std::string ErrorPopUp::Text() const {
    return errorText_->Text();
}

std::string ErrorPopUp::SupportMailSubject() const {
    // Instance throws while no services exist, so the support links can work only once they have
    // been made.
    auto& services = GameServices::Instance();
    return "[QVX " + services.Session().ClientVersion + "] Feedback from " + services.Player().playerID;
}

void ErrorPopUp::OpenSupportMail() {
    auto& services = GameServices::Instance();
    services.Links().OpenMail(services.Addresses().supportMail, SupportMailSubject());
}

void ErrorPopUp::OpenCommunity() {
    auto& services = GameServices::Instance();
    services.Links().OpenWeb(services.Addresses().communityInvite);
}

}  // namespace ombrel::shell
