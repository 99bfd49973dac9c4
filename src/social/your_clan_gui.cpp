#include "social/your_clan_gui.h"

#include "engine/ui/rich_text_animation1.h"
#include "social/pass_holder_name.h"
#include "social/countries.h"
#include "social/social_services.h"
#include "social/your_clan_rows.h"

#include "backend/backend_manager.h"
#include "core/clock.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "engine/scene/world.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/colour_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "match/match_launcher.h"
#include "meta/cards/card_look.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/level_up_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/price_tag.h"
#include "protocol/player_text.h"
#include "protocol/squad_chat.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"
#include "social/badge_look.h"
#include "social/board_kit.h"
#include "social/clans_gui.h"
#include "social/friends_gui.h"
#include "social/player_history_item.h"
#include "social/player_name_gui.h"
#include "social/profile_gui.h"
#include "social/squad_info_gui.h"

#include <algorithm>

namespace ombrel::social {

namespace {

using protocol::SquadLineKind;
using shell::E_Messages;

constexpr std::int32_t kSquadPrice = backend::BackendManager::kSquadCreationGold;
constexpr int kCupOptions[] = {0, 100, 200, 400, 600, 800, 1000, 1500, 2000, 3000};
constexpr std::size_t kLongestName = 20, kLongestDescription = 200, kLongestChat = 200;
constexpr glm::vec4 kWhite{1.0f}, kJoinColour{0.45f, 1.0f, 0.5f, 1.0f},
    kPromoteColour{0.4f, 0.8f, 1.0f, 1.0f}, kDemoteColour{1.0f, 0.55f, 0.4f, 1.0f},
    kOwnColour{0.45f, 0.8f, 1.0f, 1.0f}, kLeaderColour{1.0f, 0.85f, 0.3f, 1.0f};
constexpr glm::vec4 kPlaceColours[4] = {{1.0f, 0.84f, 0.29f, 1.0f},
                                        {0.8f, 0.84f, 0.9f, 1.0f},
                                        {0.85f, 0.55f, 0.3f, 1.0f},
                                        {0.55f, 0.65f, 0.85f, 1.0f}};

std::string Term(std::string_view key) {
    return engine::Localization::Instance().Get(key);
}
shell::GameServices& Services() {
    return shell::GameServices::Instance();
}
std::int64_t Now() {
    return Clock::Current().UtcMilliseconds();
}
void PlayClick() {
    shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
}
const std::string& OwnId() {
    static const std::string none;
    auto& info = Services().Player().playerInfo;
    return info ? info->PlayerID : none;
}
protocol::PlayerSquad* Squad() {
    return Services().Player().playerSquad.get();
}
int OwnRank() {
    return Squad() ? Squad()->SquadRank : 0;
}

// A typed character: letters, digits, '-', spaces and punctuation, up to the field's limit.
std::function<char32_t(std::string_view, std::size_t, char32_t)> Filter(std::size_t limit) {
    return [limit](std::string_view text, std::size_t, char32_t c) -> char32_t {
        if (!protocol::IsPermittedTextCharacter(c)) return 0;
        auto length = protocol::PermittedTextLength(text);
        return length && *length < limit ? c : 0;
    };
}

// The rarity a card's request and donation are reported with.
std::string RarityOf(const std::string& unitId) {
    const auto& units = Services().Units().UnitsData();
    auto unit = std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.ID == unitId; });
    return unit == units.end() ? "NONE" : std::string(EnumName(unit->RarityEnum));
}

// A name inside the banner's coloured text can open no tag of its own (nicknames hold no '<'
// anyway; one that did would show a look-alike).
std::string Plain(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<')
            out += "\u2039";
        else
            out += c;
    }
    return out;
}

}  // namespace

YourClanGUI::YourClanGUI() = default;
YourClanGUI::~YourClanGUI() = default;

void YourClanGUI::OnWake() {
    Screen::OnWake();
    ReplaceInPlace();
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
    panel_->SetActive(false);
    // The banner rests above the chat, hidden behind its top edge, and slides down over the chat's
    // first lines while it is shown.
    bannerHidden_ = Get<ui::Widget>("DonateNotificationItemTopPos").rect.position;
    bannerShown_ = Get<ui::Widget>("DonateNotificationItemBotPos").rect.position;
    banner_->rect.position = bannerHidden_;
    banner_->SetActive(false);
}

void YourClanGUI::OnDestroy() {
    if (shell::GameServices::Exists() && Services().Social().squads == this)
        Services().Social().squads = nullptr;
    LeavePlace();
    Screen::OnDestroy();
}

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

void YourClanGUI::OpenAnimation(bool open) {
    panel_->SetActive(open);
    if (!open) return;
    CheckEnableYourClan();
    if (auto* clans = ClansGUI::Find()) clans->OpenAnimation(false);
    if (hub_)
        if (auto* friends = dynamic_cast<FriendsGUI*>(hub_->Screen("FriendsGUI")))
            friends->OpenAnimation(false);
}

void YourClanGUI::CloseFromBack() {
    if (hub_ && hub_->isSquadFriendlyInfoOpened)
        OpenFriendBattleInfo(false, nullptr);
    else if (hub_ && hub_->isSquadRequestCardsOpened)
        OpenRequestCardsPopup(false);
}

void YourClanGUI::CheckEnableYourClan() {
    const bool has = PlayerHasSquad(Squad());
    if (editing_ && !has) {
        editing_ = false;
        ResetForm();
    }
    clanContainer_->SetActive(has && !editing_);
    createContainer_->SetActive(!has || editing_);
}

// ---- The form ------------------------------------------------------------------------------

void YourClanGUI::SetLocationDropDown() {
    std::vector<std::string> places;
    places.reserve(kCountries.size());
    for (std::string_view country : kCountries)
        places.push_back(Term("CountriesTexts/" + std::string(country)));
    dropdrown_->SetOptions(std::move(places));
}

