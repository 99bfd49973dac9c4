/*
 * Shows one squad in a pop-up and lets a squadless player join it or apply. ShowSquad fetches the
 * record and OpenAnimation stores it in squad_, from which the labels, the member rows and the
 * join button all read. OnWake must run before anything touches the pop-up, and MyAwake builds the
 * row pool and the button handlers once the hub is known. Closing hides the pop-up but keeps the
 * last record.
 */
#include "social/squad_info_gui.h"

#include "core/enum_names.h"
#include "engine/text/localization.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "social/badge_look.h"
#include "social/board_kit.h"
#include "social/clans_gui.h"
#include "social/pass_holder_name.h"
#include "social/player_name_gui.h"
#include "social/profile_gui.h"
#include "social/social_services.h"
#include "social/squad_rules.h"
#include "social/your_clan_gui.h"

#include <algorithm>

namespace ombrel::social {
namespace {

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}
shell::GameServices& Services() {
    return shell::GameServices::Instance();
}
// Colours for places one, two and three; the last entry serves every later place.
constexpr glm::vec4 kPlaceColours[4] = {{1.0f, 0.84f, 0.29f, 1.0f},
                                        {0.8f, 0.84f, 0.9f, 1.0f},
                                        {0.85f, 0.55f, 0.3f, 1.0f},
                                        {0.55f, 0.65f, 0.85f, 1.0f}};

}  // namespace

void SquadInfoGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    popUp_ = &Get<ui::Widget>("PopUp");
    popUp_->SetActive(false);
    // The resting draw order, kept because ShowSquad may raise the layout and Close has to put it
    // back.
    baseOrder_ = GetLayout().Root().order;
}

void SquadInfoGUI::OnDestroy() {
    LeavePlace();
    Screen::OnDestroy();
}

void SquadInfoGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    for (const char* name : {"Background", "CloseButton"})
        Get<ui::Button>(name).onClick.Add(Life(), [this] { Close(); });
    Get<ui::Button>("JoinButton").onClick.Add(Life(), [this] { JoinButtonAction(); });
    auto& content = Get<ui::Widget>("MembersContent");
    // The rows are built once, hidden, and refilled for each squad. Calling MyAwake again would
    // add a second set of rows and handlers.
    for (int i = 0; i < kRows; ++i) {
        auto& row = content.Add(GetLayout().Instantiate("MemberInfoRow"));
        row.SetActive(false);
        rows_.push_back(&row);
    }
}

bool SquadInfoGUI::IsOpen() const {
    return popUp_->Active();
}

void SquadInfoGUI::Close() {
    popUp_->SetActive(false);
    GetLayout().Root().order = baseOrder_;
    if (hub_) hub_->isSquadInfoOpened = false;
}

void SquadInfoGUI::ShowSquad(const std::string& squadId, ui::Screen& asker) {
    if (squadId.empty()) return;
    // Read now and captured as a number, so the reply does not depend on the asking screen still
    // being there.
    const int above = asker.GetLayout().Root().order + 1;
    Services().Backend().GetSquadInfo(squadId, "",
                                      {Life(), [this, above](bool found, const protocol::PlayerSquad& squad) {
                                           // A squad that is not found leaves the pop-up as it
                                           // was.
                                           if (!found) return;
                                           // Raises the layout but never lowers it below its
                                           // resting place: with a base of 10, an asker at 20
                                           // gives 21, while an asker at 4 gives 5 and the base of
                                           // 10 stands.
                                           GetLayout().Root().order = std::max(baseOrder_, above);
                                           OpenAnimation(true, squad);
                                       }});
}

void SquadInfoGUI::OpenAnimation(bool open, const protocol::PlayerSquad& squad) {
    if (!open) {
        Close();
        return;
    }
    if (hub_) {
        hub_->isSquadInfoOpened = true;
        hub_->UnselectEverything();
    }
    popUp_->SetActive(true);
    // The record is copied before the two fill steps below, which take everything from squad_.
    squad_ = squad;
    shell::AnalyticsManager::sendEvent("NAVIGATION_SQUAD_INFO");
    SetSquadData();
    SetMembers();
}

