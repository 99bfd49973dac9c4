/*
 * Turns ranking replies into pooled rows for two pop-up screens. Opening a screen or changing its
 * tab or scope leads to a fetch method, which either draws a recent cached reply or asks the
 * backend. A successful reply is stored under the scope it was requested for and drawn only if
 * that scope is still chosen. The drawing methods read the cache, so both paths end in the same
 * code. The base class keeps the player rows and their two caches, while the derived screens
 * supply the request and the row type. Awake has to run before drawing, because it creates the
 * rows that are filled by index.
 */
#include "social/leaderboard_gui.h"

#include "backend/backend_manager.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "shell/main_menu_controller.h"
#include "social/board_kit.h"
#include "social/pass_holder_name.h"
#include "social/squad_info_gui.h"

#include <algorithm>

namespace ombrel::social {
namespace {

using Type = PlayerLeaderboardItem::E_LeaderboardType;

// Callers treat null as no known player: a row is then not marked as the player's own, and a local
// squad request goes out with an empty country.
const protocol::PlayerInfo* Info() {
    return data::PlayerPart(cards::Stores().player, &data::PlayerDB::playerInfo);
}

// Null without a player store or without a squad; SetSquads then marks no row as the player's own.
const protocol::PlayerSquad* OwnSquad() {
    const auto* player = cards::Stores().player;
    return player ? player->playerSquad.get() : nullptr;
}

const glm::vec4 kPlaces[4] = {
    {1.0f, 0.78f, 0.15f, 1}, {0.80f, 0.85f, 0.92f, 1}, {0.85f, 0.55f, 0.30f, 1}, {0.72f, 0.78f, 0.93f, 1}};

}  // namespace

// ---- a player's row

PlayerLeaderboardItem::PlayerLeaderboardItem(ui::Widget& root) : root_(root) {}

// The range test keeps the index inside the array: place 2 gives kPlaces[1], while places 0 and 4
// both give the last entry.
glm::vec4 PlayerLeaderboardItem::RankingColor(std::int32_t position) {
    return position >= 1 && position <= 3 ? kPlaces[position - 1] : kPlaces[3];
}

// Runs again on the same row at each redraw, so whatever the last player left visible must be set
// or hidden here. The root has to be a button, since the cast is unchecked.
void PlayerLeaderboardItem::Initialise(const protocol::RankingPlayerData& data, E_LeaderboardType type) {
    playerID_ = data.PlayerID;
    taps_ = std::make_unique<Lifetime>();
    auto& button = static_cast<ui::Button&>(root_);
    // Without this a reused row would keep the tap of its former player and open that profile as
    // well.
    button.onClick.Clear();
    button.onClick.Add(*taps_, [id = playerID_] { RequestProfile(id); });
    auto& position = *root_.Find<ui::Label>("LeadeboardPositionText");
    position.SetText(std::to_string(data.LeaderBoardPosition));
    auto& name = *root_.Find<ui::Label>("PlayerNameText");
    name.SetText(data.UserName);
    ShowPassHolderName(name, data.SeasonPass);
    root_.Find<ui::Label>("CupsText")->SetText(std::to_string(data.Ranking));
    root_.Find("IsPlayerImage")->SetActive(Info() && data.PlayerID == Info()->PlayerID);
    const glm::vec4 colour = RankingColor(data.LeaderBoardPosition);
    root_.Find<ui::Image>("FrameImage")->color = colour;
    position.color = data.LeaderBoardPosition <= 3 ? glm::vec4(0.06f, 0.09f, 0.2f, 1) : glm::vec4(1);
    const bool squad = IsSquadName(data.SquadName);
    auto& clan = *root_.Find<ui::Label>("ClanText");
    auto& badge = *root_.Find("BadgeContainer");
    clan.SetActive(squad);
    badge.SetActive(squad);
    // With no squad the label and badge are already hidden, so their old contents can stay.
    if (squad) {
        clan.SetText(data.SquadName);
        PaintBadge(badge, data.SquadBackground, data.SquadFrame, data.SquadIcon, data.ColorR, data.ColorG,
                   data.ColorB);
    }
    // A row starts out as a trophy row each time; SetWave then swaps the two containers for the
    // horde board.
    root_.Find("WaveContainer")->SetActive(false);
    root_.Find("CupsContainer")->SetActive(true);
    // On the horde board Ranking carries the wave: a value of 12 is written to both texts, but
    // only WaveText stays visible.
    if (type == E_LeaderboardType::HORDE) SetWave(data.Ranking);
}

void PlayerLeaderboardItem::SetWave(std::int32_t wave) {
    root_.Find<ui::Label>("WaveText")->SetText(std::to_string(wave));
    root_.Find("WaveContainer")->SetActive(true);
    root_.Find("CupsContainer")->SetActive(false);
}

// ---- the shared ranking screen

void RankingScreen::OnWake() {
    ui::Screen::OnWake();
    root_ = &Get<ui::Widget>("Root");
    panel_ = &Get<ui::Widget>("PopUpContainer");
    backdrop_ = &Get<ui::Image>("Background");
    spinner_ = &Get<ui::Widget>("LoadingImage");
    container_ = &Get<ui::Widget>("LeaderboardContainer");
    emptyText_ = &Get<ui::Widget>("NoRankText");
    knob_ = &Get<ui::Widget>("GlobalLocalKnob");
    // The screen starts closed, and IsOpen stays false until Show turns the root on.
    root_->SetActive(false);
    emptyText_->SetActive(false);
    spinner_->SetActive(false);
}

void RankingScreen::OnUpdate() {
    // The pointer is null until OnWake has run. Testing the whole hierarchy stops the turning
    // while a parent is hidden, even if the spinner itself is still switched on.
    if (spinner_ && spinner_->ActiveInHierarchy()) spinner_->rect.rotation.z -= 1.0f;
}

double RankingScreen::Now() const {
    return Time().time;
}
bool RankingScreen::IsOpen() const {
    return root_ && root_->Active();
}
bool RankingScreen::SpinnerShown() const {
    return spinner_ && spinner_->Active();
}

// The pointers stay owned by players_, and a later redraw can put another player into the same
// row. Rows are filled from the front, so pool order is also list order.
std::vector<const PlayerLeaderboardItem*> RankingScreen::ShownPlayers() const {
    std::vector<const PlayerLeaderboardItem*> shown;
    for (const auto& row : players_)
        if (row->Root().Active()) shown.push_back(row.get());
    return shown;
}

// Must run once per screen, after OnWake has set container_. A second run would append another
// hundred rows, which is why both Awake methods guard it with a flag.
void RankingScreen::WireCommon() {
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        ui::Widget& row = container_->Add(GetLayout().Instantiate("PlayerRow"));
        row.SetActive(false);
        players_.push_back(std::make_unique<PlayerLeaderboardItem>(row));
    }
}

