#pragma once
// The name pop-up: the one free choice of a nickname. Only letters and numbers of any script and
// "-" can be typed or pasted; a name of 3 to 14 characters goes to the server, which may find it
// taken. A chosen name refreshes the header and the profile and rebuilds the friends tab, which
// then shows the player's new tag.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

namespace ombrel::ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ombrel::ui

namespace ombrel::social {

class PlayerNameGUI : public ui::Screen, public shell::MenuScreen, public engine::Singleton<PlayerNameGUI> {
public:
    static constexpr std::size_t kShortest = 3, kLongest = 14;
    PlayerNameGUI();
    // A squad needs a chosen name: the player is told so and handed the name pop-up at once.
    static void AskForName();

    std::string_view HubName() const override { return "PlayerNameGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void SetActive(bool active);
    bool IsOpen() const;
    void OkButtonAction();
    void SetText(bool nickChanged, bool nickTaken);
    ui::InputField& Field() { return *nameText_; }
    const ui::Label& Invalid() const { return *invalidText_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void ShowInvalid(std::string_view kind);
    ui::Widget* baseObject_ = nullptr;
    ui::Image* background_ = nullptr;
    ui::InputField* nameText_ = nullptr;
    ui::Label* invalidText_ = nullptr;
    bool inited_ = false;
};

}  // namespace ombrel::social
