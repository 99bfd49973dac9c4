/*
 * Runs two pop-ups: the news list and the support mail form. The news items are built once,
 * counted against the last one the player has seen, and reported to the server as seen when the
 * panel opens. The form checks its input, hands the mail to a background send and polls the result
 * from OnUpdate, so the menus keep running meanwhile. Both keep the hub's open flag in step
 * through SetOpenFlag.
 */
#include "social/community_gui.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "engine/text/localization.h"
#include "engine/text/utf8.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "shell/game_services.h"
#include "social/board_kit.h"

namespace ombrel::social {
namespace {

const protocol::PlayerInfo* Info() {
    // The result can be null, so each use tests it before reading a field.
    return data::PlayerPart(cards::Stores().player, &data::PlayerDB::playerInfo);
}

// A news item speaks the player's language when the texts have it, else as the server wrote it.
std::string Localised(const std::string& term, const std::string& fallback) {
    return engine::Localization::Instance().Find(term).value_or(fallback);
}

}  // namespace

// ---- the news

void CommunityGUI::OnWake() {
    ui::Screen::OnWake();
    gui_ = &Get<ui::Widget>("GUI");
    backdrop_ = &Get<ui::Image>("Background");
    baseGO_ = &Get<ui::Widget>("BaseGO");
    newsBox_ = &Get<ui::Widget>("NewsBox");
    gui_->SetActive(false);
}

void CommunityGUI::MyAwake(shell::MainMenuController&) {
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenGUI(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenGUI(false); });
    InstantiateComms();
}

void CommunityGUI::InstantiateComms() {
    // A second pass would add every item to the box again.
    if (built_) return;
    built_ = true;
    lastSeen = Info() ? Info()->LastProcessedGameComm : 0;
    newNews = 0;
    highestID = 0;
    const auto* meta = cards::Stores().meta;
    if (meta && meta->GameCommsData) {
        for (const auto& comm : meta->GameCommsData->Communications) {
            ui::Widget& item = newsBox_->Add(GetLayout().Instantiate("NewsItem"));
            const std::string id = std::to_string(comm.ID);
            item.Find<ui::Label>("Title")->SetText(Localised("CommunityTexts/" + id + "_title", comm.Title));
            item.Find<ui::Label>("Text")->SetText(Localised("CommunityTexts/" + id + "_text", comm.Message));
            item.Find<ui::Label>("Date")->SetText(comm.Date);
            ++items_;
            // With lastSeen 7 and items 6, 8 and 9, newNews ends at 2 and highestID at 9.
            if (comm.ID > lastSeen) ++newNews;
            highestID = std::max(highestID, comm.ID);
        }
    }
    Get<ui::Widget>("NoNewsText").SetActive(items_ == 0);
    // Unread news opens the panel by itself after a delay, but only for a player past tutorial
    // step 5.
    if (newNews > 0 && Info() && Info()->TutorialStep > 5)
        Tweening().Call(*this, kAutoOpenSeconds, [this] { OpenGUI(true); }).SetUnscaled();
}

bool CommunityGUI::IsOpen() const {
    return gui_ && gui_->Active();
}

void CommunityGUI::OpenGUI(bool open) {
    // While the opening punch still runs on baseGO_, calls to open or close are dropped whole, and
    // the open flag stays as it was.
    if (Tweening().IsTweening(baseGO_)) return;
    Tweening().Fade(*this, *backdrop_, open ? 0.75f / 0.85f : 0.0f, 0.15f);
    SetOpenFlag(HubName(), open);
    if (open) {
        gui_->SetActive(true);
        backdrop_->alpha = 0;
        Tweening().Fade(*this, *backdrop_, 0.75f / 0.85f, 0.15f);
        Tweening().Call(*this, 0.0f, [this] { newsBox_->RebuildLayout(); });
        // Sending the highest ID covers all the listed news in one call. With nothing unread there
        // is nothing to report.
        if (newNews > 0 && cards::Stores().backend) {
            cards::Stores().backend->UpdateLastSeenGameComm(
                highestID, backend::ReplyCallback<bool>(Life(), [this](bool ok) { OnUpdateLastSeen(ok); }));
        }
        Tweening().PunchScale(*this, *baseGO_, glm::vec2(0.15f), 0.15f, 10, 1);
        cards::SendAnalytics("NAVIGATION_COMMS");
    } else {
        gui_->SetActive(false);
        Tweening().Kill(baseGO_);
        baseGO_->rect.scale = {1, 1};
    }
}

void CommunityGUI::OnUpdateLastSeen(bool response) {
    // The count falls to zero only once the server confirms. After a failure the news stays unread
    // and the next opening reports it again.
    if (!response) return;
    newNews = 0;
}

// ---- the support form

