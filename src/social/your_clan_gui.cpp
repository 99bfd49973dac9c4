// The own squad's screen: its opening and closing, the squad view with its actions menu, leaving
// or deleting the squad, and the clocks of the chat's rows.

#include "social/your_clan_gui.h"

#include "social/your_clan_kit.h"
#include "social/your_clan_rows.h"

#include "backend/backend_manager.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/colour_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "match/match_launcher.h"
#include "protocol/squad_chat.h"
#include "protocol/squad_records.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"
#include "social/badge_look.h"
#include "social/clans_gui.h"
#include "social/friends_gui.h"
#include "social/player_history_item.h"
#include "social/profile_gui.h"
#include "social/squad_info_gui.h"

namespace ombrel::social {

using namespace your_clan;

namespace {

using shell::E_Messages;

}  // namespace

YourClanGUI::YourClanGUI() = default;
YourClanGUI::~YourClanGUI() = default;

void YourClanGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
    // These pointers are looked up once and later used without a null test, so OnWake has to run
    // before MyAwake, IsOpen, OpenAnimation or anything that fills the view.
    panel_ = &Get<ui::Widget>("PopUpGameObject");
    createContainer_ = &Get<ui::Widget>("CreateContainer");
    clanContainer_ = &Get<ui::Widget>("ClanContainer");
    customize_ = &Get<ui::Widget>("CustomizeContainer");
    contextMenu_ = &Get<ui::Widget>("ContextMenu");
    membersContent_ = &Get<ui::Widget>("MembersContent");
    membersScroll_ = &Get<ui::ScrollView>("MembersScroll");
    chatContent_ = &Get<ui::Widget>("ChatContent");
    chatScroll_ = &Get<ui::ScrollView>("chatScroll");
    clanName_ = &Get<ui::InputField>("clanName");
    clanDescription_ = &Get<ui::InputField>("clanDescription");
    chatInput_ = &Get<ui::InputField>("ChatInput");
    privacy_ = &Get<ui::Dropdown>("privacy");
    requiredCups_ = &Get<ui::Dropdown>("requiredCups");
    dropdrown_ = &Get<ui::Dropdown>("dropdrown");
    colourPicker_ = &Get<ui::ColourPicker>("ColorPicker");
    createClanButton_ = &Get<ui::Button>("CreateClanButton");
    editBackButton_ = &Get<ui::Button>("EditSquadBackButton");
    requestRoot_ = &Get<ui::Widget>("RequestPopupRoot");
    requestCardsContent_ = &Get<ui::Widget>("RequestCardsContent");
    banner_ = &Get<ui::Widget>("DonateNotificationItem");
    bannerText_ = &Get<ui::Label>("DonateNotificationText");
    scrollOffset_ = GetLayout().Number("scrollOffset");
    // IsOpen reads this same flag, so the screen counts as closed until OpenAnimation(true) runs.
    panel_->SetActive(false);
    // The banner rests above the chat, hidden behind its top edge, and slides down over the chat's
    // first lines while it is shown.
    bannerHidden_ = Get<ui::Widget>("DonateNotificationItemTopPos").rect.position;
    // Both resting places come from marker widgets in the layout, so moving the banner means
    // moving the markers, not changing code.
    bannerShown_ = Get<ui::Widget>("DonateNotificationItemBotPos").rect.position;
    banner_->rect.position = bannerHidden_;
    banner_->SetActive(false);
}

void YourClanGUI::OnDestroy() {
    // The shared pointer is cleared only while it still names this screen, so another one
    // registered since is kept. The Exists test covers a shutdown in which the services went
    // first.
    if (shell::GameServices::Exists() && Services().Social().squads == this)
        Services().Social().squads = nullptr;
    LeavePlace();
    Screen::OnDestroy();
}

// The order matters: the hub is stored and the controls are bound before the screen registers
// itself with the social services, and the squad's data is loaded last because that already opens
// the panel and fills rows.
void YourClanGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    hub.onUnselectEverything.Add(Life(), [this] {
        CloseAllContextMenus(true);
        SelectRequestCard("");
        OpenContextMenu(false);
    });
    BindForm();
    BindSquadView();
    Services().Social().squads = this;
    if (PlayerHasSquad(Squad())) SetSquadData();
}

