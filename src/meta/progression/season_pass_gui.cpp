/*
 * Builds and runs the season pass screen: two rows of reward tiles, the slot on the home page that
 * opens it, the pop-ups that sell the pass, and the stars that fly into the slot after a battle.
 * MyAwake binds the buttons and creates the tiles once; from then on ConfigureRewards redraws
 * everything from the player's record after a claim, a purchase, a skipped tier or the separator's
 * slide. What the player has reached (CurrentSeasonStep) is kept apart from what the screen has
 * shown (lastStepSeen), and opening the screen plays the difference. Claims pass from a tile
 * through OnRewardCollected to the claim chain, which ends in ConfigureRewards again.
 */
#include "meta/progression/season_pass_gui.h"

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
#include "engine/ui/particles.h"
#include "engine/ui/rich_text_animation.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/price_tag.h"
#include "meta/progression/progression_services.h"
#include "shell/hard_reset_game.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "social/friends_gui.h"
#include "social/your_clan_gui.h"

#include <algorithm>
#include <map>

namespace ombrel::progression {

using protocol::E_RewardItem;

// Static, so the pair outlives a single screen: a tier gained while no screen existed is still
// recognised as new on the next opening. The flag is separate because 0 is a valid step and cannot
// stand for "not yet known".
bool SeasonPassGUI::lastStepSet = false;
int SeasonPassGUI::lastStepSeen = 0;

namespace {

// VictoryChestProgress can run past this number, so it is taken modulo it before it is shown: 23
// reads as 3/10.
constexpr int kStarsPerTier = 10;

// A pop-up title in gold with a pale glint travelling through its letters; off until it opens.
ui::RichTextAnimation& GoldenShimmer(ui::Label& title) {
    auto& shimmer = ui::AddBehaviour<ui::RichTextAnimation>(title);
    const glm::vec4 gold{1.0f, 0.78f, 0.23f, 1.0f}, glint{1.0f, 0.96f, 0.72f, 1.0f};
    shimmer.rainbow = ui::Gradient({{0.0f, gold}, {0.7f, gold}, {0.85f, glint}, {1.0f, gold}});
    shimmer.SetEnabled(false);
    return shimmer;
}
// Tint of a tier's number frame while the tier lies beyond lastStepSeen; seen tiers use plain
// white.
const glm::vec4 kUnseenIndex{0.55f, 0.6f, 0.75f, 1.0f};

std::string StarsText(int stars) {
    return std::to_string(stars) + "/" + std::to_string(kStarsPerTier);
}

// The run's restart drops what this run has seen of the pass.
const bool kForgetOnRestart = [] {
    // The handler needs a lifetime that no screen ends, since the statics it clears belong to the
    // class and not to an instance.
    static Lifetime always;
    shell::HardResetGame::BeforeRestart().Add(always, [] { SeasonPassGUI::ForgetSeenTiers(); });
    return true;
}();

}  // namespace

// X of the bar that divides seen tiers from unseen ones. A column is 100 wide plus the spacing,
// and lastSeen is zero-based. With spacing 20, left 50 and lastSeen 2 the bar stands at 120 * 3 +
// 50 - 110 = 300. From the last tier on it goes to the end of the row: 30 tiers give 120 * 30 + 50
// - 110 = 3540, and a pass holder gets `right` added to take in the bank.
float SeparatorOffset(float spacing, float left, float right, int lastSeen, int tiers, bool pass) {
    if (lastSeen < tiers - 1) return (spacing + 100) * static_cast<float>(lastSeen + 1) + left - 110;
    return (spacing + 100) * static_cast<float>(tiers) + left - 110 + (pass ? right : 0);
}

// The parts of one tier that ConfigureRewards recolours or toggles. The pointers are borrowed from
// the widget tree. Entry i of columns_ belongs to entry i of premium_ and free_, so the three
// lists must grow together.
struct SeasonPassGUI::Column {
    ui::Widget* root = nullptr;
    ui::Label* IndexText = nullptr;
    ui::Image* IndexFrameImage = nullptr;
    ui::Widget* SeasonPassLock = nullptr;
};

// Clearing the flag is what counts: the next ConfigureRewards then takes the player's current step
// as already seen, so nothing is animated for it.
void SeasonPassGUI::ForgetSeenTiers() {
    lastStepSet = false;
    lastStepSeen = 0;
}

SeasonPassGUI::SeasonPassGUI() : ui::Screen("progression/season_pass.xml") {}
SeasonPassGUI::SeasonPassGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
SeasonPassGUI::~SeasonPassGUI() = default;

void SeasonPassGUI::OnWake() {
    ui::Screen::OnWake();
    SeasonPassObject = &Get<ui::Widget>("SeasonPassObject");
    RewardsContainer = &Get<ui::Widget>("RewardsContainer");
    VerticalSeparator = &Get<ui::Widget>("VerticalSeparator");
    LockedPass = &Get<ui::Widget>("LockedPass");
    UnlockSeasonStepButton = &Get<ui::Button>("UnlockSeasonStepButton");
    SeasonNumber = &Get<ui::Label>("SeasonNumber");
    SeasonName = &Get<ui::Label>("SeasonName");
    NextRewardIndex = &Get<ui::Label>("NextRewardIndex");
    NextRewardCounter = &Get<ui::Label>("NextRewardCounter");
    NextRewardImage = &Get<ui::Image>("NextRewardImage");
    NextRewardFillImage = &Get<ui::Image>("NextRewardFillImage");
    LockedBankGO = &Get<ui::Widget>("LockedBankGO");
    UnlockedBankGO = &Get<ui::Widget>("UnlockedBankGO");
    BankFillImage = &Get<ui::Image>("BankFillImage");
    BankFillText = &Get<ui::Label>("BankFillText");
    PassSlot = &Get<ui::Widget>("PassSlot");
    DisabledSlotImage = &Get<ui::Widget>("DisabledSlotImage");
    SlotImage = &Get<ui::Widget>("SlotImage");
    SlotButton = &Get<ui::Button>("SlotButton");
    SlotStatusImage = &Get<ui::Image>("SlotStatusImage");
    SeasonPassSlotImage = &Get<ui::Widget>("SeasonPassSlotImage");
    SlotTorvelPassImage = &Get<ui::Widget>("SlotTorvelPassImage");
    ShineEffect = &Get<ui::Widget>("ShineEffect");
    NextRewardIndexSlot = &Get<ui::Label>("NextRewardIndexSlot");
    NextRewardCounterSlot = &Get<ui::Label>("NextRewardCounterSlot");
    NextRewardImageSlot = &Get<ui::Image>("NextRewardImageSlot");
    NextRewardCounterFillImage = &Get<ui::Image>("NextRewardCounterFillImage");
    CircleParticle = &Get<ui::Widget>("CircleParticle");
    Particle = &Get<ui::Particles>("Particle");
    Particle2 = &Get<ui::Particles>("Particle2");
    // The stars are found by number, and their resting places are noted below because a flight
    // moves the widgets; MoveStar1 puts them back from these.
    for (int i = 0; i < 3; ++i)
        VictoryStars.push_back(&Get<ui::Widget>("VictoryStar" + std::to_string(i)));
    for (auto* star : VictoryStars)
        starStart_.push_back(star->rect.position);
    VictoryStarsFinalPos = &Get<ui::Widget>("VictoryStarsFinalPos");
    ActivateSeasonPopup = &Get<ui::Widget>("ActivateSeasonPopup");
    ActivateSeasonPopupInfo = &Get<ui::Widget>("ActivateSeasonPopupInfo");
    ActivateBackdrop = &Get<ui::Image>("ClosePoupButtonBg");
    InfoBackdrop = &Get<ui::Image>("ClosePoupInfoButtonBg");
    EnablePassPoupButton = &Get<ui::Button>("EnablePassPoupButton");
    PopupCost = &Get<ui::Widget>("PopupCost");
    PopupSeasonText = &Get<ui::Label>("PopupSeasonText");
    PopupInfoRewardsContainer = &Get<ui::Widget>("PopupInfoRewardsContainer");
    // Both shimmers start disabled and are switched by TogglePopup together with their pop-up.
    getGoldenText = &GoldenShimmer(Get<ui::Label>("PopupTitle"));
    infoGoldenText = &GoldenShimmer(Get<ui::Label>("InfoTitle"));
    // Distances come from the layout so that SeparatorOffset and GoToPage agree with the columns
    // as drawn.
    spacing_ = GetLayout().Number("ColumnSpacing");
    left_ = GetLayout().Number("RowLeft");
    right_ = GetLayout().Number("RowRight");
    SeasonPassObject->SetActive(false);
    ActivateSeasonPopup->SetActive(false);
    ActivateSeasonPopupInfo->SetActive(false);
    // The chain gets the address of the shared passGiving flag and redraws through
    // ConfigureRewards, which clears that flag. A tile can therefore claim again only after the
    // rebuild.
    chain_ = std::make_unique<ClaimChain>(*this, &Claims().passGiving, 0.33f, [this] { ConfigureRewards(); });
    ReplaceInPlace();
}

void SeasonPassGUI::SetSeasonEndText(const std::string& text) {
    Get<ui::Label>("SeasonPassEndText").SetText(text);
}

void SeasonPassGUI::OnDestroy() {
    LeavePlace();
    // The claim state is shared with the event screen and outlives this one. A flag left set by an
    // unfinished chain would keep tiles blocked there too.
    Claims().passGiving = false;
    // The tiles own their chest tooltips, so this borrowed pointer is dropped before the tiles are
    // destroyed below.
    Claims().passOpenedPopup = nullptr;
    premium_.clear();
    free_.clear();
    ui::Screen::OnDestroy();
}

// The result can be null, so code that may run before the player's record is there has to test it.
// MyAwake refuses to start without it.
const protocol::PlayerInfo* SeasonPassGUI::Info() const {
    return data::PlayerPart(cards::Services().player, &data::PlayerDB::playerInfo);
}

// Both rows are filled in the same loop, so the length of one serves for both. It is 0 until
// InstantiateItems has run.
int SeasonPassGUI::TierCount() const {
    return static_cast<int>(premium_.size());
}

void SeasonPassGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    BridgeServices();
    MyAwake();
    // The slot is part of the home page: it swipes with it and stays under the hub's bars.
    PassSlot->SetParent(hub.Place("PageBattle"));
}

