/*
 * Drives a page that is either a running event or the wait for the next one. InitEvents picks the
 * layout from the state held in the shared meta store, the player's wins and losses fill it in,
 * and OnUpdate counts down and asks the backend for new state at zero. Reward claims, resets and
 * downloads come back to InitEvents, so the stores stay the source of what is shown. After a
 * battle the stores already hold the new result: PreCheckBattleResult draws the page one step
 * back, and PlayVictory or PlayDefeat then moves it forward.
 */
#include "meta/progression/events_gui.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "match/match_launcher.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/price_tag.h"
#include "meta/progression/progression_services.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/rewarded_ads.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace ombrel::progression {

using protocol::E_EventState;

namespace {

// Added to both countdowns, so they reach zero 63 seconds after the stamp itself has passed, and
// the request for new state goes out that much later.
constexpr std::int64_t kEventSlackSeconds = 63;

// The cast to unsigned char is needed because std::tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string EventPicture(protocol::E_GameSubMode mode) {
    return "events/" + Lower(EnumName(mode));
}

bool IsEventMode(protocol::E_GameMode mode) {
    return mode == protocol::E_GameMode::ONLINE_EVENT || mode == protocol::E_GameMode::ONLINE_EVENT_BOT;
}

// The millisecond difference is cut to whole seconds before the slack is added: a stamp 90,500 ms
// ahead gives 90 + 63 = 153. The result turns negative once the stamp is more than 63 seconds
// past.
double SecondsUntil(std::int64_t stampMs) {
    return static_cast<double>((stampMs - cards::NowMs()) / 1000 + kEventSlackSeconds);
}

}  // namespace

// Days are folded into the hours: 90,061 seconds split into 1 day, 1 hour, 1 minute and 1 second
// and read "25h 1m ". The hour and minute parts bring a trailing space. Zero or negative input
// gives an empty text.
std::string EventTimeText(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::max(0.0, seconds));
    const std::int64_t days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60,
                       secs = whole % 60;
    std::string text;
    if (hours > 0 || days > 0) text += std::to_string(days * 24 + hours) + "h ";
    if (minutes > 0) text += std::to_string(minutes) + "m ";
    if (hours == 0 && minutes == 0 && secs > 0) text += "1m";
    return text;
}

EventsGUI::EventsGUI() : ui::Screen("progression/events.xml") {}
EventsGUI::EventsGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
EventsGUI::~EventsGUI() = default;

// Null until the player's events have been loaded, so callers test it before reading wins or
// losses. The record belongs to the player store; look it up again after a download instead of
// keeping the pointer.
const protocol::PlayerEvents* EventsGUI::Events() const {
    const auto* player = cards::Services().player;
    return player ? player->playerEvents.get() : nullptr;
}

const protocol::EventsDynamicData* EventsGUI::State() const {
    const auto* meta = cards::Services().meta;
    return meta ? meta->EventsData.get() : nullptr;
}

