#pragma once
// The news and the support form. The news panel lists what the server's news document holds,
// counts the items newer than the last one the player has seen, opens by itself a moment after
// the menus start when something is new (once the tutorial is over), and tells the server the
// newest item seen. The support form mails an address, a topic and a message of at least twenty
// characters to the game's support through the platform's mail service.

#include "engine/ui/screen.h"
#include "platform/services/mail_service.h"
#include "shell/menu_screen.h"

#include <filesystem>
#include <future>
#include <optional>

namespace ombrel::ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ombrel::ui

namespace ombrel::social {

class CommunityGUI final : public ui::Screen, public shell::MenuScreen {
public:
    static constexpr float kAutoOpenSeconds = 2.5f;

    CommunityGUI() : ui::Screen("social/community.xml") {}
    std::string_view HubName() const override { return "CommunityGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenGUI(false); }
    void InstantiateComms();

    void OpenGUI(bool open);
    bool IsOpen() const;
    std::int32_t NewNews() const { return newNews; }
    std::int32_t HighestID() const { return highestID; }
    std::size_t Items() const { return items_; }

protected:
    void OnWake() override;

private:
    void OnUpdateLastSeen(bool response);

    bool built_ = false;
    std::int32_t lastSeen = 0;
    std::int32_t newNews = 0;
    std::int32_t highestID = 0;
    std::size_t items_ = 0;
    ui::Widget* gui_ = nullptr;
    ui::Image* backdrop_ = nullptr;
    ui::Widget* baseGO_ = nullptr;
    ui::Widget* newsBox_ = nullptr;
};

class EmailGUI final : public ui::Screen, public shell::MenuScreen {
public:
    static constexpr std::size_t kMinMessageCharacters = 20;

    EmailGUI() : ui::Screen("social/email.xml") {}
    std::string_view HubName() const override { return "EmailGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void Awake();

    void OpenAnimation(bool open);
    void SendMail();
    bool IsOpen() const;
    bool Sending() const { return sending_.has_value(); }
    // Where the operator's mail account is read from; the profile folder's file by default.
    void SetAccountFile(std::filesystem::path file) { accountFile_ = std::move(file); }

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void Finish(const platform::services::MailResult& result);
    void Failed();
    std::filesystem::path AccountFile() const;

    bool awake_ = false;
    ui::Widget* container_ = nullptr;
    ui::Widget* popUp_ = nullptr;
    ui::Image* backdrop_ = nullptr;
    ui::InputField *email_ = nullptr, *topic_ = nullptr, *message_ = nullptr;
    ui::Button* send_ = nullptr;
    std::optional<std::future<platform::services::MailResult>> sending_;
    std::optional<std::filesystem::path> accountFile_;
};

}  // namespace ombrel::social