void YourClanGUI::BindForm() {
    clanName_->validator = Filter(kLongestName);
    clanDescription_->validator = Filter(kLongestDescription);
    privacy_->SetOptions({Term("ClansTexts/PUBLIC"), Term("ClansTexts/PRIVATE")});
    std::vector<std::string> cups;
    for (int value : kCupOptions) {
        cupOptions_.push_back(value);
        cups.push_back(std::to_string(value));
    }
    requiredCups_->SetOptions(cups);
    SetLocationDropDown();
    std::vector<glm::vec4> tints = {{1.0f, 126.0f / 255.0f, 0.0f, 1.0f}};
    for (int i = 0; i < kBadgeColours; ++i)
        tints.push_back(BadgeColour(i));
    tints.push_back(kWhite);
    colourPicker_->SetColours(tints);
    colourPicker_->onColourChanged.Add(Life(), [this](int) {
        const glm::vec4 c = colourPicker_->SelectedColour();
        for (int i = 0; i < 3; ++i)
            tint_[i] = static_cast<int>(c[i] * 255.0f);
        ShowPreview();
    });
    auto choices = [this](const char* parent, int count, const std::function<std::string(int)>& sprite,
                          const std::function<glm::vec4(int)>& colour,
                          const std::function<void(int)>& choose) {
        auto& row = Get<ui::Widget>(parent);
        for (int i = 0; i < count; ++i) {
            auto& button = static_cast<ui::Button&>(row.Add(GetLayout().Instantiate("BadgeChoice")));
            auto* picture = button.Find<ui::Image>("Picture");
            picture->sprite = sprite(i);
            picture->color = colour(i);
            button.onClick.Add(Life(), [choose, i] { choose(i); });
        }
    };
    choices(
        "ColourChoices", kBadgeColours, [](int) { return FrameSprite(0); }, BadgeColour,
        [this](int i) { SetBadgeColor(i); });
    choices(
        "FrameChoices", kBadgeFrames, FrameSprite,
        [](int) {
            return glm::vec4{0.8f, 0.85f, 0.95f, 1.0f};
        },
        [this](int i) { SetBadgeFrame(i); });
    choices(
        "SymbolChoices", kBadgeSymbols, SymbolSprite,
        [](int) {
            return glm::vec4{0.11f, 0.16f, 0.33f, 1.0f};
        },
        [this](int i) { SetBadgeSymbol(i); });
    for (const char* name : {"OpenCustomizeButton", "OpenCustomizeBadgeButton", "CloseCustomizeButton"})
        Get<ui::Button>(name).onClick.Add(Life(), [this] {
            PlayClick();
            OpenCustomize();
        });
    createClanButton_->onClick.Add(Life(), [this] {
        PlayClick();
        if (editing_)
            OnEditSquadClick();
        else
            OnCreateClanButtonClick();
    });
    editBackButton_->onClick.Add(Life(), [this] {
        PlayClick();
        OpenEditMode();
    });
    ResetForm();
}

void YourClanGUI::ResetForm() {
    clanName_->SetText("", false);
    clanName_->interactable = true;
    clanDescription_->SetText("", false);
    privacy_->SetValue(0, false);
    requiredCups_->SetValue(0, false);
    editBackButton_->SetActive(false);
    auto& price = Get<ui::Widget>("createCostContainer");
    price.SetActive(true);
    const auto& info = Services().Player().playerInfo;
    cards::ShowPrice(price, protocol::E_Currencies::SOFT_CURRENCY, kSquadPrice,
                     info ? std::optional<std::int64_t>(info->SoftCurrency) : std::nullopt);
    Get<ui::Label>("CreateSquadLocalize").SetTerm("ClansTexts/create", Term("ClansTexts/create"));
    badgeColor_ = badgeFrame_ = badgeSymbol_ = 0;
    std::copy(std::begin(kDefaultTint), std::end(kDefaultTint), tint_);
    colourPicker_->Select(0, false);
    customize_->SetActive(false);
    ShowPreview();
}

void YourClanGUI::ShowPreview() {
    ShowBadge(Get<ui::Widget>("PreviewBadge"), badgeColor_, badgeFrame_, badgeSymbol_, tint_[0], tint_[1],
              tint_[2]);
}
void YourClanGUI::SetBadgeColor(int index) {
    badgeColor_ = index;
    ShowPreview();
}
void YourClanGUI::SetBadgeFrame(int index) {
    badgeFrame_ = index;
    ShowPreview();
}
void YourClanGUI::SetBadgeSymbol(int index) {
    badgeSymbol_ = index;
    ShowPreview();
}
void YourClanGUI::OpenCustomize() {
    customize_->SetActive(!customize_->Active());
}

// What the form says of the squad; an edit sends all of it but the name, which stays.
backend::SquadLooks YourClanGUI::FormLooks() const {
    backend::SquadLooks looks;
    looks.description = clanDescription_->Text();
    looks.privacy =
        privacy_->Value() == 1 ? protocol::E_SquadPrivacyType::PRIVATE : protocol::E_SquadPrivacyType::PUBLIC;
    looks.minimumTrophies = cupOptions_[static_cast<std::size_t>(std::max(0, requiredCups_->Value()))];
    looks.frame = badgeFrame_;
    looks.icon = badgeSymbol_;
    looks.background = badgeColor_;
    looks.red = tint_[0];
    looks.green = tint_[1];
    looks.blue = tint_[2];
    return looks;
}

void YourClanGUI::OnCreateClanButtonClick() {
    auto& info = Services().Player().playerInfo;
    if (!info || creating_) return;
    if (!info->NickChanged) {
        PlayerNameGUI::AskForName();
        return;
    }
    if (protocol::PermittedTextLength(clanName_->Text()).value_or(0) <= 2) {
        shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_NAME);
        return;
    }
    if (info->SoftCurrency < kSquadPrice) {
        shell::MessagingGUI::ShowMessage(E_Messages::CLAN_COST,
                                         {std::to_string(kSquadPrice - info->SoftCurrency)});
        return;
    }
    creating_ = true;
    createClanButton_->interactable = false;
    shell::AnalyticsManager::sendEvent("SQUAD_CREATE");
    backend::SquadLooks looks = FormLooks();
    looks.name = clanName_->Text();
    Services().Backend().CreateSquadRequest(
        looks, {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
                    creating_ = false;
                    createClanButton_->interactable = true;
                    if (!ok) return;
                    if (hub_) hub_->RefreshAllData();
                    if (auto* clans = ClansGUI::Find()) clans->GetSquadsList();
                    ResetForm();
                    SetSquadData();
                }});
}

void YourClanGUI::OpenEditMode() {
    auto* squad = Squad();
    if (!editing_) {
        if (!squad || OwnRank() < kCoLeaderRank) return;
        OpenContextMenu(false);
        // The challenge's withdrawal frees navigation, so it goes before the form blocks it.
        CancelFriendlyBattle("");
        editing_ = true;
        CheckEnableYourClan();
        if (hub_) hub_->MainMenuScroll().BlockNavigation(true, true);
        clanName_->SetText(squad->SquadName, false);
        clanName_->interactable = false;
        clanDescription_->SetText(squad->SquadDescription, false);
        privacy_->SetValue(squad->SquadPrivacyTypeEnum == protocol::E_SquadPrivacyType::PRIVATE ? 1 : 0,
                           false);
        for (std::size_t i = 0; i < cupOptions_.size(); ++i)
            if (cupOptions_[i] == squad->SquadMinimumTrophies)
                requiredCups_->SetValue(static_cast<int>(i), false);
        editBackButton_->SetActive(true);
        Get<ui::Widget>("createCostContainer").SetActive(false);
        Get<ui::Label>("CreateSquadLocalize").SetTerm("ClansTexts/edit_squad", Term("ClansTexts/edit_squad"));
        badgeColor_ = squad->SquadBackground;
        badgeFrame_ = squad->SquadFrame;
        badgeSymbol_ = squad->SquadIcon;
        tint_[0] = squad->ColorR;
        tint_[1] = squad->ColorG;
        tint_[2] = squad->ColorB;
        ShowPreview();
        return;
    }
    editing_ = false;
    if (hub_) hub_->MainMenuScroll().BlockNavigation(false, true);
    ResetForm();
    CheckEnableYourClan();
}