// Looks up the widgets once and builds the eight ladder tiles, which the later methods use without
// null checks. Both layouts start hidden, because which one to show is not known until InitEvents
// has read the state.
void EventsGUI::OnWake() {
    ui::Screen::OnWake();
    lockedGO = &Get<ui::Widget>("lockedGO");
    DisabledLayout = &Get<ui::Widget>("DisabledLayout");
    EnabledLayout = &Get<ui::Widget>("EnabledLayout");
    EventPanel = &Get<ui::Widget>("EventPanel");
    screenText2 = &Get<ui::Label>("screenText2");
    NextEventTime = &Get<ui::Label>("NextEventTime");
    ExpiringEventTime = &Get<ui::Label>("ExpiringEventTime");
    EventName = &Get<ui::Label>("EventName");
    EventDescription = &Get<ui::Label>("EventDescription");
    EventProgressText = &Get<ui::Label>("EventProgressText");
    NextEventImage = &Get<ui::Image>("NextEventImage");
    CurrentEventImage = &Get<ui::Image>("CurrentEventImage");
    EventProgressFillImage = &Get<ui::Image>("EventProgressFillImage");
    BattleButton = &Get<ui::Button>("BattleButton");
    RetryButton = &Get<ui::Button>("RetryButton");
    RemoveDefeatButton = &Get<ui::Button>("RemoveDefeatButton");
    EventsGoldCTA = &Get<ui::Widget>("EventsGoldCTA");
    EventSearchCanvasGroup = &Get<ui::Widget>("EventSearchCanvasGroup");
    EventSearchButtonPlace = &Get<ui::Widget>("EventSearchButtonPlace");
    EventButtons = &Get<ui::Widget>("Buttons");
    EventTimerText = &Get<ui::Label>("EventTimerText");
    CurrentEventImageSearch = &Get<ui::Image>("CurrentEventImageSearch");
    EventNameSearch = &Get<ui::Label>("EventNameSearch");
    EventSearchCanvasGroup->alpha = 0;
    EventSearchCanvasGroup->blocksPointer = false;
    ui::Widget& ladder = Get<ui::Widget>("Ladder");
    // Tile i stands for win i + 1. The vector has exactly kLadder entries from here until
    // OnDestroy, which is why the later index checks compare wins with kLadder and not with the
    // vector's size.
    for (int i = 0; i < kLadder; ++i) {
        ui::Widget& tile = ladder.Add(GetLayout().Instantiate("TrackRewardTile"));
        tile.SetName("EventReward" + std::to_string(i));
        EventRewardsContainers.push_back(std::make_unique<EventRewardContainer>(*this, tile, *this));
    }
    for (int i = 0; i < kLosses; ++i)
        DefeatImages.push_back(&Get<ui::Widget>("Defeat" + std::to_string(i)));
    // The chain works on the shared eventsGiving flag and ends in InitEvents, which clears that
    // flag and redraws the page from the stores.
    chain_ = std::make_unique<ClaimChain>(*this, &Claims().eventsGiving, 0.33f, [this] { InitEvents(); });
    EnabledLayout->SetActive(false);
    DisabledLayout->SetActive(false);
    EventsGoldCTA->SetActive(false);
}

// eventsGiving lives outside this screen, so it has to be cleared here: a claim cut short by the
// teardown would otherwise leave it set for whoever reads it next. The tiles go before the base
// teardown because they were built on this screen's widgets.
void EventsGUI::OnDestroy() {
    Claims().eventsGiving = false;
    EventRewardsContainers.clear();
    ui::Screen::OnDestroy();
}

void EventsGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    BridgeServices();
    MyAwake();
}

// Returns without setting inited_ while the configuration is missing, so it can be called again
// later. Once it succeeds, inited_ keeps a second call from adding the button handlers twice.
void EventsGUI::MyAwake() {
    const auto* meta = cards::Services().meta;
    if (inited_ || meta == nullptr || !meta->EventsConfig || !meta->GeneralGameConfig) return;
    inited_ = true;
    // The panel shrinks for aspect classes 2, 3 and 4; other values, and a missing session, keep
    // full size.
    const int shape = cards::Services().session ? cards::Services().session->aspectRatio : 0;
    const float scale = shape == 2 ? 0.87f : shape == 3 ? 0.77f : shape == 4 ? 0.72f : 1.0f;
    EventPanel->rect.scale = glm::vec2(scale);
    BattleButton->onClick.Add(Life(), [this] { OnBattleButtonClick(); });
    RetryButton->onClick.Add(Life(), [this] { OnRetryButtonClick(); });
    RemoveDefeatButton->onClick.Add(Life(), [this] { RemoveDefeatButtonAction(); });
    cards::ShowPrice(Get<ui::Widget>("RetryCost"), protocol::E_Currencies::HARD_CURRENCY,
                     meta->EventsConfig->CoresToResetDefeats);
    screenText2->SetText(cards::Text("EventsTexts/in_level") +
                         std::to_string(meta->GeneralGameConfig->UnlockEventsLevel));
    eventsCheckDonde = false;
    // A download lost with the line is asked again once the line is back; the countdown would
    // otherwise stand at zero for the rest of the visit.
    if (auto* backend = cards::Services().backend) {
        backend->onLineResumed.Add(Life(), [this] {
            if (!downloadFailed_) return;
            downloadFailed_ = false;
            restarting = false;
            eventsCheckDonde = false;
        });
    }
    InitEvents();
}

