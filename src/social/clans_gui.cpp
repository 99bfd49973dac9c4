/*
 * Lists squads, looks one up by tag and opens the information pop-up for either. Every fetch goes
 * through GetSquadsList, whose reply refills a fixed pool of row widgets. While the lock widget is
 * active OnUpdate watches the tutorial step, and UnlockClans then picks the own-squad panel or
 * this one. The lock widget's active state is itself the locked state, with no separate flag to
 * keep in step.
 */
#include "social/clans_gui.h"

#include "core/clock.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/toggle.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "social/badge_look.h"
#include "social/friends_gui.h"
#include "social/player_name_gui.h"
#include "social/squad_info_gui.h"
#include "social/squad_rules.h"
#include "social/your_clan_gui.h"

#include <algorithm>
#include <cctype>

namespace ombrel::social {
namespace {

constexpr double kRefetchSeconds = 59.0;

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}
shell::GameServices& Services() {
    return shell::GameServices::Instance();
}
void PlayClick() {
    shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
}

}  // namespace

void ClansGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    panel_ = &Get<ui::Widget>("Panel");
    lock_ = &Get<ui::Widget>("screenText2");
    content_ = &Get<ui::Widget>("SquadsContent");
    searchInput_ = &Get<ui::InputField>("searchInput");
    joinInput_ = &Get<ui::InputField>("joinInput");
    scope_ = &Get<ui::Toggle>("GlobalLocalKnob");
    panel_->SetActive(false);
    // The squads stay locked until the training battles are done.
    auto& info = Services().Player().playerInfo;
    // Step 5 still locks and step 6 opens, and a missing player record counts as locked. OnUpdate
    // tests the same limit, so the two must change together.
    lock_->SetActive(!info || info->TutorialStep <= 5);
}

void ClansGUI::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

void ClansGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    Get<ui::Button>("searchButton").onClick.Add(Life(), [this] {
        PlayClick();
        GetSquadsList();
    });
    Get<ui::Button>("joinButton").onClick.Add(Life(), [this] {
        PlayClick();
        JoinButtonAction();
    });
    Get<ui::Button>("CreateOpenButton").onClick.Add(Life(), [] {
        PlayClick();
        if (auto* own = YourClanGUI::Find()) own->OpenAnimation(true);
    });
    // Set before the listener is added, so putting the knob in its starting position cannot
    // trigger a fetch.
    scope_->SetOn(false, false);
    scope_->onValueChanged.Add(Life(), [this](bool local) {
        PlayClick();
        isLocalLeaderboard_ = local;
        GetSquadsList();
    });
    searchInput_->onSubmit.Add(Life(), [this](const std::string&) { GetSquadsList(); });
    searchInput_->onValueChanged.Add(Life(), [this](const std::string& text) {
        const char* term = text.empty() ? "ClansTexts/random" : "ClansTexts/search";
        Get<ui::Button>("searchButton").Find<ui::Label>("Label")->SetTerm(term, Term(term));
    });
    // The rows are created once, hidden, and reused by every reply.
    for (int i = 0; i < kRows; ++i) {
        auto& row = content_->Add(GetLayout().Instantiate("SquadRow"));
        row.SetActive(false);
        rows_.push_back(&row);
    }
    // Fetching before the unlock stamps lastSearchTime_. If UnlockClans then opens this panel,
    // OpenAnimation finds the list fresh and does not ask a second time.
    GetSquadsList();
    if (!LockedClans()) UnlockClans();
}

bool ClansGUI::IsOpen() const {
    return panel_->Active();
}
bool ClansGUI::LockedClans() const {
    return lock_->Active();
}

void ClansGUI::UnlockClans() {
    lock_->SetActive(false);
    if (PlayerHasSquad(Services().Player().playerSquad.get())) {
        if (auto* own = YourClanGUI::Find()) own->OpenAnimation(true);
    } else {
        OpenAnimation(true);
    }
}

void ClansGUI::OnUpdate() {
    if (!LockedClans()) return;
    auto& info = Services().Player().playerInfo;
    if (!info || info->TutorialStep <= 5) return;
    // The last training battle was won in these menus: the friends panel, still empty from the
    // menus' start, is built now that the social page opens.
    if (hub_)
        if (auto* friends = dynamic_cast<FriendsGUI*>(hub_->Screen("FriendsGUI"))) friends->MyAwake();
    // Hides the lock, so the next frame leaves at the first test and the panels are opened only
    // once.
    UnlockClans();
}

void ClansGUI::OpenAnimation(bool open) {
    panel_->SetActive(open);
    // Closing stops here and leaves the other panels alone. Opening goes on to close the own-squad
    // and friends panels, so they do not show together with this one.
    if (!open) return;
    if (auto* own = YourClanGUI::Find()) own->OpenAnimation(false);
    if (hub_)
        if (auto* friends = dynamic_cast<FriendsGUI*>(hub_->Screen("FriendsGUI")))
            friends->OpenAnimation(false);
    // Reopening 30 seconds after the last fetch keeps the rows as they are, while 60 seconds after
    // it asks again.
    if (Clock::Current().MonotonicSeconds() - lastSearchTime_ > kRefetchSeconds) GetSquadsList();
}

