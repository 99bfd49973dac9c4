// The own squad's form: a new squad's name, description, privacy, cups to join, place and badge,
// for its price in gold; the same form, its name fixed, edits the squad.

#include "social/your_clan_gui.h"
#include "social/your_clan_kit.h"

#include "backend/backend_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/colour_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "meta/cards/price_tag.h"
#include "protocol/player_text.h"
#include "protocol/squad_records.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_scroll_actions.h"
#include "shell/messaging_gui.h"
#include "social/badge_look.h"
#include "social/clans_gui.h"
#include "social/countries.h"
#include "social/player_name_gui.h"

#include <algorithm>

namespace ombrel::social {

using namespace your_clan;

namespace {

using shell::E_Messages;

// The price shown, the check against the player's gold and the shortfall in the message all use
// this one value, taken from the backend's constant.
constexpr std::int32_t kSquadPrice = backend::BackendManager::kSquadCreationGold;
// A value's position here is its index in the dropdown. BindForm copies the list into cupOptions_
// in this order, and FormLooks turns the index back into a value.
constexpr int kCupOptions[] = {0, 100, 200, 400, 600, 800, 1000, 1500, 2000, 3000};
constexpr std::size_t kLongestName = 20, kLongestDescription = 200;

}  // namespace

// The options keep the order of kCountries, so a dropdown index is also an index into that table;
// the visible text is the translated term.
void YourClanGUI::SetLocationDropDown() {
    std::vector<std::string> places;
    places.reserve(kCountries.size());
    for (std::string_view country : kCountries)
        places.push_back(Term("CountriesTexts/" + std::string(country)));
    dropdrown_->SetOptions(std::move(places));
}

// Meant to run once per form: it appends to cupOptions_ and adds click handlers, so a second run
// would double both.
void YourClanGUI::BindForm() {
    clanName_->validator = Filter(kLongestName);
    clanDescription_->validator = Filter(kLongestDescription);
    // The order is fixed: FormLooks reads index 1 as private, and OpenEditMode sets 1 for a
    // private squad.
    privacy_->SetOptions({Term("ClansTexts/PUBLIC"), Term("ClansTexts/PRIVATE")});
    std::vector<std::string> cups;
    for (int value : kCupOptions) {
        cupOptions_.push_back(value);
        cups.push_back(std::to_string(value));
    }
    requiredCups_->SetOptions(cups);
    SetLocationDropDown();
    // Orange comes first because ResetForm selects entry 0. The badge colours and white follow,
    // which makes kBadgeColours + 2 entries.
    std::vector<glm::vec4> tints = {{1.0f, 126.0f / 255.0f, 0.0f, 1.0f}};
    for (int i = 0; i < kBadgeColours; ++i)
        tints.push_back(BadgeColour(i));
    tints.push_back(kWhite);
    colourPicker_->SetColours(tints);
    colourPicker_->onColourChanged.Add(Life(), [this](int) {
        // The colour is read back from the picker, not worked out from the index. Channels are cut
        // to whole numbers, so 0.5 becomes 127 and 1.0 becomes 255; alpha is dropped.
        const glm::vec4 c = colourPicker_->SelectedColour();
        for (int i = 0; i < 3; ++i)
            tint_[i] = static_cast<int>(c[i] * 255.0f);
        ShowPreview();
    });
    // Fills one row with badge buttons. The click handler copies choose and i, because both are
    // gone by the time a button is pressed.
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
    // Each colour choice shows the same frame 0, so the buttons differ by tint alone.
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
    // One handler serves both modes: editing_ is read at the click, so entering or leaving the
    // edit needs no rebinding.
    createClanButton_->onClick.Add(Life(), [this] {
        PlayClick();
        if (editing_)
            OnEditSquadClick();
        else
            OnCreateClanButtonClick();
    });
    // This button is shown while editing, when OpenEditMode takes its second half and leaves the
    // edit without saving.
    editBackButton_->onClick.Add(Life(), [this] {
        PlayClick();
        OpenEditMode();
    });
    ResetForm();
}

// Puts the form back into its state for a new squad. It leaves editing_ alone, so a caller that
// ends an edit must clear that itself.
void YourClanGUI::ResetForm() {
    clanName_->SetText("", false);
    clanName_->interactable = true;
    clanDescription_->SetText("", false);
    privacy_->SetValue(0, false);
    requiredCups_->SetValue(0, false);
    editBackButton_->SetActive(false);
    auto& price = Get<ui::Widget>("createCostContainer");
    price.SetActive(true);
    // Player info may not be there yet; the price is then drawn with no balance to compare it
    // with.
    const auto& info = Services().Player().playerInfo;
    cards::ShowPrice(price, protocol::E_Currencies::SOFT_CURRENCY, kSquadPrice,
                     info ? std::optional<std::int64_t>(info->SoftCurrency) : std::nullopt);
    Get<ui::Label>("CreateSquadLocalize").SetTerm("ClansTexts/create", Term("ClansTexts/create"));
    badgeColor_ = badgeFrame_ = badgeSymbol_ = 0;
    // The tint is written directly as well as selected in the picker, since the preview and
    // FormLooks read tint_ and not the picker.
    std::copy(std::begin(kDefaultTint), std::end(kDefaultTint), tint_);
    colourPicker_->Select(0, false);
    customize_->SetActive(false);
    ShowPreview();
}

// Draws from the stored badge fields, so a caller changes those first and calls this last.
void YourClanGUI::ShowPreview() {
    ShowBadge(Get<ui::Widget>("PreviewBadge"), badgeColor_, badgeFrame_, badgeSymbol_, tint_[0], tint_[1],
              tint_[2]);
}
// This and the two setters below change the form's state and its preview; nothing reaches the
// backend until FormLooks is sent.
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
// A toggle, which is why the two open buttons and the close button can share it.
void YourClanGUI::OpenCustomize() {
    customize_->SetActive(!customize_->Active());
}

// What the form says of the squad; an edit sends all of it but the name, which stays.
backend::SquadLooks YourClanGUI::FormLooks() const {
    backend::SquadLooks looks;
    looks.description = clanDescription_->Text();
    // Any value other than 1 counts as public.
    looks.privacy =
        privacy_->Value() == 1 ? protocol::E_SquadPrivacyType::PRIVATE : protocol::E_SquadPrivacyType::PUBLIC;
    // A negative value is raised to 0 and gives the first option, 0 cups; index 3 gives 400.
    // Nothing caps the index from above, so the dropdown and cupOptions_ must keep the same
    // length.
    looks.minimumTrophies = cupOptions_[static_cast<std::size_t>(std::max(0, requiredCups_->Value()))];
    looks.frame = badgeFrame_;
    looks.icon = badgeSymbol_;
    looks.background = badgeColor_;
    looks.red = tint_[0];
    looks.green = tint_[1];
    looks.blue = tint_[2];
    return looks;
}

// The checks run from identity to name to gold, and each returns before any state changes, so a
// refused tap leaves the form as it was.
void YourClanGUI::OnCreateClanButtonClick() {
    auto& info = Services().Player().playerInfo;
    if (!info || creating_) return;
    if (!info->NickChanged) {
        PlayerNameGUI::AskForName();
        return;
    }
    // Text without a permitted length counts as 0 and is refused; the shortest name that passes
    // has a length of 3.
    if (protocol::PermittedTextLength(clanName_->Text()).value_or(0) <= 2) {
        shell::MessagingGUI::ShowMessage(E_Messages::SQUAD_NAME);
        return;
    }
    if (info->SoftCurrency < kSquadPrice) {
        // The message carries the gold still missing, not the price: a player 150 short is told
        // 150.
        shell::MessagingGUI::ShowMessage(E_Messages::CLAN_COST,
                                         {std::to_string(kSquadPrice - info->SoftCurrency)});
        return;
    }
    // Set before the request goes out and held until its reply, so a second call cannot order
    // another squad meanwhile.
    creating_ = true;
    createClanButton_->interactable = false;
    shell::AnalyticsManager::sendEvent("SQUAD_CREATE");
    backend::SquadLooks looks = FormLooks();
    // FormLooks leaves the name out, so creation adds it here.
    looks.name = clanName_->Text();
    Services().Backend().CreateSquadRequest(
        looks, {Life(), [this](bool ok, const protocol::CreatorSquadOutputData&) {
                    // The flag and button are released before the result is looked at; after a
                    // failure the form keeps its text and can be sent again.
                    creating_ = false;
                    createClanButton_->interactable = true;
                    if (!ok) return;
                    if (hub_) hub_->RefreshAllData();
                    if (auto* clans = ClansGUI::Find()) clans->GetSquadsList();
                    ResetForm();
                    SetSquadData();
                }});
}

// Enters the edit or leaves it, depending on editing_. Calling it twice in a row therefore ends
// where it began.
void YourClanGUI::OpenEditMode() {
    auto* squad = Squad();
    if (!editing_) {
        // Entering needs a squad and at least co-leader rank; leaving has no such test, so a
        // player who loses the rank can still get out.
        if (!squad || OwnRank() < kCoLeaderRank) return;
        OpenContextMenu(false);
        // The challenge's withdrawal frees navigation, so it goes before the form blocks it.
        CancelFriendlyBattle("");
        editing_ = true;
        CheckEnableYourClan();
        // This block is lifted in the leaving half below, so every way out of the edit has to pass
        // through there.
        if (hub_) hub_->MainMenuScroll().BlockNavigation(true, true);
        clanName_->SetText(squad->SquadName, false);
        clanName_->interactable = false;
        clanDescription_->SetText(squad->SquadDescription, false);
        privacy_->SetValue(squad->SquadPrivacyTypeEnum == protocol::E_SquadPrivacyType::PRIVATE ? 1 : 0,
                           false);
        // Turns the squad's stored cups back into a dropdown index: 600 selects index 4.
        for (std::size_t i = 0; i < cupOptions_.size(); ++i)
            if (cupOptions_[i] == squad->SquadMinimumTrophies)
                requiredCups_->SetValue(static_cast<int>(i), false);
        editBackButton_->SetActive(true);
        Get<ui::Widget>("createCostContainer").SetActive(false);
        Get<ui::Label>("CreateSquadLocalize").SetTerm("ClansTexts/edit_squad", Term("ClansTexts/edit_squad"));
        // The reverse of FormLooks: background goes to colour, icon to symbol. Loading all six
        // values means that saving an untouched badge sends it back unchanged.
        badgeColor_ = squad->SquadBackground;
        badgeFrame_ = squad->SquadFrame;
        badgeSymbol_ = squad->SquadIcon;
        tint_[0] = squad->ColorR;
        tint_[1] = squad->ColorG;
        tint_[2] = squad->ColorB;
        ShowPreview();
        return;
    }
    // Cleared before the form is reset, and navigation is released; unsaved changes are dropped.
    editing_ = false;
    if (hub_) hub_->MainMenuScroll().BlockNavigation(false, true);
    ResetForm();
    CheckEnableYourClan();
}

// Back is disabled along with the save button, so the player cannot leave the edit by it while the
// update is under way.
void YourClanGUI::OnEditSquadClick() {
    createClanButton_->interactable = false;
    editBackButton_->interactable = false;
    const backend::SquadLooks looks = FormLooks();
    Services().Backend().UpdateSquadInfo(looks, {Life(), [this](bool ok) {
                                                     createClanButton_->interactable = true;
                                                     editBackButton_->interactable = true;
                                                     if (!ok) return;
                                                     // OpenEditMode is a toggle: without this test, a
                                                     // reply that arrives after the edit has closed would
                                                     // open it again.
                                                     if (editing_) OpenEditMode();
                                                     SetSquadInfo();
                                                 }});
}

}  // namespace ombrel::social