void SeasonPassGUI::MyAwake() {
    const auto* meta = cards::Services().meta;
    // Without a pass configuration the screen stays inert.
    if (inited_ || meta == nullptr || !meta->SeasonPassConfig || Info() == nullptr) return;
    // Set only once the configuration and the player's record are present, so a call that came too
    // early can be repeated, while a later one returns above and does not bind the buttons twice.
    // Opening the screen, the pop-ups and the star animations all wait for this flag.
    inited_ = true;
    auto button = [this](std::string_view name, void (SeasonPassGUI::*action)()) {
        Get<ui::Button>(name).onClick.Add(Life(), [this, action] { (this->*action)(); });
    };
    // The slot and the back button share one action because OpenGUI toggles. The pop-up buttons
    // below work the same way: opener, close button and backdrop call one toggle.
    button("SlotButton", &SeasonPassGUI::OpenGUI);
    button("BackButton", &SeasonPassGUI::OpenGUI);
    button("EnablePassButton", &SeasonPassGUI::OpenEnablePassPopup);
    button("ClosePoupButton", &SeasonPassGUI::OpenEnablePassPopup);
    button("ClosePoupButtonBg", &SeasonPassGUI::OpenEnablePassPopup);
    button("PoupInfoButton", &SeasonPassGUI::OpenEnablePassPopupInfo);
    button("ClosePoupInfoButton", &SeasonPassGUI::OpenEnablePassPopupInfo);
    button("ClosePoupInfoButtonBg", &SeasonPassGUI::OpenEnablePassPopupInfo);
    button("EnablePassPoupButton", &SeasonPassGUI::EnablePass);
    button("UnlockSeasonStepButton", &SeasonPassGUI::UnlockSeasonStepButtonAction);
    const int season = meta->SeasonsData ? meta->SeasonsData->CurrentSeasonNumber : 1;
    SeasonNumber->SetText(cards::Text("SeasonsTexts/season") + " " + std::to_string(season));
    SeasonName->SetText(cards::Text("SeasonsTexts/name" + std::to_string(season)));
    const auto& info = *Info();
    // The slot opens from tutorial step 6. The star animations test the same limit, so a change
    // here has to be made there as well.
    DisabledSlotImage->SetActive(info.TutorialStep < 6);
    SlotImage->SetActive(info.TutorialStep > 5);
    SlotButton->interactable = info.TutorialStep > 5;
    // The label's text is kept before it is first overwritten, because it holds the {0} that every
    // opening of the purchase pop-up fills in anew.
    popupSeasonTemplate_ = PopupSeasonText->Text();
    InstantiateItems();
    const auto* chests = cards::Services().player->playerChests.get();
    const int progress = chests ? chests->VictoryChestProgress : 0;
    // Stars towards the next tier, 0 to 9. The battle animation counts on from this value, one
    // star at a time.
    currentStars = progress < kStarsPerTier ? progress : progress % kStarsPerTier;
    SetStarCounters(currentStars);
    cards::ShowPrice(*PopupCost, protocol::E_Currencies::HARD_CURRENCY,
                     meta->SeasonPassConfig->CoresToPurchasePass);
    cards::ShowPrice(Get<ui::Widget>("SkipCost"), protocol::E_Currencies::HARD_CURRENCY,
                     meta->SeasonPassConfig->CoresToUnlockTier);
}

