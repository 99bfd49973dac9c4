/*
 * Shows the menus' toasts, the shared confirmation pop-up, the rating prompt and the stream
 * banner. OnWake finds the widgets and MyAwake then fills the toast pool and connects the buttons,
 * so the static ShowMessage calls are ignored until MyAwake has set awake_. OpenPopUp hands the
 * chosen kind to SetUpKind, which fills a list of actions per button; OnButton later runs that
 * list, and the caller's own action waits in acceptAction_ until PerformAction or
 * ConfirmExchangeCoins takes it. The opening_ counter ties a server reply to the pop-up that asked
 * for it. The rating prompt keeps its state in the saved "Rated" and "NextRate", so it carries
 * over between runs.
 */
#include "shell/messaging_gui.h"

#include "backend/backend_manager.h"
#include "core/clock.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/toggle.h"
#include "meta/cards/price_tag.h"
#include "platform/services/link_opener.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/match_launch.h"
#include "shell/saved_date.h"
#include "shell/text_format.h"

namespace ombrel::shell {
namespace {

// Indexed by the value of E_Messages, so both lists need the same order: LOCKED_UNIT is 1 and
// finds entry 1. A kind inserted in only one of them would shift the text of each kind after it.
constexpr std::array<std::string_view, 59> kMessageNames = {
    "NONE",
    "LOCKED_UNIT",
    "NOT_ENOUGH_CARDS",
    "NAME_LENGTH",
    "NAME_TAKEN",
    "ID_COPIED",
    "OFFER_COLLECTED",
    "UNLOCKS_AT",
    "INVITE_SENT",
    "FRIEND_REQUEST_REC",
    "FRIEND_REQUEST_ACP",
    "FRIEND_REQUEST_ERR",
    "FRIEND_REQUEST_TAGERR",
    "FRIEND_ALREADY_ADDED",
    "FRIEND_INVALID_TAG",
    "FRBAT_INVITED",
    "FRBAT_REJECT",
    "FRBAT_CANCEL",
    "UNAVAILABLE_REPLAY",
    "INVITE_EXPIRED",
    "FRIEND_BUSY",
    "PENDING_INVITE",
    "GET_MORE_POINTS",
    "FULL_TRANS",
    "CREATOR_OK",
    "CREATOR_ERROR",
    "REPLAY_ERROR",
    "EMAIL_SENT",
    "MINCHARS",
    "VICTORY_CHEST",
    "DECKCARDS",
    "THANKS_RATING",
    "TELL_RATING",
    "FRIEND_DISCONNECTED",
    "EVENT_LOSES",
    "ADD_NOTREADY",
    "VICTORY_CHEST_LOCKED",
    "CLAN_COST",
    "DELETED_SQUAD",
    "LEFT_SQUAD",
    "KICK_SQUAD",
    "TAG_SQUAD",
    "SQUAD_NAME",
    "REQUEST_WIP",
    "CHANGE_NAME",
    "NOT_ENOUGH_CUPS",
    "SQUAD_APPLICATION",
    "SQUAD_APPLICATION_ERROR",
    "SQUAD_APPLICATION_ACCEPT",
    "SQUAD_CANCEL_YOURS",
    "SQUAD_DONATE_OWN",
    "SQUAD_DONATE_NOCARDS",
    "SQUAD_DONATE_MAXCARDS_SLOT",
    "SQUAD_DONATE_MAXCARDS_DAILY",
    "SEASON_PASS_STARS",
    "SEASON_PASS_GET",
    "SEASON_PASS_ENABLED",
    "GIFT_CORES",
    "MEMBER_NOT_IN",
};

// The key carries its table in front, as in "ShopTexts/coins".
std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}

constexpr glm::vec4 kWhite{1.0f};

}  // namespace

// The cast to an unsigned type turns a negative value into a very large one, so the single
// comparison covers both ends. A value of 59 or more gives "NONE".
std::string_view MessageName(E_Messages message) {
    const auto index = static_cast<std::size_t>(message);
    return index < kMessageNames.size() ? kMessageNames[index] : "NONE";
}

