/*
 * Builds the battle history screens on one shared list: the player's own battles, top battles by
 * arena, and the friendly battles of a player looked up by id. A screen is opened or searched,
 * asks the backend, and turns the reply into rows sorted newest first. Rows are owned by the
 * shared list, while the arena screen also keeps plain pointers to them, grouped by arena. The own
 * and arena screens remember a successful load and keep their rows across openings; the search
 * screen drops its rows before another query. The shared OnWake has to run before a panel is
 * opened, since it looks up the widgets used here.
 */
#include "social/history_gui.h"

#include "backend/backend_manager.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/session_persistent_data.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "social/board_kit.h"

#include <algorithm>

namespace ombrel::social {
namespace {

// Callers have to test the result for null; StartingArena reads a missing player as arena 1.
const protocol::PlayerInfo* Info() {
    return data::PlayerPart(cards::Stores().player, &data::PlayerDB::playerInfo);
}

}  // namespace

// ---- the shared list

void HistoryList::OnWake() {
    ui::Screen::OnWake();
    root_ = &Get<ui::Widget>("Root");
    container_ = &Get<ui::Widget>("Content");
    panel_ = &Get<ui::Widget>("PopUpContainer");
    backdrop_ = &Get<ui::Image>("Background");
    spinner_ = &Get<ui::Widget>("LoadingImage");
    noHistory_ = &Get<ui::Widget>("NoHistoryText");
    root_->SetActive(false);
    spinner_->SetActive(false);
    noHistory_->SetActive(false);
}

void HistoryList::OnUpdate() {
    // The hierarchy is asked rather than the spinner's own flag, so it does not turn under a
    // hidden panel.
    if (spinner_ && spinner_->ActiveInHierarchy()) spinner_->rect.rotation.z -= 1.0f;
}

bool HistoryList::IsOpen() const {
    return root_ && root_->Active();
}
bool HistoryList::SpinnerShown() const {
    return spinner_ && spinner_->Active();
}
bool HistoryList::NoHistoryShown() const {
    return noHistory_ && noHistory_->Active();
}

void HistoryList::ShowPanel(bool open, std::string_view hubName) {
    SetOpenFlag(hubName, open);
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    root_->SetActive(open);
    // Starting from zero gives the fade its full range even when an earlier one was cut short.
    if (open) backdrop_->alpha = 0;
    Tweening().Fade(*this, *backdrop_, open ? 1.0f : 0.0f, 0.15f);
}

// Gives both sides the same number of card tiles, that of the larger army but at most 8: with 6
// and 8 units both get 8, with 10 and 4 also 8. The tiles are in place before the row object
// receives the widget.
PlayerHistoryItem& HistoryList::AddRow(const protocol::BattleHistoryData& battle, bool ombrelTV,
                                       bool specificTV) {
    ui::Widget& root = container_->Add(GetLayout().Instantiate("HistoryRow"));
    for (const char* side : {"Side0", "Side1"}) {
        ui::Widget& cardsRow = *root.Find(side)->Find("Cards");
        const std::size_t tiles = std::max(battle.HostUnits.size(), battle.GuestUnits.size());
        for (std::size_t i = 0; i < std::min<std::size_t>(tiles, 8); ++i)
            cardsRow.Add(GetLayout().Instantiate("HistoryCard"));
    }
    // Held through unique_ptr, so the returned reference stays valid when the vector grows; the
    // arena lists rely on that until rows_ is cleared.
    rows_.push_back(std::make_unique<PlayerHistoryItem>(*this, root));
    rows_.back()->Initialize(battle, ombrelTV, specificTV);
    return *rows_.back();
}

// Stable, so battles with equal stamps keep the order in which they came: stamps 5, 9a, 9b become
// 9a, 9b, 5.
std::vector<protocol::BattleHistoryData> HistoryList::NewestFirst(
    std::vector<protocol::BattleHistoryData> battles) {
    std::stable_sort(battles.begin(), battles.end(),
                     [](const auto& a, const auto& b) { return a.MatchTimeStamp > b.MatchTimeStamp; });
    return battles;
}

// ---- the own history

void HistoryGUI::MyAwake(shell::MainMenuController&) {
    Awake();
}

void HistoryGUI::Awake() {
    // Both MyAwake and OpenAnimation lead here; without the guard a click would run its action
    // twice.
    if (awake_) return;
    awake_ = true;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
}

void HistoryGUI::OpenAnimation(bool open) {
    Awake();
    ShowPanel(open, HubName());
    if (!open) {
        EnableBattles(false);
        return;
    }
    // A failed reply leaves the flag unset, so the next opening asks again; after a success the
    // existing rows are reused.
    if (!battlesLoaded_) {
        spinner_->SetActive(true);
        if (auto* backend = cards::Stores().backend) {
            backend->GetPlayerBattleHistory(
                backend::ReplyCallback<bool, std::optional<protocol::PlayerBattlesOutputData>>(
                    Life(), [this](bool ok, std::optional<protocol::PlayerBattlesOutputData> data) {
                        ReceiveOutputData(ok, std::move(data));
                    }));
        }
    }
    Tweening().Complete(panel_);
    // Back to natural size before the punch, so quick reopening does not start from a scale left
    // mid-animation.
    panel_->rect.scale = {1, 1};
    Tweening().PunchScale(*this, *panel_, glm::vec2(0.12f), 0.15f, 10, 1).OnComplete([this] {
        EnableBattles(true);
    });
    cards::SendAnalytics("NAVIGATION_HISTORY");
}

void HistoryGUI::ReceiveOutputData(bool response, std::optional<protocol::PlayerBattlesOutputData> data) {
    if (!response || !data) return;
    battlesLoaded_ = true;
    spinner_->SetActive(false);
    StartRoutine(InstantiateBattles(NewestFirst(std::move(data->PlayerBattlesHistory))));
}

// Adds one row per frame to spread the cost of a long history. The vector is taken by value
// because it must live in the coroutine across the waits, after the caller has returned.
engine::Routine HistoryGUI::InstantiateBattles(std::vector<protocol::BattleHistoryData> battles) {
    noHistory_->SetActive(battles.empty());
    for (const auto& battle : battles) {
        PlayerHistoryItem& row = AddRow(battle, false, false);
        // The panel may be closed while rows are still being built; such rows start hidden and are
        // shown by EnableBattles at the next opening.
        row.Root().SetActive(root_->Active());
        co_await engine::WaitEndOfFrame{};
    }
}

void HistoryGUI::EnableBattles(bool enable) {
    for (const auto& row : rows_) {
        row->Root().SetActive(enable);
        // Rows outlive a closing, so their time is set again whenever they are shown.
        if (enable) row->SetTime();
    }
    if (enable) spinner_->SetActive(false);
}

// ---- the replay TV

void TopHistoryGUI::MyAwake(shell::MainMenuController&) {
    Awake();
}

std::int32_t TopHistoryGUI::LeagueStart() const {
    const auto* meta = cards::Stores().meta;
    // A configured start of 1 or less is refused in favour of 9: StartingArena clamps to between 1
    // and this value minus 1, and std::clamp is undefined when the upper bound is below the lower.
    if (meta && meta->SeasonsConfig && meta->SeasonsConfig->ArenaLeagueStart > 1)
        return meta->SeasonsConfig->ArenaLeagueStart;
    return 9;
}

std::int32_t TopHistoryGUI::StartingArena() const {
    const std::int32_t arena = Info() ? Info()->CurrentArena : 1;
    // With leagues starting at 9, arena 12 becomes 8 and arena 0 becomes 1.
    return std::clamp(arena, 1, LeagueStart() - 1);
}

void TopHistoryGUI::WriteTitle(std::int32_t arena) {
    Get<ui::Label>("TitleText").SetText(cards::Text("HistoryTexts/arena") + " " + std::to_string(arena));
    Get<ui::Image>("TitleArenaSprite").sprite = ArenaSprite(arena);
}

void TopHistoryGUI::Awake() {
    if (awake_) return;
    awake_ = true;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("PrevButton").onClick.Add(Life(), [this] { SwitchArena(false); });
    Get<ui::Button>("NextButton").onClick.Add(Life(), [this] { SwitchArena(true); });
    WriteTitle(StartingArena());
}

void TopHistoryGUI::OpenAnimation(bool open) {
    Awake();
    ShowPanel(open, HubName());
    if (!open) return;
    Tweening().Complete(panel_);
    panel_->rect.scale = {1, 1};
    // The request waits for the punch to end; GetBattles returns at once if the battles are
    // already there.
    Tweening().PunchScale(*this, *panel_, glm::vec2(0.12f), 0.15f, 10, 1).OnComplete([this] {
        GetBattles();
    });
    cards::SendAnalytics("NAVIGATION_OMBRELTV");
}

void TopHistoryGUI::GetBattles() {
    if (battlesLoaded_) return;
    auto* backend = cards::Stores().backend;
    if (!backend) return;
    spinner_->SetActive(true);
    backend->GetTopBattlesHistory(backend::ReplyCallback<bool, std::optional<protocol::OmbrelTVOutputData>>(
        Life(), [this](bool ok, std::optional<protocol::OmbrelTVOutputData> data) {
            ReceiveOutputData(ok, std::move(data));
        }));
}

void TopHistoryGUI::ReceiveOutputData(bool response, std::optional<protocol::OmbrelTVOutputData> data) {
    if (!response || !data) return;
    // Must be set before the rows are built, because that ends in EnableArenaBattles, which reads
    // the flag to decide whether an empty arena shows its text.
    battlesLoaded_ = true;
    InstantiateBattles(*data);
}

void TopHistoryGUI::InstantiateBattles(const protocol::OmbrelTVOutputData& data) {
    spinner_->SetActive(false);
    // Without a session the version test below drops every battle, leaving the arenas with empty
    // lists.
    const auto* session = cards::Stores().session;
    for (const auto& arena : data.ArenaBattles) {
        std::vector<PlayerHistoryItem*> list;
        // Works on a sorted copy, as the reply is const here.
        for (const auto& battle : NewestFirst(arena.TopBattles)) {
            // A replay of another version of the battle would not play here.
            if (!session || battle.SimVersion != session->SimVersion) continue;
            PlayerHistoryItem& row = AddRow(battle, true, false);
            row.Root().SetActive(false);
            list.push_back(&row);
        }
        // Pushed even when empty, because the arena number is used directly as the index: arena 3
        // shows the entry at position 3.
        arenaRows_.push_back(std::move(list));
    }
    // Replaces an arena picked with the arrows before the reply came.
    SwitchArena(StartingArena());
}

void TopHistoryGUI::SwitchArena(std::int32_t arena) {
    currentArena_ = arena;
    WriteTitle(currentArena_);
    EnableArenaBattles(currentArena_);
}

// The overload is chosen by argument type: a bool is a direction, an integer an arena number. The
// arrows wrap around below the leagues: with a league start of 9, next from 8 gives 1 and previous
// from 1 gives 8. A current arena of 0 means none was chosen yet, so the step counts from the
// starting arena.
void TopHistoryGUI::SwitchArena(bool next) {
    const std::int32_t league = LeagueStart();
    std::int32_t arena = currentArena_ == 0 ? StartingArena() : currentArena_;
    if (next) {
        if (++arena >= league) arena = 1;
    } else {
        if (--arena <= 0) arena = league - 1;
    }
    SwitchArena(arena);
}

void TopHistoryGUI::EnableArenaBattles(std::int32_t arena) {
    noHistory_->SetActive(false);
    for (auto& list : arenaRows_)
        for (auto* row : list)
            row->Root().SetActive(false);
    // Arenas beyond the reply's lists count as empty; the test also guards both index uses below.
    const bool known = arena >= 0 && static_cast<std::size_t>(arena) < arenaRows_.size();
    if (known) {
        for (auto* row : arenaRows_[static_cast<std::size_t>(arena)]) {
            row->Root().SetActive(true);
            row->SetTime();
        }
    }
    // Before the answer the spinner says enough; after it an empty arena says so.
    noHistory_->SetActive(battlesLoaded_ && (!known || arenaRows_[static_cast<std::size_t>(arena)].empty()));
}

// ---- another player's friendly battles

void SpecificHistoryGUI::MyAwake(shell::MainMenuController&) {
    Awake();
}

void SpecificHistoryGUI::Awake() {
    if (awake_) return;
    awake_ = true;
    input_ = &Get<ui::InputField>("Input");
    input_->characterLimit = 64;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { Open(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { Open(false); });
    Get<ui::Button>("SearchButton").onClick.Add(Life(), [this] { SearchBattles(); });
}

// Closing hides the panel at once without a fade, and the rows of the last search stay for the
// next opening.
void SpecificHistoryGUI::Open(bool open) {
    Awake();
    SetOpenFlag(HubName(), open);
    root_->SetActive(open);
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    if (open) {
        backdrop_->alpha = 0;
        Tweening().Fade(*this, *backdrop_, 1.0f, 0.15f);
    }
}

void SpecificHistoryGUI::SearchBattles() {
    Awake();
    // The widgets are destroyed while the row objects can still reach them; clearing first would
    // lose those handles.
    for (auto& row : rows_)
        row->Root().Destroy();
    rows_.clear();
    spinner_->SetActive(true);
    noHistory_->SetActive(false);
    Get<ui::Widget>("SearchHint").SetActive(false);
    // Taken out before the field is emptied, or the search would go out blank.
    std::string id = input_->Text();
    input_->SetText("");
    auto* backend = cards::Stores().backend;
    if (!backend) return;
    backend->GetOtherPlayerFriendlyBattles(
        std::move(id), backend::ReplyCallback<bool, std::optional<protocol::PlayerBattlesOutputData>>(
                           Life(), [this](bool ok, std::optional<protocol::PlayerBattlesOutputData> data) {
                               ReceiveOutputData(ok, std::move(data));
                           }));
}

void SpecificHistoryGUI::ReceiveOutputData(bool response,
                                           std::optional<protocol::PlayerBattlesOutputData> data) {
    spinner_->SetActive(false);
    if (!response || !data) {
        log::Error("Error");
        // A failed search shows the same text as one without battles; the earlier rows are already
        // gone.
        noHistory_->SetActive(true);
        return;
    }
    auto battles = NewestFirst(std::move(data->PlayerBattlesHistory));
    noHistory_->SetActive(battles.empty());
    for (const auto& battle : battles)
        AddRow(battle, true, true);
}

}  // namespace ombrel::social
