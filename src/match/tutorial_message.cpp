/*
 * Keeps the message panel hidden until ShowMessage fills and pops it, and passes button taps to
 * TutorialManager without hiding the panel itself.
 */
#include "match/tutorial_message.h"

#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "match/tutorial_manager.h"

namespace ombrel::match {

void TutorialMessage::OnWake() {
    ui::Screen::OnWake();
    panel_ = &Get<ui::Widget>("TutorialMessageBox");
    msgText_ = &Get<ui::Label>("MsgText");
    // The tutorial is looked up at each tap, so a tap without one does nothing.
    Get<ui::Button>("TutorialMsgButton").onClick.Add(Life(), [] {
        if (TutorialManager* tutorial = TutorialManager::Find()) tutorial->TutorialMessagePressed();
    });
    panel_->SetActive(false);
}

void TutorialMessage::ShowMessage(const std::string& text) {
    text_ = text;
    showing_ = true;
    msgText_->SetText(text);
    panel_->SetActive(true);
    Tweening().PunchScale(*this, *panel_, glm::vec2(0.12f), 0.15f);
}

void TutorialMessage::HideMessage() {
    // The text stays readable through Text() after hiding; only the flag tells whether it is on
    // screen.
    showing_ = false;
    panel_->SetActive(false);
}

}  // namespace ombrel::match