// Creates a column with two tiles per tier and then draws them. It appends to the lists without
// clearing them, so it must run once per screen; MyAwake sees to that.
void SeasonPassGUI::InstantiateItems() {
    InstantateRewardsInfo();
    const auto& config = *cards::Services().meta->SeasonPassConfig;
    // The shorter list decides, so that a tier always has both rewards: 30 free and 28 pass
    // rewards make 28 tiers.
    const std::size_t tiers = std::min(config.SeasonFreeRewards.size(), config.SeasonPassRewards.size());
    ui::Widget* bank = RewardsContainer->Find("BankColumn");
    for (std::size_t i = 0; i < tiers; ++i) {
        auto column = std::make_unique<Column>();
        // New columns go in just before the bank, which keeps it at the end of the row. Its index
        // is read again for every column because each insertion pushes it one place on.
        column->root =
            &RewardsContainer->Add(GetLayout().Instantiate("SeasonPassColumn"),
                                   bank ? std::optional<std::size_t>(bank->SiblingIndex()) : std::nullopt);
        // Each tier's parts carry its number, so a tier can be found by name.
        column->root->SetName("Tier" + std::to_string(i));
        column->root->Find("PremiumSlot")->SetName("PremiumSlot" + std::to_string(i));
        column->root->Find("FreeSlot")->SetName("FreeSlot" + std::to_string(i));
        column->IndexText = column->root->Find<ui::Label>("IndexText");
        column->IndexFrameImage = column->root->Find<ui::Image>("IndexFrameImage");
        column->SeasonPassLock = column->root->Find("SeasonPassLock");
        ui::Widget* premiumTile = column->root->Find("PremiumSlot" + std::to_string(i));
        ui::Widget* freeTile = column->root->Find("FreeSlot" + std::to_string(i));
        premium_.push_back(std::make_unique<EventRewardContainer>(*this, *premiumTile, *this));
        free_.push_back(std::make_unique<EventRewardContainer>(*this, *freeTile, *this));
        // The columns bob out of step with each other.
        for (ui::Widget* tile : {premiumTile, freeTile}) {
            // The bob is measured from this resting place and not from the current position, so
            // the swings do not add up to a drift.
            const glm::vec2 rest = tile->rect.position;
            // 0.2 seconds per column: column 3 starts its bob after 0.6 seconds.
            const float delay = static_cast<float>(i) * 0.5f * 0.4f;
            // The screen keeps each bob; its tweens die with the screen.
            auto* bob = bobs_.emplace_back(std::make_unique<std::function<void(bool)>>()).get();
            *bob = [this, tile, rest, bob](bool up) {
                Tweening()
                    .Move(*this, *tile, rest + glm::vec2(0, up ? 6.0f : -6.0f), 2.0f)
                    .SetEase(engine::Ease::InOutSine)
                    .OnComplete([bob, up] { (*bob)(!up); });
            };
            Tweening().Call(*this, delay, [bob] { (*bob)(true); });
        }
        columns_.push_back(std::move(column));
    }
    ConfigureRewards();
}