bool YourClanGUI::IsOpen() const {
    return panel_->Active();
}

// Closing only hides the panel. Opening also chooses between form and squad view and closes the
// clans and friends panels, so that one social panel shows at a time. Before MyAwake there is no
// hub, and the friends panel is left alone.
void YourClanGUI::OpenAnimation(bool open) {
    panel_->SetActive(open);
    if (!open) return;
    CheckEnableYourClan();
    if (auto* clans = ClansGUI::Find()) clans->OpenAnimation(false);
    if (hub_)
        if (auto* friends = dynamic_cast<FriendsGUI*>(hub_->Screen("FriendsGUI")))
            friends->OpenAnimation(false);
}

// One call closes at most one layer, the battle details before the request cards. With neither
// flag set nothing happens, and the panel itself stays open.
void YourClanGUI::CloseFromBack() {
    if (hub_ && hub_->isSquadFriendlyInfoOpened)
        OpenFriendBattleInfo(false, nullptr);
    else if (hub_ && hub_->isSquadRequestCardsOpened)
        OpenRequestCardsPopup(false);
}

// The two containers are exact opposites, so one of them is active after each call. A member who
// is editing sees the create container, which doubles as the edit form. If the squad goes during
// editing, editing_ drops to false first, and the same container then shows as an empty creation
// form.
void YourClanGUI::CheckEnableYourClan() {
    const bool has = PlayerHasSquad(Squad());
    if (editing_ && !has) {
        editing_ = false;
        ResetForm();
    }
    clanContainer_->SetActive(has && !editing_);
    createContainer_->SetActive(!has || editing_);
}

// ---- The squad view ------------------------------------------------------------------------

