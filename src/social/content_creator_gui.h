#pragma once
// The creator link: the creator the player supports, or none, with a button to link one by code
// (typed in a small pop-up, sent upper-cased) or to remove the link at once.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/shop_replies.h"
#include "shell/menu_screen.h"

namespace ombrel::ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ombrel::ui

namespace ombrel::social {

class ContentCreatorGUI : public ui::Screen,
                          public shell::MenuScreen,
                          public engine::Singleton<ContentCreatorGUI> {
public:
    ContentCreatorGUI();

    std::string_view HubName() const override { return "ContentCreatorGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { SetActive(false); }
    void SetActive(bool active);
    bool IsOpen() const;
    // The link panel is shown with the player's own profile.
    void ShowPanel(bool show);
    void OkButtonAction();
    void CancelButtonAction();
    ui::InputField& Field() { return *nameInput_; }
    bool Linked() const;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void ShowLink();
    void SetText(bool response, const protocol::CreatorLinkOutputData& reply);
    void Clear(bool response);
    void ShakeInvalid();

    ui::Widget *baseObject_ = nullptr, *panel_ = nullptr, *invalidText_ = nullptr;
    ui::Image* background_ = nullptr;
    ui::InputField* nameInput_ = nullptr;
    ui::Label *suportText_ = nullptr, *suportNameText_ = nullptr;
    ui::Button *okButton_ = nullptr, *openButton_ = nullptr, *cancelButton_ = nullptr;
    bool inited_ = false;
};

}  // namespace ombrel::social
