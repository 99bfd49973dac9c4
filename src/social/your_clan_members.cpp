// The own squad's members and applicants: one row each, ordered by cups with the applicants
// last, showing rank, league, status and the pass holder's name; a row's menu promotes, demotes,
// kicks or opens the profile, and an applicant's row takes or turns away the application.

#include "social/your_clan_gui.h"
#include "social/your_clan_kit.h"
#include "social/your_clan_rows.h"

#include "backend/backend_manager.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "protocol/squad_records.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/messaging_gui.h"
#include "social/board_kit.h"
#include "social/pass_holder_name.h"
#include "social/social_services.h"

#include <algorithm>

namespace ombrel::social {

using namespace your_clan;

namespace {

using shell::E_Messages;

// Indexed by place in OrderMembers: the first three places have a colour of their own and the
// fourth entry serves the rest, so place 3 reads entry 2 and places 4 and 27 both read entry 3. A
// place must be at least 1.
constexpr glm::vec4 kPlaceColours[4] = {{1.0f, 0.84f, 0.29f, 1.0f},
                                        {0.8f, 0.84f, 0.9f, 1.0f},
                                        {0.85f, 0.55f, 0.3f, 1.0f},
                                        {0.55f, 0.65f, 0.85f, 1.0f}};

}  // namespace

// Adds a row for whoever has none yet and orders once at the end, which is why the rows are added
// with order off. InstantiateMember skips an id it already has, so a second call neither doubles a
// row nor refreshes one.
void YourClanGUI::GetMembers() {
    auto* squad = Squad();
    if (!squad) return;
    for (const auto& member : squad->SquadMembers)
        InstantiateMember(member, false, false);
    if (OwnRank() > 0)
        for (const auto& applicant : squad->SquadPendingMembers)
            InstantiateMember(applicant, true, false);
    OrderMembers();
}

// The pointer is to an object its unique_ptr owns, so sorting members_ leaves it valid and erasing
// the row ends it. Handlers and replies therefore keep the player's id and look the row up again.
YourClanGUI::MemberRow* YourClanGUI::RowOf(const std::string& playerId) {
    for (auto& row : members_)
        if (row->info.PlayerID == playerId) return row.get();
    return nullptr;
}

void YourClanGUI::RefreshOwnName() {
    if (auto* row = RowOf(OwnId())) InitialiseMember(*row, row->info, row->pending);
}

void YourClanGUI::InstantiateMember(const protocol::PlayerInfo& info, bool pending, bool order) {
    if (RowOf(info.PlayerID)) return;
    // Applicants are for ranks 1 and up; the check stands here as well as in GetMembers so that
    // adding a single applicant obeys it too.
    if (pending && OwnRank() < 1) return;
    auto row = std::make_unique<MemberRow>();
    auto& button = static_cast<ui::Button&>(membersContent_->Add(GetLayout().Instantiate("MemberRow")));
    row->root = &button;
    InitialiseMember(*row, info, pending);
    members_.push_back(std::move(row));
    if (order) OrderMembers();
}

void YourClanGUI::RemoveMember(const std::string& playerId) {
    auto it = std::find_if(members_.begin(), members_.end(),
                           [&](const auto& r) { return r->info.PlayerID == playerId; });
    if (it == members_.end()) return;
    // The row holds just a weak reference, so erasing it would leave the widget on the screen; the
    // widget is destroyed first.
    if ((*it)->root) (*it)->root->Destroy();
    members_.erase(it);
    OrderMembers();
}

// Updates a row that exists and ignores an unknown player. Cups and the pending flag may both have
// changed, as when an applicant becomes a member, so the list is put in order again.
void YourClanGUI::UpdateMemberInfo(const protocol::PlayerInfo& info, bool pending) {
    if (auto* row = RowOf(info.PlayerID)) {
        InitialiseMember(*row, info, pending);
        OrderMembers();
    }
}

std::string YourClanGUI::GetMemberIdByName(const std::string& name) const {
    for (const auto& row : members_)
        if (!row->pending && row->info.NickName == name) return row->info.PlayerID;
    return "";
}

// Fills the row and wires its buttons; it runs for a new row and again for each update, so it must
// leave nothing doubled from the last run. It returns before storing the record when the widget is
// gone.
void YourClanGUI::InitialiseMember(MemberRow& row, const protocol::PlayerInfo& info, bool pending) {
    ui::Button* root = row.root.Get();
    if (!root) return;
    row.info = info;
    row.pending = pending;
    const std::string id = info.PlayerID;
    const bool self = id == OwnId();
    // Without the clear, each refresh would add another handler: with two, one tap would open the
    // menu and then close it.
    root->onClick.Clear();
    root->onClick.Add(Life(), [this, id, self] {
        PlayClick();
        auto* r = RowOf(id);
        if (!r) return;
        if (self) {
            OpenOwnProfile();
            return;
        }
        if (r->pending) {
            RequestProfile(id);
            return;
        }
        MemberContextMenu(*r, !r->contextOpen);
    });
    auto bind = [&](const char* name, std::function<void()> action) {
        auto* button = root->Find<ui::Button>(name);
        button->onClick.Clear();
        button->onClick.Add(Life(), [action = std::move(action)] {
            PlayClick();
            action();
        });
    };
    // The row goes at once and the request carries no callback, so the answer is not waited for.
    // The third argument is 1 to take the applicant and 0 to turn them away.
    bind("AcceptButton", [this, id] {
        RemoveMember(id);
        if (Squad()) Services().Backend().ProcessPendingInvite(Squad()->SquadID, id, 1, nullptr);
    });
    bind("RejectButton", [this, id] {
        RemoveMember(id);
        if (Squad()) Services().Backend().ProcessPendingInvite(Squad()->SquadID, id, 0, nullptr);
    });
    // Nothing is sent until the pop-up is confirmed. The row then stays until the server agrees,
    // and the id removed is the one the reply names.
    bind("KickButton", [this, id] {
        auto* messaging = shell::MessagingGUI::Find();
        if (!messaging) return;
        messaging->OpenPopUp(true, shell::E_PopUpMessages::KICK_SQUAD, 0, 0, [this, id] {
            shell::AnalyticsManager::sendEvent("SQUAD_KICK");
            CancelFriendlyBattle(id);
            Services().Backend().KickSquadsRequest(id, {Life(), [this](bool ok, const std::string& kicked) {
                                                            if (ok) RemoveMember(kicked);
                                                        }});
        });
    });
    // Shared by promote and demote. The row's button is disabled while the request is out so that
    // it cannot be tapped again, and whichever comes first, the reply or the one-second timer,
    // enables it. The new rank is not written here: it reaches the row through InitialiseMember.
    auto rank = [this, id](bool promote) {
        shell::AnalyticsManager::sendEvent(promote ? "SQUAD_PROMOTE" : "SQUAD_DEMOTE");
        auto* r = RowOf(id);
        if (!r) return;
        MemberContextMenu(*r, false);
        if (auto* button = r->root.Get()) button->interactable = false;
        Services().Backend().EditPlayerRankRequest(promote ? 1 : 0, id,
                                                   {Life(), [this, id](bool) {
                                                        if (auto* again = RowOf(id); again && again->root)
                                                            again->root->interactable = true;
                                                    }});
        // A request dropped as a repeat gets no answer: the row comes back after a moment.
        Tweening()
            .Call(engine::TweenOwner(r->root->Life()), 1.0f,
                  [this, id] {
                      if (auto* again = RowOf(id); again && again->root) again->root->interactable = true;
                  })
            .SetUnscaled();
    };
    bind("PromoteButton", [rank] { rank(true); });
    bind("DemoteButton", [rank] { rank(false); });
    bind("ViewProfileButton", [this, id] {
        CloseAllContextMenus(true);
        RequestProfile(id);
    });

    auto* name = root->Find<ui::Label>("PlayerNameText");
    name->SetText(info.NickName);
    // Our own record may have the pass before the squad's list hears of it.
    const auto& own = Services().Player().playerInfo;
    ShowPassHolderName(*name, info.SeasonPass || (self && own && own->SeasonPass));
    root->Find<ui::Label>("CupsText")->SetText(std::to_string(info.Ranking));
    // A member in the leagues wears the league's small shield.
    auto* arena = root->Find<ui::Image>("ArenaIcon");
    const auto& seasons = Services().Meta().SeasonsConfig;
    ShowLeagueIcon(*arena, !pending && seasons && info.CurrentArena >= seasons->ArenaLeagueStart,
                   info.CurrentArena);
    root->Find<ui::Widget>("SelfHighlight")->SetActive(self);
    root->Find<ui::Widget>("PendingContainer")->SetActive(pending && !self);
    root->Find<ui::Widget>("statusContainer")->SetActive(!pending);
    root->Find<ui::Widget>("RankingFrame")->SetActive(!pending);
    auto* rankImage = root->Find<ui::Image>("SquadRankImage");
    rankImage->SetActive(!pending && info.SquadRank > 0);
    root->Find<ui::Label>("SquadRankMark")->SetText(std::to_string(info.SquadRank));
    // The clamp keeps the term within rank0 to rank3: a rank of 5 asks for ClansTexts/rank3 and -1
    // for ClansTexts/rank0.
    const std::string rankTerm = "ClansTexts/rank" + std::to_string(std::clamp(info.SquadRank, 0, 3));
    root->Find<ui::Label>("SquadRankTextContext")->SetText(Term(rankTerm));
    // We count as online and out of battle whatever our record in the list says.
    if (!pending) SetStatus(row, self || info.Online, !self && info.InsideMatch, info.LastSeen);
    // A refresh closes the row's menu, and the flag is reset with the widget so that the next tap
    // opens it.
    row.contextOpen = false;
    root->Find<ui::Widget>("ContextMenu")->SetActive(false);
    CheckEnableButtons(row);
}

void YourClanGUI::SetStatus(MemberRow& row, bool online, bool inBattle, std::int64_t lastSeen) {
    ui::Button* root = row.root.Get();
    if (!root) return;
    auto* image = root->Find<ui::Image>("statusImage");
    image->color = online ? glm::vec4{0.0f, 1.0f, 0.0f, 1.0f} : glm::vec4{0.5f, 0.5f, 0.5f, 1.0f};
    auto* status = root->Find<ui::Label>("statusText");
    status->color = image->color;
    status->SetText(online ? Term("FriendsTexts/Online")
                           : Term("FriendsTexts/Last_Online") + LastSeenText(Now(), lastSeen));
    auto* menus = root->Find<ui::Label>("menusText");
    menus->SetActive(online);
    menus->color = inBattle ? glm::vec4{1.0f, 0.0f, 1.0f, 1.0f} : kWhite;
    menus->SetText(Term(inBattle ? "FriendsTexts/in_battle" : "FriendsTexts/in_menus"));
}

// The choice rests on our rank as well as the member's, so a change of our own rank makes the
// buttons of other rows stale until this runs again.
void YourClanGUI::CheckEnableButtons(MemberRow& row) {
    ui::Button* root = row.root.Get();
    if (!root) return;
    const auto actions = ActionsFor(OwnRank(), row.info.SquadRank);
    root->Find<ui::Widget>("KickButton")->SetActive(actions.kick);
    root->Find<ui::Widget>("PromoteButton")->SetActive(actions.promote);
    root->Find<ui::Widget>("DemoteButton")->SetActive(actions.demote);
}

void YourClanGUI::MemberContextMenu(MemberRow& row, bool open) {
    ui::Button* root = row.root.Get();
    if (!root || row.pending || row.info.PlayerID == OwnId()) return;
    // Comes before this row is marked open, so that closing the menus cannot undo the opening.
    if (open) CloseAllContextMenus(true);
    row.contextOpen = open;
    auto* menu = root->Find<ui::Widget>("ContextMenu");
    menu->SetActive(open);
    root->Find<ui::Widget>("SquadRankImage")->SetActive(!open && row.info.SquadRank > 0);
    if (!open) return;
    // The menu pops open the way every pop-up of the menus does.
    Tweening().Complete(menu);
    // An interrupted punch can leave another scale behind; starting from 1 keeps it from becoming
    // the menu's size.
    menu->rect.scale = {1, 1};
    Tweening()
        .PunchScale(engine::TweenOwner(root->Life()), *menu, glm::vec2(0.12f), 0.15f, 10, 1)
        .OnComplete([menu] {
            menu->rect.scale = {1, 1};
        });
}

// Both steps are stable, so equal cups keep their order and rows do not jump. Members with 300 and
// 500 cups and an applicant with 900 sort to 900, 500, 300, and the partition then moves the
// applicant back: 500, 300, 900, at places 1, 2 and 3.
void YourClanGUI::OrderMembers() {
    std::stable_sort(members_.begin(), members_.end(),
                     [](const auto& a, const auto& b) { return a->info.Ranking > b->info.Ranking; });
    std::stable_partition(members_.begin(), members_.end(), [](const auto& r) { return !r->pending; });
    int members = 0, applicants = 0;
    for (auto& row : members_) {
        (row->pending ? applicants : members) += 1;
        // Counted after adding this row, so places start at 1, while the sibling index below
        // starts at 0. Applicants go on from the last member's place.
        row->place = members + applicants;
        if (auto* root = row->root.Get()) {
            root->SetSiblingIndex(static_cast<std::size_t>(row->place - 1));
            root->Find<ui::Label>("RankingText")->SetText(std::to_string(row->place));
            const glm::vec4 colour = kPlaceColours[std::min(row->place, 4) - 1];
            root->Find<ui::Image>("RankingFrameImage")->color = colour;
        }
    }
    Get<ui::Label>("membersCounter").SetText(std::to_string(members) + "/50");
    Get<ui::Label>("pendingMembersCounter").SetText(std::to_string(applicants));
    Get<ui::Widget>("PendingCounter").SetActive(applicants > 0);
}

void YourClanGUI::SelectMember(const std::string& playerId) {
    if (playerId == OwnId()) return;
    auto* row = RowOf(playerId);
    if (!row || !row->root) {
        shell::MessagingGUI::ShowMessage(E_Messages::MEMBER_NOT_IN);
        return;
    }
    MemberContextMenu(*row, true);
    const float rows = static_cast<float>(std::max<std::size_t>(members_.size(), 1));
    // Scroll position 1 is the top and 0 the bottom. With 5 rows, place 2 gives 1 - 1/4 = 0.75 and
    // place 5 gives 0; a single row divides by 1 rather than 0 and stays at the top.
    membersScroll_->SetVerticalPosition(1.0f -
                                        static_cast<float>(row->place - 1) / std::max(1.0f, rows - 1.0f));
}

std::vector<YourClanGUI::MemberRowView> YourClanGUI::MemberRows() const {
    std::vector<MemberRowView> rows;
    for (const auto& row : members_)
        rows.push_back({row->info.PlayerID, row->pending, row->place});
    return rows;
}

ui::Widget* YourClanGUI::MemberRowWidget(const std::string& playerId) const {
    for (const auto& row : members_)
        if (row->info.PlayerID == playerId) return row->root.Get();
    return nullptr;
}

}  // namespace ombrel::social