void RankingScreen::Show(bool open) {
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    root_->SetActive(open);
    // Starts the fade from clear even when an earlier fade stopped halfway.
    if (open) backdrop_->alpha = 0;
    Tweening().Fade(*this, *backdrop_, open ? 1.0f : 0.0f, 0.15f);
    if (!open) return;
    // Ends a punch still running from a previous opening and restores full size, so that quick
    // reopening does not start the next punch from a distorted scale.
    Tweening().Complete(panel_);
    panel_->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *panel_, glm::vec2(0.12f), 0.15f, 10, 1);
}

// The two ends of the switch are marker widgets in the layout, so the knob's travel is set there
// and not in code. Call it after changing isLocalLeaderboard.
void RankingScreen::MoveKnob() {
    const ui::Widget& place = Get<ui::Widget>(isLocalLeaderboard ? "LocalPosition" : "GlobalPosition");
    Tweening().Move(*this, *knob_, place.rect.position, 0.15f);
    Get<ui::Label>("ScopeText")
        .SetTerm(isLocalLeaderboard ? "LeaderboardTexts/local" : "LeaderboardTexts/global",
                 cards::Text(isLocalLeaderboard ? "LeaderboardTexts/local" : "LeaderboardTexts/global"));
}

// This clears the empty notice too, so SetPlayers has to decide on that notice after calling it.
void RankingScreen::HidePlayers() {
    for (auto& row : players_)
        row->Root().SetActive(false);
    emptyText_->SetActive(false);
}

void RankingScreen::GetPlayerRankingData() {
    const bool local = isLocalLeaderboard;
    Cached& cache = Cache(local);
    // A reply stored at second 100 is redrawn up to and including second 159; after that the
    // server is asked again.
    if (cache.data && Now() <= cache.time + kCacheSeconds) {
        SetPlayers();
        return;
    }
    spinner_->SetActive(true);
    // The scope is captured by value because the player may flip the switch before the answer
    // comes.
    AskPlayers(local, [this, local](bool ok, protocol::GetLeaderboardOutputData data) {
        ResponseGetPlayerRankingData(local, ok, data);
    });
}