// Safe to repeat: both branches set their layout afresh from the stores. A state that is neither
// ENABLED nor DISABLED leaves the page as it stands, and so does missing state.
void EventsGUI::InitEvents() {
    Claims().eventsGiving = false;
    const auto* state = State();
    if (state == nullptr) return;
    if (state->CurrentEventStateEnum == E_EventState::ENABLED)
        InitEnabled();
    else if (state->CurrentEventStateEnum == E_EventState::DISABLED)
        InitDisabled();
}

// Expects State() to be non-null, which InitEvents has checked.
void EventsGUI::InitDisabled() {
    const auto& state = *State();
    DisabledLayout->SetActive(true);
    EnabledLayout->SetActive(false);
    remainingSeconds = SecondsUntil(state.NextEventStartTimestamp);
    // Keeps the clock reading together with the seconds left at that moment. OnUpdate works from
    // this pair, so remainingSeconds and countedFrom_ must be set together.
    countedFrom_ = {cards::NowMs(), remainingSeconds};
    const auto& order = cards::Services().meta->EventsConfig->EventsOrder;
    if (!order.empty()) {
        // The next event follows the current one and wraps to the start: with four events in the
        // order, number 1 leads to 2 and number 3 leads to 0. A number below -1 becomes a huge
        // value in the unsigned comparison and also ends at 0.
        const std::size_t next = static_cast<std::size_t>(state.CurrentEventNumber + 1) < order.size()
                                     ? static_cast<std::size_t>(std::max(0, state.CurrentEventNumber + 1))
                                     : 0;
        NextEventImage->sprite = EventPicture(
            EnumFromName<protocol::E_GameSubMode>(order[next]).value_or(protocol::E_GameSubMode::MEGA_BOT));
    }
    BattleButton->SetActive(false);
    RetryButton->SetActive(false);
    RemoveDefeatButton->SetActive(false);
}

// Lights the first marks from the left of the list: two losses light Defeat0 and Defeat1. Counts
// above three light all of them, and zero lights none.
void EventsGUI::ShowLossMarks(int losses) {
    for (int i = 0; i < kLosses; ++i)
        DefeatImages[static_cast<std::size_t>(i)]->SetActive(i < losses);
}

int EventsGUI::ShownLossMarks() const {
    int shown = 0;
    for (auto* mark : DefeatImages)
        shown += mark->Active() ? 1 : 0;
    return shown;
}

// 0.125 is one eighth, the share of one win, and has to change together with kLadder. Three wins
// fill 0.375 of the bar and read "3/8".
void EventsGUI::SetProgress(int wins) {
    EventProgressFillImage->SetFillAmount(static_cast<float>(wins) * 0.125f);
    EventProgressText->SetText(std::to_string(wins) + "/" + std::to_string(kLadder));
}