void MessagingGUI::ShowMessage(E_Messages messageType, std::vector<std::string> parameters) {
    // The instance may exist before MyAwake has run. Its toast pointers are still null then, which
    // is why awake_ is tested as well as the instance.
    if (auto* instance = Find(); instance && instance->awake_) instance->Show(messageType, parameters);
}

// The kind is put into the key as it stands, without a check against kMessageNames, so terms
// outside E_Messages can be shown too.
void MessagingGUI::ShowMessage(std::string_view kind, std::vector<std::string> parameters) {
    if (auto* instance = Find(); instance && instance->awake_)
        instance->Toast(FormatText(Term("MessagingTexts/" + std::string(kind)), parameters));
}

// Looks up the widgets by name and hides the pop-ups. The pointers kept here do not own anything.
// No button is connected yet; that is left to MyAwake.
void MessagingGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    messageGUI_ = &Get<ui::Widget>("MessageGUI");
    messageStartPos_ = &Get<ui::Widget>("MessageStartPos");
    messageFinalPos_ = &Get<ui::Widget>("MessageFinalPos");
    popUpBackground_ = &Get<ui::Button>("PopUpBackground");
    panel_ = &Get<ui::Widget>("PopUpPanel");
    // The order gives the button numbers used by SetUpKind and OnButton: 0 accepts, 1 declines, 2
    // is the advert.
    popUpButtons_ = {&Get<ui::Button>("AcceptButton"), &Get<ui::Button>("DeclineButton"),
                     &Get<ui::Button>("AdvertButton")};
    closeButton_ = &Get<ui::Button>("CloseButton");
    shopOrExitText_ = popUpButtons_[0]->Find<ui::Label>("Label");
    popUpAcceptContainer_ = &Get<ui::Widget>("PopUpAcceptContainer");
    popUpTitle_ = &Get<ui::Label>("PopUpTitle");
    popUpMessage_ = &Get<ui::Label>("PopUpMessage");
    popUpBackground_->SetActive(false);
    panel_->SetActive(false);
    ratePopUpBackground_ = &Get<ui::Widget>("RatePopUpBackground");
    ratePanel_ = &Get<ui::Widget>("RatePanel");
    for (std::size_t i = 0; i < ratePopUpStars_.size(); ++i) {
        ratePopUpStars_[i] = &Get<ui::Image>("RateStar" + std::to_string(i));
    }
    askToggle_ = &Get<ui::Widget>("AskToggle");
    twitchPopup_ = &Get<ui::Widget>("TwitchPopup");
    twitchText_ = &Get<ui::Label>("TwitchText");
    ratePopUpBackground_->SetActive(false);
    ratePanel_->SetActive(false);
    twitchPopup_->SetActive(false);
}

void MessagingGUI::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

// Second half of the setup, relying on the widgets found by OnWake. The hub passed in is not used;
// the methods that need it look it up when they run.
void MessagingGUI::MyAwake(MainMenuController&) {
    SetTwitchData();
    for (std::size_t i = 0; i < kToastPool; ++i) {
        auto toast = ui::Interface::Instance().Library().Instantiate("Toast");
        toast->SetName("Toast" + std::to_string(i));
        auto& added = messageGUI_->Add(std::move(toast));
        // The whole rectangle is taken from the start mark and only the size is then replaced.
        // Toast puts the position back before each use.
        added.rect = messageStartPos_->rect;
        added.rect.size = {1000.0f, 200.0f};
        added.alpha = 0;
        // Toasts stay in the tree while transparent, so they must let taps through to the menu
        // under them.
        added.SetCatchesPointer(false);
        messageInstances_[i] = &added;
        messageLabels_[i] = added.Find<ui::Label>("Label");
    }
    // Each button is connected once. The handler reads listeners_ at the moment of the press, so a
    // new pop-up kind changes only the lists and not the connection.
    for (std::size_t i = 0; i < popUpButtons_.size(); ++i) {
        popUpButtons_[i]->onClick.Add(Life(), [this, i] { OnButton(i); });
    }
    closeButton_->onClick.Add(Life(), [this] { OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr); });
    popUpBackground_->onClick.Add(Life(), [this] { OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr); });
    Get<ui::Button>("RateCloseButton").onClick.Add(Life(), [this] { Later(); });
    Get<ui::Button>("RateLaterButton").onClick.Add(Life(), [this] { Later(); });
    Get<ui::Button>("RateButton").onClick.Add(Life(), [this] { Rate(); });
    // A tap beside the prompt closes it without the "Delay" event that Later sends, but with the
    // same effect on the saved state.
    Get<ui::Button>("RateBackdropButton").onClick.Add(Life(), [this] { OpenRatePopUp(false); });
    for (int i = 0; i < 5; ++i) {
        Get<ui::Button>("RateStarButton" + std::to_string(i)).onClick.Add(Life(), [this, i] {
            SelectStars(i);
        });
    }
    Get<ui::Button>("TwitchCloseButton").onClick.Add(Life(), [this] { OpenTwitchBanner(false); });
    Get<ui::Button>("TwitchWatchButton").onClick.Add(Life(), [this] { OpenTwitch(); });
    // Set only now that the toast pool is filled, since this flag lets the static ShowMessage
    // calls through.
    awake_ = true;
    // Brings the pop-up into its closed state: empty action lists, hidden buttons and kind NONE.
    OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr);
}

