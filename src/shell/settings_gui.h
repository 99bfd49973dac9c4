#pragma once
// The settings pop-up of the menus: sound and music switches, the games-service sign-in, the
// language, the support mail link, the client version and the player id. It applies the saved
// sound and music choices when the hub sets it up, so they hold from the first menu on.
//
// The device saves only eleven settings (the rest lives on the server): "Privacy",
// "autologin_google", "Sound", "Music", "FirstTimeBattle", "Rated", "NextRate", "InstallDate",
// "FTEPushesD1", "FTEPushesD7" and "Unique_PU". The language is kept by the localisation itself.

#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

namespace ombrel::ui {
class Button;
class Dropdown;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class SettingsGUI : public ui::Screen, public MenuScreen {
public:
    static constexpr float kKnobX = 80.0f;
    static constexpr float kSocialRestSeconds = 2.0f;

    std::string_view HubName() const override { return "SettingsGUI"; }
    void MyAwake(MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }

    void OpenAnimation(bool open);
    void SwitchSound(bool audio, bool withAnalytic);
    void SwitchMusic(bool audio, bool withAnalytic);
    void SwitchLanguage(int value);
    void OnSocialButtonClick();
    void OnSupportButtonClick();

    bool MusicOn() const { return musicOn_; }
    bool SoundOn() const { return soundOn_; }
    bool Open() const;

protected:
    void OnWake() override;

private:
    void MoveKnob(ui::Widget& knob, bool on);
    void ShowSocialState(bool connected);

    MainMenuController* hub_ = nullptr;
    ui::Widget* popUp_ = nullptr;
    ui::Widget* background_ = nullptr;
    ui::Button* musicButton_ = nullptr;
    ui::Button* soundButton_ = nullptr;
    ui::Button* socialButton_ = nullptr;
    ui::Label* socialCaption_ = nullptr;
    ui::Label* socialConnectedText_ = nullptr;
    ui::Dropdown* languageDropdown_ = nullptr;
    ui::Widget* musicSlider_ = nullptr;
    ui::Widget* soundSlider_ = nullptr;
    ui::Label* idText_ = nullptr;
    ui::Label* versionText_ = nullptr;
    bool musicOn_ = true;
    bool soundOn_ = true;
    bool socialResting_ = false;
};

}  // namespace ombrel::shell