void YourClanGUI::OnEditSquadClick() {
    createClanButton_->interactable = false;
    editBackButton_->interactable = false;
    const backend::SquadLooks looks = FormLooks();
    Services().Backend().UpdateSquadInfo(looks, {Life(), [this](bool ok) {
                                                     createClanButton_->interactable = true;
                                                     editBackButton_->interactable = true;
                                                     if (!ok) return;
                                                     if (editing_) OpenEditMode();
                                                     SetSquadInfo();
                                                 }});
}

// ---- The squad view ------------------------------------------------------------------------

void YourClanGUI::BindSquadView() {
    chatInput_->validator = Filter(kLongestChat);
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
        messaging->OpenPopUp(true, shell::E_PopUpMessages::REMOVE_SQUAD, 0, 0, [this] {
            shell::AnalyticsManager::sendEvent("SQUAD_DELETE");
            if (!Squad()) return;
            Services().Backend().DeleteSquadRequest(
                Squad()->SquadID, {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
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
            CancelFriendlyBattle("");
            Services().Backend().LeaveSquadRequest(
                Squad()->SquadID, {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
                                       if (!ok) return;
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

void YourClanGUI::OpenContextMenu(bool open) {
    if (open) {
        CloseAllContextMenus(false);
        PlayClick();
    }
    contextMenu_->SetActive(open);
}

void YourClanGUI::CloseAllContextMenus(bool withActionsContext) {
    if (withActionsContext) contextMenu_->SetActive(false);
    for (auto& row : members_)
        MemberContextMenu(*row, false);
    for (auto& row : chat_)
        if (row->kind == ChatRow::Kind::Request && row->root)
            if (auto* box = row->root->Find("ContextMenu")) box->SetActive(false);
}

void YourClanGUI::CheckEnableActionsButtons() {
    auto* squad = Squad();
    const bool leader = squad && squad->SquadLeaderID == OwnId();
    Get<ui::Widget>("DeleteSquadButton").SetActive(leader);
    Get<ui::Widget>("EditSquadButton").SetActive(OwnRank() > 1);
    Get<ui::Widget>("LeaveSquadButton").SetActive(!leader);
}

void YourClanGUI::SetSquadInfo() {
    auto* squad = Squad();
    if (!squad) return;
    Get<ui::Label>("SquadName").SetText(squad->SquadName);
    ShowBadge(Get<ui::Widget>("YourBadge"), squad->SquadBackground, squad->SquadFrame, squad->SquadIcon,
              squad->ColorR, squad->ColorG, squad->ColorB);
}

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
    if (editing_) {
        // The squad went while it was being edited: the form is reset and navigation freed.
        editing_ = false;
        if (hub_) hub_->MainMenuScroll().BlockNavigation(false, true);
        ResetForm();
    }
    CheckEnableYourClan();
    if (auto* clans = ClansGUI::Find()) {
        clans->GetSquadsList();
        if (IsOpen()) clans->OpenAnimation(true);
    }
}

// ---- Members -------------------------------------------------------------------------------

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
    if ((*it)->root) (*it)->root->Destroy();
    members_.erase(it);
    OrderMembers();
}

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

void YourClanGUI::InitialiseMember(MemberRow& row, const protocol::PlayerInfo& info, bool pending) {
    ui::Button* root = row.root.Get();
    if (!root) return;
    row.info = info;
    row.pending = pending;
    const std::string id = info.PlayerID;
    const bool self = id == OwnId();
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
    bind("AcceptButton", [this, id] {
        RemoveMember(id);
        if (Squad()) Services().Backend().ProcessPendingInvite(Squad()->SquadID, id, 1, nullptr);
    });
    bind("RejectButton", [this, id] {
        RemoveMember(id);
        if (Squad()) Services().Backend().ProcessPendingInvite(Squad()->SquadID, id, 0, nullptr);
    });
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
    ShowLeagueIcon(*arena, !pending && seasons && info.CurrentArena >= seasons->ArenaLeagueStart, info.CurrentArena);
    root->Find<ui::Widget>("SelfHighlight")->SetActive(self);
    root->Find<ui::Widget>("PendingContainer")->SetActive(pending && !self);
    root->Find<ui::Widget>("statusContainer")->SetActive(!pending);
    root->Find<ui::Widget>("RankingFrame")->SetActive(!pending);
    auto* rankImage = root->Find<ui::Image>("SquadRankImage");
    rankImage->SetActive(!pending && info.SquadRank > 0);
    root->Find<ui::Label>("SquadRankMark")->SetText(std::to_string(info.SquadRank));
    const std::string rankTerm = "ClansTexts/rank" + std::to_string(std::clamp(info.SquadRank, 0, 3));
    root->Find<ui::Label>("SquadRankTextContext")->SetText(Term(rankTerm));
    if (!pending) SetStatus(row, self || info.Online, !self && info.InsideMatch, info.LastSeen);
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
    if (open) CloseAllContextMenus(true);
    row.contextOpen = open;
    auto* menu = root->Find<ui::Widget>("ContextMenu");
    menu->SetActive(open);
    root->Find<ui::Widget>("SquadRankImage")->SetActive(!open && row.info.SquadRank > 0);
    if (!open) return;
    // The menu pops open the way every pop-up of the menus does.
    Tweening().Complete(menu);
    menu->rect.scale = {1, 1};
    Tweening()
        .PunchScale(engine::TweenOwner(root->Life()), *menu, glm::vec2(0.12f), 0.15f, 10, 1)
        .OnComplete([menu] { menu->rect.scale = {1, 1}; });
}

void YourClanGUI::OrderMembers() {
    std::stable_sort(members_.begin(), members_.end(),
                     [](const auto& a, const auto& b) { return a->info.Ranking > b->info.Ranking; });
    std::stable_partition(members_.begin(), members_.end(), [](const auto& r) { return !r->pending; });
    int members = 0, applicants = 0;
    for (auto& row : members_) {
        (row->pending ? applicants : members) += 1;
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
    membersScroll_->SetVerticalPosition(1.0f -
                                        static_cast<float>(row->place - 1) / std::max(1.0f, rows - 1.0f));
}

std::vector<YourClanGUI::MemberRowView> YourClanGUI::MemberRows() const {
    std::vector<MemberRowView> rows;
    for (const auto& row : members_)
        rows.push_back({row->info.PlayerID, row->pending, row->place});
    return rows;
}

// ---- Chat ----------------------------------------------------------------------------------

void YourClanGUI::GetPreviousChats() {
    auto* squad = Squad();
    if (!squad) return;
    const auto lines = squad->SquadMessages;  // the replay may change the record
    for (const auto& line : lines)
        OnChatMessage(line.message, line.senderName, line.senderID, line.messageTimestamp, false);
    ScrollChatToEnd(true);
}

void YourClanGUI::NewTeamMessage(const std::string& line, const std::string& fromId, const std::string& who,
                                 const data::SquadLineOutcome& outcome) {
    if (outcome.sound) shell::AudioManager::Instance().PlayOneShot(*outcome.sound, 0.4f);
    if (outcome.refreshMenus && hub_) hub_->RefreshAllData();
    OnChatMessage(line, who, fromId, std::to_string(Now()), true);
}

void YourClanGUI::SquadApplicationAccepted() {
    shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_APPLICATION_ACCEPT);
    if (auto* clans = ClansGUI::Find()) clans->GetSquadsList();
    SetSquadData();
}

void YourClanGUI::OnChatMessage(const std::string& line, const std::string& who, const std::string& fromId,
                                const std::string& stamp, bool live) {
    protocol::SquadLine parsed;
    std::int64_t stampMs = 0;
    try {
        parsed = protocol::ParseSquadLine(line);
        stampMs = std::stoll(stamp);
    } catch (const std::exception&) {
        return;  // a damaged line shows nothing
    }
    auto* squad = Squad();
    if (!squad) return;
    const std::string counter = std::to_string(squad->SquadMembers.size()) + "/50";
    try {
        switch (parsed.Kind()) {
            case SquadLineKind::Chat: {
                // The text runs to a second marker, if the player typed one.
                std::string text = parsed.ChatText();
                text = text.substr(0, text.find(protocol::kChatMarker));
                AddPlainRow(text, who, fromId, stampMs);
                break;
            }
            case SquadLineKind::DeleteSquad:
                shell::MessagingGUI::ShowMessage(E_Messages::DELETED_SQUAD);
                ConfirmDeleteOrLeaveSquad();
                return;
            case SquadLineKind::Join:
            case SquadLineKind::Leave:
            case SquadLineKind::Kick: {
                const std::string& id = parsed.Text("PlayerID");
                const std::string& name = parsed.Text("PlayerName");
                const auto kind = parsed.Kind();
                const char* type = kind == SquadLineKind::Join    ? "JOIN"
                                   : kind == SquadLineKind::Leave ? "LEAVE"
                                                                  : "KICK";
                if (kind != SquadLineKind::Join) RemoveRequestCard(id);
                std::string text = name + " " + Term(std::string("ClansTexts/") + type);
                if (kind == SquadLineKind::Kick && parsed.Has("KickerName"))
                    text += parsed.Text("KickerName");
                AddNotice(text, kind == SquadLineKind::Join ? kJoinColour : kWhite, id);
                Get<ui::Label>("membersCounter").SetText(counter);
                if (!live) break;
                if (kind == SquadLineKind::Join) {
                    RemoveMember(id);
                    if (!squad->SquadMembers.empty())
                        InstantiateMember(squad->SquadMembers.back(), false, true);
                } else {
                    RemoveMember(id);
                    if (id == OwnId()) {
                        if (kind == SquadLineKind::Kick)
                            shell::MessagingGUI::ShowMessage(E_Messages::KICK_SQUAD);
                        ConfirmDeleteOrLeaveSquad();
                        return;
                    }
                }
                break;
            }
            case SquadLineKind::PlayerConnectedStatus:
            case SquadLineKind::PlayerUpdate:
            case SquadLineKind::PlayerBattleStatus: {
                const std::string& id = parsed.Text("PlayerID");
                for (const auto& member : squad->SquadMembers)
                    if (member.PlayerID == id) {
                        UpdateMemberInfo(member, false);
                        break;
                    }
                break;
            }
            case SquadLineKind::RequestUnit: {
                const std::string& id = parsed.Text("PlayerID");
                const std::int64_t asked = parsed.Int64("RequestTimestamp");
                const auto& config = Services().Meta().SquadsConfigData;
                const int hours = config ? config->RequestHoursReset : 0;
                if ((Now() - asked) / 1000 / 3600 >= hours) return;
                const bool member = std::any_of(squad->SquadMembers.begin(), squad->SquadMembers.end(),
                                                [&](const auto& m) { return m.PlayerID == id; });
                auto open = std::find_if(squad->ActiveRequests.begin(), squad->ActiveRequests.end(),
                                         [&](const auto& r) { return r.PlayerID == id; });
                if (!member || open == squad->ActiveRequests.end() ||
                    open->ReceivedAmount >= open->RequestedAmount)
                    return;
                RemoveRequestCard(id);
                AddRequestRow(parsed.Text("PlayerName"), id);
                break;
            }
            case SquadLineKind::DonatedUnit: {
                RefreshAllDonates();
                if (live && parsed.Text("RequesterID") == OwnId())
                    ReceivedDonation(parsed.Text("PlayerName"), parsed.Text("UnitID"), parsed.Int("Amount"));
                break;
            }
            case SquadLineKind::EditRank: {
                const bool promotion = parsed.Text("IsPromotion") == "1";
                const int rank = std::clamp(parsed.Int("NewRank"), 0, 3);
                std::string text = Term(promotion ? "ClansTexts/PROMOTE" : "ClansTexts/DEMOTE");
                text = shell::FormatText(text, {parsed.Text("EditorNick"), parsed.Text("EditedNick"),
                                                Term("ClansTexts/rank" + std::to_string(rank))});
                AddNotice(text, promotion ? kPromoteColour : kDemoteColour, "");
                if (!live) break;
                for (const auto& member : squad->SquadMembers)
                    if (member.PlayerID == parsed.Text("EditedID")) {
                        UpdateMemberInfo(member, false);
                        break;
                    }
                for (auto& row : members_)
                    CheckEnableButtons(*row);
                CheckEnableActionsButtons();
                break;
            }
            case SquadLineKind::SeasonPassEnabled: {
                const std::string& id = parsed.Text("PlayerID");
                const std::string& name = parsed.Text("PlayerName");
                const std::int32_t gifted = parsed.Int("GiftedCores");  // a damaged count drops the line
                const std::string cores = std::to_string(gifted);
                // White like the other notices; only the pass's own name shimmers.
                AddNotice(shell::FormatText(Term("ClansTexts/SEASON_ENABLED"), {name, cores}), kWhite, id,
                          {"Torvel", "Pass"});
                if (!live) break;
                // The buyer's row takes up the pass colours; everyone else sees the gift fly in,
                // already counted in their cores.
                for (const auto& member : squad->SquadMembers)
                    if (member.PlayerID == id) {
                        UpdateMemberInfo(member, false);
                        break;
                    }
                if (id != OwnId()) {
                    shell::MessagingGUI::ShowMessage(E_Messages::GIFT_CORES, {name, cores});
                    if (auto* counters = cards::Screens().currencies; counters && gifted > 0)
                        counters->AddHardCurrency(gifted, false);
                }
                break;
            }
            case SquadLineKind::ArenaPromotion: {
                const std::string& name = parsed.Text("PlayerName");
                const int arena = parsed.Int("Arena");
                const auto& seasons = Services().Meta().SeasonsConfig;
                std::string text;
                if (seasons && arena >= seasons->ArenaLeagueStart)
                    text = shell::FormatText(Term("ClansTexts/LEAGUE_PROMOTED"),
                                             {name, Term("ArenasTexts/ArenaName" + std::to_string(arena))});
                else
                    text = shell::FormatText(Term("ClansTexts/ARENA_PROMOTED"), {name, parsed.Text("Arena")});
                AddNotice(text, kWhite, parsed.Text("PlayerID"));
                break;
            }
            case SquadLineKind::FriendlyMatchRequest: {
                // Only a client of the same battle version can play the challenger; a line without
                // a version is taken to be of this one.
                const std::string local = Services().Session().SimVersion;
                const std::string version = parsed.Has("SimVersion") ? parsed.Text("SimVersion") : local;
                if (version != local) break;
                const std::string& id = parsed.Text("PlayerID");
                RemoveFBGui(id);  // a member has one open challenge
                AddChallengeRow(parsed.Text("PlayerName"), id, parsed.Text("RoomName"));
                break;
            }
            case SquadLineKind::FriendlyMatchCancel:
                RemoveFBGui(parsed.Text("PlayerID"));
                break;
            case SquadLineKind::FriendlyBattle: {
                const std::string& match = parsed.Text("MatchID");
                if (!ChatRowOf(ChatKind::Result, match))
                    AddResultRow(parsed.Text("HostName"), parsed.Text("GuestName"), match, stampMs);
                break;
            }
            default:
                break;
        }
    } catch (const std::exception& error) {
        log::Warning(std::string("A squad line was not shown: ") + error.what());
        return;
    }
    if (live) ScrollChatToEnd(false);
}

void YourClanGUI::AddPlainRow(const std::string& text, const std::string& who, const std::string& fromId,
                              std::int64_t stamp) {
    std::string previousSender;
    std::int64_t previousStamp = 0;
    if (!chat_.empty() && chat_.back()->kind != ChatRow::Kind::Notice &&
        chat_.back()->kind != ChatRow::Kind::Result) {
        for (auto it = chat_.rbegin(); it != chat_.rend(); ++it)
            if ((*it)->kind == ChatRow::Kind::Message) {
                previousSender = (*it)->sender;
                previousStamp = (*it)->stamp;
                break;
            }
    }
    auto row = std::make_unique<ChatRow>();
    auto& root = static_cast<ui::Button&>(chatContent_->Add(GetLayout().Instantiate("ChatMessageRow")));
    row->root = &root;
    row->kind = ChatRow::Kind::Message;
    row->sender = who;
    row->stamp = stamp;
    row->playerId = GetMemberIdByName(who);
    auto* sender = root.Find<ui::Label>("sender");
    sender->SetText(who);
    root.Find<ui::Label>("message")->SetText(text);
    if (auto age = AgeText(Now(), stamp))
        root.Find<ui::Label>("timestamp")->SetText(shell::FormatText(Term("ClansTexts/timestamp"), {*age}));
    const bool sameBlock = who == previousSender && (stamp - previousStamp) / 1000 < 30 * 60;
    if (sameBlock) sender->SetActive(false);
    auto* squad = Squad();
    if (fromId == OwnId())
        sender->color = kOwnColour;
    else if (squad && fromId == squad->SquadLeaderID)
        sender->color = kLeaderColour;
    const std::string id = row->playerId;
    root.onClick.Add(Life(), [this, id] { SelectMember(id); });
    chat_.push_back(std::move(row));
}

void YourClanGUI::AddNotice(const std::string& text, glm::vec4 colour, const std::string& playerId,
                            std::vector<std::string> rainbowWords) {
    auto row = std::make_unique<ChatRow>();
    auto& root = static_cast<ui::Button&>(chatContent_->Add(GetLayout().Instantiate("ChatNoticeRow")));
    row->root = &root;
    row->kind = ChatRow::Kind::Notice;
    row->playerId = playerId;
    auto* label = root.Find<ui::Label>("message");
    label->SetText(text);
    label->color = colour;
    std::erase(rainbowWords, std::string());
    if (!rainbowWords.empty()) {
        auto& words = ui::AddBehaviour<ui::RichTextAnimation1>(*label);
        words.SetEnabled(false);
        words.WordsToFind = std::move(rainbowWords);
        words.SetEnabled(true);
    }
    if (!playerId.empty()) root.onClick.Add(Life(), [this, playerId] { SelectMember(playerId); });
    chat_.push_back(std::move(row));
}

std::vector<std::string> YourClanGUI::ChatTexts() const {
    std::vector<std::string> texts;
    for (const auto& row : chat_) {
        if (!row->root) continue;
        if (row->kind == ChatRow::Kind::Request)
            texts.push_back("request:" + row->playerId);
        else if (row->kind == ChatRow::Kind::Challenge)
            texts.push_back("challenge:" + row->playerId);
        else if (row->kind == ChatRow::Kind::Result)
            texts.push_back("result:" + row->matchId);
        else
            texts.push_back(row->root->Find<ui::Label>("message")->Text());
    }
    return texts;
}

ui::Widget* YourClanGUI::ChatRowWidget(std::size_t index) const {
    return index < chat_.size() ? chat_[index]->root.Get() : nullptr;
}

ui::Widget* YourClanGUI::MemberRowWidget(const std::string& playerId) const {
    for (const auto& row : members_)
        if (row->info.PlayerID == playerId) return row->root.Get();
    return nullptr;
}

// A view at or near the newest line follows the chat; one the player scrolled up stays put. The
// move waits for the rows added this frame to be laid out, or it would stop short of them.
void YourClanGUI::ScrollChatToEnd(bool always) {
    // A chat that still fits its view reads as scrolled to the top, yet shows its newest line.
    const bool fitted = chatScroll_->Axis(1).Range() <= 0.0f;
    if (!always && !fitted && chatScroll_->NormalizedPosition().y > 0.1f) return;
    chatContent_->RebuildLayout();
    chatScroll_->SetVerticalPosition(0.0f);
    Tweening()
        .Call(*this, 0.01f,
              [this] {
                  chatContent_->RebuildLayout();
                  chatScroll_->SetVerticalPosition(0.0f);
              })
        .SetUnscaled();
}

void YourClanGUI::SendChat() {
    const std::string text = chatInput_->Text();
    if (text.empty()) return;
    Services().Backend().SendSquadMEssage(protocol::FormatChatLine(text), nullptr);
    chatInput_->SetText("", false);
}

void YourClanGUI::OnUpdate() {
    // The own challenge expires whether or not the chat is in view.
    const bool inView = panel_->Active() && clanContainer_->Active() && hub_ && hub_->currentScreen == 3;
    const std::int64_t now = Now();
    UpdateFriendlyRows(now, inView);
    if (!inView || chat_.empty()) return;
    for (auto& row : chat_) {
        if (row->kind != ChatRow::Kind::Message || !row->root) continue;
        if (auto age = AgeText(now, row->stamp))
            row->root->Find<ui::Label>("timestamp")
                ->SetText(shell::FormatText(Term("ClansTexts/timestamp"), {*age}));
    }
}

// ---- Card requests and donations ---------------------------------------------------------------

void YourClanGUI::AddRequestRow(const std::string& name, const std::string& playerId) {
    auto row = std::make_unique<ChatRow>();
    auto& root = chatContent_->Add(GetLayout().Instantiate("DonateRow"));
    row->root = &root;
    row->kind = ChatRow::Kind::Request;
    row->playerId = playerId;
    root.Find<ui::Label>("playerText")->SetText(name);
    root.Find<ui::Button>("donateButton")->onClick.Add(Life(), [this, playerId] {
        OnDonateButtonClick(playerId);
    });
    root.Find<ui::Button>("infoButton")->onClick.Add(Life(), [this, playerId] {
        for (auto& r : chat_)
            if (r->kind == ChatRow::Kind::Request && r->playerId == playerId && r->root) {
                auto* box = r->root->Find("ContextMenu");
                const bool open = !box->Active();
                if (open) CloseAllContextMenus(true);
                box->SetActive(open);
                PlayClick();
            }
    });
    chat_.push_back(std::move(row));
    UpdateDonateRow(*chat_.back());
}

void YourClanGUI::RemoveRequestCard(const std::string& playerId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == playerId;
    });
    if (it == chat_.end()) return;
    // A removed row's unsent batch goes with it: it must never donate to a later request.
    if ((*it)->sendTimer) (*it)->sendTimer->Kill();
    if ((*it)->root) (*it)->root->Destroy();
    chat_.erase(it);
}

void YourClanGUI::RefreshAllDonates() {
    std::vector<std::string> requesters;
    for (const auto& row : chat_)
        if (row->kind == ChatRow::Kind::Request) requesters.push_back(row->playerId);
    for (const auto& id : requesters)
        for (auto& row : chat_)
            if (row->kind == ChatRow::Kind::Request && row->playerId == id) {
                UpdateDonateRow(*row);
                break;
            }
}

void YourClanGUI::SetDonationInfoTimers(const std::string& timeText) {
    const std::string text = shell::FormatText(Term("ClansTexts/donation_resets"), {timeText});
    for (const auto& row : chat_) {
        if (row->kind != ChatRow::Kind::Request) continue;
        if (ui::Widget* root = row->root.Get())
            if (auto* label = root->Find<ui::Label>("ContextTimeText")) label->SetText(text);
    }
}

void YourClanGUI::UpdateDonateRow(ChatRow& row) {
    auto* squad = Squad();
    ui::Widget* root = row.root.Get();
    if (!squad || !root) return;
    for (const auto& request : squad->ActiveRequests)
        if (request.PlayerID == row.playerId) row.request = request;
    auto& services = Services();
    const auto& units = services.Units().UnitsData();
    auto unit =
        std::find_if(units.begin(), units.end(), [&](const auto& u) { return u.ID == row.request.UnitID; });
    const protocol::PlayerUnitData* owned = nullptr;
    if (auto& cards = services.Player().playerUnits)
        for (const auto& card : cards->UnlockedUnits)
            if (card.UnitID == row.request.UnitID) owned = &card;
    if (unit != units.end()) cards::ShowCardFace(*root->Find("cardItem"), *unit, false);
    root->Find<ui::Label>("youHaveText")
        ->SetText(
            shell::FormatText(Term("ClansTexts/you_have"), {std::to_string(owned ? owned->UnitAmount : 0)}));
    const int requested = std::max(1, row.request.RequestedAmount);
    root->Find<ui::Label>("donatedText")
        ->SetText(std::to_string(row.request.ReceivedAmount) + "/" +
                  std::to_string(row.request.RequestedAmount));
    root->Find<ui::Image>("donatedImage")
        ->SetFillAmount(static_cast<float>(row.request.ReceivedAmount) / static_cast<float>(requested));
    if (row.request.ReceivedAmount >= row.request.RequestedAmount) {
        const std::string id = row.playerId;
        Tweening().Call(*this, 0.0f, [this, id] { RemoveRequestCard(id); });
        return;
    }
    auto& info = services.Player().playerInfo;
    const auto* limits = services.Meta().SquadsConfigData ? LimitsForArena(*services.Meta().SquadsConfigData,
                                                                           info ? info->CurrentArena : 0)
                                                          : nullptr;
    auto& d = row.donation;
    const int batch = d.batch;
    d = {};
    d.batch = batch;
    d.ownRequest = row.playerId == OwnId();
    d.owned = owned ? owned->UnitAmount : 0;
    d.common = unit == units.end() || unit->RarityEnum == protocol::E_CardRarity::COMMON;
    d.requested = row.request.RequestedAmount;
    d.received = row.request.ReceivedAmount;
    for (const auto& donor : row.request.Donators)
        if (donor.PlayerID == OwnId()) d.alreadyGiven += donor.DonatedAmount;
    d.perRequestLimit = limits ? (d.common ? limits->MaxDonationCommon : limits->MaxDonationRare) : 0;
    d.dailyUsed = squad->DailyDonatedCards;
    d.dailyLimit = limits ? limits->MaxDonationLimit : 0;
    auto* qty = root->Find<ui::Label>("donatedCardQtyText");
    qty->SetText(d.alreadyGiven > 0 ? "x" + std::to_string(d.alreadyGiven) : "");
    root->Find<ui::Label>("ContextText")
        ->SetText(shell::FormatText(Term("ClansTexts/donation_info"),
                                    {std::to_string(d.dailyUsed) + "/" + std::to_string(d.dailyLimit)}));
    const DonateStatus status = InitialStatus(d);
    if (status != DonateStatus::ACTIVE) SetUnabled(row, status);
}

void YourClanGUI::SetUnabled(ChatRow& row, DonateStatus status) {
    ui::Widget* root = row.root.Get();
    if (!root) return;
    row.disabled = true;
    auto* button = root->Find<ui::Button>("donateButton");
    button->grey = true;
    if (auto* image = root->Find<ui::Image>("FrameImage")) image->grey = true;
    root->Find<ui::Widget>("selfItem")->SetActive(status == DonateStatus::OWN_DONATION);
    button->onClick.Clear();
    E_Messages message = E_Messages::NONE;
    switch (status) {
        case DonateStatus::OWN_DONATION:
            message = E_Messages::SQUAD_DONATE_OWN;
            break;
        case DonateStatus::NO_CARDS:
            message = E_Messages::SQUAD_DONATE_NOCARDS;
            break;
        case DonateStatus::MAX_CARDS_SLOT:
            message = E_Messages::SQUAD_DONATE_MAXCARDS_SLOT;
            break;
        case DonateStatus::MAX_CARDS_DAILY:
            message = E_Messages::SQUAD_DONATE_MAXCARDS_DAILY;
            break;
        default:
            break;
    }
    button->onClick.Add(Life(), [message] {
        PlayClick();
        if (message != E_Messages::NONE) shell::MessagingGUI::ShowMessage(message);
    });
}

void YourClanGUI::OnDonateButtonClick(const std::string& requesterId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
    });
    if (it == chat_.end() || (*it)->disabled || (*it)->sending || !(*it)->root) return;
    ChatRow& row = **it;
    const ClickResult result = Click(row.donation);
    ui::Widget* root = row.root.Get();
    if (!result.accepted) {
        if (result.after == DonateStatus::MAX_CARDS_SLOT)
            shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_DONATE_MAXCARDS_SLOT);
        else if (result.after == DonateStatus::MAX_CARDS_DAILY)
            shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_DONATE_MAXCARDS_DAILY);
        if (result.after != DonateStatus::NONE) SetUnabled(row, result.after);
        return;
    }
    PlayClick();
    root->Find<ui::Label>("donatedCardQtyText")
        ->SetText("x" + std::to_string(row.donation.alreadyGiven + row.donation.batch));
    if (result.after == DonateStatus::NONE)
        root->Find<ui::Button>("donateButton")->interactable = false;
    else if (result.after != DonateStatus::ACTIVE)
        SetUnabled(row, result.after);
    if (row.sendTimer) row.sendTimer->Kill();
    // The batch goes 0.5 s after the last click; the timer dies with the row.
    row.sendTimer = Tweening().Call(engine::TweenOwner(root->Life()), 0.5f,
                                    [this, requesterId] { SendDonation(requesterId); });
    row.sendTimer->SetUnscaled();
}