void RankingScreen::ResponseGetPlayerRankingData(bool local, bool response,
                                                 const protocol::GetLeaderboardOutputData& data) {
    if (!response) return;
    // Kept under the scope it was asked for, whatever is chosen now.
    Cached& cache = Cache(local);
    cache.data = data;
    // Stamped on arrival, so time spent waiting for the server does not shorten the life of the
    // cached list.
    cache.time = Now();
    // An answer for the other scope is now cached for a later switch, but must not replace the
    // list on screen.
    if (local != isLocalLeaderboard) return;
    SetPlayers();
    spinner_->SetActive(false);
}

void RankingScreen::SetPlayers() {
    // A reply can land after the player has gone to another tab. Squad rows share the same
    // container, so drawing now would mix the two lists.
    if (!ShowsPlayers()) return;
    // The new list may be shorter: if 100 rows were shown and 40 arrive, the last 60 must stay
    // hidden.
    HidePlayers();
    const Cached& cache = Cache(isLocalLeaderboard);
    if (!cache.data) return;
    const auto& rows = cache.data->RankingData;
    // Entries beyond the pool are dropped, which keeps players_[i] in range.
    const std::size_t n = std::min(rows.size(), kPoolSize);
    for (std::size_t i = 0; i < n; ++i) {
        players_[i]->Initialise(rows[i], RowType());
        players_[i]->Root().SetActive(true);
    }
    // A board nobody is on yet says so rather than leaving the panel blank.
    emptyText_->SetActive(n == 0);
    spinner_->SetActive(false);
}

// ---- players, squads and the hall of fame

void LeaderboardGUI::MyAwake(shell::MainMenuController&) {
    Awake();
}

// Reached from both the hub and OpenAnimation, whichever comes first. The widget lookups must
// precede SwitchTab, which uses those pointers.
void LeaderboardGUI::Awake() {
    if (awake_) return;
    awake_ = true;
    hallOfFame_ = &Get<ui::Widget>("HallOfFameScroll");
    listView_ = &Get<ui::Widget>("LeaderboardScroll");
    scopeSwitch_ = &Get<ui::Widget>("GlobalLocalSlider");
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    // The layout counts tabs from 1 and the code from 0, so Tab1Button selects tab 0. The number
    // is captured by value, as the loop variable is gone by the time of a tap.
    for (int tab = 0; tab < 3; ++tab)
        Get<ui::Button>("Tab" + std::to_string(tab + 1) + "Button").onClick.Add(Life(), [this, tab] {
            SwitchTab(tab);
        });
    Get<ui::Button>("GlobalLocalKnob").onClick.Add(Life(), [this] { SwitchGlobalLocal(); });
    Get<ui::Button>("ScopeButton").onClick.Add(Life(), [this] { SwitchGlobalLocal(); });
    WireCommon();
    // Squad rows go into the same container as the player rows, so each tab has to hide the
    // other's rows before showing its own.
    for (std::size_t i = 0; i < kPoolSize; ++i) {
        ui::Widget& row = container_->Add(GetLayout().Instantiate("BoardSquadRow"));
        row.SetActive(false);
        squads_.push_back(&row);
    }
    GetHallRankingData();
    // Sets the first visible state and also fetches the player list, so a request can go out
    // before the screen is opened.
    SwitchTab(0);
}

void LeaderboardGUI::GetHallRankingData() {
    const auto* meta = cards::Stores().meta;
    if (!meta || !meta->SeasonsData) return;
    const auto& seasons = meta->SeasonsData->SeasonsTopPlayers;
    ui::Widget& hall = Get<ui::Widget>("HallOfFameContainer");
    // The test comes before the decrement, so three seasons are visited as 2, 1, 0 and an empty
    // list not at all. The last season in the list ends up on top.
    for (std::size_t i = seasons.size(); i-- > 0;) {
        ui::Widget& block = hall.Add(GetLayout().Instantiate("SeasonBlock"));
        block.Find<ui::Label>("SeasonDate")
            ->SetText(cards::Text("LeaderboardTexts/ended") + seasons[i].SeasonDate);
        // Named as the season pass names it; a list without numbers goes by place, from season 1.
        const std::int32_t number =
            seasons[i].SeasonNumber > 0 ? seasons[i].SeasonNumber : static_cast<std::int32_t>(i) + 1;
        block.Find<ui::Label>("SeasonName")
            ->SetText(cards::Text("SeasonsTexts/name" + std::to_string(number)));
        seasonBlocks_.push_back(&block);
        for (std::size_t k = 0; k < seasons[i].SeasonWinners.size(); ++k) {
            const auto& winner = seasons[i].SeasonWinners[k];
            // A winner is recast as ranking data so that the ordinary player row can draw it. The
            // place comes from the order in the list: index 0 becomes place 1.
            protocol::RankingPlayerData data;
            data.LeaderBoardPosition = static_cast<std::int32_t>(k) + 1;
            data.PlayerID = winner.UserID;
            data.UserName = winner.UserName;
            data.Ranking = winner.UserRanking;
            data.SquadName = "NONE";
            ui::Widget& row = block.Add(GetLayout().Instantiate("PlayerRow"));
            // Kept apart from players_, so HidePlayers and the refills never touch the hall's
            // rows.
            winners_.push_back(std::make_unique<PlayerLeaderboardItem>(row));
            winners_.back()->Initialise(data, Type::PLAYER);
        }
    }
}

