#pragma once
// The own squad on the social page. Without a squad it is the creation form; with one, the squad
// view: badge and name, the actions menu (edit, leave, delete), the members and applicants, the
// chat with its notices and card requests, the request pop-up and the donation banner. The same
// form edits the squad.
//
// Rows are widgets of this screen's canvas, found again only through weak references and ids, so
// a row destroyed by a line, a kick or the end of the squad never receives a late reply, timer
// or confirmation.

#include "backend/instant_communications.h"
#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "engine/ui/widget.h"
#include "protocol/battle_replies.h"
#include "protocol/shared_enums.h"

#include <glm/vec4.hpp>
#include "shell/menu_screen.h"
#include "social/social_panel.h"
#include "social/squad_rules.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::backend {
struct SquadLooks;
}
namespace ombrel::protocol {
struct UnitDonatedOutputData;
}

namespace ombrel::ui {
class Button;
class Dropdown;
class ColourPicker;
class InputField;
class Label;
class ScrollView;
}  // namespace ombrel::ui

namespace ombrel::social {

class PlayerHistoryItem;

class YourClanGUI final : public ui::Screen,
                          public shell::MenuScreen,
                          public SocialPanel,
                          public backend::SocialListener,
                          public engine::Singleton<YourClanGUI> {
public:
    YourClanGUI();
    ~YourClanGUI() override;

    std::string_view HubName() const override { return "YourClanGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override;
    void Refresh() override { RefreshAllDonates(); }

    void OpenAnimation(bool open) override;
    bool IsOpen() const override;

    void SetSquadData();
    // The player's own member row takes up the pass holder's name the moment the pass is bought.
    void RefreshOwnName();
    void CheckEnableYourClan();
    void CheckEnableActionsButtons();
    void SetSquadInfo();
    void OpenEditMode();
    void ConfirmDeleteOrLeaveSquad();
    void SelectMember(const std::string& playerId);
    void CloseAllContextMenus(bool withActionsContext);
    void OpenRequestCardsPopup(bool open);
    void RefreshAllDonates();
    // The time to the daily refresh, in every request row's information box.
    void SetDonationInfoTimers(const std::string& timeText);
    void ReceivedDonation(const std::string& playerName, const std::string& unitId, int amount);
    std::string GetMemberIdByName(const std::string& name) const;

    // Friendly battles in the squad: the own challenge, posted once the launcher's room exists,
    // and the withdrawal of the own one (empty id) or of a member's that is open.
    void OnFriendlyBattleButtonClick();
    void InviteFriendlyBattle(const std::string& friendId, const std::string& friendNick);
    bool IsLookingForBattle() const { return lookingForBattle_; }
    void OnFriendlyBattleRoomCreated(protocol::E_GameMode gameMode, const std::string& matchId);
    void CancelFriendlyBattle(const std::string& playerId);
    // The details of a friendly battle the squad played.
    void OpenFriendBattleInfo(bool open, const protocol::BattleHistoryData* battle);
    bool FriendBattleInfoOpen();

    // The squad pushes, while the menus run.
    bool MenusOnScreen() const override { return true; }
    void NewFriendAdded(const protocol::FriendInfo&, int) override {}
    void RemoveFriend(const std::string&) override {}
    void UpdateFriendStatus(const std::string&) override {}
    void FriendlyBattleMessage(const std::string&, protocol::E_GameMode, const std::string&,
                               protocol::E_FriendlyBattleCommunication) override {}
    void InstantiateMember(const protocol::PlayerInfo& applicant) override {
        InstantiateMember(applicant, true, true);
    }
    void RemoveMember(const std::string& playerId) override;
    void SquadApplicationAccepted() override;
    void NewTeamMessage(const std::string& line, const std::string& fromId, const std::string& who,
                        const data::SquadLineOutcome& outcome) override;

    // For tests and journeys: what the screen shows.
    struct MemberRowView {
        std::string playerId;
        bool pending = false;
        int place = 0;
    };
    std::vector<MemberRowView> MemberRows() const;
    std::vector<std::string> ChatTexts() const;
    ui::Widget* ChatRowWidget(std::size_t index) const;
    ui::Widget* MemberRowWidget(const std::string& playerId) const;

    enum class ChatKind { Message, Notice, Request, Challenge, Result };
    struct MemberRow;
    struct ChatRow;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void BindForm();
    void SetLocationDropDown();
    void BindSquadView();
    // The member and chat rows go, for a squad of another make or none at all.
    void ClearSquadRows();
    void ResetForm();
    backend::SquadLooks FormLooks() const;
    void OnCreateClanButtonClick();
    void OnEditSquadClick();
    void OpenCustomize();
    void SetBadgeColor(int index);
    void SetBadgeFrame(int index);
    void SetBadgeSymbol(int index);
    void ShowPreview();
    void OpenContextMenu(bool open);

    void GetMembers();
    void InstantiateMember(const protocol::PlayerInfo& info, bool pending, bool order);
    void UpdateMemberInfo(const protocol::PlayerInfo& info, bool pending);
    void OrderMembers();
    MemberRow* RowOf(const std::string& playerId);
    void InitialiseMember(MemberRow& row, const protocol::PlayerInfo& info, bool pending);
    void SetStatus(MemberRow& row, bool online, bool inBattle, std::int64_t lastSeen);
    void CheckEnableButtons(MemberRow& row);
    void MemberContextMenu(MemberRow& row, bool open);

    void GetPreviousChats();
    void OnChatMessage(const std::string& line, const std::string& who, const std::string& fromId,
                       const std::string& stamp, bool live);
    void AddPlainRow(const std::string& text, const std::string& who, const std::string& fromId,
                     std::int64_t stamp);
    // `rainbowWords` of the notice run with the rainbow: the pass's name in a pass holder's notice.
    void AddNotice(const std::string& text, glm::vec4 colour, const std::string& playerId,
                   std::vector<std::string> rainbowWords = {});
    void AddRequestRow(const std::string& name, const std::string& playerId);
    void RemoveRequestCard(const std::string& playerId);
    void UpdateDonateRow(ChatRow& row);
    void SetUnabled(ChatRow& row, DonateStatus status);
    void OnDonateButtonClick(const std::string& requesterId);
    void DonationRewards(const std::string& requesterId, const protocol::UnitDonatedOutputData& reply);
    void SendDonation(const std::string& requesterId);
    void ScrollChatToEnd(bool always);
    void SendChat();
    void RequestCard(const std::string& unitId);
    void SetRequestCards();
    void SelectRequestCard(const std::string& unitId);
    void OpenOwnProfile();

    ChatRow* ChatRowOf(ChatKind kind, const std::string& key);
    void AddChallengeRow(const std::string& name, const std::string& playerId, const std::string& room);
    void RemoveFBGui(const std::string& playerId);
    void AcceptAction(const std::string& playerId);
    void CancelAction(const std::string& playerId);
    void AddResultRow(const std::string& host, const std::string& guest, const std::string& matchId,
                      std::int64_t stamp);
    void UpdateResultTimestamp(ChatRow& row, std::int64_t now);
    void GetReplayBattleData(const std::string& matchId, bool replayClick);
    void SetResultButtons(ChatRow& row, bool interactable);
    void OnGetReplayBattleData(const std::string& matchId, bool ok,
                               const protocol::BattleHistoryData& battle);
    void OnResultReplayClick(const std::string& matchId);
    void OnReplayDownloadCompleted(const std::string& matchId, const std::string* replay);
    void SetFriendBattleInfo(const protocol::BattleHistoryData& battle);
    void UpdateFriendlyRows(std::int64_t now, bool inView);

    shell::MainMenuController* hub_ = nullptr;
    ui::Widget* panel_ = nullptr;
    ui::Widget* createContainer_ = nullptr;
    ui::Widget* clanContainer_ = nullptr;
    ui::Widget* customize_ = nullptr;
    ui::Widget* contextMenu_ = nullptr;
    ui::Widget* membersContent_ = nullptr;
    ui::Widget* chatContent_ = nullptr;
    ui::ScrollView* chatScroll_ = nullptr;
    ui::ScrollView* membersScroll_ = nullptr;
    ui::InputField* clanName_ = nullptr;
    ui::InputField* clanDescription_ = nullptr;
    ui::InputField* chatInput_ = nullptr;
    ui::Dropdown* privacy_ = nullptr;
    ui::Dropdown* requiredCups_ = nullptr;
    ui::Dropdown* dropdrown_ = nullptr;  // the squad's location
    ui::ColourPicker* colourPicker_ = nullptr;
    ui::Button* createClanButton_ = nullptr;
    ui::Button* editBackButton_ = nullptr;
    ui::Widget* requestRoot_ = nullptr;
    ui::Widget* requestCardsContent_ = nullptr;
    ui::Widget* banner_ = nullptr;
    ui::Label* bannerText_ = nullptr;

    bool editing_ = false;
    int badgeColor_ = 0, badgeFrame_ = 0, badgeSymbol_ = 0;
    int tint_[3] = {255, 126, 0};
    std::vector<int> cupOptions_;
    std::vector<std::unique_ptr<MemberRow>> members_;
    std::vector<std::unique_ptr<ChatRow>> chat_;
    bool creating_ = false;
    bool requestCardsInstanced_ = false;
    std::string cachedRequestUnitId_;
    std::string selectedRequestCard_;
    int bannerAmount_ = 0;
    std::string bannerDonor_;
    std::optional<engine::Tween> bannerHide_;
    glm::vec2 bannerHidden_{0}, bannerShown_{0};
    static constexpr float kBannerSlideSeconds = 0.15f;
    float scrollOffset_ = -52;
    bool lookingForBattle_ = false;
    std::unique_ptr<PlayerHistoryItem> friendlyInfoItem_;
};

}  // namespace ombrel::social