void YourClanGUI::BindSquadView() {
    chatInput_->validator = Filter(protocol::kMaxChatTextCharacters);
    // The flag lives in the session, not in this screen. The pause, focus and quit handlers bound
    // further down read it before they withdraw a challenge.
    chatInput_->onSelect.Add(Life(), [](const std::string&) { Services().Session().IS_WRITING = true; });
    chatInput_->onDeselect.Add(Life(), [](const std::string&) { Services().Session().IS_WRITING = false; });
    chatInput_->onSubmit.Add(Life(), [this](const std::string&) { SendChat(); });
    Get<ui::Button>("ChatButton").onClick.Add(Life(), [this] {
        PlayClick();
        SendChat();
    });
    Get<ui::Button>("OpenSquadInfoButton").onClick.Add(Life(), [] {
        PlayClick();
        if (auto* info = SquadInfoGUI::Find(); info && Squad()) info->OpenAnimation(true, *Squad());
    });
    Get<ui::Button>("ActionsButton").onClick.Add(Life(), [this] {
        // No click is played here because OpenContextMenu plays it itself, and only when opening.
        OpenContextMenu(!contextMenu_->Active());
    });
    Get<ui::Button>("EditSquadButton").onClick.Add(Life(), [this] {
        PlayClick();
        OpenEditMode();
    });
    Get<ui::Button>("DeleteSquadButton").onClick.Add(Life(), [this] {
        PlayClick();
        auto* messaging = shell::MessagingGUI::Find();
        if (!messaging) return;
        // The confirmation runs later, when the squad may already be gone, so it is looked up
        // again inside the callback. The analytics event precedes that test and so counts
        // confirmations, not completed deletions.
        messaging->OpenPopUp(true, shell::E_PopUpMessages::REMOVE_SQUAD, 0, 0, [this] {
            shell::AnalyticsManager::sendEvent("SQUAD_DELETE");
            if (!Squad()) return;
            Services().Backend().DeleteSquadRequest(
                Squad()->SquadID, {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
                                       // A refused request changes nothing on the screen; rows and
                                       // menus go only after a successful reply.
                                       if (ok) ConfirmDeleteOrLeaveSquad();
                                   }});
        });
    });
    Get<ui::Button>("LeaveSquadButton").onClick.Add(Life(), [this] {
        PlayClick();
        auto* messaging = shell::MessagingGUI::Find();
        if (!messaging) return;
        messaging->OpenPopUp(true, shell::E_PopUpMessages::LEAVE_SQUAD, 0, 0, [this] {
            shell::AnalyticsManager::sendEvent("SQUAD_LEAVE");
            if (!Squad()) return;
            // The own challenge is withdrawn before the leave request is sent, while the player
            // still has a squad record.
            CancelFriendlyBattle("");
            Services().Backend().LeaveSquadRequest(
                Squad()->SquadID, {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
                                       if (!ok) return;
                                       // The record is emptied in place, and before
                                       // ConfirmDeleteOrLeaveSquad, because that ends up in
                                       // CheckEnableYourClan, which asks PlayerHasSquad about this
                                       // same record. If the record is already gone, the message
                                       // and the clean-up still follow.
                                       if (auto* squad = Squad()) {
                                           squad->SquadID = protocol::kNoSquad;
                                           squad->SquadMembers.clear();
                                           squad->SquadMessages.clear();
                                       }
                                       shell::MessagingGUI::ShowMessage(E_Messages::LEFT_SQUAD);
                                       ConfirmDeleteOrLeaveSquad();
                                   }});
        });
    });
    Get<ui::Button>("FriendlyBattleButton").onClick.Add(Life(), [this] {
        PlayClick();
        OnFriendlyBattleButtonClick();
    });
    for (const char* name : {"FriendlyInfoCloseButton", "FriendlyInfoBackground"})
        Get<ui::Button>(name).onClick.Add(Life(), [this] { OpenFriendBattleInfo(false, nullptr); });
    // Leaving the game withdraws the own challenge, unless the player is only typing in the chat.
    auto& input = GetWorld().Input();
    // Shared by the three handlers below. Pausing, losing focus and quitting run it; resuming or
    // regaining focus does not.
    auto leaving = [this] {
        if (!Services().Session().IS_WRITING) CancelFriendlyBattle("");
    };
    input.pauseChanged.Add(Life(), [leaving](bool paused) {
        if (paused) leaving();
    });
    input.focusChanged.Add(Life(), [leaving](bool focused) {
        if (!focused) leaving();
    });
    input.quitRequested.Add(Life(), leaving);
    Get<ui::Button>("RequestButton").onClick.Add(Life(), [this] {
        PlayClick();
        OpenRequestCardsPopup(true);
    });
    for (const char* name : {"RequestCloseButton", "RequestPopupBackground"})
        Get<ui::Button>(name).onClick.Add(Life(), [this] {
            PlayClick();
            OpenRequestCardsPopup(false);
        });
}

// Opening first closes the menus of the rows, passing false because the actions menu itself is set
// just below. Closing is silent and leaves the rows' menus as they are.
void YourClanGUI::OpenContextMenu(bool open) {
    if (open) {
        CloseAllContextMenus(false);
        PlayClick();
    }
    contextMenu_->SetActive(open);
}

// Of the chat rows only card requests are searched for a menu. A row whose widget is already
// destroyed, or that has no menu, is skipped.
void YourClanGUI::CloseAllContextMenus(bool withActionsContext) {
    if (withActionsContext) contextMenu_->SetActive(false);
    for (auto& row : members_)
        MemberContextMenu(*row, false);
    for (auto& row : chat_)
        if (row->kind == ChatRow::Kind::Request && row->root)
            if (auto* box = row->root->Find("ContextMenu")) box->SetActive(false);
}

// The leader can delete but not leave; other members can leave but not delete. Editing goes by
// rank alone: rank 1 does not see the button, rank 2 does. Without a squad the rank is 0, so only
// the leave button stays active.
void YourClanGUI::CheckEnableActionsButtons() {
    auto* squad = Squad();
    const bool leader = squad && squad->SquadLeaderID == OwnId();
    Get<ui::Widget>("DeleteSquadButton").SetActive(leader);
    Get<ui::Widget>("EditSquadButton").SetActive(OwnRank() > 1);
    Get<ui::Widget>("LeaveSquadButton").SetActive(!leader);
}