// Adds up the pass rewards by kind for the info pop-up: tiers of 100 and 250 gold become one row
// reading x350. On the way it writes ItemIDEnum into the shared configuration itself, which is why
// `config` is not const here. A name the enum does not know counts as NONE.
void SeasonPassGUI::InstantateRewardsInfo() {
    std::map<E_RewardItem, int> totals;
    auto& config = *cards::Services().meta->SeasonPassConfig;
    for (auto& reward : config.SeasonPassRewards) {
        reward.ItemIDEnum = EnumFromName<E_RewardItem>(reward.ItemID).value_or(E_RewardItem::NONE);
        totals[reward.ItemIDEnum] += reward.ItemAmount;
    }
    infoRows_.assign(totals.begin(), totals.end());  // ordered by kind
    // Old rows are removed first, so a second run does not double the list.
    PopupInfoRewardsContainer->DestroyChildren();
    for (const auto& [kind, total] : infoRows_) {
        ui::Widget& row = PopupInfoRewardsContainer->Add(GetLayout().Instantiate("PassInfoRow"));
        row.Find<ui::Label>("RewardText")->SetText("x" + std::to_string(total));
        auto* picture = row.Find<ui::Image>("RewardPicture");
        ui::Widget* chest = row.Find("RewardChest");
        chest->SetActive(false);
        switch (kind) {
            case E_RewardItem::SOFT_CURRENCY:
                picture->sprite = "currency/gold_pack3";
                break;
            case E_RewardItem::HARD_CURRENCY:
                picture->sprite = "currency/cores_pack6";
                break;
            case E_RewardItem::COMMON_RANDOM:
            case E_RewardItem::RARE_RANDOM:
            case E_RewardItem::EPIC_RANDOM:
            case E_RewardItem::LEGENDARY_RANDOM: {
                picture->sprite = "cards/back";
                // The subtraction maps the four random kinds onto the rarity colours. It needs
                // them to be consecutive in the enum, starting at 3, and in the order of
                // RarityColors.
                const auto& c =
                    data::UnitDB::RarityColors[static_cast<std::size_t>(static_cast<int>(kind) - 3)];
                picture->color = {c.r, c.g, c.b, 1};
                if (kind == E_RewardItem::LEGENDARY_RANDOM) ui::StartColorCycle(*picture, 1);
                break;
            }
            default:
                // Chest kinds are matched by name between the two enums, so the names must stay
                // equal in both. Without a match the row keeps the template's picture.
                if (auto chestType = EnumFromName<protocol::E_ChestType>(EnumName(kind))) {
                    picture->SetActive(false);
                    chest->SetActive(true);
                    cards::ShowChest(*chest, *chestType, true);
                }
                break;
        }
    }
}

// Expects stars already reduced to one tier. A value of 7 gives "7/10" and a bar at 0.7, on the
// screen and on the home page slot alike.
void SeasonPassGUI::SetStarCounters(int stars) {
    for (auto* label : {NextRewardCounter, NextRewardCounterSlot})
        label->SetText(StarsText(stars));
    const float fill = static_cast<float>(stars) / kStarsPerTier;
    NextRewardFillImage->SetFillAmount(fill);
    NextRewardCounterFillImage->SetFillAmount(fill);
}

// The state is also kept in slotLit_, so SlotLit can answer without inspecting sprites.
void SeasonPassGUI::SetSlotLit(bool lit) {
    slotLit_ = lit;
    SlotStatusImage->sprite = lit ? "ui/button_amber" : "ui/button_blue";
    ShineEffect->SetActive(lit);
}

bool SeasonPassGUI::SlotLit() const {
    return slotLit_;
}