// Draws the event from the stored counts first and applies the pending battle result afterwards.
// That order matters, since PreCheckBattleResult takes back parts of what was just drawn.
void EventsGUI::InitEnabled() {
    const auto& state = *State();
    const auto* events = Events();
    if (events == nullptr) return;
    DisabledLayout->SetActive(false);
    EnabledLayout->SetActive(true);
    const std::string name(EnumName(state.CurrentEventEnum));
    CurrentEventImage->sprite = EventPicture(state.CurrentEventEnum);
    CurrentEventImageSearch->sprite = CurrentEventImage->sprite;
    EventName->SetText(cards::Text("EventsTexts/" + name));
    EventNameSearch->SetText(EventName->Text());
    EventDescription->SetText(cards::Text("EventsTexts/" + name + "_descr"));
    remainingSeconds = SecondsUntil(state.CurrentEventExpireTimestamp);
    countedFrom_ = {cards::NowMs(), remainingSeconds};
    const int w = events->CurrentEventWin, l = events->CurrentEventLoses;
    ShowLossMarks(l);
    // Battle and retry exclude each other: up to two losses allow a battle, three call for a
    // retry, and eight wins hide both because the ladder is finished. While the page is locked
    // both stay hidden until UnlockEvents repeats this choice.
    BattleButton->SetActive(l <= 2 && w <= 7 && unlocked);
    RetryButton->SetActive(l > 2 && unlocked && w < 8);
    CheckEnableAdButton();
    SetProgress(w);
    // The reward list may be shorter or longer than the ladder. Tiles without a reward are hidden,
    // and rewards beyond the eighth are not shown.
    const std::size_t tiles = std::min(events->CurrentEventsRewards.size(), EventRewardsContainers.size());
    for (std::size_t i = 0; i < EventRewardsContainers.size(); ++i)
        EventRewardsContainers[i]->Root().SetActive(i < tiles);
    for (std::size_t i = 0; i < tiles; ++i)
        EventRewardsContainers[i]->ConfigureReward(events->CurrentEventsRewards[i], static_cast<int>(i),
                                                   E_RewardOrigin::EVENT);
    PreCheckBattleResult();
    if (events->LastSeenEvent < state.TotalCompletedEvents && unlocked) EnableGoldCTA(true);
}

// The advert button needs a running event, at least one loss, fewer than eight wins, an unlocked
// page, adverts enabled and the event's one advert reset still unused. It does not wait for the
// third loss, so it can stand beside the battle button.
void EventsGUI::CheckEnableAdButton() {
    const auto* state = State();
    const auto* events = Events();
    const auto* general = cards::Services().meta->GeneralGameConfig.get();
    RemoveDefeatButton->SetActive(state && events && general &&
                                  state->CurrentEventStateEnum == E_EventState::ENABLED &&
                                  events->CurrentEventLoses > 0 && !events->AdDefeatResetUsed && unlocked &&
                                  events->CurrentEventWin <= 7 && general->RewardedAdsEnabled);
}

// Called from OnUpdate once the player's level is high enough. Setting unlocked ends that check,
// and the buttons which InitEnabled kept hidden are then worked out again with the same limits.
void EventsGUI::UnlockEvents() {
    lockedGO->SetActive(false);
    unlocked = true;
    const auto* state = State();
    const auto* events = Events();
    if (state == nullptr || events == nullptr || state->CurrentEventStateEnum != E_EventState::ENABLED)
        return;
    const int w = events->CurrentEventWin, l = events->CurrentEventLoses;
    BattleButton->SetActive(l <= 2 && w <= 7);
    RetryButton->SetActive(l > 2 && w < 8);
    CheckEnableAdButton();
    if (events->LastSeenEvent < state->TotalCompletedEvents) EnableGoldCTA(true);
}

void EventsGUI::EnableGoldCTA(bool enable) {
    EventsGoldCTA->SetActive(enable);
}

// -1 means there is nothing to count: an event is running, the state is missing or the time is up.
// Fractions are cut off, so 0.5 seconds left gives 0 and not -1.
int EventsGUI::GetSecondsForNextEvent() const {
    const auto* state = State();
    if (state == nullptr || state->CurrentEventStateEnum != E_EventState::DISABLED) return -1;
    return remainingSeconds > 0 ? static_cast<int>(remainingSeconds) : -1;
}

