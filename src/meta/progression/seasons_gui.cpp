/*
 * Plays the end-of-season sequence over the menus and keeps the season countdown. The sequence is
 * a chain of timed tweens in which the end of one step starts the next, and a single Continue
 * button holds the step to run on its next tap. Two player fields choose the route: HasCupsReset
 * brings in the trophy count-up and the season chest, and LastSeasonBankGold brings in the bank
 * payout; with neither, the screen closes after its title. Closing while HasCupsReset is set asks
 * the backend for the chest instead, and the successful answer shuts the screen. The countdown
 * runs on each update, whether or not the sequence is open, and asks for a restart once it reaches
 * zero.
 */
#include "meta/progression/seasons_gui.h"

#include "backend/backend_manager.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/progression/arena_info_gui.h"
#include "meta/progression/progression_services.h"
#include "meta/progression/quests_links.h"
#include "meta/progression/season_pass_gui.h"
#include "shell/main_menu_controller.h"
#include "social/leaderboard_gui.h"

#include <algorithm>
#include <cmath>

namespace ombrel::progression {

namespace {

// Added to the time left, so the countdown reaches zero, and the restart is asked for, three
// minutes after the expiry timestamp. With 60 seconds to go before expiry the clock holds 240
// seconds and reads 4m.
constexpr std::int64_t kSeasonSlackSeconds = 180;
// Most gold that leaves the bank in one step of the payout: 2500 goes as 1000, 1000 and 500.
constexpr std::int32_t kBankChunk = 1000;

// The trophies required by the arena where the leagues start, used as the starting point of the
// count-up. Gives 0 when either configuration is absent or the index lies past the last arena.
std::int32_t FloorOfLeagues() {
    const auto* meta = cards::Services().meta;
    if (meta == nullptr || !meta->SeasonsConfig || !meta->ArenaRankings) return 0;
    const auto& arenas = meta->ArenaRankings->ArenaRankings;
    // Clamped before the cast: a negative start would turn into a huge unsigned index.
    const auto league = static_cast<std::size_t>(std::max(0, meta->SeasonsConfig->ArenaLeagueStart));
    return league < arenas.size() ? arenas[league].RequiredRanking : 0;
}

}  // namespace

// Shows days and hours, and minutes only once no full day is left. 90061 seconds gives "1d 1h "
// and 3900 gives "1h 5m ". Each unit that is not zero brings its own trailing space. Less than a
// minute, zero or a negative time all read "1m", so the text is never empty.
std::string SeasonTimeText(double seconds) {
    const auto whole = static_cast<std::int64_t>(std::max(0.0, seconds));
    const std::int64_t days = whole / 86400, hours = whole / 3600 % 24, minutes = whole / 60 % 60;
    std::string text;
    if (days > 0) text += std::to_string(days) + "d ";
    if (hours > 0) text += std::to_string(hours) + "h ";
    if (days == 0 && minutes > 0) text += std::to_string(minutes) + "m ";
    if (days == 0 && hours == 0 && minutes == 0) text += "1m";
    return text;
}

// Size of one count-up step, rounded up so that the whole way takes at most `steps` steps. From
// 4000 to 4250 in 20 steps is 12.5, hence 13; twenty of those would overshoot, so the caller has
// to clamp to the target. A difference no larger than `steps`, a negative one included, gives 1,
// and the same test keeps a zero `steps` out of the division.
int TrophyStep(int from, int to, int steps) {
    const int difference = to - from;
    if (steps <= 0 || difference <= steps) return 1;
    return static_cast<int>(std::ceil(static_cast<double>(difference) / steps));
}

SeasonsGUI::SeasonsGUI() : ui::Screen("progression/seasons.xml") {}
SeasonsGUI::SeasonsGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

void SeasonsGUI::OnWake() {
    ui::Screen::OnWake();
    Root = &Get<ui::Widget>("SeasonEndRoot");
    SeasonEndCG = &Get<ui::Widget>("SeasonEndCG");
    RewardsCG = &Get<ui::Widget>("RewardsCG");
    OpenBadgeCG = &Get<ui::Widget>("OpenBadgeCG");
    CloseBadgeCG = &Get<ui::Widget>("CloseBadgeCG");
    BankCG = &Get<ui::Widget>("BankCG");
    ChestGroup = &Get<ui::Widget>("ChestGroup");
    Arrows = &Get<ui::Widget>("Arrows");
    SeasonEndNumber = &Get<ui::Label>("SeasonEndNumber");
    SeasonEndName = &Get<ui::Label>("SeasonEndName");
    OpenCups = &Get<ui::Label>("OpenCups");
    CloseCups = &Get<ui::Label>("CloseCups");
    BankFillText = &Get<ui::Label>("BankFillText");
    ChestLabel = &Get<ui::Label>("ChestLabel");
    OpenBadgeImage = &Get<ui::Image>("OpenBadgeImage");
    CloseBadgeImage = &Get<ui::Image>("CloseBadgeImage");
    BankFillImg = &Get<ui::Image>("BankFillImg");
    ContinueButton = &Get<ui::Button>("SeasonContinueButton");
    CloseButton = &Get<ui::Button>("SeasonChestButton");
    MovingCupsTarget = &Get<ui::Widget>("MovingCupsTarget");
    // Nearest the new badge first: the chase runs from the last arrow to the first.
    for (const char* name : {"Arrow2", "Arrow1", "Arrow0"})
        arrows.push_back(&Get<ui::Image>(name));
    // The first arrow's layout colour serves as the resting colour of all of them. The arrows
    // should share it in the layout, since ArrowsChasing compares each against this one value.
    arrowWhite_ = arrows.front()->color;
    // Stops at the first missing number, so the cups must be named from MovingCup0 upwards without
    // a gap. Zero alpha marks a cup as idle.
    for (int i = 0; auto* cup = RewardsCG->Find<ui::Image>("MovingCup" + std::to_string(i)); ++i) {
        cup->color.a = 0;
        MovingCups.push_back(cup);
    }
    Root->SetActive(false);
}

// The services must be bridged before the set-up, which reads them. The sequence opens by itself
// only when the player data says the season has changed.
void SeasonsGUI::MyAwake(shell::MainMenuController& /*hub*/) {
    BridgeServices();
    MyAwake();
    if (inited_ && cards::Services().player->HasSeasonChanged) OpenGUI(true);
}

// Does nothing until both the season data and the player are there, and can be called again until
// it succeeds. After that inited_ keeps the button handlers from being added twice.
void SeasonsGUI::MyAwake() {
    const auto* meta = cards::Services().meta;
    if (inited_ || meta == nullptr || !meta->SeasonsData || cards::Services().player == nullptr) return;
    inited_ = true;
    CloseButton->onClick.Add(Life(), [this] { OpenGUI(false); });
    ContinueButton->onClick.Add(Life(), [this] {
        // The stored step is taken out before it runs, so a second tap finds nothing to do, and a
        // step that stores a follow-up does not have it wiped afterwards.
        if (auto action = std::exchange(continueAction_, nullptr)) (this->*action)();
    });
    const std::int64_t now = cards::NowMs();
    remainingTimeSeconds = static_cast<double>(
        (meta->SeasonsData->CurrentSeasonExpireTimestamp - now) / 1000 + kSeasonSlackSeconds);
    // The clock reading and the time left at that moment are kept as a pair. Each update subtracts
    // the time elapsed since then instead of adding up frame times, so the countdown does not
    // drift.
    countedFrom_ = {now, remainingTimeSeconds};
}

void SeasonsGUI::OnUpdate() {
    if (!inited_) return;
    remainingTimeSeconds =
        countedFrom_.second - static_cast<double>(cards::NowMs() - countedFrom_.first) / 1000.0;
    std::string text = SeasonTimeText(remainingTimeSeconds);
    // The text changes about once an hour while days remain and once a minute later, so the arena
    // screen is not written to on each update.
    if (text != timeText_) {
        timeText_ = std::move(text);
        if (auto* arenas = ArenaInfoGUI::Find()) arenas->SetSeasonTimers(timeText_);
    }
    const std::string endText = cards::Text("SeasonsTexts/season_end") + timeText_;
    if (auto* pass = SeasonPassGUI::Find()) pass->SetSeasonEndText(endText);
    if (auto* board = social::LeaderboardGUI::Find()) board->SetSeasonEndText(endText);
    // The season is over: the start-up downloads the next one. Once, for the restart replaces
    // everything this screen stands on.
    if (remainingTimeSeconds <= 0 && !restartAsked_) {
        restartAsked_ = true;
        RestartGame();
    }
}

bool SeasonsGUI::IsOpen() const {
    return open_;
}

// Stores the step for the next tap and fades the shared button in. Each step passed here hides the
// button again as its first act.
void SeasonsGUI::ShowContinue(void (SeasonsGUI::*action)()) {
    continueAction_ = action;
    ContinueButton->SetActive(true);
    ContinueButton->alpha = 0;
    Tweening().Fade(*this, *ContinueButton, 1.0f, 0.3f);
}

// With true, starts the sequence from the title; with false, ends it. Ending is a request: while
// HasCupsReset is set the screen stays up until the chest has arrived.
void SeasonsGUI::OpenGUI(bool open) {
    if (!inited_) return;
    auto& player = *cards::Services().player;
    if (open) {
        open_ = true;
        chestAsked_ = false;
        SetHubFlag(&shell::MainMenuController::isSeasonsOpened, true);
        // Cleared as soon as the sequence starts, so that the same season change does not open it
        // again.
        player.HasSeasonChanged = false;
        SetData();
        const int season = cards::Services().meta->SeasonsData->CurrentSeasonNumber;
        SeasonEndNumber->SetText(cards::Text("SeasonsTexts/season") + " " + std::to_string(season));
        SeasonEndName->SetText(cards::Text("SeasonsTexts/name" + std::to_string(season)));
        Root->SetActive(true);
        SeasonEndCG->SetActive(true);
        RewardsCG->SetActive(false);
        ContinueButton->SetActive(false);
        CloseButton->SetActive(false);
        SeasonEndNumber->SetActive(false);
        SeasonEndName->SetActive(false);
        SeasonEndCG->alpha = 0;
        Tweening().Fade(*this, *SeasonEndCG, 1.0f, 1.0f).OnComplete([this] { PlayTextAnimation(); });
        return;
    }
    if (!open_) return;
    SetHubFlag(&shell::MainMenuController::isSeasonsOpened, false);
    // The chest is still owed. OnGetReward clears this flag and does the closing itself, so the
    // lines below serve only a season without a chest.
    if (player.HasCupsReset) {
        GetReward();
        return;
    }
    open_ = false;
    Root->SetActive(false);
    BlockNavigation(false, true);
}

// Fills both badges, the chest and the bank before anything is visible. The old badge shows last
// season's arena and trophies.
void SeasonsGUI::SetData() {
    const auto& info = *cards::Services().player->playerInfo;
    const auto& meta = *cards::Services().meta;
    OpenBadgeImage->sprite = ArenaSprite(info.LastSeasonArena);
    OpenCups->SetText(std::to_string(info.LastSeasonRanking));
    const int league = meta.SeasonsConfig ? meta.SeasonsConfig->ArenaLeagueStart : 0;
    // The new badge begins at the league floor rather than at the player's real arena:
    // DecreaseCupsStep counts up from shownTrophies_ and swaps the picture at the end.
    CloseBadgeImage->sprite = ArenaSprite(league);
    shownTrophies_ = FloorOfLeagues();
    CloseCups->SetText(std::to_string(shownTrophies_));
    cards::ShowChest(Get<ui::Widget>("ChestImage"), protocol::E_ChestType::SEASON, false);
    ChestLabel->SetText(cards::Text("ArenasTexts/ArenaName" + std::to_string(info.LastSeasonArena)));
    const std::int32_t bank = cards::Services().player->LastSeasonBankGold;
    // At least 1, because the fill below divides by it. A bank of 2500 out of 10000 fills a
    // quarter of the bar.
    const std::int32_t most =
        meta.SeasonPassConfig ? std::max(1, meta.SeasonPassConfig->BankGoldMaxAmmount) : 1;
    BankFillText->SetText(std::to_string(bank) + "/" + std::to_string(most));
    BankFillImg->SetFillAmount(static_cast<float>(bank) / static_cast<float>(most));
}

// Number, name and button appear one after the other, each waiting for the punch before it to end.
void SeasonsGUI::PlayTextAnimation() {
    cards::PlayUISound(protocol::E_UISound::MATCH_FOUND);
    SeasonEndNumber->SetActive(true);
    Tweening().PunchScale(*this, *SeasonEndNumber, glm::vec2(0.15f), 0.5f, 10, 1).OnComplete([this] {
        cards::PlayUISound(protocol::E_UISound::MATCH_FOUND);
        SeasonEndName->SetActive(true);
        Tweening().PunchScale(*this, *SeasonEndName, glm::vec2(0.15f), 0.5f, 10, 1).OnComplete([this] {
            ShowContinue(&SeasonsGUI::PlayOpenAnimations);
        });
    });
}

void SeasonsGUI::PlayOpenAnimations() {
    ContinueButton->SetActive(false);
    Tweening().Fade(*this, *SeasonEndCG, 0.0f, 1.0f).OnComplete([this] {
        SeasonEndCG->SetActive(false);
        const auto& player = *cards::Services().player;
        // Neither trophies nor gold to show: with HasCupsReset false, the call goes straight to
        // closing and never asks for a chest.
        if (!player.HasCupsReset && player.LastSeasonBankGold <= 0) {
            OpenGUI(false);
            return;
        }
        RewardsCG->SetActive(true);
        // All the stages start hidden inside the group; each one switches on its own part when its
        // turn comes.
        OpenBadgeCG->SetActive(false);
        CloseBadgeCG->SetActive(false);
        BankCG->SetActive(false);
        ChestGroup->SetActive(false);
        RewardsCG->alpha = 0;
        Tweening().Fade(*this, *RewardsCG, 1.0f, 1.0f).OnComplete([this] {
            if (cards::Services().player->HasCupsReset)
                StartResetCupsAnimation();
            else
                FadeBank();
        });
    });
}

// The old badge stands alone for two seconds, then slides left while the new one fades in, and
// 1.25 seconds later the arrows and cups start.
void SeasonsGUI::StartResetCupsAnimation() {
    cards::PlayUISound(protocol::E_UISound::SEASON_OPEN);
    OpenBadgeCG->SetActive(true);
    OpenBadgeCG->alpha = 1;
    // An earlier showing leaves this badge at -500 and faded out, so place and alpha are set anew.
    OpenBadgeCG->rect.position.x = 0;
    CloseBadgeCG->SetActive(true);
    CloseBadgeCG->alpha = 0;
    Arrows->SetActive(false);
    Tweening().Call(*this, 2.0f, [this] {
        Tweening().Move(*this, *OpenBadgeCG, {-500, OpenBadgeCG->rect.position.y}, 0.5f);
        Tweening().Fade(*this, *CloseBadgeCG, 1.0f, 0.5f);
        Arrows->SetActive(true);
        Tweening().Call(*this, 1.25f, [this] {
            ArrowsAnimation();
            DecreaseCupsStep();
        });
    });
}

// A chase from the old badge to the new: the nearest arrow dims first, and the chase starts over
// once the farthest is bright again.
void SeasonsGUI::ArrowsAnimation() {
    // Arrows start 0.1 seconds apart and take 0.3 seconds each, so with three of them a round
    // lasts 0.5 seconds: the last starts at 0.2 and its end sets off the next round.
    arrowsRunning_ = true;
    const glm::vec4 grey{0.5f, 0.5f, 0.5f, 1.0f};
    for (std::size_t i = 0; i < arrows.size(); ++i) {
        ui::Image* arrow = arrows[i];
        const float delay = 0.1f * static_cast<float>(i);
        Tweening().Call(*this, delay, [this, arrow, grey, last = i + 1 == arrows.size()] {
            // A delayed start may still fire after StopArrows; the flag makes it harmless.
            if (!arrowsRunning_) return;
            Tweening().Colour(*this, *arrow, grey, 0.15f).OnComplete([this, arrow, last] {
                Tweening().Colour(*this, *arrow, arrowWhite_, 0.15f).OnComplete([this, last] {
                    if (last && arrowsRunning_) ArrowsAnimation();
                });
            });
        });
    }
}

// The flag stops the starts still waiting, and the kill stops colour changes under way. Those can
// halt halfway to grey, so the resting colour is put back by hand.
void SeasonsGUI::StopArrows() {
    arrowsRunning_ = false;
    for (ui::Image* arrow : arrows) {
        Tweening().Kill(arrow);
        arrow->color = arrowWhite_;
    }
}

// Judged by colour, not by the flag, so it can be false for an instant at the start of a round,
// when every arrow is bright.
bool SeasonsGUI::ArrowsChasing() const {
    return std::any_of(arrows.begin(), arrows.end(),
                       [this](const ui::Image* a) { return a->color != arrowWhite_; });
}

// Counts the new badge's trophies up to the player's ranking, one cup per step, by calling itself
// after a pause. The pause is maxAnimTime divided by maxSteps and there are at most maxSteps
// steps, so the count stays within maxAnimTime. A ranking at or below the floor goes straight to
// the ending.
void SeasonsGUI::DecreaseCupsStep() {
    const int target = cards::Services().player->playerInfo->Ranking;
    if (shownTrophies_ < target) {
        // Measured from the floor, not from the trophies shown, so the step stays the same
        // throughout. With a floor of 4000, a ranking of 4250 and 20 steps it goes 4013, 4026 and
        // so on to 4247, and the clamp makes the last one 4250.
        const int step = TrophyStep(FloorOfLeagues(), target, maxSteps);
        shownTrophies_ = std::min(shownTrophies_ + step, target);
        JumpCup(shownTrophies_);
        Tweening().Call(*this, maxAnimTime / static_cast<float>(maxSteps), [this] { DecreaseCupsStep(); });
        return;
    }
    StopArrows();
    Arrows->SetActive(false);
    Tweening().Call(*this, 0.35f, [this] {
        CloseBadgeImage->sprite = ArenaSprite(cards::Services().player->playerInfo->CurrentArena);
        Tweening().PunchScale(*this, *CloseBadgeCG, glm::vec2(0.25f), 0.15f, 0, 1);
        cards::PlayUISound(protocol::E_UISound::SEASON_CLOSE);
        Tweening().Call(*this, 1.0f, [this] { FinishResetCupsAnimation(); });
    });
}

// The number changes only when the cup lands. With no cup images in the layout it changes at once,
// through the same landing code.
void SeasonsGUI::JumpCup(int shown) {
    const auto landed = [this, shown](ui::Image* cup) {
        CloseCups->SetText(std::to_string(shown));
        // Steps can follow each other faster than a punch lasts; finishing the old one first lets
        // the new punch begin from the resting scale.
        Tweening().Complete(CloseCups);
        Tweening().PunchScale(*this, *CloseCups, glm::vec2(0.2f), 0.09f, 0, 1);
        cards::PlayUISound(protocol::E_UISound::STAR_POINT);
        if (cup) cup->color.a = 0;
    };
    if (MovingCups.empty()) return landed(nullptr);
    // Cups are used in turn. When steps come quickly the next one may still be in the air, so its
    // old tween is killed before it is moved back to the start.
    ui::Image* cup = MovingCups[nextCup_++ % MovingCups.size()];
    // From the old badge's trophies to the new badge's, alternately over and under the arrows.
    const glm::vec2 target = MovingCupsTarget->rect.position;
    Tweening().Kill(cup);
    // The same spot relative to the old badge as the target is to the new one. With the old badge
    // at x -500, the new at 0 and the target at 60, the cup starts at -440.
    cup->rect.position = target + (OpenBadgeCG->rect.position - CloseBadgeCG->rect.position);
    cup->color = glm::vec4(1);
    const float power = cupJumps_++ % 2 == 0 ? 100.0f : -100.0f;
    Tweening().Jump(*this, *cup, target, power, 1, 0.35f).OnComplete([landed, cup] { landed(cup); });
}

// Alpha is the only mark of flight: set to 1 at take-off and to 0 on landing.
int SeasonsGUI::CupsInFlight() const {
    return static_cast<int>(std::count_if(MovingCups.begin(), MovingCups.end(),
                                          [](const ui::Image* cup) { return cup->color.a > 0; }));
}

void SeasonsGUI::FinishResetCupsAnimation() {
    Tweening().Move(*this, *CloseBadgeCG, {0, CloseBadgeCG->rect.position.y}, 0.5f);
    Tweening().Fade(*this, *OpenBadgeCG, 0.0f, 0.5f);
    // The wait equals the length of the two tweens above, so the button appears once the new badge
    // is in the middle.
    Tweening().Call(*this, 0.5f, [this] { ShowContinue(&SeasonsGUI::PlayRewardAnimation); });
}

void SeasonsGUI::PlayRewardAnimation() {
    ContinueButton->SetActive(false);
    Tweening().Fade(*this, *CloseBadgeCG, 0.0f, 0.5f).OnComplete([this] {
        CloseBadgeCG->SetActive(false);
        if (cards::Services().player->LastSeasonBankGold > 0)
            FadeBank();
        else
            FadeReward();
    });
}

// Reached after the trophies, or directly when there is gold but no trophy reset.
void SeasonsGUI::FadeBank() {
    BankCG->SetActive(true);
    BankCG->alpha = 0;
    Tweening().Fade(*this, *BankCG, 1.0f, 0.5f);
    ShowContinue(&SeasonsGUI::GetBankReward);
}

void SeasonsGUI::GetBankReward() {
    ContinueButton->SetActive(false);
    PayBankChunk(cards::Services().player->LastSeasonBankGold);
}

// Empties the bank on screen chunk by chunk, calling itself with what is left. 2500 shows 1500,
// 500 and 0 at 0.15 second intervals, and the fourth call, with nothing left, goes on to the
// ending. LastSeasonBankGold is not changed here; only `left` goes down.
void SeasonsGUI::PayBankChunk(std::int32_t left) {
    const std::int32_t bank = cards::Services().player->LastSeasonBankGold;
    const auto* config = cards::Services().meta->SeasonPassConfig.get();
    const std::int32_t most = config ? std::max(1, config->BankGoldMaxAmmount) : 1;
    if (left > 0) {
        const std::int32_t chunk = std::min(left, kBankChunk);
        left -= chunk;
        // The store holds the gold already: the counter steps back by the chunk, then counts it in.
        if (auto* counters = cards::Screens().currencies) counters->AddSoftCurrency(chunk, true, false);
        BankFillText->SetText(std::to_string(left) + "/" + std::to_string(most));
        Tweening().Fill(*this, *BankFillImg, static_cast<float>(left) / static_cast<float>(most), 0.15f);
        Tweening().Call(*this, 0.15f, [this, left] { PayBankChunk(left); });
        return;
    }
    // The floating text shows the whole payout, not the last chunk, which is why the full amount
    // is captured.
    Tweening().Call(*this, 1.25f, [this, bank] {
        if (auto* counters = cards::Screens().currencies) counters->ShowFloatCoinsText(bank);
        Tweening().Call(*this, 2.0f, [this] {
            Tweening().Fade(*this, *BankCG, 0.0f, 0.5f).OnComplete([this] {
                BankCG->SetActive(false);
                FadeReward();
            });
        });
    });
}

// The chest belongs to a trophy reset, so a season with bank gold alone ends here. Otherwise the
// chest button's tap leads through OpenGUI(false) to GetReward.
void SeasonsGUI::FadeReward() {
    if (!cards::Services().player->HasCupsReset) {
        OpenGUI(false);
        return;
    }
    ChestGroup->SetActive(true);
    ChestGroup->alpha = 0;
    Tweening().Fade(*this, *ChestGroup, 1.0f, 0.5f);
    CloseButton->SetActive(true);
    CloseButton->alpha = 0;
    Tweening().Fade(*this, *CloseButton, 1.0f, 0.5f);
}

void SeasonsGUI::GetReward() {
    // A tap while the chest is asked for waits for that answer.
    if (chestAsked_) return;
    auto* backend = cards::Services().backend;
    if (backend == nullptr) return;
    // Set only once there is a backend to ask; setting it earlier would block later taps with no
    // answer to release them.
    chestAsked_ = true;
    backend->GetChestOpenRewards(protocol::E_ChestFamily::SEASON, protocol::E_ChestType::SEASON, -1, false,
                                 {Life(), [this](bool ok, const protocol::ChestRewardOutputData& contents) {
                                      OnGetReward(ok, contents);
                                  }});
}

void SeasonsGUI::OnGetReward(bool success, protocol::ChestRewardOutputData contents) {
    // Released on failure too: the screen stays open with HasCupsReset still set, so another tap
    // asks again.
    chestAsked_ = false;
    if (!success) return;
    // Cleared only with the contents in hand, since this flag is what keeps the chest owed.
    cards::Services().player->HasCupsReset = false;
    BlockNavigation(false, true);
    open_ = false;
    // This screen is hidden before the chest screen opens. Without a chest screen it still closes
    // and the data is still refreshed.
    Root->SetActive(false);
    if (auto* screen = cards::Screens().openChest)
        screen->OpenGUI(std::move(contents), protocol::E_ChestType::SEASON, nullptr);
    cards::RefreshAllData();
}

}  // namespace ombrel::progression