void MessagingGUI::Show(E_Messages messageType, const std::vector<std::string>& parameters) {
    Toast(FormatText(Term("MessagingTexts/" + std::string(MessageName(messageType))), parameters));
}

void MessagingGUI::ShowMessageCustom(const std::string& message) {
    Toast(message);
}

// Uses the pool in turn. The fade-in takes 0.25 s and the fade-out 2.75 s, which together match
// the 3 s of the upward move.
void MessagingGUI::Toast(std::string text) {
    ui::Widget& toast = *messageInstances_[currentMessage_];
    // The skipped callback is the earlier fade-in's OnComplete, which would start a fade-out on
    // the toast being reused.
    Tweening().Complete(&toast, engine::Callbacks::Skip);
    Tweening().Kill(&toast);
    toast.alpha = 0;
    toast.rect.position = messageStartPos_->rect.position;
    Tweening().Fade(*this, toast, 1.0f, 0.25f).SetUnscaled().OnComplete([this, &toast] {
        // InCubic keeps the text readable for most of the way: halfway through the fade-out the
        // alpha has dropped only by 0.5 cubed, to 0.875.
        Tweening()
            .Fade(*this, toast, 0.0f, kToastSeconds - 0.25f)
            .SetEase(engine::Ease::InCubic)
            .SetUnscaled();
    });
    Tweening().Move(*this, toast, messageFinalPos_->rect.position, kToastSeconds).SetUnscaled();
    if (messageLabels_[currentMessage_]) messageLabels_[currentMessage_]->SetText(text);
    // Moved only here because the label above still reads the text.
    lastToast_ = std::move(text);
    // After index 9 comes 0, so an eleventh toast takes over the first one's widget even if that
    // is still on screen.
    currentMessage_ = (currentMessage_ + 1) % kToastPool;
}

// Fractions are cut off, not rounded: 15.9 minutes give "15m". A part that is zero or negative is
// left out.
std::string MessagingGUI::WaitText(float hours, float minutes) {
    std::string text;
    if (hours > 0) text += std::to_string(static_cast<int>(hours)) + "h ";
    if (minutes > 0) text += std::to_string(static_cast<int>(minutes)) + "m";
    return text.empty() ? "1m" : text;
}