// Reacts to a change of page, not to the page itself, so the backend is told once per visit and
// not once per frame. The reply needs no handling, as the call to action has already been hidden
// here.
void EventsGUI::WatchPage() {
    if (hub_ == nullptr) return;
    const int page = hub_->currentScreen;
    if (page == lastPage_) return;
    lastPage_ = page;
    if (page != 4 || !unlocked) return;
    EnableGoldCTA(false);
    if (auto* backend = cards::Services().backend) backend->UpdatePlayerLastSeenEvent({Life(), [](bool) {}});
}

void EventsGUI::OnUpdate() {
    // Stands before the inited_ test because the search text depends on searching_ alone and not
    // on the events configuration.
    if (searching_) EventTimerText->SetText(SearchTimerText(Time().unscaledTime - searchStarted_));
    if (!inited_) return;
    WatchPage();
    const auto* player = cards::Services().player;
    const auto* general = cards::Services().meta->GeneralGameConfig.get();
    // The level is compared each frame while locked, so a level gained during the session opens
    // the page without a reload.
    if (LockedEvents() && player && player->playerInfo && general &&
        player->playerInfo->Level >= general->UnlockEventsLevel)
        UnlockEvents();
    const auto* state = State();
    if (state == nullptr) return;
    NextEventTime->SetText("");
    if (state->CurrentEventStateEnum == E_EventState::ENABLED) {
        ExpiringEventTime->SetText(cards::Text("EventsTexts/event_expires") +
                                   EventTimeText(remainingSeconds));
    } else if (state->CurrentEventStateEnum == E_EventState::DISABLED) {
        NextEventTime->SetText(EventTimeText(remainingSeconds));
    }
    // The clock's own time passes, whatever the frames did: a paused game or a long frame
    // counts in full.
    remainingSeconds =
        countedFrom_.second - static_cast<double>(cards::NowMs() - countedFrom_.first) / 1000.0;
    // Two latches guard the request, since the countdown stays at or below zero for many frames. A
    // successful reply clears restarting but leaves eventsCheckDonde set; it is the resumed-line
    // handler that clears both after a failed download.
    if (remainingSeconds <= 0 && !restarting && !eventsCheckDonde) {
        restarting = true;
        eventsCheckDonde = true;
        if (auto* backend = cards::Services().backend)
            backend->GetEventsDynamicData(
                {Life(), [this](const backend::Document& data) { OnEventsDynamicDataReceived(data); }});
    }
}

// On failure restarting stays true, which stops OnUpdate from asking again in the next frame;
// downloadFailed_ tells the resumed-line handler to open the way. On success both stores are
// parsed before InitEvents, because it reads the player's counts as well as the event's state.
void EventsGUI::OnEventsDynamicDataReceived(const backend::Document& data) {
    if (!data.has_value()) {
        downloadFailed_ = true;
        return;
    }
    restarting = false;
    log::Info("The events state arrived again");
    auto& services = cards::Services();
    services.player->ParsePlayerEventsData(data->Root().Get("PlayerEventsData"));
    services.meta->ParseEventsDynamicData(data->Root().Get("EventsDynamicData"));
    InitEvents();
}

// ---- after an event battle

void EventsGUI::PreCheckBattleResult() {
    auto* session = cards::Services().session;
    const auto* events = Events();
    if (session == nullptr || events == nullptr) return;
    const auto& result = session->LastBattleResult;
    if (!result.RewardPending || !IsEventMode(result.GameModeEnum)) return;
    const int w = events->CurrentEventWin, l = events->CurrentEventLoses;
    if (result.MatchResultEnum == protocol::E_GameResults::VICTORY) {
        if (w > 7) cards::SendAttributionEvent("WonEvent");
        // A battle that ended after the event rolled over left no win on this ladder.
        if (w < 1 || w > kLadder) return;
        auto& tile = *EventRewardsContainers[static_cast<std::size_t>(w - 1)];
        if (tile.Reward().Collected)
            tile.SetCollected();
        else
            tile.SetPending();
        SetProgress(w - 1);
    } else if (result.MatchResultEnum == protocol::E_GameResults::DEFEAT) {
        if (l > 2) cards::SendAttributionEvent("LostEvent");
        if (l < 1) return;
        DefeatImages[static_cast<std::size_t>(std::min(l, kLosses) - 1)]->SetActive(false);
        // Hidden even after a third loss, so the retry offer does not give away the result;
        // PlayDefeat brings it back.
        RetryButton->SetActive(false);
    }
}

