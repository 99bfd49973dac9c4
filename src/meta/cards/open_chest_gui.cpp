/*
 * Plays the opening of a chest as a state machine that a single button pushes forward. OpenGUI
 * turns a reply into a list of rewards, and SpawnChestAnimation leads to the first card; each card
 * flies in, turns over, shows its data and fills its bar before the state rests at IDLE. A tap
 * there moves to the next reward, and after the last one to the summary, or straight to the end
 * when there is no chest. A tap at FINISHED asks for the next queued chest, whose reply runs
 * OpenGUI again, or calls Finish.
 */
#include "meta/cards/open_chest_gui.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/unit_db.h"
#include "data/unit_pictures.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/interface.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/viewport_3d.h"
#include "meta/cards/card_look.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/colour_list.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/shop_purchases_gui.h"
#include "shell/main_menu_controller.h"

#include <cmath>

namespace ombrel::cards {

using protocol::E_CardRarity;
using protocol::E_ChestType;
using State = OpenChestGUI::E_CurrentAnimation;

namespace {

// A queued chest's request that was refused is given up after this, so the next tap goes on.
constexpr float kReplyWaitSeconds = 10.0f;
// Rounds of completing a phase's tweens whose completions start more of them.
constexpr int kCompleteRounds = 8;

protocol::PlayerInfo* Info() {
    return data::PlayerPart(Services().player, &data::PlayerDB::playerInfo);
}

// An unknown id comes back as null instead of an exception. OpenGUI hands this test to
// SetRewardsData, and the later code relies on it: it dereferences the unit of a card reward
// without checking.
const protocol::UnitData* Unit(const std::string& id) {
    const auto* units = Services().units;
    if (units == nullptr) return nullptr;
    try {
        return &units->GetUnitData(id);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

const char* RarityTerm(E_CardRarity rarity) {
    switch (rarity) {
        case E_CardRarity::RARE:
            return "UnitInfoTexts/rarity_rare";
        case E_CardRarity::EPIC:
            return "UnitInfoTexts/rarity_epic";
        case E_CardRarity::LEGENDARY:
            return "UnitInfoTexts/rarity_legendary";
        default:
            return "UnitInfoTexts/rarity_common";
    }
}

}  // namespace

OpenChestGUI::OpenChestGUI() : ui::Screen("cards/open_chest.xml") {}

void OpenChestGUI::OnWake() {
    ui::Screen::OnWake();
    GUI = &Get<ui::Widget>("GUI");
    Card = &Get<ui::Widget>("Card");
    CardFace = &Get<ui::Widget>("CardFace");
    CardBackFace = &Get<ui::Widget>("CardBackFace");
    CardBack = &Get<ui::Image>("CardBack");
    CardImage = &Get<ui::Widget>("CardImage");
    CardInitial = &Get<ui::Label>("CardInitial");
    CardCoreArt = &Get<ui::Widget>("CardCoreArt");
    CardCoinArt = &Get<ui::Widget>("CardCoinArt");
    CardName = &Get<ui::Label>("CardName");
    CardTypeText = &Get<ui::Label>("CardTypeText");
    CardQuantityText = &Get<ui::Label>("CardQuantityText");
    CardLevelText = &Get<ui::Label>("CardLevelText");
    CardBarText = &Get<ui::Label>("CardBarText");
    CardFillBar = &Get<ui::Image>("CardFillBar");
    CardFillBackground = &Get<ui::Widget>("CardFillBackground");
    BarCoreIcon = &Get<ui::Widget>("BarCoreIcon");
    BarGoldIcon = &Get<ui::Widget>("BarGoldIcon");
    LevelUpgradeImage = &Get<ui::Widget>("LevelUpgradeImage");
    BarShine = &Get<ui::Widget>("BarShine");
    ChestImage = &Get<ui::Widget>("ChestImage");
    RemainingCardsIcon = &Get<ui::Widget>("RemainingCardsIcon");
    RemainingCardsText = &Get<ui::Label>("RemainingCardsText");
    YourRewardsText = &Get<ui::Label>("YourRewardsText");
    DataPanel = &Get<ui::Widget>("DataPanel");
    CardStartPos = &Get<ui::Widget>("CardStartPos");
    CardFinalPos = &Get<ui::Widget>("CardFinalPos");
    DataStartPos = &Get<ui::Widget>("DataStartPos");
    DataFinalPos = &Get<ui::Widget>("DataFinalPos");
    ChestStartPos = &Get<ui::Widget>("ChestStartPos");
    ChestMidPos = &Get<ui::Widget>("ChestMidPos");
    ChestFinalPos = &Get<ui::Widget>("ChestFinalPos");
    RewardTiles = &Get<ui::Widget>("RewardTiles");
    QueuedChestLayout = &Get<ui::Widget>("QueuedChestLayout");
    Particles = &Get<ui::Widget>("Particles");
    GUI->SetActive(false);
    Screens().openChest = this;
}

void OpenChestGUI::OnStart() {
    MyAwake();
}

// The shared pointer is cleared only while it still names this screen, so another instance that
// has registered since then keeps its place.
void OpenChestGUI::OnDestroy() {
    if (Screens().openChest == this) Screens().openChest = nullptr;
    ui::Screen::OnDestroy();
}

void OpenChestGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    MyAwake();
}

// Reached from OnStart, from the overload that takes the hub and from OpenGUI, in whatever order
// they come. The flag lets the click handler be added once; a second handler would make one tap
// act twice.
void OpenChestGUI::MyAwake() {
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("GeneralButton").onClick.Add(Life(), [this] { OpenButtonAction(); });
}

bool OpenChestGUI::IsOpen() const {
    return GUI->Active();
}

// Also runs while the screen is still showing, when ReopenGUI starts a queued chest. The order
// matters: old animations stop first, then the widgets are reset, and only then are the new
// rewards written into them.
void OpenChestGUI::OpenGUI(protocol::ChestRewardOutputData reward, E_ChestType type,
                           std::function<void()> finish) {
    MyAwake();
    if (type != E_ChestType::NONE && Services().questsOpenChest) Services().questsOpenChest();
    finishAction = std::move(finish);
    Services().isOpenChestOpened = true;
    if (hub_) hub_->isOpenChestOpened = true;
    if (Services().blockNavigation) Services().blockNavigation(true);
    if (auto* info = Info(); info && info->TutorialUnitUpgradeStep <= 1) {
        PointTutorialHand("");
        if (Services().backend) Services().backend->UpdatePlayerUnitTutorialProgress(1);
    }
    // Tweens and routines left from an earlier chest must end before the state below is replaced,
    // or they would go on moving the card and changing the state in the middle of the new opening.
    Tweening().Kill(Card);
    Tweening().Kill(ChestImage);
    Tweening().Kill(DataPanel);
    fill_.Stop();
    summary_.Stop();
    chestType = type;
    rewardData = std::move(reward);
    SpawningTweens.clear();
    ShowingCardTweens.clear();
    ShowingCardDataTweens.clear();
    ResetCard();
    ResetChest();
    rewardDataList = SetRewardsData(*rewardData, [](const std::string& id) { return Unit(id) != nullptr; });
    totalRewards = static_cast<std::int32_t>(rewardDataList.size());
    // rewardDataList loses its front entry as the cards are tapped through, so the summary needs
    // this full copy.
    shownRewards = rewardDataList;
    for (const RewardData& r : rewardDataList) {
        if (!r.isCard) continue;
        if (Services().questsCollectCard) Services().questsCollectCard(r.cardAmount);
        const protocol::UnitData* unit = Unit(r.unitId);
        SendAnalytics(
            "CARD_REWARD",
            {{"UnitID", unit->ID}, {"Rarity", unit->Rarity}, {"Amount", std::to_string(r.cardAmount)}});
    }
    if (!rewardDataList.empty()) SetNextCardData();
    // The summary tiles are filled now but stay hidden until ShowSummary reveals them.
    SetFinalShowingRewards();
    currentAnimation = State::NONE;
    GUI->SetActive(true);
    StopParticles();
    if (rewardDataList.empty()) {
        // Nothing to hand out (an empty reply): one tap closes.
        currentAnimation = State::FINISHED;
        return;
    }
    SpawnChestAnimation();
}

// Puts the card at its start, shrunk to nothing and turned to -180 degrees with its back showing.
// ShowCard grows it from there and RotateCardAndMovetoFinalPosition turns it to 0.
void OpenChestGUI::ResetCard() {
    Tweening().Kill(Card);
    Card->rect.position = CardStartPos->rect.position;
    Card->rect.rotation = glm::vec3(0, -180, 0);
    Card->rect.scale = {0, 0};
    CardFace->SetActive(false);
    CardBackFace->SetActive(true);
}

// Uses chestType, so OpenGUI sets that first. Type NONE hides the chest picture, while the cards
// are still shown one by one.
void OpenChestGUI::ResetChest() {
    ShowQueuedChests();
    ChestImage->SetActive(chestType != E_ChestType::NONE);
    ShowChest(*ChestImage, chestType, false);
    ChestImage->rect.position = ChestStartPos->rect.position;
    ChestImage->rect.scale = {0, 0};
    RemainingCardsIcon->rect.scale = {0, 0};
    RemainingCardsIcon->alpha = 0;
    RemainingCardsText->alpha = 0;
    YourRewardsText->alpha = 0;
    DataPanel->rect.position = DataStartPos->rect.position;
    DataPanel->alpha = 0;
}

// Draws one icon for each waiting chest, not for each queue entry: amounts of 2 and 3 give five
// icons. Chests beyond the number of icons in the layout are not drawn.
void OpenChestGUI::ShowQueuedChests() {
    const auto* shop = data::PlayerPart(Services().player, &data::PlayerDB::playerShop);
    if (shop == nullptr || shop->QueuedOfferChests.empty()) {
        QueuedChestLayout->SetActive(false);
        return;
    }
    QueuedChestLayout->SetActive(true);
    std::size_t shown = 0;
    for (std::size_t i = 0; i < QueuedChestLayout->ChildCount(); ++i)
        QueuedChestLayout->Child(i)->SetActive(false);
    for (const protocol::QueuedChest& queued : shop->QueuedOfferChests) {
        for (std::int32_t n = 0; n < queued.ChestAmount && shown < QueuedChestLayout->ChildCount(); ++n) {
            ui::Widget& icon = *QueuedChestLayout->Child(shown++);
            icon.SetActive(true);
            ShowChest(icon, queued.ChestTypeEnum, false);
        }
    }
}

// Writes the front reward into the card without moving or removing anything, so the list must not
// be empty. It also sets the start and target of the bar that FillCards later animates.
void OpenChestGUI::SetNextCardData() {
    BarCoreIcon->SetActive(false);
    BarGoldIcon->SetActive(false);
    CardLevelText->SetActive(false);
    LevelUpgradeImage->SetActive(false);
    BarShine->SetActive(false);
    CardTypeText->SetActive(true);
    CardFillBar->SetFillAmount(0);
    currentRewardData = rewardDataList.front();
    // Stays NONE for cores and gold, which gives them the default sound and no particles.
    currentRarity = E_CardRarity::NONE;
    isHardCurrency = isSoftCurrency = false;
    CardCoreArt->SetActive(false);
    CardCoinArt->SetActive(false);
    CardImage->SetActive(false);
    CardInitial->SetActive(false);
    Get<ui::Widget>("FrameImage").SetActive(false);
    const ColourList rarityColours(GetLayout().Text("CardRarityColors"));
    const auto* info = Info();
    if (currentRewardData.isHardCurrency || currentRewardData.isSoftCurrency) {
        const bool cores = currentRewardData.isHardCurrency;
        isHardCurrency = cores;
        isSoftCurrency = !cores;
        const std::int32_t amount =
            cores ? currentRewardData.hardCurrencyAmount : currentRewardData.softCurrencyAmount;
        // The balance is taken to include the reward already, so the count starts below it: a
        // balance of 500 with a reward of 50 runs from 450 to 500. Without player info the amount
        // stands in for the balance, and the count runs from 0.
        const std::int32_t balance = info ? (cores ? info->HardCurrency : info->SoftCurrency) : amount;
        currentCards = balance - amount;
        targetCards = balance;
        (cores ? BarCoreIcon : BarGoldIcon)->SetActive(true);
        CardBarText->SetText(std::to_string(currentCards));
        CardFillBar->SetFillAmount(1);
        CardFillBar->color = rarityColours.At(cores ? 0 : 1);
        (cores ? CardCoreArt : CardCoinArt)->SetActive(true);
        CardQuantityText->SetText("x" + std::to_string(amount));
        CardName->SetText(Text(cores ? "ChestsTexts/cores" : "ChestsTexts/gold"));
        CardTypeText->SetText(Text("ChestsTexts/resource_card"));
        const glm::vec4 colour = rarityColours.At(cores ? 0 : 1);
        CardQuantityText->color = colour;
        CardTypeText->color = colour;
        CardBack->color = colour;
    } else {
        const protocol::UnitData& unit = *Unit(currentRewardData.unitId);
        const protocol::PlayerUnitData* owned =
            Services().player ? Services().player->GetPlayerUnitData(currentRewardData.unitId) : nullptr;
        // The owned amount is likewise taken to include this reward. For a unit the player data
        // does not hold, the reward itself is used, so the bar starts at 0.
        const std::int32_t amountNow = owned ? owned->UnitAmount : currentRewardData.cardAmount;
        cardLevel = owned ? owned->UnitLevel : unit.InitLevel;
        maxLevel = Services().meta ? Services().meta->MaxUnitLevel : 0;
        currentCards = amountNow - currentRewardData.cardAmount;
        targetCards = amountNow;
        try {
            // A level with no listed cost throws, and the cost then becomes -1, the same value as
            // when no meta data is present. CardBar receives it in DrawBar.
            neededCards = Services().meta ? Services().meta->GetUpgradeCost(unit.RarityEnum, cardLevel) : -1;
        } catch (const std::out_of_range&) {
            neededCards = -1;
        }
        CardLevelText->SetActive(true);
        CardLevelText->SetText(Text("MainMenusTexts/level") + " " + std::to_string(cardLevel));
        // Draws the count from before the reward. It must follow the lines that set the cost and
        // levels, and the currency flags must be false by now, or DrawBar would write only the
        // number.
        DrawBar(currentCards);
        ShowCardFace(*CardFace, unit, false);
        Get<ui::Widget>("FrameImage").SetActive(true);
        CardName->SetText(cards::CardName(unit));
        currentRarity = unit.RarityEnum;
        // The colour list starts with cores at 0 and gold at 1, so rarities follow from 2. A
        // rarity value of 4 gives index 5, and a value of 0 is raised to 1 and gives index 2.
        const int rarityIndex = std::clamp(static_cast<int>(unit.RarityEnum), 1, 4) + 1;
        CardBack->color = rarityColours.At(rarityIndex);
        for (std::size_t i = 0; i < Particles->ChildCount(); ++i)
            if (auto* image = dynamic_cast<ui::Image*>(Particles->Child(i)))
                image->color = rarityColours.At(rarityIndex);
        CardTypeText->SetText(Text(RarityTerm(unit.RarityEnum)));
        CardTypeText->color = rarityColours.At(rarityIndex);
        CardQuantityText->color = glm::vec4(1);
        if (currentRewardData.isNewCard) {
            CardQuantityText->SetText(Text("ChestsTexts/unlocked"));
            // Once set, this lasts through the remaining cards and any queued chests until Finish
            // reads and clears it.
            if (unit.RarityEnum == E_CardRarity::EPIC) updateShopAfterClose = true;
        } else {
            CardQuantityText->SetText("x" + std::to_string(currentRewardData.cardAmount));
        }
    }
    // The card on show is not counted: with three rewards the text goes 2, 1, 0.
    const std::size_t left = rewardDataList.size() - 1;
    RemainingCardsText->SetText(std::to_string(left));
}

// For currency only the number changes, as SetNextCardData has already filled the bar completely.
// For units the fill, colour, text and upgrade marks come together from CardBar, so they are
// redrawn at every step.
void OpenChestGUI::DrawBar(std::int32_t amount) {
    if (isHardCurrency || isSoftCurrency) {
        CardBarText->SetText(std::to_string(amount));
        return;
    }
    const BarLook look = CardBar(amount, neededCards, cardLevel, maxLevel);
    const ColourList barColours(GetLayout().Text("LevelBarColors"));
    CardFillBar->SetFillAmount(look.fill);
    CardFillBar->color = barColours.At(look.colour);
    CardBarText->SetText(look.text);
    LevelUpgradeImage->SetActive(look.upgradeReady);
    BarShine->SetActive(look.upgradeReady);
}

void OpenChestGUI::SpawnChestAnimation() {
    PlayUISound(protocol::E_UISound::CHEST_START_OPEN);
    currentAnimation = State::SPAWNING;
    engine::Tweens& t = Tweening();
    SpawningTweens.push_back(t.Jump(*this, *ChestImage, ChestMidPos->rect.position, 300, 1, animTime));
    SpawningTweens.push_back(t.Scale(*this, *ChestImage, {1, 1}, animTime).SetEase(engine::Ease::OutBack));
    SpawningTweens.push_back(t.Scale(*this, *RemainingCardsIcon, {1, 1}, animTime));
    SpawningTweens.push_back(t.Fade(*this, *RemainingCardsText, 1, animTime));
    SpawningTweens.push_back(t.Fade(*this, *RemainingCardsIcon, 1, animTime).OnComplete([this] {
        ShowChest(*ChestImage, chestType, true);
    }));
    SpawningTweens.push_back(
        t.PunchPosition(*this, *ChestImage, {0, 150}, animTime, 5, 1).SetDelay(animTime));
    // Two calls in a row bring the first card after one and a half times animTime. The inner call
    // is not kept in SpawningTweens, so a tap that completes the outer one still leaves the half
    // animTime wait. The state check drops the call if the screen has moved on.
    SpawningTweens.push_back(t.Call(*this, animTime, [this] {
        Tweening().Call(*this, animTime * 0.5f, [this] {
            if (currentAnimation == State::SPAWNING) ShowCard();
        });
    }));
}

// The card is reset first because the flight's target is reckoned from its start position. Both
// tweens last animTime: the end of the move starts the turn, and the end of the scaling brings in
// the data panel.
void OpenChestGUI::ShowCard() {
    currentAnimation = State::SHOWING_CARD;
    ResetCard();
    engine::Tweens& t = Tweening();
    ShowingCardTweens.push_back(
        t.Move(*this, *Card, Card->rect.position + glm::vec2(0, 400), animTime).OnComplete([this] {
            RotateCardAndMovetoFinalPosition();
        }));
    ShowingCardTweens.push_back(
        t.Scale(*this, *Card, {1, 1}, animTime).OnComplete([this] { ShowCardData(true, false); }));
}

void OpenChestGUI::RotateCardAndMovetoFinalPosition() {
    currentAnimation = State::SHOWING_CARD_DATA;
    using protocol::E_UISound;
    // Gold's sound is the default because currency rewards carry rarity NONE, which matches no
    // case below.
    E_UISound sound = E_UISound::GOLD_CARD_REWARD;
    switch (currentRarity) {
        case E_CardRarity::COMMON:
            sound = E_UISound::NORMAL_CARD_REWARD;
            break;
        case E_CardRarity::RARE:
            sound = E_UISound::RARE_CARD_REWARD;
            break;
        case E_CardRarity::EPIC:
            sound = E_UISound::EPIC_CARD_REWARD;
            break;
        case E_CardRarity::LEGENDARY:
            sound = E_UISound::LEGENDARY_CARD_REWARD;
            break;
        default:
            break;
    }
    PlayUISound(sound);
    engine::Tweens& t = Tweening();
    ShowingCardDataTweens.push_back(t.Move(*this, *Card, CardFinalPos->rect.position, animTime));
    ui::Widget* card = Card;
    ShowingCardDataTweens.push_back(t.Rotate(*this, *Card, glm::vec3(0), animTime)
                                        .OnUpdate([this, card] {
                                            // The cosine tells which side faces the viewer as the
                                            // card turns from -180 to 0: at -120 degrees it is
                                            // -0.5 and the back shows, at -60 it is 0.5 and the
                                            // front shows.
                                            const bool front =
                                                std::cos(glm::radians(card->rect.rotation.y)) >= 0;
                                            CardFace->SetActive(front);
                                            CardBackFace->SetActive(!front);
                                        })
                                        .OnComplete([this] {
                                            CardFace->SetActive(true);
                                            CardBackFace->SetActive(false);
                                            PlayParticles();
                                        }));
}

// Slides the data panel in or out. On the way in it ends by starting FillCards; on the way out,
// with advance set, it ends by loading the next reward into the card.
void OpenChestGUI::ShowCardData(bool show, bool advance) {
    currentAnimation = State::SHOWING_CARD_DATA;
    engine::Tweens& t = Tweening();
    ShowingCardDataTweens.push_back(
        t.Move(*this, *DataPanel, (show ? DataFinalPos : DataStartPos)->rect.position, animTime));
    ShowingCardDataTweens.push_back(
        t.Fade(*this, *DataPanel, show ? 1.0f : 0.0f, show ? animTime : animTime / 3));
    if (show) {
        // The fill begins 0.2 seconds after the panel has arrived. The call is kept with the
        // others, so a tap that completes this phase goes on to the filling.
        ShowingCardDataTweens.push_back(t.Call(*this, animTime + 0.2f, [this] {
            if (currentAnimation == State::SHOWING_CARD_DATA) fill_ = StartRoutine(FillCards());
        }));
    } else if (advance) {
        // The delay equals the fade-out time, so the texts change when the panel can no longer be
        // seen.
        ShowingCardDataTweens.push_back(t.Call(*this, animTime / 3, [this] {
            if (!rewardDataList.empty()) SetNextCardData();
        }));
    }
}

// Rare and epic cards use the first two effects, legendary ones use them all. Each later effect is
// larger and slower: the first grows to 1.4 in 0.6 seconds, the second to 1.7 in 0.85, and fading
// takes twice that time. These tweens are in none of the phase lists, so completing a phase leaves
// them running until StopParticles kills them.
void OpenChestGUI::PlayParticles() {
    if (currentRarity == E_CardRarity::NONE || currentRarity == E_CardRarity::COMMON) return;
    engine::Tweens& t = Tweening();
    for (std::size_t i = 0; i < Particles->ChildCount(); ++i) {
        if (i >= 2 && currentRarity != E_CardRarity::LEGENDARY) break;
        ui::Widget& effect = *Particles->Child(i);
        effect.SetActive(true);
        effect.alpha = 1;
        effect.rect.scale = glm::vec2(0.3f);
        effect.rect.rotation = glm::vec3(0);
        const float duration = 0.6f + 0.25f * static_cast<float>(i);
        t.Scale(*this, effect, glm::vec2(1.4f + 0.3f * static_cast<float>(i)), duration)
            .SetEase(engine::Ease::OutCubic);
        t.Rotate(*this, effect, glm::vec3(0, 0, i % 2 == 0 ? 90.0f : -120.0f), duration * 2);
        t.Fade(*this, effect, 0.0f, duration * 2).SetEase(engine::Ease::InCubic);
    }
}

void OpenChestGUI::StopParticles() {
    for (std::size_t i = 0; i < Particles->ChildCount(); ++i) {
        Tweening().Kill(Particles->Child(i));
        Particles->Child(i)->SetActive(false);
    }
}

// Counts currentCards up to targetCards in equal steps, one per wait, then rests at IDLE. If there
// is nothing to count, the loop is skipped and IDLE follows at once.
engine::Routine OpenChestGUI::FillCards() {
    currentAnimation = State::FILLING_CARD;
    const std::int32_t increment = FillIncrement(currentCards, targetCards, maxSteps);
    const float step = maxAnimTime / static_cast<float>(maxSteps);
    while (currentCards < targetCards) {
        // The last step is cut to fit: from 9 to 12 with an increment of 2, the bar shows 11 and
        // then 12.
        currentCards = std::min(currentCards + increment, targetCards);
        // The two halves of the pulse add up to one step, so each pulse is timed to end as the
        // next one begins.
        Tweening()
            .NewSequence(*this)
            .Append(Tweening().Scale(*this, *CardFillBackground, glm::vec2(1.075f), step / 2))
            .Append(Tweening().Scale(*this, *CardFillBackground, glm::vec2(1.0f), step / 2));
        DrawBar(currentCards);
        PlayUISound(protocol::E_UISound::UNIT_BAR_INCREASE);
        co_await engine::WaitSeconds{step};
    }
    CardFillBackground->rect.scale = {1, 1};
    currentAnimation = State::IDLE;
}

// Ends a phase early by completing its tweens, which also runs what they were to start.
void OpenChestGUI::CompleteAll(std::vector<engine::Tween>& tweens) {
    for (int round = 0; round < kCompleteRounds && !tweens.empty(); ++round) {
        // The list is moved out before completing, so a completion that adds tweens to the same
        // list cannot disturb the loop. Those additions are taken in the next round, and the limit
        // on rounds stops a chain that keeps adding.
        std::vector<engine::Tween> batch = std::move(tweens);
        tweens.clear();
        for (engine::Tween& tween : batch)
            tween.Complete();
    }
}

// Handles one tap according to the phase: a running animation is brought to its end, while IDLE
// and FINISHED move on to something new.
void OpenChestGUI::OpenButtonAction() {
    switch (currentAnimation) {
        case State::NONE:
            return;
        case State::IDLE:
            StopParticles();
            if (rewardDataList.size() > 1) {
                // Handles from the card just finished are dropped, so a tap during the next card
                // completes only the tweens that belong to it.
                ShowingCardDataTweens.clear();
                ShowCardData(false, true);
                // The entry is removed after the delayed SetNextCardData has been scheduled but
                // before it runs, so that call finds the next reward at the front.
                rewardDataList.erase(rewardDataList.begin());
                ShowingCardTweens.push_back(
                    Tweening().PunchPosition(*this, *ChestImage, {0, 150}, animTime, 5, 1));
                // This comes last because ShowCardData has set the state to SHOWING_CARD_DATA, and
                // ShowCard must leave it at SHOWING_CARD for the next tap.
                ShowCard();
            } else if (chestType != E_ChestType::NONE) {
                rewardDataList.clear();
                MoveChestUpAndShowRewards();
            } else {
                // Without a chest there is no summary, so the same tap goes straight on to the
                // closing branch.
                rewardDataList.clear();
                currentAnimation = State::FINISHED;
                OpenButtonAction();
            }
            return;
        case State::SPAWNING:
            CompleteAll(SpawningTweens);
            return;
        case State::SHOWING_CARD:
            CompleteAll(ShowingCardTweens);
            // Completing the flight has started the turn and the data panel. Calling again
            // completes those as well, so one tap brings the card to the filling of its bar.
            if (currentAnimation == State::SHOWING_CARD_DATA) OpenButtonAction();
            return;
        case State::SHOWING_CARD_DATA:
            CompleteAll(ShowingCardDataTweens);
            return;
        case State::FILLING_CARD:
            // Stopping the routine skips its remaining lines, so its end is repeated here: the
            // full count, the bar at normal scale and the IDLE state.
            fill_.Stop();
            currentCards = targetCards;
            DrawBar(currentCards);
            CardFillBackground->rect.scale = {1, 1};
            currentAnimation = State::IDLE;
            return;
        case State::FINISHED:
            if (auto* info = Info(); info && info->TutorialUnitUpgradeStep == 1)
                PointTutorialHand("BotCenter", -300, 0);
            RefreshAllData();
            // The cards just handed out may have made some ready to level up: the deck page's
            // badge counts them again once the tiles have been redrawn.
            if (auto* deck = Screens().deck) deck->UpdateNotificationText();
            // A null action leaves the stored one in place, so the caller of OpenGUI is still told
            // once the last chest is done.
            CheckQueuedChests(nullptr);
            return;
    }
}

void OpenChestGUI::MoveChestUpAndShowRewards() {
    // This state keeps taps from closing the screen early. Its branch completes only
    // ShowingCardDataTweens, which the summary does not use, so the summary runs to its end and
    // sets FINISHED itself.
    currentAnimation = State::SHOWING_CARD_DATA;
    ResetCard();
    RemainingCardsIcon->alpha = 0;
    RemainingCardsText->alpha = 0;
    RemainingCardsIcon->rect.scale = {0, 0};
    Tweening().Kill(DataPanel);
    DataPanel->alpha = 0;
    Tweening().Move(*this, *ChestImage, ChestFinalPos->rect.position, animTime);
    summary_ = StartRoutine(ShowSummary());
}

engine::Routine OpenChestGUI::ShowSummary() {
    Tweening().Fade(*this, *YourRewardsText, 1, animTime);
    co_await engine::WaitSeconds{animTime};
    // Rewards beyond the number of tiles are left out of the summary. With six tiles and eight
    // rewards, the first six appear, 0.1 seconds apart.
    const std::size_t tiles = std::min(shownRewards.size(), RewardTiles->ChildCount());
    for (std::size_t i = 0; i < tiles; ++i) {
        PlayUISound(protocol::E_UISound::CHEST_TOTAL_REWARD);
        ui::Widget& tile = *RewardTiles->Child(i);
        tile.SetActive(true);
        Tweening().Fade(*this, tile, 1, 0.15f);
        Tweening().PunchScale(*this, tile, glm::vec2(0.2f), 0.2f, 8, 1);
        co_await engine::WaitSeconds{0.1f};
    }
    currentAnimation = State::FINISHED;
}

// Tile number i shows reward number i, in the order of the cards. Every tile is hidden first, so
// tiles left from an earlier chest do not stay when the new one has fewer rewards.
void OpenChestGUI::SetFinalShowingRewards() {
    const ColourList rarityColours(GetLayout().Text("CardRarityColors"));
    for (std::size_t i = 0; i < RewardTiles->ChildCount(); ++i) {
        ui::Widget& tile = *RewardTiles->Child(i);
        tile.SetActive(false);
        tile.alpha = 0;
        if (i >= shownRewards.size()) continue;
        const RewardData& r = shownRewards[i];
        auto& text = *tile.Find<ui::Label>("TileText");
        auto& frame = *tile.Find<ui::Image>("TileFrame");
        tile.Find("TileCore")->SetActive(r.isHardCurrency);
        tile.Find("TileCoin")->SetActive(r.isSoftCurrency);
        tile.Find("TilePortrait")->SetActive(r.isCard);
        auto& name = *tile.Find<ui::Label>("TileName");
        name.SetActive(r.isCard);
        if (r.isHardCurrency || r.isSoftCurrency) {
            text.SetText("x" +
                         std::to_string(r.isHardCurrency ? r.hardCurrencyAmount : r.softCurrencyAmount));
            text.color = rarityColours.At(r.isHardCurrency ? 0 : 1);
            frame.color = rarityColours.At(r.isHardCurrency ? 0 : 1) * glm::vec4(1, 1, 1, 0.35f);
        } else {
            const protocol::UnitData& unit = *Unit(r.unitId);
            text.SetText("x" + std::to_string(r.cardAmount));
            text.color = glm::vec4(1);
            name.SetText(cards::CardName(unit));
            const std::uint32_t texture =
                Services().portraitTexture ? Services().portraitTexture(unit.ID) : 0;
            auto& portrait = *tile.Find<ui::Viewport3D>("TilePortrait");
            portrait.texture = texture;
            // A texture of 0 counts as having no portrait, and the unit's name is shown in its
            // place.
            name.SetActive(texture == 0);
            frame.color = rarityColours.At(std::clamp(static_cast<int>(unit.RarityEnum), 1, 4) + 1);
        }
    }
}

// Asks the backend for the front chest of the queue, or finishes if the queue is empty or there is
// no backend. While queuedChest is set, further taps send no second request.
void OpenChestGUI::CheckQueuedChests(std::function<void()> finish) {
    if (finish) finishAction = std::move(finish);
    if (queuedChest) return;  // still waiting for the last queued chest's answer
    auto* shop = data::PlayerPart(Services().player, &data::PlayerDB::playerShop);
    if (shop != nullptr && !shop->QueuedOfferChests.empty() && Services().backend) {
        // The chest and its timer are set before the request goes out, because ReopenGUI ignores a
        // reply that finds no queuedChest.
        queuedChest = shop->QueuedOfferChests.front();
        queuedWait_ =
            Tweening().Call(*this, kReplyWaitSeconds, [this] { queuedChest.reset(); }).SetUnscaled();
        Services().backend->GetChestOpenRewards(
            protocol::E_ChestFamily::DAILY_OFFER, queuedChest->ChestTypeEnum, protocol::kRewardChestSlot,
            false, {Life(), [this](bool ok, const protocol::ChestRewardOutputData& r) { ReopenGUI(ok, r); }});
        return;
    }
    Finish();
}

void OpenChestGUI::ReopenGUI(bool response, protocol::ChestRewardOutputData reward) {
    // A refusal leaves queuedChest set, so taps do nothing until the timer clears it; the next tap
    // then asks again. A reply that comes after the timer is dropped here.
    if (!response || !queuedChest) return;
    queuedWait_.Kill();
    const protocol::QueuedChest opened = *queuedChest;
    queuedChest.reset();
    if (auto* player = Services().player; player && player->playerShop) {
        auto& queue = player->playerShop->QueuedOfferChests;
        // The queue may have changed while the request was under way, so the count drops only if
        // the front still has the type that was opened. An amount of 2 becomes 1 and stays, and an
        // amount of 1 is removed. This happens before OpenGUI, whose reset draws the queue icons.
        if (!queue.empty() && queue.front().ChestTypeEnum == opened.ChestTypeEnum) {
            if (--queue.front().ChestAmount < 1) queue.erase(queue.begin());
        }
    }
    OpenGUI(std::move(reward), opened.ChestTypeEnum, std::move(finishAction));
    RefreshAllData();
}

// Undoes what OpenGUI set, namely the open flags and the navigation block, then hides the screen
// and tells the caller.
void OpenChestGUI::Finish() {
    // The action is taken out first and run last, when the screen is already closed. It can
    // therefore open another chest without this method wiping the new action or state.
    std::function<void()> finish = std::move(finishAction);
    finishAction = nullptr;
    Services().isOpenChestOpened = false;
    if (hub_) hub_->isOpenChestOpened = false;
    if (Services().blockNavigation) Services().blockNavigation(false);
    GUI->SetActive(false);
    currentAnimation = State::NONE;
    if (Services().questsUpdateAllProgress) Services().questsUpdateAllProgress();
    // A new epic card changes what the shop may offer: ask for it again.
    if (auto* info = Info(); updateShopAfterClose && info && info->TutorialStep > 5)
        if (auto* shop = Screens().shop) shop->UpdatePlayerShop();
    // Cleared even if no shop update was sent, so the wish does not carry over to a later opening.
    updateShopAfterClose = false;
    if (finish) finish();
}

}  // namespace ombrel::cards
