#pragma once
// The menus' one place for short feedback and for questions: toasts that rise and fade, and the
// shared confirmation pop-up with a title, a body and up to three buttons (accept, decline, watch
// an advert), set up for one kind of question. The caller hands in what to do on acceptance; the
// pop-up itself never deducts anything, and paid actions check the price again when they run.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

class MainMenuController;

// The toast kinds; the text of each is the term "MessagingTexts/" + its name.
enum class E_Messages {
    NONE,
    LOCKED_UNIT,
    NOT_ENOUGH_CARDS,
    NAME_LENGTH,
    NAME_TAKEN,
    ID_COPIED,
    OFFER_COLLECTED,
    UNLOCKS_AT,
    INVITE_SENT,
    FRIEND_REQUEST_REC,
    FRIEND_REQUEST_ACP,
    FRIEND_REQUEST_ERR,
    FRIEND_REQUEST_TAGERR,
    FRIEND_ALREADY_ADDED,
    FRIEND_INVALID_TAG,
    FRBAT_INVITED,
    FRBAT_REJECT,
    FRBAT_CANCEL,
    UNAVAILABLE_REPLAY,
    INVITE_EXPIRED,
    FRIEND_BUSY,
    PENDING_INVITE,
    GET_MORE_POINTS,
    FULL_TRANS,
    CREATOR_OK,
    CREATOR_ERROR,
    REPLAY_ERROR,
    EMAIL_SENT,
    MINCHARS,
    VICTORY_CHEST,
    DECKCARDS,
    THANKS_RATING,
    TELL_RATING,
    FRIEND_DISCONNECTED,
    EVENT_LOSES,
    ADD_NOTREADY,
    VICTORY_CHEST_LOCKED,
    CLAN_COST,
    DELETED_SQUAD,
    LEFT_SQUAD,
    KICK_SQUAD,
    TAG_SQUAD,
    SQUAD_NAME,
    REQUEST_WIP,
    CHANGE_NAME,
    NOT_ENOUGH_CUPS,
    SQUAD_APPLICATION,
    SQUAD_APPLICATION_ERROR,
    SQUAD_APPLICATION_ACCEPT,
    SQUAD_CANCEL_YOURS,
    SQUAD_DONATE_OWN,
    SQUAD_DONATE_NOCARDS,
    SQUAD_DONATE_MAXCARDS_SLOT,
    SQUAD_DONATE_MAXCARDS_DAILY,
    SEASON_PASS_STARS,
    SEASON_PASS_GET,
    SEASON_PASS_ENABLED,
    GIFT_CORES,
    MEMBER_NOT_IN,
};
std::string_view MessageName(E_Messages message);

// The confirmation pop-up's kinds.
enum class E_PopUpMessages {
    NONE,
    GOLD,
    CORES,
    EXIT,
    PRACTICE,
    CUSTOM,
    REMOVE_FRIEND,
    REFRESH_QUEST,
    NEW_QUEST,
    RESET_EVENT,
    REMOVE_SQUAD,
    LEAVE_SQUAD,
    KICK_SQUAD,
    REFRESH_DONATION,
    SKIP_SEASON_STEP,
    BUY_SPECIAL_UNIT,
};

class MessagingGUI : public ui::Screen, public MenuScreen, public engine::Singleton<MessagingGUI> {
public:
    using Action = std::function<void()>;
    static constexpr std::size_t kToastPool = 10;
    static constexpr float kToastSeconds = 3.0f;
    // A toast in the menus; elsewhere it is dropped, as a toast nobody sees would be.
    static void ShowMessage(E_Messages messageType, std::vector<std::string> parameters = {});
    // A toast of any term of the messages table ("MessagingTexts/<kind>"), "{0}", "{1}" ... filled in.
    static void ShowMessage(std::string_view kind, std::vector<std::string> parameters);

    std::string_view HubName() const override { return "MessagingGUI"; }
    void MyAwake(MainMenuController& hub) override;
    void CloseFromBack() override { OpenPopUp(false, E_PopUpMessages::NONE, 0, 0, nullptr); }
    void Show(E_Messages messageType, const std::vector<std::string>& parameters = {});
    void ShowMessageCustom(const std::string& message);
    void OpenPopUp(bool open, E_PopUpMessages messageType, int gold, int cores, Action acceptButtonAction);
    void PerformAction();
    // GOLD's accept: the server exchanges cores for the missing gold; once it has, the counters
    // are redrawn, the pop-up closes and its action (the purchase or upgrade) runs again. One
    // exchange per opening: taps while it is asked for do nothing.
    void ExchangeCoins(int gold);
    void ConfirmExchangeCoins(bool response, int opening);
    bool Exchanging() const { return exchangingFor_ != 0 && exchangingFor_ == opening_; }

    // The rate prompt, offered after a won ranked battle.
    static constexpr std::int64_t kRateAgainMs = 3LL * 24 * 3600 * 1000;
    void OpenRatePopUp(bool open);
    void SelectStars(int star);
    void Rate();
    void Later();
    bool RatePopUpOpen() const;
    int StarsSelected() const { return starsSelected_; }

    // The one-time banner of the game's live-stream channel.
    static constexpr float kTwitchDelaySeconds = 4.5f;
    void SetTwitchData();
    void OpenTwitchBanner(bool open);
    void OpenTwitch();

    // The wait text of a timer: "2h 5m", "15m", and "1m" when nothing is left.
    static std::string WaitText(float hours, float minutes);

    bool PopUpOpen() const { return open_; }
    E_PopUpMessages PopUpKind() const { return kind_; }
    const std::string& LastToast() const { return lastToast_; }
    std::size_t CurrentMessage() const { return currentMessage_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void Toast(std::string text);
    void SetUpKind(E_PopUpMessages kind, int gold, int cores, Action accept);
    void ShowWord(const std::string& term);
    void ShowCost(int cores);
    void OnButton(std::size_t index);

    ui::Widget* messageGUI_ = nullptr;
    ui::Widget* messageStartPos_ = nullptr;
    ui::Widget* messageFinalPos_ = nullptr;
    std::array<ui::Widget*, kToastPool> messageInstances_{};
    std::array<ui::Label*, kToastPool> messageLabels_{};
    std::size_t currentMessage_ = 0;
    std::string lastToast_;

    ui::Button* popUpBackground_ = nullptr;
    ui::Widget* panel_ = nullptr;
    std::array<ui::Button*, 3> popUpButtons_{};
    std::array<std::vector<Action>, 3> listeners_;
    ui::Button* closeButton_ = nullptr;
    ui::Label* shopOrExitText_ = nullptr;
    ui::Widget* popUpAcceptContainer_ = nullptr;
    ui::Label* popUpTitle_ = nullptr;
    ui::Label* popUpMessage_ = nullptr;
    Action acceptAction_;
    ui::Widget* ratePopUpBackground_ = nullptr;
    ui::Widget* ratePanel_ = nullptr;
    std::array<ui::Image*, 5> ratePopUpStars_{};
    ui::Widget* askToggle_ = nullptr;
    int starsSelected_ = -1;
    ui::Widget* twitchPopup_ = nullptr;
    ui::Label* twitchText_ = nullptr;
    E_PopUpMessages kind_ = E_PopUpMessages::NONE;
    int opening_ = 0;        // counts the openings, so a late reply finds out whether its own is still up
    int exchangingFor_ = 0;  // the opening whose gold exchange is being asked for
    bool open_ = false;
    bool awake_ = false;
};

}  // namespace ombrel::shell