// Opens the pop-up for one kind, or closes it and resets what the kind had set up. When closing,
// the other arguments have no effect.
void MessagingGUI::OpenPopUp(bool open, E_PopUpMessages messageType, int gold, int cores,
                             Action acceptButtonAction) {
    // The hub is looked up on each call and may be absent; the pop-up then still opens and closes.
    if (auto* hub = MainMenuController::Find()) hub->isMessagingOpened = open;
    open_ = open;
    popUpBackground_->SetActive(open);
    Tweening().Fade(*this, *popUpBackground_, open ? 0.85f : 0.0f, 0.15f).SetUnscaled();
    // Any earlier action is dropped, on closing too. Code that wants to run the action after
    // closing has to move it out first, as ConfirmExchangeCoins does.
    acceptAction_ = nullptr;
    if (!open) {
        for (std::size_t i = 0; i < popUpButtons_.size(); ++i) {
            listeners_[i].clear();
            popUpButtons_[i]->SetActive(false);
        }
        shopOrExitText_->SetActive(false);
        popUpAcceptContainer_->SetActive(false);
        panel_->SetActive(false);
        kind_ = E_PopUpMessages::NONE;
        // Runs on each call that closes, even when no pop-up was open, as at the end of MyAwake.
        if (auto* hub = MainMenuController::Find()) hub->ClearDeckSelection();
        return;
    }
    // Counts openings only. A closed pop-up keeps its number, so a late reply has to test open_ as
    // well as the number.
    ++opening_;
    panel_->SetActive(true);
    // An unfinished punch is ended and the scale set back to 1, so that quick reopenings do not
    // punch from a panel that is already enlarged.
    Tweening().Complete(panel_);
    panel_->rect.scale = glm::vec2(1.0f);
    Tweening().PunchScale(*this, *panel_, glm::vec2(0.12f), 0.15f, 10, 1).SetUnscaled();
    // Kept for ExchangeCoins, which accepts a tap only while the kind is GOLD.
    kind_ = messageType;
    SetUpKind(messageType, gold, cores, std::move(acceptButtonAction));
}

// The accept button carries either a word or a price. ShowWord and ShowCost each hide what the
// other shows, so the two never overlap.
void MessagingGUI::ShowWord(const std::string& term) {
    shopOrExitText_->SetText(Term(term));
    shopOrExitText_->SetActive(true);
    popUpAcceptContainer_->SetActive(false);
}

void MessagingGUI::ShowCost(int cores) {
    const auto& player = GameServices::Instance().Player();
    // Without player data the owned amount counts as 0.
    const int owned = player.playerInfo ? player.playerInfo->HardCurrency : 0;
    cards::ShowPrice(*popUpAcceptContainer_, protocol::E_Currencies::HARD_CURRENCY, cores, owned);
    popUpAcceptContainer_->SetActive(true);
    shopOrExitText_->SetActive(false);
}