void SquadInfoGUI::SetSquadData() {
    Get<ui::Label>("Name").SetText(squad_.SquadName);
    Get<ui::Label>("Description").SetText(squad_.SquadDescription);
    Get<ui::Label>("Tag").SetText(squad_.SquadTag);
    Get<ui::Label>("Members").SetText(std::to_string(squad_.SquadMembers.size()) + "/50");
    Get<ui::Label>("RequiredCups")
        .SetText(Term("ClansTexts/required_cups") + " " + std::to_string(squad_.SquadMinimumTrophies));
    const char* privacy =
        squad_.SquadPrivacyTypeEnum == protocol::E_SquadPrivacyType::PRIVATE ? "PRIVATE" : "PUBLIC";
    Get<ui::Label>("Type").SetText(Term(std::string("ClansTexts/") + privacy));
    ShowBadge(Get<ui::Widget>("Badge"), squad_.SquadBackground, squad_.SquadFrame, squad_.SquadIcon,
              squad_.ColorR, squad_.ColorG, squad_.ColorB);
    // Summed in 64 bits over the full member list, whereas the rows leave out repeated players.
    std::int64_t cups = 0;
    for (const auto& member : squad_.SquadMembers)
        cups += member.Ranking;
    Get<ui::Label>("Cups").SetText(std::to_string(cups));
    const bool squadless = !PlayerHasSquad(Services().Player().playerSquad.get());
    auto& join = Get<ui::Button>("JoinButton");
    // Decided anew at each showing: the button needs a player without a squad and a squad below
    // kMostMembers.
    join.SetActive(squadless && squad_.SquadMembers.size() < static_cast<std::size_t>(kMostMembers));
    const char* label = squad_.SquadPrivacyTypeEnum == protocol::E_SquadPrivacyType::PRIVATE
                            ? "ClansTexts/apply"
                            : "ClansTexts/join";
    join.Find<ui::Label>("Label")->SetTerm(label, Term(label));
}

// A tapped member shows their profile above this pop-up; our own row shows our own profile, which
// needs no asking.
void SquadInfoGUI::OpenProfileOnTap(ui::Button& row, const std::string& playerId, bool own) {
    // Rows are reused, so the handler of the member shown before must go; otherwise one tap would
    // open both profiles.
    row.onClick.Clear();
    // The id is captured by value because the reference points into squad_, which the next squad
    // overwrites.
    row.onClick.Add(Life(), [playerId, own] {
        if (!own) {
            RequestProfile(playerId);
        } else if (auto* profile = ProfileGUI::Find()) {
            profile->OpenAnimation(true, nullptr);
        }
    });
}