void YourClanGUI::SendDonation(const std::string& requesterId) {
    auto it = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
    });
    if (it == chat_.end() || (*it)->donation.batch <= 0) return;
    ChatRow& row = **it;
    const int amount = row.donation.batch;
    // The button stays off from the send to the reply, so a batch is never sent twice.
    row.sending = true;
    if (auto* root = row.root.Get()) root->Find<ui::Button>("donateButton")->interactable = false;
    shell::AnalyticsManager::sendEvent("SQUAD_CARD_DONATION", {{"unitId", row.request.UnitID},
                                                               {"rarity", RarityOf(row.request.UnitID)},
                                                               {"quantity", std::to_string(amount)}});
    auto done = [this, requesterId](bool ok, const protocol::UnitDonatedOutputData& reply) {
        auto found = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
            return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
        });
        if (found != chat_.end()) {
            (*found)->sending = false;
            (*found)->donation.batch = 0;
            if (auto* root = (*found)->root.Get())
                root->Find<ui::Button>("donateButton")->interactable = true;
        }
        if (!ok) return;
        if (hub_) hub_->RefreshAllData();
        RefreshAllDonates();
        DonationRewards(requesterId, reply);
    };
    Services().Backend().DonateUnit(requesterId, amount, {Life(), done});
    // A donation dropped as a repeat gets no answer: the batch waits for the next click.
    Tweening()
        .Call(engine::TweenOwner(row.root->Life()), 1.0f,
              [this, requesterId] {
                  for (auto& r : chat_)
                      if (r->kind == ChatRow::Kind::Request && r->playerId == requesterId && r->sending) {
                          r->sending = false;
                          if (auto* root = r->root.Get())
                              root->Find<ui::Button>("donateButton")->interactable = !r->disabled;
                      }
              })
        .SetUnscaled();
}

