#pragma once
// The message panel of the tutorial battles. A tap on its button hands the tap to the tutorial,
// which hides the panel and runs its next step.

#include <string>

#include "engine/ui/screen.h"

namespace ombrel::ui {
class Label;
}

namespace ombrel::match {

class TutorialMessage final : public ui::Screen {
public:
    void ShowMessage(const std::string& text);
    void HideMessage();
    bool Showing() const { return showing_; }
    const std::string& Text() const { return text_; }

protected:
    void OnWake() override;

private:
    ui::Label* msgText_ = nullptr;
    ui::Widget* panel_ = nullptr;
    std::string text_;
    bool showing_ = false;
};

}  // namespace ombrel::match