void ClansGUI::GetSquadsList() {
    lastSearchTime_ = Clock::Current().MonotonicSeconds();
    // The join and create controls are refreshed only with a fetch, so a change of squad shows on
    // them at the next one.
    const bool squadless = !PlayerHasSquad(Services().Player().playerSquad.get());
    joinInput_->SetActive(squadless);
    Get<ui::Widget>("joinButton").SetActive(squadless);
    Get<ui::Widget>("CreateOpenButton").SetActive(squadless);
    auto& info = Services().Player().playerInfo;
    // The country is sent only in the local scope and with a player record at hand; otherwise the
    // text stays empty.
    const std::string country = isLocalLeaderboard_ && info ? info->Country : "";
    Services().Backend().ListSquadsRequest(
        country, searchInput_->Text(), {Life(), [this](bool ok, const protocol::GetSquadsOutputData& data) {
                                            OnSquadListReceived(ok, data);
                                        }});
}

void ClansGUI::OnSquadListReceived(bool ok, const protocol::GetSquadsOutputData& data) {
    // Every row is hidden first, so a shorter list leaves no old entries behind: after 40 squads
    // and then 12, rows 12 to 39 stay hidden.
    for (auto* row : rows_)
        row->SetActive(false);
    shown_.clear();
    Get<ui::Widget>("EmptyText").SetActive(!ok || data.SquadLists.empty());
    if (!ok) return;
    // The bound by rows_ keeps rows_[i] valid in the loop below, whatever number of squads the
    // server sends.
    for (std::size_t i = 0; i < data.SquadLists.size() && i < rows_.size(); ++i)
        shown_.push_back(data.SquadLists[i]);
    // Highest ranking first; squads with equal rankings keep the order the server sent.
    std::stable_sort(shown_.begin(), shown_.end(),
                     [](const auto& a, const auto& b) { return a.SquadRanking > b.SquadRanking; });
    const auto& own = Services().Player().playerSquad;
    for (std::size_t i = 0; i < shown_.size(); ++i) {
        const auto& squad = shown_[i];
        // An unchecked cast: the root of the "SquadRow" template must be a button.
        auto& row = static_cast<ui::Button&>(*rows_[i]);
        row.SetActive(true);
        row.SetSiblingIndex(i);
        ShowBadge(*row.Find("Badge"), squad.SquadBackground, squad.SquadFrame, squad.SquadIcon, squad.ColorR,
                  squad.ColorG, squad.ColorB);
        row.Find<ui::Label>("NameText")->SetText(squad.SquadName);
        row.Find<ui::Label>("CupsText")->SetText(std::to_string(squad.SquadRanking));
        row.Find<ui::Label>("MembersCounter")->SetText(std::to_string(squad.MembersCount) + "/50");
        row.Find<ui::Widget>("IsOwnSquad")->SetActive(own && own->SquadID == squad.SquadID);
        // The row may still carry the handler of the squad it showed before. Without clearing, one
        // press would ask for both squads.
        row.onClick.Clear();
        // A copy, because the next reply clears shown_ while the handler lives on in the row.
        const std::string id = squad.SquadID;
        row.onClick.Add(Life(), [this, id] {
            Services().Backend().GetSquadInfo(id, "",
                                              {Life(), [](bool found, const protocol::PlayerSquad& record) {
                                                   if (found)
                                                       if (auto* pop = SquadInfoGUI::Find())
                                                           pop->OpenAnimation(true, record);
                                               }});
        });
    }
}

std::vector<std::string> ClansGUI::ShownSquads() const {
    std::vector<std::string> ids;
    for (const auto& squad : shown_)
        ids.push_back(squad.SquadID);
    return ids;
}

void ClansGUI::JoinButtonAction() {
    std::string tag = joinInput_->Text();
    // The size is tested before tag[0] is read, so an empty field is refused without touching a
    // character. A lone "#" is refused as well.
    if (tag.size() <= 1 || tag[0] != '#') {
        shell::MessagingGUI::ShowMessage(shell::E_Messages::TAG_SQUAD);
        return;
    }
    auto& info = Services().Player().playerInfo;
    // A player who has not yet changed their nick is asked for a name first, and the button must
    // be pressed again afterwards.
    if (info && !info->NickChanged) {
        PlayerNameGUI::AskForName();
        return;
    }
    // "#AB12" is sent as "#ab12", with its leading sign. The lambda takes unsigned char because
    // std::tolower is undefined for negative values.
    std::transform(tag.begin(), tag.end(), tag.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    Services().Backend().GetSquadInfo("", tag,
                                      {Life(), [](bool ok, const protocol::PlayerSquad& squad) {
                                           if (!ok) {
                                               shell::MessagingGUI::ShowMessage(shell::E_Messages::TAG_SQUAD);
                                               return;
                                           }
                                           if (auto* pop = SquadInfoGUI::Find())
                                               pop->OpenAnimation(true, squad);
                                       }});
}

}  // namespace ombrel::social