// A donor's thanks: a new level opens its screen, which flies its own rewards in; otherwise the
// experience and gold fly into the top bar and the cards given rise over the row.
void YourClanGUI::DonationRewards(const std::string& requesterId, const protocol::UnitDonatedOutputData& reply) {
    if (reply.PlayerLevelUp) {
        Tweening().Call(*this, 0.0f, [soft = reply.LevelUpSoftCurrencyReward, hard = reply.LevelUpHardCurrencyReward] {
            if (auto* levelUp = cards::Screens().levelUp) levelUp->OpenGUI(true, soft, hard);
            shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::PLAYER_LEVEL_UP, 0.4f);
        });
        return;
    }
    if (auto* counters = cards::Screens().currencies) {
        if (reply.IncreasedExp > 0) counters->AddExpCurrency(reply.IncreasedExp);
        if (reply.DonateSoftCurrencyReward > 0) counters->AddSoftCurrency(reply.DonateSoftCurrencyReward, false, true);
    }
    auto row = std::find_if(chat_.begin(), chat_.end(), [&](const auto& r) {
        return r->kind == ChatRow::Kind::Request && r->playerId == requesterId;
    });
    ui::Widget* root = row != chat_.end() ? (*row)->root.Get() : nullptr;
    if (!root || reply.UnitCardsSpent <= 0) return;
    const auto* given = root->Find<ui::Label>("donatedCardQtyText");
    auto& rise = static_cast<ui::Label&>(root->Add(GetLayout().Instantiate("CardsSpentFloat")));
    rise.SetName("CardsSpentFloat");
    rise.rect = given->rect;
    rise.rect.position.y += 20;
    rise.SetText("+" + std::to_string(reply.UnitCardsSpent));
    rise.alpha = 0;
    const engine::TweenOwner owner(rise.Life());
    Tweening().Fade(owner, rise, 1.0f, 0.3f);
    Tweening()
        .Move(owner, rise, rise.rect.position + glm::vec2(0, 100), 0.7f)
        .OnComplete([label = &rise] { label->Destroy(); });
}