// Sets the texts, the look of the accept button and the actions behind each button. Most kinds
// differ in whether the pop-up closes by itself: it does so only where close is in the list.
void MessagingGUI::SetUpKind(E_PopUpMessages kind, int gold, int cores, Action accept) {
    using K = E_PopUpMessages;
    // These four kinds do not use the caller's action. EXIT and PRACTICE have fixed actions of
    // their own, so an action passed with them is dropped.
    if (kind != K::EXIT && kind != K::PRACTICE && kind != K::NONE && kind != K::CUSTOM)
        acceptAction_ = std::move(accept);
    // Actions are added in the order given, and OnButton runs them in that order.
    auto show = [this](std::size_t button, std::vector<Action> actions) {
        popUpButtons_[button]->SetActive(true);
        for (auto& action : actions)
            listeners_[button].push_back(std::move(action));
    };
    // close and perform are stored in listeners_ and run long after this method has returned, so
    // they capture only the object and no local variable.
    auto close = [this] { OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr); };
    auto perform = [this] { PerformAction(); };
    auto texts = [this](const std::string& title, const std::string& body) {
        popUpTitle_->SetText(title);
        popUpMessage_->SetText(body);
    };
    const auto& session = GameServices::Instance().Session();
    switch (kind) {
        case K::GOLD:
            texts(Term("MainMenusTexts/not_enough_gold"),
                  Term("MainMenusTexts/buy") + std::to_string(gold) + " " + Term("ShopTexts/coins") + "?");
            ShowCost(cores);
            // There is no close in this list: the pop-up stays up while the server is asked, and
            // ConfirmExchangeCoins closes it on success. The gold amount is captured by value for
            // the later tap.
            show(0, {[this, gold] { ExchangeCoins(gold); }});
            break;
        case K::CORES:
            texts(Term("MainMenusTexts/not_enough_cores"),
                  Term("MainMenusTexts/you_need") + std::to_string(cores) + " " + Term("ShopTexts/cores"));
            ShowWord("MainMenusTexts/go_shop");
            // The order matters: closing drops acceptAction_, so perform has to come before close.
            // The shop is opened last, once the pop-up is gone.
            show(0, {perform, close, [] {
                         if (auto* hub = MainMenuController::Find()) hub->GoToShopCores();
                     }});
            break;
        case K::EXIT:
            texts(Term("MainMenusTexts/quit_game"), Term("MainMenusTexts/wanna_exit"));
            ShowWord("MainMenusTexts/exit");
            show(0, {[] { GameServices::Instance().Quit(); }});
            show(1, {close});
            break;
        case K::PRACTICE:
            texts(Term("MainMenusTexts/practice"), Term("MainMenusTexts/practice_text"));
            ShowWord("MainMenusTexts/play");
            show(0, {[] { LaunchPracticeBattle(); }, close});
            show(1, {close});
            break;
        case K::REMOVE_FRIEND:
            texts(Term("FriendsTexts/Are_you_sure"), Term("FriendsTexts/You_really_sure"));
            ShowWord("MainMenusTexts/YES");
            // With perform alone the pop-up stays open unless the action closes it.
            show(0, {perform});
            show(1, {close});
            break;
        case K::REFRESH_QUEST:
            texts(Term("QuestsTexts/refresh_quest"), Term("QuestsTexts/refresh_popup"));
            // The only kind that uses the advert button, and it shows neither accept nor decline.
            show(2, {perform});
            break;
        case K::NEW_QUEST:
            // The body is the question, an empty line, and then the time left until a free quest,
            // such as "2h 5m".
            texts(Term("QuestsTexts/new_quest"),
                  Term("QuestsTexts/new_quest_popup") + "\n\n" + Term("QuestsTexts/new_quest_free") +
                      WaitText(session.currentHoursForNextQuest, session.currentMinsForNextQuest));
            ShowCost(cores);
            show(0, {perform});
            break;
        case K::RESET_EVENT:
            texts(Term("EventsTexts/retry"), Term("EventsTexts/retry_popup"));
            ShowCost(cores);
            show(0, {perform});
            break;
        case K::REMOVE_SQUAD:
        case K::LEAVE_SQUAD:
        case K::KICK_SQUAD: {
            // The last branch takes whatever is not REMOVE_SQUAD or LEAVE_SQUAD, so a kind added
            // to this case group would get the kick text.
            const char* body = kind == K::REMOVE_SQUAD  ? "ClansTexts/You_really_sure_delete"
                               : kind == K::LEAVE_SQUAD ? "ClansTexts/You_really_sure_leave"
                                                        : "ClansTexts/You_really_sure_kick";
            texts(Term("ClansTexts/Are_you_sure"), Term(body));
            ShowWord("MainMenusTexts/YES");
            // close runs after the action, so a pop-up opened by the action would be closed again
            // at once.
            show(0, {perform, close});
            show(1, {close});
            break;
        }
        case K::REFRESH_DONATION: {
            const std::string wait =
                WaitText(session.currentHoursForNextRequest, session.currentMinsForNextRequest);
            // One parameter, which fills "{0}" in the term.
            const std::string parameters[] = {wait};
            texts(Term("ClansTexts/reset_donation_popup_title"),
                  FormatText(Term("ClansTexts/reset_donation_popup"), parameters));
            ShowCost(cores);
            show(0, {perform});
            break;
        }
        case K::SKIP_SEASON_STEP:
            texts(Term("SeasonsTexts/skipStepTitle"), Term("SeasonsTexts/skipStepText"));
            ShowCost(cores);
            show(0, {perform});
            break;
        case K::BUY_SPECIAL_UNIT:
            // The unit's name is escaped so that characters in it are shown and not read as
            // markup.
            texts(Term("HordesTexts/buy_spec"), Term("HordesTexts/sure_buy_spec") + " " +
                                                    EscapeMarkup(session.BuyingSpecialUnitName) + "?");
            ShowCost(cores);
            show(0, {perform});
            break;
        case K::NONE:
        case K::CUSTOM:
            break;
    }
}

// The sound plays on each press, even when the button's list is empty.
void MessagingGUI::OnButton(std::size_t index) {
    AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    // The listeners run from a copy: an action that closes or reopens the pop-up changes the
    // lists for the next press, not the one being handled.
    const std::vector<Action> running = listeners_[index];
    for (const auto& action : running)
        action();
}