void EventsGUI::PlayBattleRewards(const shell::BattleRewards& rewards) {
    if (!rewards.result.RewardPending || !IsEventMode(rewards.result.GameModeEnum)) return;
    if (rewards.result.MatchResultEnum == protocol::E_GameResults::VICTORY)
        PlayVictory();
    else if (rewards.result.MatchResultEnum == protocol::E_GameResults::DEFEAT)
        PlayDefeat();
}

// The win count is taken now and carried through the steps: one second of waiting, half a second
// of filling, then the tile opens with a punch and a sound.
void EventsGUI::PlayVictory() {
    const auto* events = Events();
    if (events == nullptr) return;
    const int w = events->CurrentEventWin;
    Tweening().Call(*this, 1.0f, [this, w] {
        EventProgressText->SetText(std::to_string(w) + "/" + std::to_string(kLadder));
        Tweening()
            .Fill(*this, *EventProgressFillImage, static_cast<float>(w) * 0.125f, 0.5f)
            .OnComplete([this, w] {
                if (w < 1 || w > kLadder) return;
                auto& tile = *EventRewardsContainers[static_cast<std::size_t>(w - 1)];
                // About a second and a half has gone by since the start, so the reward may have
                // been collected meanwhile; marking it completed would offer it again.
                if (tile.Reward().Collected) return;
                tile.SetCompleted();
                Tweening().PunchScale(*this, tile.Root(), glm::vec2(0.25f), 0.5f, 10, 1);
                cards::PlayUISound(protocol::E_UISound::STAR_POINT);
            });
    });
}

// The counterpart of the defeat branch in PreCheckBattleResult: after a second it lights the mark
// hidden there. The index is capped, so a count above three still points at the last mark.
void EventsGUI::PlayDefeat() {
    const auto* events = Events();
    if (events == nullptr) return;
    const int l = events->CurrentEventLoses, w = events->CurrentEventWin;
    Tweening().Call(*this, 1.0f, [this, l, w] {
        if (l >= 1) {
            ui::Widget& mark = *DefeatImages[static_cast<std::size_t>(std::min(l, kLosses) - 1)];
            mark.SetActive(true);
            Tweening().PunchScale(*this, mark, glm::vec2(0.25f), 0.5f, 10, 1);
        }
        cards::PlayUISound(protocol::E_UISound::FRIENDLY_BATTLE_CANCELED);
        if (l > 2 && w < 8) RetryButton->SetActive(true);
        CheckEnableAdButton();
    });
}

// ---- buttons

void EventsGUI::OnBattleButtonClick() {
    const auto* events = Events();
    if (events == nullptr || events->CurrentEventLoses > 2) return;
    cards::SendAnalytics("EVENT_BATTLE_PRESSED");
    if (auto* launcher = match::MatchLauncher::Find()) launcher->EventBattleBtnCallback();
}

