/*
 * Builds and runs a screen with a path of wave rewards, a list of special units and the slots they
 * are equipped in. MyAwake builds it once, when both the configuration and the player's horde
 * record are there; from then on tiles and cards are redrawn from the shared stores. A reward
 * claim passes from a tile through the backend to OnRewardCollected, takes a detour for a unit or
 * chest, and ends in ContinueRewards. punchingScale marks the claim in progress and blocks others
 * until then. A won wave is first hidden, then played by PlayVictory.
 */
#include "meta/progression/hordes_gui.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/color_changer.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "match/match_launcher.h"
#include "meta/cards/card_look.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/price_tag.h"
#include "meta/cards/unit_info_gui.h"
#include "meta/progression/progression_services.h"
#include "meta/progression/quests_links.h"
#include "meta/progression/reward_track.h"
#include "meta/progression/season_pass_gui.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"
#include "social/badge_look.h"
#include "social/pass_holder_name.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <random>

namespace ombrel::progression {

using protocol::E_RewardItem;
using TileStatus = HordeStepTile::E_Status;
using UnitState = HordeSpecialUnitContainer::E_HordeState;

namespace {

const glm::vec4 kWhite{1.0f};

// Null until the player's horde record exists. The pointer leads into the player store and is
// fetched anew at each use, so a refreshed record is picked up.
protocol::PlayerHorde* Horde() {
    return data::PlayerPart(Stores().player, &data::PlayerDB::playerHorde);
}
protocol::PlayerInfo* Info() {
    return data::PlayerPart(Stores().player, &data::PlayerDB::playerInfo);
}
// The number of waves won, used throughout as the player's place on the path; 0 without a record.
std::int32_t Waves() {
    const auto* horde = Horde();
    return horde ? horde->CurrentHordeLevel : 0;
}

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// Indexes past 3 fall back to the last colour, so the table is not read beyond its fourth entry
// through here.
glm::vec4 Rarity(std::size_t index) {
    const auto& c = data::UnitDB::RarityColors[std::min<std::size_t>(index, 3)];
    return {c.r, c.g, c.b, c.a};
}

// The pass is bought on the pass screen's own pop-up, which stands above this screen; without a
// pass screen (no season configured) the player is only told about the pass.
void OfferPass() {
    if (auto* pass = SeasonPassGUI::Find(); pass != nullptr && pass->Ready()) {
        pass->OpenEnablePassPopup();
        return;
    }
    Toast("SEASON_PASS_GET");
}

std::string AmountText(std::int32_t amount) {
    return shell::FormatText(cards::Text("HordesTexts/amount"), {std::to_string(amount)});
}

}  // namespace

// ---- a step of the path

HordeStepTile::HordeStepTile(HordesGUI& screen, ui::Widget& widget, std::int32_t i)
    : index(i), screen_(screen) {
    step = &widget;
    holder = widget.Find("TileHolder");
    tile = widget.Find<ui::Button>("RewardTile");
    picture = widget.Find<ui::Image>("RewardImage");
    card = widget.Find("RewardCard");
    amount = widget.Find<ui::Label>("RewardAmount");
    done = widget.Find("CollectedMark");
    glow = widget.Find("ReadyGlow");
    shade = widget.Find("PendingShade");
    tile->onClick.Add(screen.Life(), [this] { Claim(); });
    step->SetName("HordeStep" + std::to_string(i));
    tile->SetName("HordeRewardTile" + std::to_string(i));
    // The tooltip is optional: a layout without it leaves the pointer null, and ConfigureReward
    // then treats no reward as a chest that can be opened for a look.
    if (ui::Widget* contents = widget.Find("ChestTooltip")) {
        tooltip = std::make_unique<cards::MiniChestPopup>(screen, *contents);
        contents->SetActive(false);
    }
}

HordeStepTile::~HordeStepTile() = default;

void HordeStepTile::SetUp(bool up) {
    holder->rect.position = {0, up ? 125.0f : -125.0f};
    // The contents open on the path's side of the tile.
    if (ui::Widget* contents = step->Find("ChestTooltip"))
        contents->rect.position = {0, up ? -215.0f : 215.0f};
}

// Depends on status, so SetStatus has to run first: a unit's card is greyed here when the step is
// pending. Calling it again is fine, since it first undoes what an earlier reward left behind,
// including the colour cycle, the card and the chest flag.
void HordeStepTile::ConfigureReward(const protocol::EventReward& r) {
    reward = r;
    ui::StopColorCycle(*picture, 0);
    picture->color = kWhite;
    picture->SetActive(true);
    card->SetActive(false);
    chest = false;
    // The amount reads as on the other tracks: a plain number, and "x" before a named unit's copies.
    amount->SetText(std::to_string(r.ItemAmount));
    const std::string& id = r.ItemID;
    if (id == "SOFT_CURRENCY") {
        picture->sprite = "currency/gold";
    } else if (id == "HARD_CURRENCY") {
        // Reward kinds are told apart by the text of the id, and the order counts: the two
        // currencies, then random cards, then a named unit, and whatever remains is taken as an
        // icon name.
        picture->sprite = "currency/cores";
    } else if (id.find("RANDOM") != std::string::npos) {
        picture->sprite = "cards/back";
        // The words are tried in turn, so an id with "RANDOM" and "EPIC" gets colour 2. An id with
        // none of the three gets colour 3, which is also the one that cycles.
        picture->color = id.find("COMMON") != std::string::npos ? Rarity(0)
                         : id.find("RARE") != std::string::npos ? Rarity(1)
                         : id.find("EPIC") != std::string::npos ? Rarity(2)
                                                                : Rarity(3);
        if (picture->color == Rarity(3)) ui::StartColorCycle(*picture, 0);
    } else if (NamesOneUnit(id)) {
        // The unit's own card, greyed until its wave is won, in its rarity's frame; the horde's
        // special units wear the legendary one.
        const auto* units = Stores().units;
        const protocol::UnitData* unit = nullptr;
        // The lookup throws for a unit the database does not hold. The tile then falls back to a
        // plain legendary frame instead of failing the whole path.
        try {
            if (units) unit = &units->GetUnitData(id);
        } catch (const std::exception&) {
        }
        amount->SetText("x" + std::to_string(r.ItemAmount));
        const auto* config = screen_.Config();
        const bool special =
            config != nullptr && std::any_of(config->SpecialUnits.begin(), config->SpecialUnits.end(),
                                             [&](const auto& s) { return s.SpecialUnitID == id; });
        if (unit) {
            const bool pending = status == TileStatus::PENDING;
            picture->SetActive(false);
            card->SetActive(true);
            cards::ShowCardFace(*card, *unit, pending);
            auto* frame = card->Find<ui::Image>("FrameImage");
            frame->sprite = cards::FrameSprite(special ? protocol::E_CardRarity::LEGENDARY : unit->RarityEnum,
                                               unit->TypeEnum == protocol::E_UnitType::TURRET);
            frame->grey = pending;
        } else {
            picture->sprite = "cards/frame_legendary";
        }
    } else {
        picture->sprite = "icons/" + Lower(id);
        const auto type = EnumFromName<protocol::E_ChestType>(id);
        const auto* meta = Stores().meta;
        // A chest can be looked into only if its id names a chest type and both the tooltip and
        // the metadata are there. Its contents depend on the player's arena, with arena 1 used
        // when the player's record is missing.
        chest = type.has_value() && tooltip != nullptr && meta != nullptr;
        if (chest) {
            const auto* info = Info();
            try {
                tooltip->SetPopupData(meta->GetChestMetaData(*type, info ? info->CurrentArena : 1, false),
                                      protocol::E_ChestType::NONE, true);
            } catch (const std::exception&) {
                chest = false;  // a chest without contents in this arena has nothing to show
            }
        }
    }
    // Worked out again because chest may have changed since SetStatus set the same flag.
    tile->interactable = status == TileStatus::COMPLETED || chest;
}

// Sets the marks for one of three stages: shade for pending, glow for completed, check mark for
// collected. The path line is golden from completed on. It does not regrey a unit's card, so
// callers follow it with ConfigureReward when the stage changes.
void HordeStepTile::SetStatus(E_Status s) {
    status = s;
    if (auto* line = step->Find<ui::Image>("PathLine"))
        line->color =
            s == E_Status::PENDING ? glm::vec4(0.16f, 0.22f, 0.4f, 1) : glm::vec4(1.0f, 0.85f, 0.29f, 1);
    done->SetActive(s == TileStatus::COLLECTED);
    glow->SetActive(s == TileStatus::COMPLETED);
    shade->SetActive(s == TileStatus::PENDING);
    // A chest step also answers taps before and after its claim: they show what it holds.
    tile->interactable = s == TileStatus::COMPLETED || chest;
}

void HordeStepTile::Claim() {
    auto* backend = Stores().backend;
    // punchingScale is shared by the whole screen, so one claim runs at a time and a second tap
    // cannot send the same request. When no claim can start, a chest tile opens or closes its
    // contents instead, and other tiles ignore the tap.
    if (status != TileStatus::COMPLETED || screen_.punchingScale != nullptr) {
        if (chest) {
            if (tooltip->Visible())
                tooltip->CloseChestPopup();
            else
                tooltip->OpenChestPopup();
        }
        return;
    }
    if (backend == nullptr) return;
    // Taken after the backend check and before the request. It is released by OnRewardCollected on
    // failure or at the end of ContinueRewards on success; a new way out of the claim has to
    // release it too, or the tiles stay blocked.
    screen_.punchingScale = this;
    backend->GetHordeReward(index,
                            {screen_.Life(), [this](bool ok, const protocol::EventRewardOutputData& data) {
                                 screen_.OnRewardCollected(ok, data, *this);
                             }});
}

// ---- a special unit's card

HordeSpecialUnitContainer::HordeSpecialUnitContainer(HordesGUI& screen, ui::Widget& card) : screen_(screen) {
    root = &card;
    unitAmount = card.Find<ui::Label>("UnitAmount");
    CorePrice = card.Find("CorePrice");
    CoreText = &cards::PriceOf(*CorePrice).amount;
    AdAmountText = card.Find<ui::Label>("AdAmountText");
    description = card.Find<ui::Label>("Description");
    EquipButton = card.Find<ui::Button>("EquipButton");
    CoreButton = card.Find<ui::Button>("CoreButton");
    AdButton = card.Find<ui::Button>("AdButton");
    EquipedText = card.Find("EquipedText");
}

// The season pass halves the price, rounded down: 25 becomes 12. The confirmation and the balance
// check both use this value, so they agree with the price SetState shows.
std::int32_t HordeSpecialUnitContainer::Price() const {
    const auto* info = Info();
    return info && info->SeasonPass ? currencyAmount / 2 : currencyAmount;
}

// Runs at the first build and at each refresh. It sets a starting state and lets later findings
// replace it: for sale, then owned or part-paid in adverts, then equipped. Equipped comes last and
// so wins over owned copies.
void HordeSpecialUnitContainer::InitButton(const protocol::SpecialUnitData& sd) {
    unitID = sd.SpecialUnitID;
    canUseAds = sd.CanUseAds;
    currencyAmount = sd.CurrencyAmount;
    unitName = UnitName(unitID);
    if (const auto* units = Stores().units) {
        try {
            cards::ShowCardFace(*root->Find("Card"), units->GetUnitData(unitID), false);
        } catch (const std::out_of_range&) {
        }
    }
    root->Find<ui::Label>("UnitName")->SetText(unitName);
    description->SetText(cards::Text("UnitsDescTexts/" + unitID));
    if (canUseAds)
        SetState(UnitState::AD, 0, currencyAmount);
    else
        SetState(UnitState::CORE, currencyAmount, 0);
    // An owned amount above zero counts before adverts already watched. A unit held with neither
    // keeps the starting state.
    if (const auto* horde = Horde()) {
        for (const auto& held : horde->SpecialUnits) {
            if (held.SpecialUnitID != unitID) continue;
            if (held.Amount > 0)
                SetState(UnitState::EQUIP, held.Amount, 0);
            else if (canUseAds && held.AdsUsed > 0)
                SetState(UnitState::AD, held.AdsUsed, currencyAmount);
        }
        if (std::find(horde->EquipedSpecialUnits.begin(), horde->EquipedSpecialUnits.end(), unitID) !=
            horde->EquipedSpecialUnits.end())
            SetState(UnitState::EQUIPED, 0, 0);
    }
    // Handlers are added once only; without this flag each refresh would add another, and one tap
    // would send several requests.
    if (!buttonsInit) {
        buttonsInit = true;
        root->SetName("Special_" + unitID);
        AdButton->SetName("AdButton_" + unitID);
        CoreButton->SetName("CoreButton_" + unitID);
        EquipButton->SetName("EquipButton_" + unitID);
        AdButton->onClick.Add(screen_.Life(), [this] { AdButtonClick(); });
        CoreButton->onClick.Add(screen_.Life(), [this] { CoreButtonClick(); });
        EquipButton->onClick.Add(screen_.Life(), [this] { EquipButtonClick(); });
    }
}

// The meaning of count follows the state: the full price for CORE, adverts watched for AD, copies
// owned for EQUIP. Pass the undiscounted figures, because the season pass is applied here: 3 of 10
// adverts reads "3/10", or "3/5" with the pass.
void HordeSpecialUnitContainer::SetState(E_HordeState s, std::int32_t count, std::int32_t adsRequired) {
    state = s;
    const auto* info = Info();
    const bool pass = info && info->SeasonPass;
    if (s == UnitState::CORE) {
        const std::int32_t price = pass ? count / 2 : count;
        cards::ShowPrice(*CorePrice, protocol::E_Currencies::HARD_CURRENCY, price,
                         info ? std::optional<std::int64_t>(info->HardCurrency) : std::nullopt);
    }
    if (s == UnitState::AD)
        AdAmountText->SetText(std::to_string(count) + "/" +
                              std::to_string(pass ? adsRequired / 2 : adsRequired));
    if (s == UnitState::EQUIP) unitAmount->SetText(AmountText(count));
    // Both purchase states mean that no copies are left, so the amount is reset in case an earlier
    // state showed one.
    if (s == UnitState::CORE || s == UnitState::AD) unitAmount->SetText(AmountText(0));
    EquipButton->SetActive(s == UnitState::EQUIP);
    CoreButton->SetActive(s == UnitState::CORE);
    AdButton->SetActive(s == UnitState::AD);
    EquipedText->SetActive(s == UnitState::EQUIPED);
}

// Changes whether the buttons answer, not whether they are seen; SetState decides which one is
// visible.
void HordeSpecialUnitContainer::EnableButtons(bool enable) {
    EquipButton->interactable = enable;
    CoreButton->interactable = enable;
    AdButton->interactable = enable;
}

// The purchase itself waits for the confirmation. The displayed unit name goes into the session
// data before the pop-up is requested.
void HordeSpecialUnitContainer::CoreButtonClick() {
    if (auto* session = Stores().session) session->BuyingSpecialUnitName = unitName;
    Confirm(shell::E_PopUpMessages::BUY_SPECIAL_UNIT, Price(), [this] { ContinuePurchaseUnit(); });
}

// The balance is read after confirming, since it may have changed while the pop-up was open. With
// 30 cores and a price of 50, the player is pointed to the missing 20.
void HordeSpecialUnitContainer::ContinuePurchaseUnit() {
    screen_.EnableUnitButtons(false);
    CloseConfirmation();
    const auto* info = Info();
    const std::int32_t cores = info ? info->HardCurrency : 0;
    if (cores >= Price()) {
        PurchaseUnit();
        return;
    }
    // The callback can run after this screen is gone, so it carries a watch on the screen's life
    // and tests it before touching the pointer.
    CoresMissing(Price() - cores, [watch = screen_.Life().Watch(), screen = &screen_] {
        if (watch.Alive()) screen->OpenMenu(false);
    });
}

void HordeSpecialUnitContainer::AdButtonClick() {
    screen_.EnableUnitButtons(false);
    RewardedVideo(
        [this, watch = screen_.Life().Watch()] {
            // This card belongs to the screen, so once the watch reports the screen dead, the
            // captured this must not be used either.
            if (watch.Alive()) PurchaseUnit();
        },
        "HordeSpecialUnit");
}

// Core purchases and finished adverts meet here and send the same request with the unit's id
// alone.
void HordeSpecialUnitContainer::PurchaseUnit() {
    if (auto* backend = Stores().backend)
        backend->PurchaseSpecialUnit(unitID, {screen_.Life(), [this](bool ok) { OnUnitPurchased(ok); }});
}

void HordeSpecialUnitContainer::OnUnitPurchased(bool response) {
    if (response) {
        cards::SendAnalytics("HORDE_SPECIAL_UNIT_PURCHASE", {{"Unit ID", unitID}});
        // The event name is built from the displayed name without its spaces, so a unit shown as
        // "Iron Wolf" would give "BuyIronWolf".
        std::string compact = unitName;
        compact.erase(std::remove(compact.begin(), compact.end(), ' '), compact.end());
        cards::SendAttributionEvent("Buy" + compact);
        cards::PlayUISound(protocol::E_UISound::STORE_PURCHASE);
        cards::RefreshAllData();
        screen_.SetSpecialUnits();
    }
    // Runs on failure as well, so a refused purchase leaves the buttons usable.
    screen_.EnableUnitButtons(true);
}

void HordeSpecialUnitContainer::EquipButtonClick() {
    screen_.EnableUnitButtons(false);
    screen_.StartEquipingUnit(unitID);
}

// Last step for a won special unit, started by GoToUnitPage. The count changes after 0.3 seconds,
// as the punch ends, and the end of the punch leads on to ContinueRewards; if that call were
// dropped, the claim would stay open.
void HordeSpecialUnitContainer::AddAmount() {
    ui::Widget* label = unitAmount;
    screen_.Tweening().PunchScale(screen_, *label, glm::vec2(0.15f), 0.3f, 10, 1).OnComplete([this] {
        // Puts the scale back to exactly 1, so leftovers of the punch do not add up over several
        // rewards.
        unitAmount->rect.scale = {1, 1};
        screen_.ContinueRewards();
    });
    screen_.Tweening().Call(screen_, 0.3f, [this] {
        std::int32_t owned = 0;
        if (const auto* horde = Horde())
            for (const auto& held : horde->SpecialUnits)
                if (held.SpecialUnitID == unitID) owned = held.Amount;
        unitAmount->SetText(AmountText(owned));
    });
}

// ---- the screen

HordesGUI::HordesGUI() : ui::Screen("progression/hordes.xml") {}
HordesGUI::HordesGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
HordesGUI::~HordesGUI() {
    LeavePlace();
}

// Null while the metadata or its horde part is missing. Methods that can run before the screen is
// built test for this; those called from the build rely on the check in MyAwake.
const protocol::HordeConfig* HordesGUI::Config() const {
    const auto* meta = Stores().meta;
    return meta && meta->HordeConfig ? meta->HordeConfig.get() : nullptr;
}

// Finds the widgets and hides the panel, backdrop, badge and slots. The screen stays that way
// until MyAwake has data to build it with.
void HordesGUI::OnWake() {
    ui::Screen::OnWake();
    Panel = &Get<ui::Widget>("HordesPanel");
    Backdrop = &Get<ui::Button>("HordesBackdrop");
    BattleBtn = &Get<ui::Button>("BattleBtn");
    InfoBtn = &Get<ui::Button>("InfoBtn");
    TorvelPassBtn = &Get<ui::Button>("TorvelPassBtn");
    HordeImage = &Get<ui::Image>("HordeImage");
    HordeName = &Get<ui::Label>("HordeName");
    HordeLevel = &Get<ui::Label>("HordeLevel");
    HordeWave = &Get<ui::Label>("HordeWave");
    HordeDifficulty = &Get<ui::Label>("HordeDifficulty");
    HordeDataContainer = &Get<ui::Widget>("HordeDataContainer");
    PathScroll = &Get<ui::Widget>("PathScroll");
    RewardsPathContent = &Get<ui::Widget>("RewardsPathContent");
    fillImage = &Get<ui::Image>("PathFill");
    Badge = &Get<ui::Widget>("Badge");
    BadgeIcon = &Get<ui::Image>("BadgeIcon");
    BadgeFrame = &Get<ui::Image>("BadgeFrame");
    BadgeColor = &Get<ui::Image>("BadgeColor");
    BadgeText = &Get<ui::Label>("BadgeText");
    BadgePopup = &Get<ui::Widget>("BadgePopup");
    for (std::size_t k = 0; k < kSlots; ++k)
        EquipedUnitsCards[k] = &Get<ui::Button>("EquipedCard" + std::to_string(k));
    SecondUnitLock = &Get<ui::Widget>("SecondUnitLock");
    SecondUnitunlock = &Get<ui::Widget>("SecondUnitunlock");
    SecondUnitLockText = &Get<ui::Label>("SecondUnitLockText");
    SpecialUnitsPopup = &Get<ui::Widget>("SpecialUnitsPopup");
    SpecialUnitsContent = &Get<ui::Widget>("SpecialUnitsContent");
    badgePanel_ = std::make_unique<shell::MenusItemGUI>(*BadgePopup, nullptr, Tweening(), Life());
    specialsPanel_ = std::make_unique<shell::MenusItemGUI>(*SpecialUnitsPopup, nullptr, Tweening(), Life());
    GetTorvelPassItem = &Get<ui::Widget>("GetTorvelPassItem");
    BindPanel(*Panel, Backdrop, Tweening(), Life());
    Panel->SetActive(false);
    Backdrop->SetActive(false);
    Badge->SetActive(false);
    for (auto* card : EquipedUnitsCards)
        card->SetActive(false);
    ReplaceInPlace();
}

// Without a hub nobody calls the version that takes one, so the screen builds itself here.
void HordesGUI::OnStart() {
    if (Hub() == nullptr) MyAwake();
}

void HordesGUI::OnDestroy() {
    LeavePlace();
    ui::Screen::OnDestroy();
}

void HordesGUI::MyAwake(shell::MainMenuController& hub) {
    // The home page's horde button opens this screen once it is built; until then it says why not.
    if (auto* button = dynamic_cast<ui::Button*>(&hub.Place("BtnBattleHorde")))
        button->onClick.Add(Life(), [this] {
            if (!built_) ToastCustom("Horde temporarily disabled");
        });
    // A tap elsewhere closes the badge pop-up and, through slot -1, gives up a pending choice of
    // slot.
    hub.onUnselectEverything.Add(Life(), [this] {
        if (badgePanel_ && badgePanel_->Shown()) badgePanel_->OpenMenu(false);
        EquipUnit(-1);
    });
    MyAwake(&hub);
}

void HordesGUI::MyAwake() {
    MyAwake(Hub());
}

void HordesGUI::MyAwake(shell::MainMenuController* controller) {
    const auto* config = Config();
    // Nothing is changed while the data is missing or the mode is off, so a later call can still
    // build the screen. After a build, built_ turns further calls away and keeps handlers and
    // tiles from being doubled.
    if (Horde() == nullptr || config == nullptr || !config->HordeModeEnabled || built_) return;
    // Set before the parts are spawned, because SetSpecialUnits returns at once while it is false
    // and the cards would stay unfilled.
    built_ = true;
    OpenButtons.clear();
    if (controller != nullptr)
        if (auto* button = dynamic_cast<ui::Button*>(&controller->Place("BtnBattleHorde")))
            OpenButtons.push_back(button);
    CloseButtons = {Backdrop, &Get<ui::Button>("HordesClose")};
    shell::MenusItemGUI::MyAwake(controller);
    BattleBtn->onClick.Add(Life(), [this] { BtnBattleCallback(); });
    InfoBtn->onClick.Add(Life(), [this] { BtnInfoCallback(); });
    TorvelPassBtn->onClick.Add(Life(), [] { OfferPass(); });
    SetHordeData();
    // The path has to exist before SetBadge, which hangs the badge on one of its steps.
    SpawnRewardPath();
    SpawnSpecialUnits();
    SetBadge();
    // Fills the slots from the stored record, as if an equip had succeeded, but without the sound.
    SetEquipedUnit(true, false);
    specialsPanel_->OpenButtons = {&Get<ui::Button>("SpecialsButton")};
    specialsPanel_->CloseButtons = {&Get<ui::Button>("SpecialsClose")};
    specialsPanel_->MyAwake(controller);
    // Its cards change with every purchase and equip: laid out anew each time it opens.
    specialsPanel_->OpenButtons.front()->onClick.Add(Life(),
                                                     [this] { SpecialUnitsContent->RebuildLayout(); });
    badgePanel_->OpenButtons = {&Get<ui::Button>("BadgeButton")};
    badgePanel_->CloseButtons = {&Get<ui::Button>("BadgePopupClose")};
    badgePanel_->MyAwake(controller);
    // The second slot opens when the waves won reach the configured number: with 10 configured, 9
    // waves are still locked and 10 are not. StartEquipingUnit reads this lock widget later to
    // decide whether the slot may be used.
    const bool locked = Waves() < config->HordeLevelUnlockSecondSpecialUnit;
    SecondUnitLock->SetActive(locked);
    SecondUnitLockText->SetText(cards::Text("HordesTexts/locked_until") +
                                std::to_string(config->HordeLevelUnlockSecondSpecialUnit));
    SecondUnitunlock->SetActive(!locked);
    for (std::size_t k = 0; k < kSlots; ++k)
        EquipedUnitsCards[k]->onClick.Add(Life(), [this, k] { EquipUnit(static_cast<int>(k)); });
    // A victory may have been announced before the screen was built; BeforeBattleRewards then only
    // left victoryPending_ behind, and this call applies it to the fresh path.
    PreCheckBattleResult();
}

bool HordesGUI::IsOpen() const {
    return Shown();
}

// Goes back one level at a time: the special units pop-up first, then the whole screen.
void HordesGUI::CloseFromBack() {
    if (SpecialUnitsPopup->Active()) {
        OpenSpecialUnits(false);
        return;
    }
    OpenMenu(false);
}

void HordesGUI::OpenMenu(bool open) {
    if (!built_) return;
    shell::MenusItemGUI::OpenMenu(open);
    if (auto* hub = Hub()) hub->isHordesOpened = open;
    // The first call lays out the path and the cards; later calls skip this.
    if (!rebuilt) {
        rebuilt = true;
        RewardsPathContent->RebuildLayout();
        SpecialUnitsContent->RebuildLayout();
    }
    if (open) {
        // The zero delay hands the scroll to the tweening instead of doing it inside this call,
        // after the panel has been told to open.
        Tweening().Call(*this, 0.0f, [this] { MovePathScroll(); });
        SetSpecialUnits();
    } else {
        // Nested panels are closed along with the screen, so they do not stand open the next time.
        if (specialsPanel_->Shown()) specialsPanel_->OpenMenu(false);
        if (badgePanel_->Shown()) badgePanel_->OpenMenu(false);
    }
}

void HordesGUI::OpenSpecialUnits(bool open) {
    specialsPanel_->OpenMenu(open);
    if (open) SpecialUnitsContent->RebuildLayout();
}

// The won unit's card is scrolled to the top of the list (as far as the list reaches) before
// its count goes up, so the player sees which card grew.
void HordesGUI::GoToUnitPage(HordeSpecialUnitContainer& target) {
    auto* scroll = SpecialUnitsPopup->Find<ui::ScrollView>("SpecialsScroll");
    if (scroll == nullptr || target.root == nullptr) return;
    // Positions are measured just below, so the list must be laid out first. Stopping the axis
    // keeps a leftover scroll from working against the tween.
    scroll->RebuildLayout();
    auto& axis = scroll->Axis(1);
    axis.Stop();
    const float top = SpecialUnitsContent->LocalRect().max.y - target.root->LocalRect().max.y;
    // Limited to what the list can scroll: a card 900 units down in a list with a range of 500
    // ends at 500 and sits lower than the top.
    const float goal = std::clamp(top, 0.0f, axis.Range());
    Tweening()
        .To<float>(
            *this, {scroll, engine::PropertyKey::Name("specialsOffset")}, [&axis] { return axis.Offset(); },
            [&axis](float offset) { axis.SetOffset(offset); }, goal, 0.2f)
        .OnComplete([this] {
            Tweening().Call(*this, 0.4f, [this] {
                // The pointer is read when the delay ends, not captured at the start, because
                // ContinueRewards clears it.
                if (updatingSpecial) updatingSpecial->AddAmount();
            });
        });
}

// The steps within one level run from 0 to 4 and add ten percent each. Other values give an empty
// text, so a level with more than five matches shows no figure for the later ones.
std::string HordesGUI::DiffText(std::int32_t diff) {
    switch (diff) {
        case 0:
            return "<color=#00FF28> +0%";
        case 1:
            return "<color=#9CFF00> +10%";
        case 2:
            return "<color=#FFF000> +20%";
        case 3:
            return "<color=#FF9900> +30%";
        case 4:
            return "<color=#FF3B00> +40%";
        default:
            return "";
    }
}

// Takes the waves won and shows the one to play next. With five matches per level, 7 won waves
// read level 2, wave 8 and, as 7 % 5 is 2, "+20%". The lower bound of 1 on matches per level
// prevents a division by zero.
void HordesGUI::ShowLevelTexts(std::int32_t waves) {
    const auto* config = Config();
    const std::int32_t mpl = config ? std::max(1, config->MatchesPerLevel) : 1;
    waves = std::max(0, waves);
    HordeLevel->SetText(cards::Text("HordesTexts/level") + " " + std::to_string(waves / mpl + 1));
    HordeWave->SetText(cards::Text("HordesTexts/wave") + " " + std::to_string(waves + 1));
    HordeDifficulty->SetText(cards::Text("HordesTexts/diff") + DiffText(waves % mpl));
}

void HordesGUI::SetHordeData() {
    ShowLevelTexts(Waves());
    const auto* meta = Stores().meta;
    if (meta && meta->HordesData) {
        HordeImage->sprite = HordeSprite(meta->HordesData->CurrentHordeEnum);
        HordeName->SetText(
            cards::Text("HordesTexts/" + std::string(EnumName(meta->HordesData->CurrentHordeEnum))));
    }
}

// Growth compounds per level: 100 at 10 percent becomes 121 at level 2, not 120. The product is
// rounded to a whole number once, at the end, and a reward does not fall below 1.
std::int32_t HordesGUI::ScaledAmount(std::int32_t base, float percentPerLevel, std::int32_t level) {
    float growth = 1.0f;
    for (std::int32_t l = 0; l < level; ++l)
        growth *= 1.0f + percentPerLevel / 100.0f;
    return std::max(1, static_cast<std::int32_t>(std::nearbyint(growth * static_cast<float>(base))));
}

// Builds one widget per level with its steps inside, while the step index runs on across levels.
// Needs a non-null configuration, which MyAwake has checked.
void HordesGUI::SpawnRewardPath() {
    const auto* config = Config();
    allLevels.clear();
    allSteps.clear();
    const std::int32_t mpl = std::max(1, config->MatchesPerLevel);
    for (std::int32_t level = 0; level < config->MaxHordeLevel; ++level) {
        ui::Widget& levelWidget = RewardsPathContent->Add(GetLayout().Instantiate("HordeLevel"));
        ui::Widget& steps = levelWidget;
        // Steps alternate above and below the path. With an odd number per level the pattern has
        // to flip on odd levels: of five, level 0 ends with an upper step, so level 1 must begin
        // with a lower one. An even number carries on by itself.
        const bool odd = level % 2 == 1 && mpl % 2 == 1;
        for (std::int32_t i = 0; i < mpl; ++i) {
            ui::Widget& step = steps.Add(GetLayout().Instantiate("HordeStep"));
            auto tile =
                std::make_unique<HordeStepTile>(*this, step, static_cast<std::int32_t>(allSteps.size()));
            tile->SetUp(odd ? i % 2 == 1 : i % 2 == 0);
            allSteps.push_back(std::move(tile));
        }
        // The mark came with the template, ahead of the steps just added, so it is moved behind
        // them in the child order.
        levelWidget.Find("LevelMark")->SetAsLastSibling();
        auto* label = levelWidget.Find<ui::Label>("LevelText");
        label->SetText(cards::Text("MainMenusTexts/level") + " " + std::to_string(level + 1));
        allLevels.push_back(&levelWidget);
    }
    ConfigureRewards();
}

// Redraws the whole path from the player's record and is also the last step of a claim. Each tile
// gets its status first and its reward second, because the reward's look depends on the status.
void HordesGUI::ConfigureRewards() {
    const auto* config = Config();
    const auto* horde = Horde();
    if (config == nullptr || horde == nullptr) return;
    const std::int32_t mpl = std::max(1, config->MatchesPerLevel);
    const std::int32_t total = std::max(1, config->MaxHordeLevel * mpl);
    const std::int32_t chl = horde->CurrentHordeLevel;
    fillImage->SetFillAmount(std::clamp(static_cast<float>(chl) / static_cast<float>(total), 0.0f, 1.0f));
    for (auto& tile : allSteps) {
        const auto i = static_cast<std::size_t>(tile->index);
        const bool collected =
            i < horde->CurrentHordeRewards.size() && horde->CurrentHordeRewards[i].Collected;
        // Step i is won once i + 1 waves are won: with 6 waves, steps 0 to 5 are completed unless
        // already collected, and step 6 is pending.
        tile->SetStatus(collected                ? TileStatus::COLLECTED
                        : chl >= tile->index + 1 ? TileStatus::COMPLETED
                                                 : TileStatus::PENDING);
        if (config->MatchesReward.empty()) continue;
        // The reward list repeats per level. With five matches per level and three rewards, step 9
        // is match 4 of level 1 and takes reward 4 % 3 = 1, with its amount scaled for level 1.
        protocol::EventReward reward =
            config->MatchesReward[i % static_cast<std::size_t>(mpl) % config->MatchesReward.size()];
        const std::int32_t level = tile->index / mpl;
        if (level > 0)
            reward.ItemAmount = ScaledAmount(reward.ItemAmount, config->IncrementalRewardPercentage, level);
        reward.Collected = collected;
        tile->ConfigureReward(reward);
    }
    // Overrides come after the regular rewards and replace them, with their amount taken as given
    // and not scaled. The collected flag is carried over from the tile, since an override says
    // nothing about it; indexes outside the path are skipped.
    for (const auto& o : config->OverridedMatchesReward) {
        if (o.Index < 0 || static_cast<std::size_t>(o.Index) >= allSteps.size()) continue;
        auto& tile = *allSteps[static_cast<std::size_t>(o.Index)];
        tile.ConfigureReward(
            {o.ItemType, o.ItemTypeEnum, o.ItemID, o.ItemIDEnum, o.ItemAmount, tile.reward.Collected});
    }
}

// Wave 1 stands on step 0. Waves beyond the path stay on the last step: wave 25 on a path of 20
// gives 19, and wave 0 gives 0.
std::int32_t HordesGUI::BadgeStep(std::int32_t championWave, std::int32_t steps) {
    return std::max(0, std::min(championWave - 1, steps - 1));
}

// Shows the squad's champion on the path. No squad, or nobody with a wave to show, hides the
// badge.
void HordesGUI::SetBadge() {
    const auto* squad = data::PlayerPart(Stores().player, &data::PlayerDB::playerSquad);
    const std::int32_t own = Waves();
    if (squad == nullptr || squad->SquadID == "NONE" || squad->SquadID.empty() ||
        ((squad->HordeChampionID == "NONE" || squad->HordeChampionWave <= 0) && own <= 0)) {
        Badge->SetActive(false);
        return;
    }
    const std::string ownId = Info() ? Info()->PlayerID : "";
    std::int32_t wave = squad->HordeChampionWave;
    std::string champion = squad->HordeChampionID;
    // When there is no champion, or the player is the champion, the player's own wave count
    // replaces the one in the squad's record.
    if (champion == "NONE" || champion == ownId) {
        wave = own;
        champion = ownId;
    }
    const protocol::PlayerInfo* member = nullptr;
    for (const auto& m : squad->SquadMembers)
        if (m.PlayerID == champion) member = &m;
    // Name and pass come from the member list, so a champion who is not in it cannot be drawn, and
    // the badge keeps its present state.
    if (member == nullptr) return;
    Badge->SetActive(true);
    BadgeIcon->sprite = social::SymbolSprite(squad->SquadIcon);
    BadgeIcon->color = social::BadgeTint(squad->ColorR, squad->ColorG, squad->ColorB);
    BadgeFrame->sprite = social::FrameSprite(squad->SquadFrame);
    BadgeColor->color = social::BadgeColour(squad->SquadBackground);
    BadgeText->SetText(member->NickName);
    social::ShowPassHolderName(*BadgeText, member->SeasonPass);
    if (allSteps.empty()) return;
    badgeStep_ = BadgeStep(wave, static_cast<std::int32_t>(allSteps.size()));
    Badge->SetParent(*allSteps[static_cast<std::size_t>(badgeStep_)]->step);
    Badge->rect.position = {0, 0};
}

// Scrolls to one level before the current one, then on by the steps done. With five matches per
// level and 14 waves, the target is level index 14 / 5 - 1 = 1, and (14 - 2) % 5 = 2 step widths
// are added to the left.
void HordesGUI::MovePathScroll() {
    const auto* config = Config();
    if (config == nullptr || allLevels.empty()) return;
    RewardsPathContent->RebuildLayout();
    const std::int32_t mpl = std::max(1, config->MatchesPerLevel);
    const std::int32_t chl = Waves();
    std::int32_t a = std::max(chl / mpl - 1, 0);
    a = std::clamp(a, 0, static_cast<std::int32_t>(allLevels.size()) - 1);
    ui::Widget& target = *allLevels[static_cast<std::size_t>(a)];
    const float stepWidth = allSteps.empty() ? 0.0f : allSteps.front()->step->LocalRect().Size().x;
    const float offset = chl < mpl ? 0.0f : -stepWidth * static_cast<float>(std::max(0, (chl - 2) % mpl));
    const float x = offset - target.rect.position.x + target.LocalRect().Size().x / 2;
    // The upper limit of 0 keeps the content from being pulled right past the start of the path.
    Tweening().Move(*this, *RewardsPathContent, {std::min(0.0f, x), RewardsPathContent->rect.position.y},
                    0.25f);
}

void HordesGUI::BtnBattleCallback() {
    if (auto* launcher = match::MatchLauncher::Find()) {
        launcher->HordeBattleBtnCallback();
    } else {
        ToastCustom("Horde temporarily disabled");
    }
    // Switched off for two seconds, whichever branch ran, so quick taps do not start several
    // searches.
    BattleBtn->interactable = false;
    Tweening().Call(*this, 2.0f, [this] { BattleBtn->interactable = true; });
}

// The level that ShowLevelTexts would show: 12 waves at five per level give 12 / 5 + 1 = 3.
// Without a usable configuration it is 1.
std::int32_t HordesGUI::ShownHordeLevel() const {
    const auto* config = Config();
    const std::int32_t mpl = config ? config->MatchesPerLevel : 0;
    return mpl > 0 ? std::max(0, Waves()) / mpl + 1 : 1;
}

void HordesGUI::BtnInfoCallback() {
    const auto* config = Config();
    const auto* meta = Stores().meta;
    if (config == nullptr || meta == nullptr || !meta->HordesData) return;
    const auto number = static_cast<std::size_t>(std::max(0, meta->HordesData->CurrentHordeNumber));
    // The number comes from separate data and need not fit the configured list, so it is checked
    // before use; the empty check is needed because units.front() follows.
    if (number >= config->HordesData.size() || config->HordesData[number].HordeUnits.empty()) return;
    // The horde's units at the strength the player meets them: the level of the path reached.
    const auto& units = config->HordesData[number].HordeUnits;
    if (auto* info = cards::Screens().unitInfo)
        info->OpenPopUp(cards::UnitInfoGUI::E_UnitInfoFrom::HORDE, units.front(), units, nullptr,
                        ShownHordeLevel());
}

// Has to come before PlayBattleRewards, so the path is already set back when the animation starts.
// The flag is kept because the screen may not be built yet.
void HordesGUI::BeforeBattleRewards(const shell::BattleRewards& rewards) {
    victoryPending_ =
        rewards.horde.RewardPending && rewards.horde.MatchResultEnum == protocol::E_GameResults::VICTORY;
    PreCheckBattleResult();
}

// Takes the newest wave back for display. With 6 waves stored, step 5 turns pending and the bar
// and texts show 5. A reward already collected keeps its look, and the flag stays set until
// PlayVictory.
void HordesGUI::PreCheckBattleResult() {
    if (!built_ || !victoryPending_) return;
    const auto* config = Config();
    const std::int32_t k = Waves() - 1;
    if (k < 0 || k >= static_cast<std::int32_t>(allSteps.size())) return;
    auto& tile = *allSteps[static_cast<std::size_t>(k)];
    tile.SetStatus(tile.reward.Collected ? TileStatus::COLLECTED : TileStatus::PENDING);
    tile.ConfigureReward(tile.reward);
    const std::int32_t mpl = std::max(1, config->MatchesPerLevel);
    fillImage->SetFillAmount(static_cast<float>(k) /
                             static_cast<float>(mpl * std::max(1, config->MaxHordeLevel)));
    ShowLevelTexts(k);
}

void HordesGUI::PlayBattleRewards(const shell::BattleRewards& rewards) {
    if (rewards.horde.RewardPending && rewards.horde.MatchResultEnum == protocol::E_GameResults::VICTORY)
        PlayVictory();
}

// Clears the flag first, so a later check does not hide the wave again. After a second the bar
// fills for half a second and the step opens at its end, while the texts change 0.4 seconds into
// the filling.
void HordesGUI::PlayVictory() {
    if (!built_) return;
    victoryPending_ = false;
    const std::int32_t k = Waves() - 1;
    if (k < 0 || k >= static_cast<std::int32_t>(allSteps.size())) return;
    Tweening().Call(*this, 1.0f, [this, k] {
        const auto* config = Config();
        const float total =
            static_cast<float>(std::max(1, config->MatchesPerLevel) * std::max(1, config->MaxHordeLevel));
        Tweening().Fill(*this, *fillImage, static_cast<float>(Waves()) / total, 0.5f).OnComplete([this, k] {
            auto& tile = *allSteps[static_cast<std::size_t>(k)];
            // The reward may have been collected while the animation ran; opening the step again
            // would offer it twice.
            if (tile.reward.Collected) return;
            tile.SetStatus(TileStatus::COMPLETED);
            // Repeated with the same reward because the new status takes the grey off a unit's
            // card and updates whether the tile answers taps.
            tile.ConfigureReward(tile.reward);
            ui::Widget* step = tile.holder;
            Tweening().PunchScale(*this, *step, glm::vec2(0.25f), 0.5f, 10, 1).OnComplete([step] {
                step->rect.scale = {1, 1};
            });
            cards::PlayUISound(protocol::E_UISound::STAR_POINT);
        });
        Tweening().PunchScale(*this, *HordeDataContainer, glm::vec2(0.15f), 0.5f, 0, 1);
        Tweening().Call(*this, 0.4f, [this] { ShowLevelTexts(Waves()); });
    });
}

// Chooses what the player sees before the currencies are counted. Special units go through their
// card in the list, ordinary units and chests through an opening, and currencies or random cards
// straight on. Each route has to end in ContinueRewards, which lets go of the claim.
void HordesGUI::OnRewardCollected(bool response, const protocol::EventRewardOutputData& data,
                                  HordeStepTile& tile) {
    if (!response) {
        punchingScale = nullptr;
        return;
    }
    substractingCurrencies = false;
    // Kept on the screen because ContinueRewards runs later, from an animation or an opening, and
    // needs the amounts then.
    outputData = data;
    punchingScale = &tile;
    const auto* config = Config();
    if (!data.UnitRewarded.UnitRewardID.empty()) {
        const std::string& id = data.UnitRewarded.UnitRewardID;
        if (data.IsSpecialUnit ||
            (config && std::any_of(config->SpecialUnits.begin(), config->SpecialUnits.end(),
                                   [&](const auto& s) { return s.SpecialUnitID == id; }))) {
            for (auto& card : allSpecials) {
                if (card->UnitID() != id) continue;
                OpenSpecialUnits(true);
                updatingSpecial = card.get();
                GoToUnitPage(*card);
                return;
            }
            // A special unit without a card in the list has nothing to scroll to, so the claim
            // finishes directly.
            ContinueRewards();
            return;
        }
        substractingCurrencies =
            PlayChestOpening(*this, cards::WonCardChest(data.UnitRewarded), protocol::E_ChestType::NONE,
                             Tie(Life(), [this] { ContinueRewards(); }));
        return;
    }
    const std::string name(EnumName(data.ItemIDEnum));
    if (name.find("CURRENCY") != std::string::npos || name.find("RANDOM") != std::string::npos ||
        data.ItemIDEnum == E_RewardItem::NONE) {
        ContinueRewards();
        return;
    }
    openingChest = EnumFromName<protocol::E_ChestType>(name).value_or(protocol::E_ChestType::NONE);
    substractingCurrencies = true;
    OpenWonChest(*this, protocol::E_ChestFamily::EVENT, openingChest,
                 Tie(Life(), [this] { ContinueRewards(); }));
}

// Shared end of the claim routes. The currencies are counted from the stored reply, which is then
// dropped so that another call cannot count them again.
void HordesGUI::ContinueRewards() {
    if (outputData)
        CountRewardCurrencies(outputData->HardCurrencyAmount, outputData->SoftCurrencyAmount,
                              substractingCurrencies);
    outputData.reset();
    updatingSpecial = nullptr;
    cards::PlayUISound(protocol::E_UISound::STORE_PURCHASE);
    HordeStepTile* tile = punchingScale;
    if (tile == nullptr) return;
    ui::Widget* punched = tile->holder;
    Tweening().PunchScale(*this, *punched, glm::vec2(0.1f), 0.1f, 0, 1).OnComplete([this, punched] {
        punched->rect.scale = {1, 1};
        Tweening().Call(*this, 0.1f, [this] {
            // The claim is released after the tile's punch and a short pause, and only then are
            // the path and cards redrawn, so the redraw does not cut into the animation.
            punchingScale = nullptr;
            ConfigureRewards();
            SetSpecialUnits();
            cards::RefreshAllData();
        });
    });
}

// ---- special units

void HordesGUI::SpawnSpecialUnits() {
    const auto* config = Config();
    allSpecials.clear();
    for (std::size_t i = 0; i < config->SpecialUnits.size(); ++i) {
        ui::Widget& card = SpecialUnitsContent->Add(GetLayout().Instantiate("SpecialUnitCard"));
        allSpecials.push_back(std::make_unique<HordeSpecialUnitContainer>(*this, card));
    }
    SetSpecialUnits();
}

void HordesGUI::SetSpecialUnits() {
    const auto* config = Config();
    if (!built_ || config == nullptr) return;
    const auto* info = Info();
    GetTorvelPassItem->SetActive(info == nullptr || !info->SeasonPass);
    for (std::size_t i = 0; i < allSpecials.size() && i < config->SpecialUnits.size(); ++i)
        allSpecials[i]->InitButton(config->SpecialUnits[i]);
}

// Switching off lasts 0.33 seconds at most, as a timer switches the buttons on again. That bridges
// a double tap and also covers flows that end without a reply, such as an abandoned advert.
void HordesGUI::EnableUnitButtons(bool enable) {
    for (auto& card : allSpecials)
        card->EnableButtons(enable);
    if (!enable)
        Tweening().Call(*this, 0.33f, [this] {
            for (auto& card : allSpecials)
                card->EnableButtons(true);
        });
}

// Uses the first free slot, where a visible card means the slot is taken and a locked second slot
// is passed over. With no free slot the id is remembered, the list closes and the cards shake
// until the player picks one to replace.
void HordesGUI::StartEquipingUnit(const std::string& id) {
    equipingCard = id;
    auto* backend = Stores().backend;
    for (std::size_t k = 0; k < kSlots; ++k) {
        if (k > 0 && SecondUnitLock->Active()) continue;
        if (EquipedUnitsCards[k]->Active()) continue;
        if (backend)
            backend->EquipSpecialUnit(id, static_cast<std::int32_t>(k),
                                      {Life(), [this](bool ok, bool sound) { SetEquipedUnit(ok, sound); }});
        return;
    }
    shakeCards = true;
    OpenSpecialUnits(false);
}

// Taps on a slot count only while a choice is pending. The choice ends before the slot is tested,
// so -1 cancels it without a request.
void HordesGUI::EquipUnit(int slot) {
    if (!shakeCards) return;
    shakeCards = false;
    if (slot < 0) return;
    if (auto* backend = Stores().backend)
        backend->EquipSpecialUnit(equipingCard, slot,
                                  {Life(), [this](bool ok, bool sound) { SetEquipedUnit(ok, sound); }});
}

// Also the reply to both equip requests; a refusal leaves the slots untouched. The record marks an
// empty slot with "NONE", which hides the card and so makes the slot free for StartEquipingUnit.
void HordesGUI::SetEquipedUnit(bool response, bool withSound) {
    if (!response) return;
    const auto* horde = Horde();
    const auto* units = Stores().units;
    if (horde && !horde->EquipedSpecialUnits.empty()) {
        for (std::size_t k = 0; k < kSlots && k < horde->EquipedSpecialUnits.size(); ++k) {
            const std::string& id = horde->EquipedSpecialUnits[k];
            slotUnits_[k] = id == "NONE" ? "" : id;
            if (id == "NONE") {
                EquipedUnitsCards[k]->SetActive(false);
                continue;
            }
            if (units) {
                // A unit the database does not know keeps the card's previous face, but the slot
                // is still shown as taken.
                try {
                    cards::ShowCardFace(*EquipedUnitsCards[k], units->GetUnitData(id), false);
                } catch (const std::out_of_range&) {
                }
            }
            EquipedUnitsCards[k]->SetActive(true);
        }
    }
    if (withSound) cards::PlayUISound(protocol::E_UISound::UNIT_SWAP);
    // The list is refreshed too, because equipping changes the state of the new unit's card and of
    // the one it replaced.
    SetSpecialUnits();
    shakeCards = false;
}

// While shaking, new angles of up to two degrees either way are drawn once per kShakeRate, not
// once per frame. The generator is static with a fixed seed, so the sequence is the same in each
// run.
void HordesGUI::ShakeCards(bool shake, double dt) {
    if (shake) {
        fixedCardRotations = false;
        shakeTime += dt;
        if (shakeTime >= kShakeRate) {
            shakeTime = 0;
            static std::mt19937 random{7};
            std::uniform_real_distribution<float> degrees(-2.0f, 2.0f);
            for (auto* card : EquipedUnitsCards)
                card->rect.rotation = {0, 0, degrees(random)};
        }
        return;
    }
    // The cards are straightened once after the shaking stops; the flag saves doing it in each
    // later frame.
    if (!fixedCardRotations) {
        for (auto* card : EquipedUnitsCards)
            card->rect.rotation = {0, 0, 0};
        fixedCardRotations = true;
    }
}

void HordesGUI::OnUpdate() {
    if (!built_) return;
    ShakeCards(shakeCards, Time().delta);
}

const std::string& HordesGUI::LevelText() const {
    return HordeLevel->Text();
}
const std::string& HordesGUI::WaveText() const {
    return HordeWave->Text();
}
const std::string& HordesGUI::DifficultyText() const {
    return HordeDifficulty->Text();
}
// The slot must be below kSlots, as the index is not checked here.
bool HordesGUI::SlotShown(std::size_t slot) const {
    return EquipedUnitsCards[slot]->Active();
}
bool HordesGUI::SecondSlotLocked() const {
    return SecondUnitLock->Active();
}

}  // namespace ombrel::progression