namespace {

// Belongs to the running program and not to the screen, so a new MessagingGUI does not bring the
// banner up again.
bool twitchShown = false;
constexpr glm::vec4 kStarOff{50.0f / 255.0f, 50.0f / 255.0f, 50.0f / 255.0f, 1.0f};

// A widget that is not a toggle counts as switched off.
bool AskOn(const ui::Widget& toggle) {
    const auto* on = dynamic_cast<const ui::Toggle*>(&toggle);
    return on && on->IsOn();
}

}  // namespace

bool MessagingGUI::RatePopUpOpen() const {
    return ratePanel_->Active();
}

// The saved "Rated" decides: 1 means never ask again, 2 means ask once "NextRate" has passed, and
// any other value shows the prompt. A prompt that is held back leaves the saved values as they
// are. Closing always writes one of the two states.
void MessagingGUI::OpenRatePopUp(bool open) {
    auto& settings = engine::Settings::Instance();
    if (open) {
        const int rated = settings.GetInt("Rated");
        if (rated == 1) return;
        if (rated == 2) {
            // A date that does not read counts as due: the player is asked again.
            const auto next = ParseSavedDate(settings.GetText("NextRate"));
            if (next && Clock::Current().UtcMilliseconds() < *next) return;
        }
        ratePopUpBackground_->SetActive(true);
        Tweening().Fade(*this, *ratePopUpBackground_, 0.85f, 0.15f).SetUnscaled();
        ratePanel_->SetActive(true);
        Tweening().Complete(ratePanel_);
        ratePanel_->rect.scale = glm::vec2(1.0f);
        Tweening().PunchScale(*this, *ratePanel_, glm::vec2(0.12f), 0.15f, 10, 1).SetUnscaled();
        return;
    }
    Tweening().Fade(*this, *ratePopUpBackground_, 0.0f, 0.15f).SetUnscaled();
    ratePopUpBackground_->SetActive(false);
    ratePanel_->SetActive(false);
    // A rating already given stays final; otherwise the prompt comes back in three days.
    if (AskOn(*askToggle_) || settings.GetInt("Rated") == 1) {
        settings.SetInt("Rated", 1);
    } else {
        settings.SetInt("Rated", 2);
        // Counted from this closing, so each dismissal starts a new wait of 259,200,000 ms.
        settings.SetText("NextRate", FormatSavedDate(Clock::Current().UtcMilliseconds() + kRateAgainMs));
    }
}

// Stars are numbered from 0: star 2 lights the images 0, 1 and 2, which is a rating of three.
void MessagingGUI::SelectStars(int star) {
    starsSelected_ = star;
    for (int i = 0; i < static_cast<int>(ratePopUpStars_.size()); ++i) {
        ratePopUpStars_[static_cast<std::size_t>(i)]->color = i <= star ? kWhite : kStarOff;
    }
}

// Without a chosen star the player is only told to pick one and the prompt stays open.
void MessagingGUI::Rate() {
    const std::string ask = AnalyticsManager::Text(AskOn(*askToggle_));
    if (starsSelected_ < 0) {
        Show(E_Messages::TELL_RATING);
    } else {
        // Has to be saved before OpenRatePopUp(false), which reads it and would otherwise write 2
        // and ask again in three days.
        engine::Settings::Instance().SetInt("Rated", 1);
        AnalyticsManager::LogRateEvent("App rate", "Torvel Dravo", 5, starsSelected_ + 1);
        // Up to three stars (index 2) get a thank-you toast; four and five lead to the store page
        // instead.
        if (starsSelected_ <= 2) Show(E_Messages::THANKS_RATING);
        OpenRatePopUp(false);
        if (starsSelected_ > 2) {
            auto& services = GameServices::Instance();
            services.Links().OpenWeb(services.Addresses().storePage);
        }
    }
    // Sent for both outcomes. With nothing chosen, -1 + 1 reports "0" stars.
    AnalyticsManager::sendEvent(
        "MAIN_APP_RATE",
        {{"Action", "Rate"}, {"Stars", std::to_string(starsSelected_ + 1)}, {"CheckDontAsk", ask}});
}