void YourClanGUI::ReceivedDonation(const std::string& playerName, const std::string& unitId, int amount) {
    if (playerName == bannerDonor_ && banner_->Active())
        bannerAmount_ += amount;
    else
        bannerAmount_ = amount;
    bannerDonor_ = playerName;
    std::string unitName = unitId;
    for (const auto& unit : Services().Units().UnitsData())
        if (unit.ID == unitId) unitName = Term("UnitsTexts/" + unit.ID);
    bannerText_->SetText(std::to_string(bannerAmount_) + "x <color=#089DFF>" + Plain(unitName) + "</color> " +
                         Term("ClansTexts/received_from") + " <color=#089DFF>" + Plain(playerName) +
                         "</color>");
    // A new gift stops a pending hide and catches the banner wherever it is on its way.
    if (bannerHide_) bannerHide_->Kill();
    Tweening().Kill(banner_);
    banner_->SetActive(true);
    Tweening()
        .Move(*this, *banner_, bannerShown_, kBannerSlideSeconds)
        .SetUnscaled()
        .OnComplete([this] {
            bannerHide_ = Tweening().Call(*this, GetLayout().Number("bannerSeconds"), [this] {
                Tweening()
                    .Move(*this, *banner_, bannerHidden_, kBannerSlideSeconds)
                    .SetUnscaled()
                    .OnComplete([this] {
                        banner_->SetActive(false);
                        bannerAmount_ = 0;
                        bannerDonor_.clear();
                    });
            });
            bannerHide_->SetUnscaled();
        });
}