void EmailGUI::OnWake() {
    ui::Screen::OnWake();
    container_ = &Get<ui::Widget>("PopUpContainer");
    popUp_ = &Get<ui::Widget>("PopUpGameObject");
    backdrop_ = &Get<ui::Image>("Background");
    email_ = &Get<ui::InputField>("EmailInput");
    topic_ = &Get<ui::InputField>("TopicInput");
    message_ = &Get<ui::InputField>("MessageInput");
    send_ = &Get<ui::Button>("SendButton");
    container_->SetActive(false);
    email_->characterLimit = 254;
    topic_->characterLimit = 120;
    message_->characterLimit = 2000;
    message_->multiLine = true;
}

void EmailGUI::MyAwake(shell::MainMenuController&) {
    Awake();
}

void EmailGUI::Awake() {
    // Reached from MyAwake and from every OpenAnimation, so the form also works when opened before
    // the hub wakes it. The guard keeps the handlers from being added each time.
    if (awake_) return;
    awake_ = true;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    send_->onClick.Add(Life(), [this] { SendMail(); });
}

bool EmailGUI::IsOpen() const {
    return container_ && container_->Active();
}

void EmailGUI::OpenAnimation(bool open) {
    Awake();
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    container_->SetActive(open);
    if (open) backdrop_->alpha = 0;
    Tweening().Fade(*this, *backdrop_, open ? 1.0f : 0.0f, 0.15f);
    SetOpenFlag(HubName(), open);
    if (!open) return;
    // Finishes a punch still under way and restores full size, so the new one does not start from
    // a scaled pop-up.
    Tweening().Complete(popUp_);
    popUp_->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *popUp_, glm::vec2(0.12f), 0.15f, 10, 1);
}

std::filesystem::path EmailGUI::AccountFile() const {
    // A path set on the screen wins over the profile folder. With neither, the empty path tells
    // SendMail to skip reading an account.
    if (accountFile_) return *accountFile_;
    if (shell::GameServices::Exists())
        return shell::GameServices::Instance().ProfileFolder() / "support_mail.json";
    return {};
}

void EmailGUI::SendMail() {
    // sending_ holds a value for as long as a mail is on its way, so only one can be under way at
    // a time.
    if (sending_) return;
    // Measured with the UTF-8 helper because size() counts bytes, and an accented letter takes two
    // or more of them.
    if (text::utf8::Length(message_->Text()) < kMinMessageCharacters) {
        cards::ShowMessage("MINCHARS", {std::to_string(kMinMessageCharacters)});
        return;
    }
    const std::string support = shell::GameServices::Exists()
                                    ? shell::GameServices::Instance().Addresses().supportMail
                                    : std::string("support@ombrel.example.org");
    std::optional<platform::services::MailAccount> account;
    // An account file that cannot be read is logged and then handled like a missing one: `account`
    // stays empty and the player sees the failure text.
    try {
        if (auto file = AccountFile(); !file.empty())
            account = platform::services::ReadMailAccount(file, support);
    } catch (const std::exception& error) {
        log::Error(std::string("The support mail account cannot be read: ") + error.what());
    }
    if (!account) {
        log::Warning("No support mail account is set up; the mail was not sent");
        Failed();
        return;
    }
    platform::services::SupportMail mail{email_->Text(), topic_->Text(), message_->Text(),
                                         Info() ? Info()->PlayerID : std::string()};
    // Both tests come before the button is disabled, so after a refusal the player can correct the
    // fields and press again.
    if (!platform::services::IsMailAddress(mail.playerAddress) ||
        !platform::services::IsHeaderSafe(mail.topic)) {
        ShowText(cards::Text("SupportTexts/bad_address"));
        return;
    }
    send_->interactable = false;
    sending_ = platform::services::MailService(std::move(account)).Send(std::move(mail));
}

void EmailGUI::OnUpdate() {
    // A wait of zero seconds only asks whether the result is there, so a slow mail server never
    // holds up a frame.
    if (!sending_ || sending_->wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
    auto result = sending_->get();
    // get() leaves the future without a state, so it must be dropped before the next frame polls
    // it. Dropping it also lets SendMail accept another mail.
    sending_.reset();
    Finish(result);
}

void EmailGUI::Finish(const platform::services::MailResult& result) {
    send_->interactable = true;
    if (!result.sent) {
        log::Error("The support mail was not sent: " + result.error);
        Failed();
        return;
    }
    cards::ShowMessage("EMAIL_SENT");
    // The fields are cleared only after a successful send. A failure returns earlier and keeps the
    // player's text for another try.
    email_->SetText("");
    topic_->SetText("");
    message_->SetText("");
}

void EmailGUI::Failed() {
    ShowText(cards::Text("SupportTexts/send_failed"));
}

}  // namespace ombrel::social