// Whether the prompt returns depends on the toggle, which OpenRatePopUp reads while closing.
void MessagingGUI::Later() {
    AnalyticsManager::sendEvent(
        "MAIN_APP_RATE",
        {{"Action", "Delay"}, {"Stars", "0"}, {"CheckDontAsk", AnalyticsManager::Text(AskOn(*askToggle_))}});
    OpenRatePopUp(false);
}

// The server's text is set first and then replaced by the localized term if there is one that is
// not empty.
void MessagingGUI::SetTwitchData() {
    const auto& general = GameServices::Instance().Meta().GeneralGameConfig;
    // The server's text is plain text from outside: it is shown as written.
    twitchText_->SetText(EscapeMarkup(general ? general->TwitchText : std::string()));
    if (auto term = engine::Localization::Instance().Find("MessagingTexts/twitch_text");
        term && !term->empty()) {
        twitchText_->SetText(*term);
    }
    // Leaves before twitchShown is set, so a banner that is switched off does not use up its one
    // showing.
    if (!general || !general->TwitchEnabled) return;
    if (!twitchShown) {
        Tweening().Call(*this, kTwitchDelaySeconds, [this] { OpenTwitchBanner(true); }).SetUnscaled();
    }
    // Marked as soon as the delayed call is booked, not when the banner appears.
    twitchShown = true;
}

void MessagingGUI::OpenTwitchBanner(bool open) {
    twitchPopup_->SetActive(open);
    // Only closing through here is reported. OpenTwitch hides the banner directly, so watching is
    // not counted as closing too.
    if (!open) AnalyticsManager::sendEvent("TWITCH_CLOSE");
}

void MessagingGUI::OpenTwitch() {
    AnalyticsManager::sendEvent("TWITCH_WATCH");
    auto& services = GameServices::Instance();
    const auto& general = services.Meta().GeneralGameConfig;
    if (general) services.Links().OpenWeb(general->TwitchUrl);
    twitchPopup_->SetActive(false);
}

// Ignores the tap unless a GOLD pop-up is open and has no exchange running.
void MessagingGUI::ExchangeCoins(int gold) {
    if (!open_ || kind_ != E_PopUpMessages::GOLD || Exchanging()) return;
    // Set before the request, because ConfirmExchangeCoins clears it: a reply arriving during the
    // call would otherwise be followed by a mark that nothing removes.
    exchangingFor_ = opening_;
    // Copied for the reply, since opening_ may have moved on by then.
    const int opening = opening_;
    // A refused exchange is answered by the shell's shop listener, which offers core packs.
    GameServices::Instance().Backend().GetExchangeCurrency(
        gold, backend::ReplyCallback<bool, protocol::ExchangeCurrencyOutputData>(
                  Life(), [this, opening](bool ok, const protocol::ExchangeCurrencyOutputData&) {
                      ConfirmExchangeCoins(ok, opening);
                  }));
}

// If opening 3 asks, is closed, and opening 4 asks too, the reply for 3 leaves the mark of 4 alone
// and stops at the check below. A refusal keeps the pop-up and its action, and clears the mark so
// that the player can tap again.
void MessagingGUI::ConfirmExchangeCoins(bool response, int opening) {
    if (exchangingFor_ == opening) exchangingFor_ = 0;
    // The player may have closed this opening meanwhile: the gold is theirs, the action is not run.
    if (!response || opening != opening_ || !open_) return;
    if (auto* hub = MainMenuController::Find()) hub->RefreshAllData();
    // Taken out before closing, because OpenPopUp empties acceptAction_.
    Action action = std::move(acceptAction_);
    // Closed first, so that an action opening another pop-up keeps it open.
    OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr);
    if (action) action();
}

void MessagingGUI::PerformAction() {
    // Callers may pass no action, and a second tap finds it already taken.
    if (!acceptAction_) return;
    // The action belongs to this opening only: a second tap, or an action that opens another
    // pop-up, cannot run it twice.
    Action action = std::move(acceptAction_);
    // A moved-from std::function is not guaranteed to be empty, so it is cleared for the test
    // above.
    acceptAction_ = nullptr;
    action();
}

}  // namespace ombrel::shell