void YourClanGUI::OpenRequestCardsPopup(bool open) {
    if (hub_) {
        hub_->isSquadRequestCardsOpened = open;
        hub_->MainMenuScroll().BlockNavigation(open, true);
    }
    requestRoot_->SetActive(open);
    if (open)
        SetRequestCards();
    else
        SelectRequestCard("");
}

void YourClanGUI::SetRequestCards() {
    auto& services = Services();
    requestCardsContent_->DestroyChildren();
    auto& info = services.Player().playerInfo;
    const auto& config = services.Meta().SquadsConfigData;
    if (config && info) {
        const auto* limits = LimitsForArena(*config, info->CurrentArena);
        Get<ui::Label>("ReqTitle")
            .SetText(Term("ClansTexts/request_capacity") + " " +
                     shell::FormatText(Term("MainMenusTexts/arena"), {std::to_string(info->CurrentArena)}) +
                     ":");
        if (limits)
            Get<ui::Label>("ReqQty").SetText(shell::FormatText(
                Term("ClansTexts/request_qty"),
                {std::to_string(limits->MaxRequestCommon), std::to_string(limits->MaxRequestRare)}));
    }
    if (!services.Player().playerUnits) return;
    const auto cards = RequestableCards(services.Player().playerUnits->UnlockedUnits,
                                        services.Units().UnitsData(), services.Meta().MaxUnitLevel);
    for (const auto& card : cards) {
        auto& tile =
            static_cast<ui::Button&>(requestCardsContent_->Add(GetLayout().Instantiate("RequestTile")));
        tile.SetName("Request_" + card.UnitID);
        cards::ShowCardFace(tile, services.Units().GetUnitData(card.UnitID), false);
        tile.Find<ui::Label>("AmountText")->SetText(std::to_string(card.UnitAmount));
        const std::string id = card.UnitID;
        tile.onClick.Add(Life(), [this, id] { SelectRequestCard(id); });
        tile.Find<ui::Button>("UseButton")->onClick.Add(Life(), [this, id] { RequestCard(id); });
    }
}

