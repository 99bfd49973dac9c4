/*
 * Runs the settings panel and applies its choices. OnWake finds the widgets, and MyAwake, which
 * relies on those pointers, wires the buttons and brings switches, language list and sign-in
 * caption into line with the saved state. Each audio switch updates its flag, knob, volume and
 * saved value together. Changing the language or disconnecting the games service restarts the
 * game, while OpenAnimation handles both opening and closing and keeps the hub's open flag and
 * tutorial hand in step.
 */
#include "shell/settings_gui.h"

#include "backend/backend_manager.h"
#include "data/player_db.h"
#include "engine/settings/settings.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/open_url_button.h"
#include "platform/services/games_sign_in.h"
#include "platform/services/link_opener.h"
#include "protocol/player_info.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/hard_reset_game.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"

namespace ombrel::shell {
namespace {

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}

}  // namespace

void SettingsGUI::OnWake() {
    Screen::OnWake();
    popUp_ = &Get<ui::Widget>("SettingsPanel");
    background_ = &Get<ui::Widget>("Background");
    musicButton_ = &Get<ui::Button>("MusicButton");
    soundButton_ = &Get<ui::Button>("SoundButton");
    socialButton_ = &Get<ui::Button>("SocialButton");
    socialCaption_ = socialButton_->Find<ui::Label>("Label");
    socialConnectedText_ = &Get<ui::Label>("SocialConnectedText");
    languageDropdown_ = &Get<ui::Dropdown>("LanguageDropdown");
    musicSlider_ = &Get<ui::Widget>("MusicSlider");
    soundSlider_ = &Get<ui::Widget>("SoundSlider");
    idText_ = &Get<ui::Label>("IDText");
    versionText_ = &Get<ui::Label>("VersionText");
    // Hidden from the start, so Open() is false until OpenAnimation(true) is called.
    popUp_->SetActive(false);
    background_->SetActive(false);
}

bool SettingsGUI::Open() const {
    return popUp_->Active();
}