void LeaderboardGUI::OpenAnimation(bool open) {
    Awake();
    SetOpenFlag(HubName(), open);
    Show(open);
    if (!open) return;
    // Each opening goes through the cache check again, so a list that has expired since the last
    // visit is renewed. The hall needs no request.
    if (activeTab == 0) GetPlayerRankingData();
    if (activeTab == 1) GetClanRankingData();
    cards::SendAnalytics("NAVIGATION_LEADORBARD");
}

LeaderboardGUI::~LeaderboardGUI() {
    LeavePlace();
}

void LeaderboardGUI::OnWake() {
    RankingScreen::OnWake();
    ReplaceInPlace();
}

void LeaderboardGUI::OnDestroy() {
    LeavePlace();
    RankingScreen::OnDestroy();
}

void LeaderboardGUI::SetSeasonEndText(const std::string& text) {
    Get<ui::Label>("LeaderboardSeasonEndText").SetText(text);
}

void LeaderboardGUI::SwitchTab(int tab) {
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    activeTab = tab;
    for (int i = 0; i < 3; ++i)
        Get<ui::Widget>("Tab" + std::to_string(i + 1) + "On").SetActive(i == tab);
    // Everything is switched off first, then each branch turns on only what its tab needs, so
    // nothing carries over from the previous tab.
    listView_->SetActive(false);
    hallOfFame_->SetActive(false);
    Get<ui::Widget>("NoSeasonsText").SetActive(false);
    emptyText_->SetActive(false);
    scopeSwitch_->SetActive(false);
    if (tab == 2) {
        hallOfFame_->SetActive(true);
        // The hall loads nothing, so a spinner left on by another tab's request is cleared.
        spinner_->SetActive(false);
        Get<ui::Widget>("NoSeasonsText").SetActive(seasonBlocks_.empty());
        Get<ui::Widget>("HallOfFameContainer").RebuildLayout();
    } else if (tab == 1) {
        scopeSwitch_->SetActive(true);
        listView_->SetActive(true);
        HidePlayers();
        GetClanRankingData();
    } else {
        listView_->SetActive(true);
        scopeSwitch_->SetActive(true);
        HideSquads();
        GetPlayerRankingData();
    }
}

void LeaderboardGUI::SwitchGlobalLocal() {
    // The hall has no scope, and SwitchTab hides the switch there too.
    if (activeTab == 2) return;
    isLocalLeaderboard = !isLocalLeaderboard;
    MoveKnob();
    // The old scope's rows go at once, so they are not seen under the new scope's name while a
    // request is pending.
    HidePlayers();
    HideSquads();
    if (activeTab == 1)
        GetClanRankingData();
    else
        GetPlayerRankingData();
}

void LeaderboardGUI::AskPlayers(bool local,
                                std::function<void(bool, protocol::GetLeaderboardOutputData)> done) {
    if (auto* backend = cards::Stores().backend)
        backend->GetPlayersLeaderboard(
            local, backend::ReplyCallback<bool, protocol::GetLeaderboardOutputData>(Life(), done));
}

void LeaderboardGUI::HideSquads() {
    for (auto* row : squads_)
        row->SetActive(false);
}

// Follows the same cache rule as the player list, with separate caches for squads.
void LeaderboardGUI::GetClanRankingData() {
    const bool local = isLocalLeaderboard;
    SquadCache& cache = local ? localSquads_ : globalSquads_;
    if (cache.data && Now() <= cache.time + kCacheSeconds) {
        SetSquads();
        return;
    }
    spinner_->SetActive(true);
    auto* backend = cards::Stores().backend;
    if (!backend) return;
    // Empty for the world list, and also for the local one when there is no player info.
    const std::string country = local && Info() ? Info()->Country : std::string();
    backend->ListTopSquadsRequest(country, "",
                                  backend::ReplyCallback<bool, protocol::GetSquadsOutputData>(
                                      Life(), [this, local](bool ok, protocol::GetSquadsOutputData data) {
                                          OnSquadListReceived(local, ok, data);
                                      }));
}