// Redraws the whole screen from the player's record and may be called at any time; without the
// record or the configuration it leaves things as they are. The order within matters: tiles are
// configured, then marked completed, then collected, and only then searched for something to
// claim.
void SeasonPassGUI::ConfigureRewards() {
    const auto* infoPtr = Info();
    const auto* meta = cards::Services().meta;
    if (infoPtr == nullptr || meta == nullptr || !meta->SeasonPassConfig) return;
    const auto& info = *infoPtr;
    const auto& config = *meta->SeasonPassConfig;
    // The first draw of a run counts the current step as seen, so tiers earned in earlier runs are
    // not animated again.
    if (!lastStepSet) {
        lastStepSeen = info.CurrentSeasonStep;
        lastStepSet = true;
    }
    Claims().playerHasPass = info.SeasonPass;
    LockedPass->SetActive(!info.SeasonPass);
    // Ends the pause on claiming that a running claim chain imposes, since the tiles are about to
    // show the new state.
    Claims().passGiving = false;
    const int tiers = TierCount();
    const auto* chests = cards::Services().player->playerChests.get();
    const int progress = chests ? chests->VictoryChestProgress : 0;
    SetStarCounters(progress % kStarsPerTier);
    // CurrentSeasonStep is zero-based and names the tier already reached, so the next tier as the
    // player counts is two more: at step 4, tier 5 is reached and 6 is shown.
    const std::string next = std::to_string(info.CurrentSeasonStep + 2);
    NextRewardIndex->SetText(next);
    NextRewardIndexSlot->SetText(next);
    // True once the last tier is reached, with 30 tiers from step 29. The next goal is then the
    // gold bank, which has an icon and no number.
    const bool atBank = info.CurrentSeasonStep >= tiers - 1;
    NextRewardIndex->SetActive(!atBank);
    NextRewardIndexSlot->SetActive(!atBank);
    for (auto* image : {NextRewardImage, NextRewardImageSlot})
        image->sprite = atBank ? "icons/gold" : "ui/disc";
    SlotTorvelPassImage->SetActive(info.SeasonPass);
    // This goes by the seen step, so the bank unlocks only when the separator has arrived there
    // and not as soon as the tier is earned.
    UnlockedBankGO->SetActive(lastStepSeen >= tiers - 1 && info.SeasonPass);
    LockedBankGO->SetActive(!UnlockedBankGO->Active());
    BankFillText->SetText(std::to_string(info.CurrentSeasonBankGold) + "/" +
                          std::to_string(config.BankGoldMaxAmmount));
    // A maximum of 0 would divide by zero, so it shows an empty bar. 250 of 1000 fills a quarter.
    BankFillImage->SetFillAmount(config.BankGoldMaxAmmount > 0
                                     ? static_cast<float>(info.CurrentSeasonBankGold) /
                                           static_cast<float>(config.BankGoldMaxAmmount)
                                     : 0.0f);
    for (int h = 0; h < tiers; ++h) {
        auto& premium = *premium_[static_cast<std::size_t>(h)];
        auto& free = *free_[static_cast<std::size_t>(h)];
        premium.ConfigureReward(config.SeasonPassRewards[static_cast<std::size_t>(h)], h,
                                E_RewardOrigin::SEASON_PASS_PREM);
        free.ConfigureReward(config.SeasonFreeRewards[static_cast<std::size_t>(h)], h,
                             E_RewardOrigin::SEASON_PASS_FREE);
        Column& column = *columns_[static_cast<std::size_t>(h)];
        // Tiers up to the seen step become claimable, the pass row only for a pass holder. A tier
        // that is reached but not yet seen waits until AnimateNewReward has moved lastStepSeen and
        // redrawn.
        if (h <= lastStepSeen) {
            if (info.SeasonPass) premium.SetCompleted();
            free.SetCompleted();
            column.IndexFrameImage->color = glm::vec4(1);
        } else {
            column.IndexFrameImage->color = kUnseenIndex;
            if (premium.GetCurrentStatus() == E_EventRewardStatus::COMPLETED && !info.SeasonPass)
                premium.SetPending();
        }
        column.IndexText->SetText(std::to_string(h + 1));
        column.SeasonPassLock->SetActive(!info.SeasonPass);
    }
    // Only the tracks' own length counts: a longer list in the player's copy is a data fault.
    for (std::size_t j = 0; j < info.CurrentSeasonFreeRewards.size() && j < free_.size(); ++j)
        if (info.CurrentSeasonFreeRewards[j].Collected) free_[j]->SetCollected();
    // Collected marks have to follow the loop above, which sets reached tiers to completed and
    // would otherwise offer a collected reward again.
    for (std::size_t j = 0; j < info.CurrentSeasonPassRewards.size() && j < premium_.size(); ++j)
        if (info.CurrentSeasonPassRewards[j].Collected) premium_[j]->SetCollected();
    // One claimable tile in either row is enough to light the slot.
    bool found = false;
    for (int h = 0; h < tiers && !found; ++h)
        found = free_[static_cast<std::size_t>(h)]->GetCurrentStatus() == E_EventRewardStatus::COMPLETED ||
                premium_[static_cast<std::size_t>(h)]->GetCurrentStatus() == E_EventRewardStatus::COMPLETED;
    auto* session = cards::Services().session;
    if (!found) {
        if (session) session->HadSeasonRewardBeforeBattle = false;
        SetSlotLit(false);
    } else {
        // While a battle result waits to be shown, a slot that had nothing to claim before is not
        // lit here. UpdateVictoryChest can light it when the tenth star lands, so the light does
        // not come ahead of the stars. A skipped tier has no stars to wait for and lights it at
        // once.
        const bool resultPending =
            session && session->LastBattleResult.MatchResultEnum != protocol::E_GameResults::NONE;
        if (!resultPending || (session && session->HadSeasonRewardBeforeBattle) || isSkippingStep) {
            SetSlotLit(true);
            isSkippingStep = false;
        }
        if (session) session->HadSeasonRewardBeforeBattle = true;
    }
    // False keeps this from starting the slide, which itself ends in ConfigureRewards.
    PlaceUnlockRewardButton(false);
}

float SeasonPassGUI::SeparatorX() const {
    return VerticalSeparator->rect.position.x;
}

void SeasonPassGUI::PlaceUnlockRewardButton(bool fromOpen) {
    const auto* info = Info();
    if (info == nullptr) return;
    const int tiers = TierCount();
    // Tiers can be bought only while there is one left to unlock.
    UnlockSeasonStepButton->SetActive(info->CurrentSeasonStep < tiers - 1);
    // The bar is first set to the step last seen, which gives AnimateNewReward its starting point.
    VerticalSeparator->rect.position.x =
        SeparatorOffset(spacing_, left_, right_, lastStepSeen, tiers, info->SeasonPass);
    if (fromOpen && lastStepSeen < info->CurrentSeasonStep) AnimateNewReward();
}