void SquadInfoGUI::SetMembers() {
    // These point into squad_.SquadMembers and hold only while that list is unchanged, so they
    // stay local to this call.
    std::vector<const protocol::PlayerInfo*> members;
    for (const auto& member : squad_.SquadMembers) {
        const bool repeated = std::any_of(members.begin(), members.end(),
                                          [&](auto* m) { return m->PlayerID == member.PlayerID; });
        // The first record of a repeated player wins. The cap applies in list order, before
        // sorting, so at most one member per row is kept.
        if (!repeated && members.size() < rows_.size()) members.push_back(&member);
    }
    // Highest trophies first; the stable sort leaves equal members in the order the list gave
    // them.
    std::stable_sort(members.begin(), members.end(),
                     [](auto* a, auto* b) { return a->Ranking > b->Ranking; });
    const auto& own = Services().Player().playerInfo;
    const auto& seasons = Services().Meta().SeasonsConfig;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        // The cast is unchecked, so the root of the MemberInfoRow template has to be a button.
        auto& row = static_cast<ui::Button&>(*rows_[i]);
        row.SetActive(i < members.size());
        if (i >= members.size()) continue;
        const auto& member = *members[i];
        // Without a player record no row counts as our own, and a tap then requests the profile by
        // id.
        OpenProfileOnTap(row, member.PlayerID, own && own->PlayerID == member.PlayerID);
        row.Find<ui::Label>("PlayerNameText")->SetText(member.NickName);
        ShowPassHolderName(*row.Find<ui::Label>("PlayerNameText"), member.SeasonPass);
        row.Find<ui::Label>("CupsText")->SetText(std::to_string(member.Ranking));
        row.Find<ui::Label>("DonationsText")->SetText(std::to_string(member.TotalDonatedCards));
        row.Find<ui::Widget>("SquadRankImage")->SetActive(member.SquadRank > 0);
        // The clamp keeps the text inside the terms rank0 to rank3: a rank of 5 reads as 3, and -1
        // as 0.
        row.Find<ui::Label>("SquadRankMark")->SetText(std::to_string(std::clamp(member.SquadRank, 0, 3)));
        row.Find<ui::Label>("SquadRankText")
            ->SetText(Term("ClansTexts/rank" + std::to_string(std::clamp(member.SquadRank, 0, 3))));
        // Arenas from ArenaLeagueStart on count as league arenas; without a season configuration
        // the icon stays hidden.
        ShowLeagueIcon(*row.Find<ui::Image>("ArenaIcon"),
                       seasons && member.CurrentArena >= seasons->ArenaLeagueStart, member.CurrentArena);
        row.Find<ui::Widget>("SelfHighlight")->SetActive(own && own->PlayerID == member.PlayerID);
        row.Find<ui::Label>("RankingText")->SetText(std::to_string(i + 1));
        // Index 0 to 2 takes its own colour; index 7, the eighth place, falls to entry 3.
        row.Find<ui::Image>("RankingFrameImage")->color = kPlaceColours[std::min<std::size_t>(i, 3)];
    }
}

void SquadInfoGUI::JoinButtonAction() {
    shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    auto& info = Services().Player().playerInfo;
    if (!info) return;
    // The name check comes ahead of the trophy check and ends the tap, so the player has to press
    // join again afterwards.
    if (!info->NickChanged) {
        PlayerNameGUI::AskForName();
        return;
    }
    if (info->Ranking < squad_.SquadMinimumTrophies) {
        // The message carries the shortfall: 3000 required against 2600 held gives 400.
        shell::MessagingGUI::ShowMessage(shell::E_Messages::NOT_ENOUGH_CUPS,
                                         {std::to_string(squad_.SquadMinimumTrophies - info->Ranking)});
        return;
    }
    shell::AnalyticsManager::sendEvent("SQUAD_JOIN");
    if (squad_.SquadPrivacyTypeEnum != protocol::E_SquadPrivacyType::PRIVATE) {
        Services().Backend().JoinSquadRequest(
            squad_.SquadID, "", {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
                                     // A refused join leaves the pop-up open. On success the
                                     // search list is fetched again, this pop-up closes, and the
                                     // own squad's screen, if present, is refilled.
                                     if (!ok) return;
                                     if (auto* clans = ClansGUI::Find()) clans->GetSquadsList();
                                     Close();
                                     if (auto* own = YourClanGUI::Find()) own->SetSquadData();
                                 }});
        return;
    }
    auto& squad = Services().Player().playerSquad;
    // An application already pending for this squad shows the same message as a fresh one, without
    // a second request.
    if (squad && squad->SquadPendingInvite == squad_.SquadID) {
        shell::MessagingGUI::ShowMessage(shell::E_Messages::SQUAD_APPLICATION);
        return;
    }
    // The pop-up stays open whatever the answer; only the message differs.
    Services().Backend().ApplyToSquadRequest(
        squad_.SquadID,
        {Life(), [](bool ok) {
             shell::MessagingGUI::ShowMessage(ok ? shell::E_Messages::SQUAD_APPLICATION
                                                 : shell::E_Messages::SQUAD_APPLICATION_ERROR);
         }});
}

}  // namespace ombrel::social