void LeaderboardGUI::OnSquadListReceived(bool local, bool response,
                                         const protocol::GetSquadsOutputData& data) {
    if (!response) return;
    SquadCache& cache = local ? localSquads_ : globalSquads_;
    cache.data = data;
    cache.time = Now();
    // The reply stays cached under its own scope, but the rows on screen belong to the other one.
    if (local != isLocalLeaderboard) return;
    SetSquads();
    spinner_->SetActive(false);
}

void LeaderboardGUI::SetSquads() {
    // Ignores a reply that arrives after the squad tab was left; the cached data is drawn on
    // return if still fresh.
    if (activeTab != 1) return;
    HideSquads();
    squadIds_.clear();
    const SquadCache& cache = isLocalLeaderboard ? localSquads_ : globalSquads_;
    if (!cache.data) return;
    // A copy, because it is cut and sorted below while the cache keeps the reply as it came.
    auto list = cache.data->SquadLists;
    if (list.size() > kPoolSize) list.resize(kPoolSize);
    // The most squad trophies first; equal squads keep the order they came in.
    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return a.SquadRanking > b.SquadRanking; });
    const auto* own = OwnSquad();
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& squad = list[i];
        auto& row = static_cast<ui::Button&>(*squads_[i]);
        // The place is counted from the sorted order: squads arriving with 500, 900 and 900
        // trophies get places 3, 1 and 2.
        row.Find<ui::Label>("PositionText")->SetText(std::to_string(i + 1));
        row.Find<ui::Widget>("IsOwnSquad")->SetActive(own && own->SquadID == squad.SquadID);
        row.onClick.Clear();
        // The id is copied because the list ends with this call. The info screen is looked up at
        // the tap, and nothing happens if there is none.
        row.onClick.Add(Life(), [this, id = squad.SquadID] {
            if (auto* info = SquadInfoGUI::Find()) info->ShowSquad(id, *this);
        });
        row.Find<ui::Label>("SquadNameText")->SetText(squad.SquadName);
        row.Find<ui::Label>("MembersText")->SetText(std::to_string(squad.MembersCount) + "/50");
        row.Find<ui::Label>("CupsText")->SetText(std::to_string(squad.SquadRanking));
        PaintBadge(*row.Find("BadgeContainer"), squad.SquadBackground, squad.SquadFrame, squad.SquadIcon,
                   squad.ColorR, squad.ColorG, squad.ColorB);
        row.SetActive(true);
        // Added in drawing order, so ShownSquads matches the rows from top to bottom.
        squadIds_.push_back(squad.SquadID);
    }
    spinner_->SetActive(false);
}

std::vector<std::string> LeaderboardGUI::ShownSquads() const {
    return squadIds_;
}

// ---- the horde's waves

void HordeLeaderboardGUI::MyAwake(shell::MainMenuController&) {
    Awake();
}

// Only wires buttons and makes rows; the first request waits for OpenAnimation.
void HordeLeaderboardGUI::Awake() {
    if (awake_) return;
    awake_ = true;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("GlobalLocalKnob").onClick.Add(Life(), [this] { SwitchGlobalLocal(); });
    Get<ui::Button>("ScopeButton").onClick.Add(Life(), [this] { SwitchGlobalLocal(); });
    WireCommon();
}

void HordeLeaderboardGUI::OpenAnimation(bool open) {
    Awake();
    // With a profile open over the list, closing closes the profile only.
    if (!open && OpenFlag("ProfileGUI")) {
        if (auto* hub = shell::MainMenuController::Find())
            if (auto* profile = hub->Screen("ProfileGUI")) profile->CloseFromBack();
        // Leaves before the open flag is touched, so the board stays open and a later close, with
        // the profile gone, reaches Show.
        return;
    }
    SetOpenFlag(HubName(), open);
    Show(open);
    if (!open) return;
    GetPlayerRankingData();
    cards::SendAnalytics("NAVIGATION_LEADORBARD");
}

// There is just one list here, so no tab is checked and a fetch always follows.
void HordeLeaderboardGUI::SwitchGlobalLocal() {
    isLocalLeaderboard = !isLocalLeaderboard;
    MoveKnob();
    HidePlayers();
    GetPlayerRankingData();
}

// The only step that differs from the trophy board's fetch; caching and drawing stay in the base
// class.
void HordeLeaderboardGUI::AskPlayers(bool local,
                                     std::function<void(bool, protocol::GetLeaderboardOutputData)> done) {
    if (auto* backend = cards::Stores().backend)
        backend->GetPlayersHordeLeaderboard(
            local, backend::ReplyCallback<bool, protocol::GetLeaderboardOutputData>(Life(), done));
}

}  // namespace ombrel::social