void SeasonPassGUI::AnimateNewReward() {
    const auto& info = *Info();
    // Marked as seen before the slide starts, so closing and reopening the screen meanwhile does
    // not start a second one. The tiles change only with the redraw at the end of the slide.
    lastStepSeen = info.CurrentSeasonStep;
    const int tiers = TierCount();
    const float x =
        info.CurrentSeasonStep < tiers - 1
            ? SeparatorOffset(spacing_, left_, right_, info.CurrentSeasonStep, tiers, info.SeasonPass)
            : SeparatorOffset(spacing_, left_, right_, tiers - 1, tiers, info.SeasonPass);
    Tweening().Call(*this, 0.3f, [this, x] {
        cards::PlayUISound(protocol::E_UISound::SEASON_PROGRESS);
        Tweening()
            .Move(*this, *VerticalSeparator, {x, VerticalSeparator->rect.position.y}, 0.5f)
            .SetEase(engine::Ease::InSine)
            .OnComplete([this] { ConfigureRewards(); });
    });
}

bool SeasonPassGUI::IsOpen() const {
    return SeasonPassObject->Active();
}
bool SeasonPassGUI::PurchasePopupOpen() const {
    return purchaseOpen_;
}

// Opens the screen or closes it, depending on its present state; a caller that wants only one of
// the two must check IsOpen first.
void SeasonPassGUI::OpenGUI() {
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    if (!inited_) return;
    SeasonPassObject->SetActive(!SeasonPassObject->Active());
    const bool open = SeasonPassObject->Active();
    SetHubFlag(&shell::MainMenuController::isSeasonPassOpened, open);
    if (!open) {
        // A chest tooltip opened from a tile would otherwise be left behind when the screen goes.
        CloseOpenedPopup();
        return;
    }
    Tweening().PunchScale(*this, Get<ui::Widget>("PassPanel"), glm::vec2(0.05f), 0.2f, 6, 1);
    if (!particlesSet) StartRoutine(SetParticlesScale());
    // The first five tiers need no scrolling. This comes before the separator is placed, so it
    // goes by the tile states of the last redraw.
    if (Info()->CurrentSeasonStep > 4) MoveScroll();
    PlaceUnlockRewardButton(true);
    cards::SendAnalytics("NAVIGATION_SEASON");
}

engine::Routine SeasonPassGUI::SetParticlesScale() {
    // A screen shown for the first time has its rectangles only once this frame has laid it out.
    co_await engine::WaitEndOfFrame{};
    const glm::vec2 band = Particle->LocalRect().Size();
    Particle->SetEmissionArea({band.x, band.y / 3});
    Particle2->SetEmissionArea(Particle2->LocalRect().Size());
    // Set after the sizes are applied, so later openings skip the routine.
    particlesSet = true;
}

// Aims three columns left of the point of interest, so it has some tiers before it. At step 12 the
// target is column 9, but a first claimable tile at index 7 takes precedence and gives column 4.
// Tiles below index 5 are not searched, and a negative target becomes 0.
void SeasonPassGUI::MoveScroll() {
    const int tiers = TierCount();
    int target = std::min(Info()->CurrentSeasonStep, tiers - 1) - 3;
    for (int i = 5; i < tiers; ++i) {
        if (free_[static_cast<std::size_t>(i)]->GetCurrentStatus() == E_EventRewardStatus::COMPLETED ||
            premium_[static_cast<std::size_t>(i)]->GetCurrentStatus() == E_EventRewardStatus::COMPLETED) {
            target = i - 3;
            break;
        }
    }
    GoToPage(std::max(target, 0));
}

void SeasonPassGUI::GoToPage(int column) {
    RewardsContainer->RebuildLayout();
    // One column is 100 wide plus the spacing, as in SeparatorOffset. The row moves left, hence
    // the minus below.
    const float x = (spacing_ + 100) * static_cast<float>(column);
    Tweening().Move(*this, *RewardsContainer, {-x, RewardsContainer->rect.position.y}, 0.25f);
}

// Brings the slot into its open state without a new MyAwake, which reads the tutorial step only
// once.
void SeasonPassGUI::EnableRightChests() {
    DisabledSlotImage->SetActive(false);
    SlotImage->SetActive(true);
    SlotButton->interactable = true;
    Tweening().PunchScale(*this, *PassSlot, glm::vec2(0.1f), 0.3f, 0, 1);
}

// Closes one layer per call, the info pop-up first, then the purchase pop-up, then the screen
// itself.
void SeasonPassGUI::CloseFromBack() {
    if (infoOpen_) return OpenEnablePassPopupInfo();
    if (purchaseOpen_) return OpenEnablePassPopup();
    OpenGUI();
}

void SeasonPassGUI::CloseOpenedPopup() {
    if (Claims().passOpenedPopup) Claims().passOpenedPopup->CloseChestPopup();
    Claims().passOpenedPopup = nullptr;
}

void SeasonPassGUI::OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply,
                                      EventRewardContainer& tile) {
    chain_->OnRewardCollected(success, reply, tile.Root());
}

// ---- stars

void SeasonPassGUI::BeforeBattleRewards(const shell::BattleRewards& rewards) {
    // Takes the new stars off the display before the rewards play, since the player's record
    // already contains them. PlayBattleRewards tests the same condition and flies them back in;
    // the two must stay paired.
    if (rewards.result.RewardPending && rewards.result.VictoryPointsReward > 0)
        DecreaseStarsForRewardAnimation(rewards.result.VictoryPointsReward);
}

void SeasonPassGUI::PlayBattleRewards(const shell::BattleRewards& rewards) {
    if (rewards.result.RewardPending && rewards.result.VictoryPointsReward > 0)
        AddVictoryPoints(rewards.result.VictoryPointsReward, rewards.result.GameModeEnum);
}