// Does nothing until OnWake has found the button. The same button serves both modes, so its look,
// caption and parent change together.
void EventsGUI::ShowSearching(bool searching) {
    if (BattleButton == nullptr) return;
    auto* caption = BattleButton->Find<ui::Label>("Label");
    if (caption == nullptr) return;
    searching_ = searching;
    // Unscaled time is used here and in OnUpdate, so the seconds keep running when game time is
    // slowed or paused. The two readings must come from the same clock.
    searchStarted_ = Time().unscaledTime;
    // The home page's button turns the same way: pale, with a deep red CANCEL.
    BattleButton->sprite = searching ? "ui/button" : "ui/button_amber";
    const char* term = searching ? "MainMenusTexts/cancel" : "EventsTexts/battle";
    caption->SetTerm(term, cards::Text(term));
    caption->color = searching ? glm::vec4(0.86f, 0.16f, 0.12f, 1.0f) : glm::vec4(1.0f);
    // The button moves over to the search, which fades in while the event's page fades out and
    // stops taking taps; the page's own place for it has the same shape, so it does not jump.
    if (searching) {
        BattleButton->SetParent(*EventSearchButtonPlace);
    } else {
        // Index 0 puts the button back as the first child of its row, ahead of the others there.
        BattleButton->SetParent(*EventButtons, 0);
    }
    EventTimerText->SetText(SearchTimerText(0));
    constexpr float kFade = 0.18f;
    Tweening().Fade(*this, *EventSearchCanvasGroup, searching ? 1.0f : 0.0f, kFade).SetUnscaled();
    EventSearchCanvasGroup->blocksPointer = searching;
    Tweening().Fade(*this, *EnabledLayout, searching ? 0.0f : 1.0f, kFade).SetUnscaled();
    EnabledLayout->blocksPointer = !searching;
}

// The count wraps each minute: 59.9 seconds read "59" and 75 seconds read "15".
std::string EventsGUI::SearchTimerText(double seconds) {
    return std::to_string(static_cast<int>(std::fmod(std::max(0.0, seconds), 60.0)));
}

void EventsGUI::OnRetryButtonClick() {
    Confirm(shell::E_PopUpMessages::RESET_EVENT, cards::Services().meta->EventsConfig->CoresToResetDefeats,
            [this] { RetryEventAction(); });
}

// Runs after the player confirms. The balance is read at this point, not when the pop-up opened:
// with a price of 50 and 30 in hand, the cores pop-up is asked for the missing 20 and no reset is
// sent.
void EventsGUI::RetryEventAction() {
    const auto* info = cards::Services().player->playerInfo.get();
    const std::int32_t price = cards::Services().meta->EventsConfig->CoresToResetDefeats;
    CloseConfirmation();
    if (info == nullptr) return;
    if (info->HardCurrency < price) {
        cards::OpenCoresPopUp(price - info->HardCurrency);
        return;
    }
    auto* backend = cards::Services().backend;
    if (backend == nullptr) return;
    backend->ResetPlayerEventLoses({Life(), [this](bool ok) {
                                        if (!ok) return;
                                        cards::SendAnalytics("MAIN_EVENT_RESET");
                                        InitEvents();
                                        cards::RefreshAllData();
                                    }});
}

void EventsGUI::RemoveDefeatButtonAction() {
    // Hidden before the advert starts, so a second tap cannot ask for another one.
    RemoveDefeatButton->SetActive(false);
    if (hub_) {
        hub_->ShowRewardedAd(Tie(Life(), [this] { RemoveDefeat(); }),
                             shell::E_RewardedVideoType::EventRemoveDefeat);
    } else {
        cards::ShowRewardedAd(Tie(Life(), [this] { RemoveDefeat(); }), "EventRemoveDefeat");
    }
}

// Reached when the advert has earned its reward. After the backend agrees, the marks are redrawn
// from the lowered count; one loss fewer than three makes a battle possible again, so battle
// replaces retry.
void EventsGUI::RemoveDefeat() {
    auto* backend = cards::Services().backend;
    if (backend == nullptr) return;
    backend->RemoveEventDefeat({Life(), [this](bool ok) {
                                    if (!ok) return;
                                    ShowLossMarks(Events() ? Events()->CurrentEventLoses : 0);
                                    RetryButton->SetActive(false);
                                    BattleButton->SetActive(true);
                                }});
}

// The chain takes over the rest of the claim and finishes in the InitEvents callback given to it
// in OnWake.
void EventsGUI::OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply,
                                  EventRewardContainer& tile) {
    chain_->OnRewardCollected(success, reply, tile.Root());
}

}  // namespace ombrel::progression