void YourClanGUI::SelectRequestCard(const std::string& unitId) {
    selectedRequestCard_ = unitId;
    for (const auto& child : requestCardsContent_->Children()) {
        const bool chosen = !unitId.empty() && child->Name() == "Request_" + unitId;
        child->Find("Selected")->SetActive(chosen);
        child->Find("UseButton")->SetActive(chosen);
    }
    if (!unitId.empty())
        shell::AudioManager::Instance().PlayOneShot(protocol::E_UISound::UNIT_SELECTED, 0.4f);
}

void YourClanGUI::RequestCard(const std::string& unitId) {
    auto& services = Services();
    auto* squad = Squad();
    const auto& config = services.Meta().SquadsConfigData;
    const auto& rates = services.Meta().ChestsRates;
    if (!squad || !config) return;
    auto cooldown = RequestCooldown(Now(), squad->LastUnitRequestTimestamp, config->RequestHoursReset,
                                    rates ? rates->HardCurrencyTimeReducerSeconds : 1);
    if (cooldown) {
        services.Session().currentHoursForNextRequest = cooldown->hours;
        services.Session().currentMinsForNextRequest = cooldown->minutes;
        cachedRequestUnitId_ = unitId;
        SelectRequestCard("");
        const int price = cooldown->cores;
        if (auto* messaging = shell::MessagingGUI::Find())
            messaging->OpenPopUp(true, shell::E_PopUpMessages::REFRESH_DONATION, 0, price, [this, price] {
                auto& info = Services().Player().playerInfo;
                if (!info) return;
                if (info->HardCurrency < price) {
                    OpenRequestCardsPopup(false);
                    if (auto* m = shell::MessagingGUI::Find())
                        m->OpenPopUp(true, shell::E_PopUpMessages::CORES, 0, price - info->HardCurrency,
                                     nullptr);
                    return;
                }
                Services().Backend().ResetRequestTimer(
                    price, {Life(), [this](bool ok) {
                                if (ok) {
                                    shell::AnalyticsManager::sendEvent("MAIN_SQUAD_DONATE_REFRESH");
                                    RequestCard(cachedRequestUnitId_);
                                }
                                OpenRequestCardsPopup(false);
                                if (hub_) hub_->RefreshAllData();
                            }});
            });
        return;
    }
    shell::AnalyticsManager::sendEvent("SQUAD_CARD_REQUEST", {{"unitId", unitId}, {"rarity", RarityOf(unitId)}});
    services.Backend().RequestUnit(unitId, nullptr);
    OpenRequestCardsPopup(false);
}

}  // namespace ombrel::social