// Shows the slot as it was before the battle. With 2 stars now and 3 just won, 2 - 3 = -1 becomes
// 9, so the slot reads 9/10 of the previous tier. The flights then count 10, which wraps to 0,
// then 1 and 2.
void SeasonPassGUI::DecreaseStarsForRewardAnimation(int starsRewarded) {
    const auto* info = Info();
    if (!inited_ || info == nullptr || info->TutorialStep < 6) return;
    currentStars -= starsRewarded;
    if (currentStars < 0) {
        currentStars += kStarsPerTier;
        // The win crossed into a new tier, so the number goes back to the tier that was being
        // worked on: step + 1 here, against step + 2 in ConfigureRewards.
        NextRewardIndexSlot->SetText(std::to_string(info->CurrentSeasonStep + 1));
        // If the tier just reached is the last, the slot already shows the bank and has to be
        // returned to a numbered disc until the stars land.
        if (info->CurrentSeasonStep + 1 == TierCount()) {
            NextRewardImageSlot->sprite = "ui/disc";
            NextRewardIndexSlot->SetActive(true);
        }
    }
    SetStarCounters(currentStars);
}

void SeasonPassGUI::AddVictoryPoints(int stars, protocol::E_GameMode gameMode) {
    const auto* info = Info();
    if (!inited_ || info == nullptr || info->TutorialStep < 6) return;
    mutingStarsSound =
        gameMode == protocol::E_GameMode::ONLINE_EVENT || gameMode == protocol::E_GameMode::ONLINE_EVENT_BOT;
    // There are three star widgets, so at most three fly, starting a third of a second apart.
    for (int k = 0; k < std::min(stars, 3); ++k) {
        Tweening().Call(*this, 0.33f * static_cast<float>(k), [this, k] { MoveStar1(k); });
    }
}

// First half of a flight: the star rises and grows. Position and scale are reset first because the
// previous flight left it at the target with scale 0. The end of the scaling starts MoveStar2; the
// move runs equally long.
void SeasonPassGUI::MoveStar1(int k) {
    static const glm::vec2 kLift[3] = {{0, 50}, {50, 50}, {-50, -50}};
    ui::Widget& star = *VictoryStars[static_cast<std::size_t>(k)];
    star.SetActive(true);
    star.rect.position = starStart_[static_cast<std::size_t>(k)];
    star.rect.scale = glm::vec2(1);
    Tweening().Move(*this, star, star.rect.position + kLift[k], 0.5f);
    Tweening().Scale(*this, star, glm::vec2(1.15f), 0.5f).OnComplete([this, k] { MoveStar2(k); });
}

void SeasonPassGUI::MoveStar2(int k) {
    ui::Widget& star = *VictoryStars[static_cast<std::size_t>(k)];
    Tweening().Move(*this, star, VictoryStarsFinalPos->rect.position, 0.5f).OnComplete([this, k] {
        UpdateVictoryChest(k);
    });
}

// Runs once for each star that lands and undoes, star by star, what
// DecreaseStarsForRewardAnimation took off.
void SeasonPassGUI::UpdateVictoryChest(int k) {
    const auto& info = *Info();
    if (!mutingStarsSound) cards::PlayUISound(protocol::E_UISound::STAR_POINT);
    // The star is hidden by its scale and stays active; MoveStar1 sets the scale back to 1.
    VictoryStars[static_cast<std::size_t>(k)]->rect.scale = glm::vec2(0);
    Tweening().PunchScale(*this, *SeasonPassSlotImage, glm::vec2(0.15f), 0.15f, 10, 1);
    currentStars += 1;
    // The tenth star completes the tier: the slot lights up, the count starts over and the number
    // moves on to the next tier, or gives way to the bank's gold icon after the last one.
    if (currentStars >= kStarsPerTier) {
        Tweening().PunchScale(*this, *SlotImage, glm::vec2(0.15f), 0.15f, 10, 1);
        if (info.CurrentSeasonStep < TierCount()) SetSlotLit(true);
        currentStars %= kStarsPerTier;
        CircleParticle->SetActive(true);
        // The ring ends its run transparent and enlarged, so both values are set back before it
        // plays again.
        CircleParticle->alpha = 1;
        CircleParticle->rect.scale = glm::vec2(0.3f);
        Tweening().Scale(*this, *CircleParticle, glm::vec2(1.8f), 0.7f);
        Tweening().Fade(*this, *CircleParticle, 0.0f, 0.7f).OnComplete([this] {
            CircleParticle->SetActive(false);
        });
        NextRewardIndexSlot->SetText(std::to_string(info.CurrentSeasonStep + 2));
        if (info.CurrentSeasonStep + 1 == TierCount()) {
            NextRewardImageSlot->sprite = "icons/gold";
            NextRewardIndexSlot->SetActive(false);
        }
    }
    SetStarCounters(currentStars);
}

// ---- purchase and skip

void SeasonPassGUI::TogglePopup(ui::Widget& popup, ui::Image& backdrop, ui::RichTextAnimation& title,
                                bool& open) {
    // `open` is the caller's own flag, purchaseOpen_ or infoOpen_, and is flipped here, so callers
    // read the new state after the call.
    open = !open;
    popup.SetActive(open);
    title.SetEnabled(open);
    if (open) title.RefreshArray();
    // Opening fades in from fully transparent; closing fades from whatever the backdrop shows at
    // that moment.
    backdrop.alpha = open ? 0 : backdrop.alpha;
    Tweening().Fade(*this, backdrop, open ? 0.85f : 0.0f, 0.15f);
    if (open) {
        ui::Widget* panel = popup.Find("Panel");
        // An unfinished punch is brought to its end first, so the new one starts from the panel's
        // resting scale and not from a stretched one.
        Tweening().Complete(panel);
        Tweening().PunchScale(*this, *panel, glm::vec2(0.12f), 0.15f, 10, 1);
    }
}