void SettingsGUI::MyAwake(MainMenuController& hub) {
    hub_ = &hub;
    Get<ui::Button>("BackgroundButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    musicButton_->onClick.Add(Life(), [this] { SwitchMusic(true, true); });
    soundButton_->onClick.Add(Life(), [this] { SwitchSound(true, true); });
    socialButton_->onClick.Add(Life(), [this] { OnSocialButtonClick(); });
    Get<ui::Button>("SupportButton").onClick.Add(Life(), [this] { OnSupportButtonClick(); });

    auto& services = GameServices::Instance();
    idText_->SetText(services.Player().playerID);
    // The community's address is the operator's to set, not the layout's.
    if (auto* community = ui::FindBehaviour<ui::OpenURLButton>(Get<ui::Button>("CommunityButton")))
        community->URL = services.Addresses().communityInvite;
    auto& settings = engine::Settings::Instance();
    // The switch methods flip the current state instead of taking a target, so both flags must be
    // on before the saved values are applied. The saved numbers are inverted: 1 means off. A saved
    // 1 thus flips true to false and writes 1 back, without a click sound or an analytics event.
    musicOn_ = true;
    soundOn_ = true;
    MoveKnob(*musicSlider_, true);
    MoveKnob(*soundSlider_, true);
    if (settings.GetInt("Sound") == 1) SwitchSound(false, false);
    if (settings.GetInt("Music") == 1) {
        SwitchMusic(false, false);
    } else if (AudioManager::Instance().MusicVolumeMultiplier() == 0.0f) {
        // The end of a battle silences the music; with the switch on it comes back here.
        AudioManager::Instance().switchMusicVolume(true, 0.2f);
    }
    versionText_->SetText("v" + services.Session().ClientVersion);
    Get<ui::Label>("SocialPlatform").SetText(Term("SettingsTexts/games_service"));
    ShowSocialState(settings.GetInt("autologin_google") != 0);

    // The handler is removed before the list is filled and added again only after the current
    // language is selected. Otherwise setting up the list could reach SwitchLanguage and restart
    // the game. The position in the list is the numeric value of engine::Language, so the order of
    // the options matters.
    languageDropdown_->onValueChanged.Clear();
    languageDropdown_->SetOptions({"English", "Spanish", "French", "Catalan", "Deutsch"});
    languageDropdown_->SetValue(static_cast<int>(engine::Localization::Instance().Current()), false);
    languageDropdown_->onValueChanged.Add(Life(), [this](int value) { SwitchLanguage(value); });
}

// The caption names what a press will do, not the present state: while connected it offers to
// disconnect.
void SettingsGUI::ShowSocialState(bool connected) {
    socialConnectedText_->SetActive(connected);
    const char* term = connected ? "SettingsTexts/disconnect" : "SettingsTexts/connect";
    socialCaption_->SetTerm(term, Term(term));
}

// The knob rests at x = 80 for on and x = -80 for off, and keeps its own height.
void SettingsGUI::MoveKnob(ui::Widget& knob, bool on) {
    Tweening().Move(*this, knob, {on ? kKnobX : -kKnobX, knob.rect.position.y}, 0.15f).SetUnscaled();
}

// Flips the sound and saves the new state as 0 for on and 1 for off, the form MyAwake reads back.
// The first argument plays the button click and the second reports the change, so applying a saved
// choice passes false for both.
void SettingsGUI::SwitchSound(bool audio, bool withAnalytic) {
    soundOn_ = !soundOn_;
    MoveKnob(*soundSlider_, soundOn_);
    AudioManager::Instance().switchSoundVolume(soundOn_);
    if (audio) AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    engine::Settings::Instance().SetInt("Sound", soundOn_ ? 0 : 1);
    if (withAnalytic)
        AnalyticsManager::sendEvent("MAIN_SOUND_SWITCH", {{"switch", AnalyticsManager::Text(soundOn_)}});
}

// Works like SwitchSound, under the "Music" key and with the same inverted values.
void SettingsGUI::SwitchMusic(bool audio, bool withAnalytic) {
    musicOn_ = !musicOn_;
    MoveKnob(*musicSlider_, musicOn_);
    AudioManager::Instance().switchMusicVolume(musicOn_, 0.2f);
    if (audio) AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    engine::Settings::Instance().SetInt("Music", musicOn_ ? 0 : 1);
    if (withAnalytic)
        AnalyticsManager::sendEvent("MAIN_MUSIC_SWITCH", {{"switch", AnalyticsManager::Text(musicOn_)}});
}

void SettingsGUI::SwitchLanguage(int value) {
    // The list position is cast straight to a language, so values outside the known range,
    // including -1, are dropped before the cast and cause no restart.
    if (value < 0 || value >= engine::kLanguageCount) return;
    // Has to come before the restart, which is what brings the game back up in the new language.
    engine::Localization::Instance().SetLanguage(static_cast<engine::Language>(value));
    HardResetGame::RestartGame();
}

void SettingsGUI::OnSocialButtonClick() {
    // After an accepted press the button rests for kSocialRestSeconds. The flag also stops direct
    // calls to this public method, which the button's interactable state would not. Without the
    // rest, a quick second press would read the setting just saved and undo the connection.
    if (socialResting_) return;
    socialResting_ = true;
    socialButton_->interactable = false;
    Tweening()
        .Call(*this, kSocialRestSeconds,
              [this] {
                  socialResting_ = false;
                  socialButton_->interactable = true;
              })
        .SetUnscaled();
    auto& settings = engine::Settings::Instance();
    // Disconnecting clears the saved flag and sends its event first, then leaves through the
    // restart; the caption needs no update here because MyAwake sets it from the flag.
    if (settings.GetInt("autologin_google") != 0) {
        settings.SetInt("autologin_google", 0);
        AnalyticsManager::sendEvent("MAIN_GOOGLE_CONNECT", {{"Connect", AnalyticsManager::Text(false)}});
        HardResetGame::RestartGame();
        return;
    }
    settings.SetInt("autologin_google", 1);
    ShowSocialState(true);
    AnalyticsManager::sendEvent("MAIN_GOOGLE_CONNECT", {{"Connect", AnalyticsManager::Text(true)}});
    // The backend client links the account to the login and restarts the game; a sign-in the
    // service turns down only tells the player.
    auto& services = GameServices::Instance();
    services.Backend().InGameAndroidLogin(services.SignIn(), backend::ReplyCallback<>(Life(), [] {
                                              MessagingGUI::ShowMessage("SIGN_IN_FAILED", {});
                                          }));
}

void SettingsGUI::OnSupportButtonClick() {
    auto& services = GameServices::Instance();
    // The subject carries the client version and player id, so a mail can be matched to its build
    // and account.
    services.Links().OpenMail(
        services.Addresses().supportMail,
        "[QVX " + services.Session().ClientVersion + "] Feedback from " + services.Player().playerID);
}

void SettingsGUI::OpenAnimation(bool open) {
    AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    // An open language list would stay behind as an invisible blocker over the menus.
    if (!open && languageDropdown_ && languageDropdown_->IsOpen()) languageDropdown_->Close();
    // Read before the panel's state changes. Closing can be requested while the panel is already
    // shut, and the hand should return only after a real close.
    const bool wasOpen = popUp_->Active();
    popUp_->SetActive(open);
    // Switched on for closing too, since the fade to 0 has to be seen; it is switched off only
    // when that fade completes.
    background_->SetActive(true);
    Tweening().Fade(*this, *background_, open ? 0.85f : 0.0f, 0.15f).SetUnscaled().OnComplete([this, open] {
        if (!open) background_->SetActive(false);
    });
    if (hub_) hub_->isSettingsOpened = open;
    // The first lessons' hand would point through the panel: it waits while the settings are open.
    const auto& info = GameServices::Instance().Player().playerInfo;
    // The hand matters only in upgrade steps 0 and 1, and only once the player info is present.
    const bool lessonHand =
        hub_ && info && (info->TutorialUnitUpgradeStep == 0 || info->TutorialUnitUpgradeStep == 1);
    if (!open) {
        if (lessonHand && wasOpen) hub_->PointTutorialHandOnHome();
        return;
    }
    // Finishes any punch still running and resets the scale to 1, so reopening quickly does not
    // start the new punch from a stretched panel.
    Tweening().Complete(popUp_);
    popUp_->rect.scale = glm::vec2(1.0f);
    Tweening().PunchScale(*this, *popUp_, glm::vec2(0.12f), 0.15f, 10, 1).SetUnscaled();
    // Counterpart of PointTutorialHandOnHome above: opening sends an empty target, and closing
    // points the hand at home again.
    if (lessonHand) hub_->onTutorialHandPoint.Invoke("", glm::vec2(0));
    AnalyticsManager::sendEvent("NAVIGATION_SETTINGS");
}

}  // namespace ombrel::shell