void YourClanGUI::SetSquadInfo() {
    auto* squad = Squad();
    // Without a squad the old name and badge stay in the widgets.
    if (!squad) return;
    Get<ui::Label>("SquadName").SetText(squad->SquadName);
    ShowBadge(Get<ui::Widget>("YourBadge"), squad->SquadBackground, squad->SquadFrame, squad->SquadIcon,
              squad->ColorR, squad->ColorG, squad->ColorB);
}

// The widgets are destroyed before the lists are cleared, since the row records hold the
// references to them. Clearing first would leave widgets on the canvas that these lists no longer
// reach. A root that is already gone is skipped.
void YourClanGUI::ClearSquadRows() {
    for (auto& row : members_)
        if (row->root) row->root->Destroy();
    members_.clear();
    for (auto& row : chat_)
        if (row->root) row->root->Destroy();
    chat_.clear();
}

void YourClanGUI::SetSquadData() {
    // A second squad in one scene starts from nothing of the first.
    ClearSquadRows();
    // Opening comes before the filling and also switches from the creation form to the squad view.
    OpenAnimation(true);
    GetMembers();
    GetPreviousChats();
    CheckEnableActionsButtons();
    SetSquadInfo();
}

void YourClanGUI::OpenOwnProfile() {
    if (auto* profile = ProfileGUI::Find()) profile->OpenAnimation(true, nullptr);
    CloseAllContextMenus(true);
}

// Common end of deleting and leaving. Rows, menus and pop-ups go first, then the challenge and
// edit states, and only then is the container chosen, because CheckEnableYourClan depends on
// editing_.
void YourClanGUI::ConfirmDeleteOrLeaveSquad() {
    ClearSquadRows();
    CloseAllContextMenus(true);
    OpenRequestCardsPopup(false);
    if (FriendBattleInfoOpen()) OpenFriendBattleInfo(false, nullptr);
    if (lookingForBattle_) {
        // The squad is gone, and the room of its challenge with it.
        lookingForBattle_ = false;
        if (auto* launcher = match::MatchLauncher::Find()) launcher->ResetLaunchState();
        if (hub_) hub_->MainMenuScroll().BlockNavigation(false, true);
    }
    // This is done before CheckEnableYourClan, whose own reset of the form would not free the
    // navigation.
    if (editing_) {
        // The squad went while it was being edited: the form is reset and navigation freed.
        editing_ = false;
        if (hub_) hub_->MainMenuScroll().BlockNavigation(false, true);
        ResetForm();
    }
    CheckEnableYourClan();
    if (auto* clans = ClansGUI::Find()) {
        clans->GetSquadsList();
        // The squad list is requested in either case, but the clans panel opens only if this one
        // was showing, so a player busy elsewhere is not pulled to it.
        if (IsOpen()) clans->OpenAnimation(true);
    }
}

void YourClanGUI::OnUpdate() {
    // The own challenge expires whether or not the chat is in view.
    const bool inView = panel_->Active() && clanContainer_->Active() && hub_ && hub_->currentScreen == 3;
    const std::int64_t now = Now();
    // This has to stay above the early return, which would otherwise stop the expiry while the
    // chat is hidden.
    UpdateFriendlyRows(now, inView);
    if (!inView || chat_.empty()) return;
    for (auto& row : chat_) {
        if (row->kind != ChatRow::Kind::Message || !row->root) continue;
        // When AgeText gives no value the label keeps its last text. The single clock reading
        // taken above serves all rows, so their ages agree within a frame.
        if (auto age = AgeText(now, row->stamp))
            row->root->Find<ui::Label>("timestamp")
                ->SetText(shell::FormatText(Term("ClansTexts/timestamp"), {*age}));
    }
}

}  // namespace ombrel::social