void SeasonPassGUI::OpenEnablePassPopup() {
    if (!inited_) return;
    TogglePopup(*ActivateSeasonPopup, *ActivateBackdrop, *getGoldenText, purchaseOpen_);
    if (purchaseOpen_) {
        const auto& config = *cards::Services().meta->SeasonPassConfig;
        // The price is drawn again with the player's cores at hand, because the balance may have
        // changed since MyAwake showed it.
        cards::ShowPrice(*PopupCost, protocol::E_Currencies::HARD_CURRENCY, config.CoresToPurchasePass,
                         Info()->HardCurrency);
        const auto* seasons = cards::Services().meta->SeasonsData.get();
        // The text starts from the saved template, since the label itself lost its {0} at the
        // first opening.
        std::string text = popupSeasonTemplate_;
        if (auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(seasons ? seasons->CurrentSeasonNumber : 1));
        PopupSeasonText->SetText(text);
        cards::SendAnalytics("MAIN_SEASONPASS_ACTIVATE_INTENT");
    }
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
}

void SeasonPassGUI::OpenEnablePassPopupInfo() {
    if (!inited_) return;
    TogglePopup(*ActivateSeasonPopupInfo, *InfoBackdrop, *infoGoldenText, infoOpen_);
    if (infoOpen_) cards::SendAnalytics("MAIN_SEASONPASS_ACTIVATE_INFO");
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
}

void SeasonPassGUI::EnablePass() {
    const auto& info = *Info();
    const std::int32_t price = cards::Services().meta->SeasonPassConfig->CoresToPurchasePass;
    // The check is needed because TogglePopup only flips: called after the player has closed the
    // pop-up during the request, it would open it again.
    auto closePurchase = [this] {
        if (purchaseOpen_)
            TogglePopup(*ActivateSeasonPopup, *ActivateBackdrop, *getGoldenText, purchaseOpen_);
    };
    if (info.HardCurrency < price) {
        cards::SendAnalytics("MAIN_SEASONPASS_LACK_CORES");
        closePurchase();
        // The purchase pop-up can be up while the hordes screen is open, so the screen that gets
        // closed before the cores offer is whichever of the two is showing.
        if (HubFlag(&shell::MainMenuController::isHordesOpened)) {
            if (hub_)
                if (auto* hordes = hub_->Screen("HordesGUI")) hordes->CloseFromBack();
        } else if (IsOpen()) {
            OpenGUI();
        }
        // Asks for the shortfall only: a price of 500 with 380 in hand gives 120.
        cards::OpenCoresPopUp(price - info.HardCurrency);
        return;
    }
    auto* backend = cards::Services().backend;
    if (backend == nullptr) return;
    // Blocked until the reply, so a second tap cannot send a second purchase. Both outcomes below
    // enable it again.
    EnablePassPoupButton->interactable = false;
    backend->ActivateSeasonPass({Life(), [this, closePurchase](bool ok) {
                                     if (!ok) {
                                         ShowMessageCustom("Error");
                                         EnablePassPoupButton->interactable = true;
                                         return;
                                     }
                                     // The redraw reads the pass from the player's record, which
                                     // removes the locks and makes the seen tiers of the pass row
                                     // claimable.
                                     ConfigureRewards();
                                     cards::SendAnalytics("MAIN_SEASONPASS_ACTIVATE");
                                     cards::SendAttributionEvent("BuyGoldPass");
                                     closePurchase();
                                     EnablePassPoupButton->interactable = true;
                                     cards::RefreshAllData();
                                     cards::PlayUISound(protocol::E_UISound::LEGENDARY_CARD_REWARD);
                                     cards::ShowMessage("SEASON_PASS_ENABLED");
                                     // The pass holder's name runs in the profile and on the player's
                                     // own rows of the friends and squad lists from now on.
                                     if (hub_) {
                                         if (auto* profile = hub_->Screen("ProfileGUI")) profile->Refresh();
                                     }
                                     if (auto* friends = social::FriendsGUI::Find())
                                         friends->RefreshOwnName();
                                     if (auto* squad = social::YourClanGUI::Find()) squad->RefreshOwnName();
                                 }});
}

void SeasonPassGUI::UnlockSeasonStepButtonAction() {
    if (!inited_) return;
    Confirm(shell::E_PopUpMessages::SKIP_SEASON_STEP,
            cards::Services().meta->SeasonPassConfig->CoresToUnlockTier, [this] { UnlockSeasonStep(); });
}

void SeasonPassGUI::UnlockSeasonStep() {
    // The confirmation goes first, so it is closed on the way to the cores offer as well as to the
    // purchase.
    CloseConfirmation();
    const auto& info = *Info();
    const std::int32_t price = cards::Services().meta->SeasonPassConfig->CoresToUnlockTier;
    if (info.HardCurrency < price) {
        cards::OpenCoresPopUp(price - info.HardCurrency);
        return;
    }
    auto* backend = cards::Services().backend;
    if (backend == nullptr) return;
    backend->UnlockSeasonStep({Life(), [this](bool) {
                                   cards::RefreshAllData();
                                   // Must be set before the redraw, which reads the flag to light
                                   // the slot at once and then clears it.
                                   isSkippingStep = true;
                                   // A bought tier counts as seen, so the redraw completes its
                                   // tiles and puts the separator in its new place without the
                                   // slide.
                                   lastStepSeen = Info()->CurrentSeasonStep;
                                   ConfigureRewards();
                               }});
}

}  // namespace ombrel::progression
