/*
 * Keeps the home page's arena corner in step with the player's data by polling it each frame.
 * Start builds the shields and shows the one for the current arena, at once or as a reveal after a
 * promotion; a player still in arena 0 gets none until OnUpdate sees the training end. Show picks
 * the active shield, which FollowSearch then switches between rest and search. A reveal blocks
 * navigation from its start until its last callback.
 */
#include "meta/progression/arena_shields_gui.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "meta/progression/arena_info_gui.h"
#include "meta/progression/arena_shield_item.h"
#include "meta/progression/progression_services.h"
#include "meta/progression/quests_links.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_gui.h"

#include <algorithm>

namespace ombrel::progression {

ArenaShieldsGUI::ArenaShieldsGUI() : ui::Screen("progression/arena_shields.xml") {}
ArenaShieldsGUI::ArenaShieldsGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
ArenaShieldsGUI::~ArenaShieldsGUI() {
    LeavePlace();
}

void ArenaShieldsGUI::OnWake() {
    ui::Screen::OnWake();
    arenaName_ = &Get<ui::Label>("ArenaName");
    arenaTrophies_ = &Get<ui::Label>("ArenaTrophies");
    // Does nothing until Start has handed over the callback.
    Get<ui::Button>("ArenaBannerButton").onClick.Add(Life(), [this] {
        if (openBrowser_) openBrowser_();
    });
    ReplaceInPlace();
}

void ArenaShieldsGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

int ArenaShieldsGUI::ShieldFor(int arena, int leagueStart) {
    // With leagues from arena 11, arena 1 gives shield 0, arena 10 gives 9, and 11 and above stay
    // at 9. The inner max keeps the upper bound from falling below 0, which std::clamp does not
    // allow.
    return std::clamp(arena - 1, 0, std::max(0, leagueStart - 2));
}

int ArenaShieldsGUI::CurrentArena() const {
    const auto* player = cards::Services().player;
    return player && player->playerInfo ? player->playerInfo->CurrentArena : 0;
}

int ArenaShieldsGUI::LeagueStart() const {
    const auto* meta = cards::Services().meta;
    // Without the season settings the leagues count as starting at 2, which leaves a single
    // shield.
    return meta && meta->SeasonsConfig ? meta->SeasonsConfig->ArenaLeagueStart : 2;
}

void ArenaShieldsGUI::Start(std::function<void()> openBrowser) {
    if (started_) return;
    started_ = true;
    openBrowser_ = std::move(openBrowser);
    const ArenaShieldItem::Look rest{GetLayout().Number("BobHeight"), GetLayout().Number("SearchDrop"),
                                     false};
    const int mirrored = static_cast<int>(GetLayout().Number("MirroredShield"));
    ui::Widget& place = Get<ui::Widget>("ShieldPlace");
    // The count matches the range of ShieldFor: a league start of 11 gives 10 shields, ids 0 to 9,
    // so the at() in Show stays within bounds.
    for (int id = 0; id < std::max(1, LeagueStart() - 1); ++id) {
        ui::Widget& root = place.Add(GetLayout().Instantiate("HomeShield"));
        ArenaShieldItem::Look look = rest;
        look.mirrored = id == mirrored;
        shields_.push_back(std::make_unique<ArenaShieldItem>(*this, root, id, look));
    }
    UpdateBanner();
    // A player already in an arena has the training behind them, so OnUpdate must not reveal the
    // first shield again.
    tutorialDone_ = CurrentArena() > 0;
    if (CurrentArena() <= 0) return;
    auto* session = cards::Services().session;
    const bool promoted = session != nullptr && session->LastBattleResult.ArenaPromotion;
    Show(ShieldFor(CurrentArena(), LeagueStart()), promoted, kPromotionRevealDelay);
}

void ArenaShieldsGUI::Show(int shield, bool reveal, float delay) {
    active_ = shields_.at(static_cast<std::size_t>(shield)).get();
    // Reads the arena when it runs, not when it is made, so a delayed reveal shows the data of
    // that later moment.
    auto show = [this] {
        const int arena = CurrentArena();
        const int leagueStart = LeagueStart();
        // The shield's picture stops at the last arena below the leagues. With leagues from 11,
        // arena 13 shows the shield of arena 10 with the league picture of 13 on it, while arena 4
        // shows only its own shield.
        active_->SetActive(ArenaSprite(std::min(arena, std::max(1, leagueStart - 1))), ArenaSprite(arena),
                           arena >= leagueStart, [this] {
                               if (openBrowser_) openBrowser_();
                           });
        UpdateBanner();
    };
    if (!reveal) {
        show();
        return;
    }
    revealing_ = true;
    BlockNavigation(true, true);
    active_->SetActiveDelayed(delay, show, [this] {
        revealing_ = false;
        if (auto* browser = ArenaInfoGUI::Find()) {
            // The cards are refreshed first, so that the browser opens with the player's current
            // copies.
            browser->UpdateArenaCards();
            // OpenArenaInfo toggles, so calling it on an open browser would close it.
            if (!browser->IsOpen()) browser->OpenArenaInfo();
        }
        BlockNavigation(false, true);
        // Cleared once the reveal has played, so that a later Start in the same session does not
        // repeat it.
        if (auto* session = cards::Services().session) session->LastBattleResult.ArenaPromotion = false;
    });
}

void ArenaShieldsGUI::FollowSearch() {
    auto* hub = Hub();
    if (hub == nullptr) return;
    const bool shown = active_ != nullptr && active_->Shown();
    hub->Home().SetShieldShowsTimer(shown);
    if (!shown) return;
    const bool searching = hub->Home().SearchActive();
    const double now = Time().unscaledTime;
    // Acts on the change only: calling SetAnimationActive every frame would restart its tweens
    // each time. The seconds count from the frame in which the search was noticed here.
    if (searching != searching_) {
        searching_ = searching;
        searchStarted_ = now;
        active_->SetAnimationActive(!searching, CurrentArena() == 0);
    }
    if (searching)
        active_->SetTimerText(std::to_string(shell::MainMenuGUI::SearchSeconds(searchStarted_, now)));
}

void ArenaShieldsGUI::UpdateBanner() {
    const auto* player = cards::Services().player;
    if (player == nullptr || !player->playerInfo) return;
    const int arena = player->playerInfo->CurrentArena;
    const int trophies = player->playerInfo->Ranking;
    // The remembered values start at -1, so even arena 0 with 0 trophies is written the first
    // time; after that the labels are touched only on a change.
    if (arena == shownArena_ && trophies == shownTrophies_) return;
    shownArena_ = arena;
    shownTrophies_ = trophies;
    const std::string term = "ArenasTexts/ArenaName" + std::to_string(arena);
    arenaName_->SetTerm(term, cards::Text(term));
    arenaTrophies_->SetText(std::to_string(trophies));
}

void ArenaShieldsGUI::OnUpdate() {
    if (!started_) return;
    for (auto& shield : shields_)
        shield->Update();
    UpdateBanner();
    FollowSearch();
    // The end of the training battles brings the player into the first arena: its shield is revealed.
    auto* hub = Hub();
    if (!tutorialDone_ && hub != nullptr && hub->TutorialFinishedHere()) {
        // Set before Show, so the reveal starts once and not again on the next frame.
        tutorialDone_ = true;
        Show(0, true, 0.0f);
    }
}

}  // namespace ombrel::progression
