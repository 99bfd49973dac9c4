/*
 * Runs the chest bar: the timed slots, a victory chest filled by stars and a free chest on a
 * clock. OnWake binds the widgets and registers the bar, MyAwake wires the buttons once, and
 * InitialiseFromStore draws the bar from the player's stored chests, again on resume. OnUpdate
 * ticks the slots and the free countdown. Openings go to the backend, and a good reply is handed
 * to the opening screen before the bar redraws. Battle rewards are animated instead, by a chest
 * jumping into its slot and stars flying in one after another.
 */
#include "meta/cards/chest_slots_gui.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "data/session_persistent_data.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"

#include <algorithm>
#include <cctype>

namespace ombrel::cards {

using protocol::E_ChestStatus;
using protocol::E_ChestType;
using Status = ChestSlotGUI::E_UIChestSlotStatus;

// Shared by the slot views: a view raises it when it shows a running unlock, and its Tick lowers
// it when that unlock ends.
bool ChestSlotsGUI::UnlockInProgress = false;

namespace {

// May be null, so callers test the result before reading from it.
const protocol::PlayerInfo* Info() {
    return data::PlayerPart(Services().player, &data::PlayerDB::playerInfo);
}

// Unlike the check of the same name for the slots, this one does not ask for the reduceChestTimer
// service: the victory video ends in a backend call instead.
bool VideosOn() {
    const auto* meta = Services().meta;
    return meta && meta->GeneralGameConfig && meta->GeneralGameConfig->RewardedAdsEnabled;
}

std::string LowerName(E_ChestType type) {
    std::string name(EnumName(type));
    // The character is taken as unsigned because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

}  // namespace

ChestSlotsGUI::ChestSlotsGUI() : ui::Screen("cards/chest_bar.xml") {}
ChestSlotsGUI::ChestSlotsGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
ChestSlotsGUI::~ChestSlotsGUI() = default;

const protocol::PlayerChests* ChestSlotsGUI::Chests() const {
    return data::PlayerPart(Services().player, &data::PlayerDB::playerChests);
}

void ChestSlotsGUI::OnWake() {
    ui::Screen::OnWake();
    for (int i = 0; i < kSlotViews; ++i)
        chestItems[static_cast<std::size_t>(i)].Bind(*this, Get<ui::Button>("ChestSlot" + std::to_string(i)));
    // The first slot is where the lessons point when a chest waits to be opened.
    ui::Widget& firstSlotMark = Get<ui::Widget>("ChestSlot0").Add<ui::Widget>("ChestItem");
    firstSlotMark.rect.Stretch();
    // The mark covers the whole slot button, so it must let taps through to it.
    firstSlotMark.blocksPointer = false;
    VictoryChestButton = &Get<ui::Button>("VictoryChestButton");
    VictoryChestGO = &Get<ui::Widget>("VictoryChestGO");
    VictoryChestImage = &Get<ui::Widget>("VictoryChestImage");
    VictoryChestSlotImage = &Get<ui::Image>("VictoryChestSlotImage");
    VictoryChestFillBar = &Get<ui::Image>("VictoryChestFillBar");
    VictoryChestFillText = &Get<ui::Label>("VictoryChestFillText");
    VictoryChestTimerText = &Get<ui::Label>("VictoryChestTimerText");
    VictroyChestOpenNow = &Get<ui::Widget>("VictroyChestOpenNow");
    VictroyChestLocked = &Get<ui::Widget>("VictroyChestLocked");
    VictroyChestResetContainer = &Get<ui::Widget>("VictroyChestResetContainer");
    VictoryChestSlotEnabled = &Get<ui::Widget>("VictoryChestSlotEnabled");
    VictoryChestSlotDisabled = &Get<ui::Widget>("VictoryChestSlotDisabled");
    for (int i = 0; i < 3; ++i)
        VictoryStars[static_cast<std::size_t>(i)] = &Get<ui::Widget>("VictoryStar" + std::to_string(i));
    VictoryStarsStartPos = &Get<ui::Widget>("VictoryStarsStartPos");
    VictoryStarsFinalPos = &Get<ui::Widget>("VictoryStarsFinalPos");
    victoryChestPopup = std::make_unique<MiniChestPopup>(*this, Get<ui::Widget>("VictoryChestPopup"));
    VictoryChestMaxStars = static_cast<std::int32_t>(GetLayout().Number("VictoryChestMaxStars"));
    FreeChestImage = &Get<ui::Widget>("FreeChestImage");
    FreeChestSlotImage = &Get<ui::Image>("FreeChestSlotImage");
    FreeChestButton = &Get<ui::Button>("FreeChestButton");
    FreeChestOpenTime = &Get<ui::Label>("FreeChestOpenTime");
    FreeChestOpenNow = &Get<ui::Widget>("FreeChestOpenNow");
    // Both looks are widgets of the layout from which just the colour is read; the victory and
    // free slots switch between the two.
    waitingSlotColour = Get<ui::Image>("WaitingSlotLook").color;
    openableSlotColour = Get<ui::Image>("OpenableSlotLook").color;
    // Registered last, once the widgets that the public calls rely on have been bound.
    Screens().chestSlots = this;
}

void ChestSlotsGUI::OnStart() {
    MyAwake();
}

void ChestSlotsGUI::OnDestroy() {
    // Clears the entry just when it still points here, so that another bar which has registered
    // itself meanwhile stays reachable.
    if (Screens().chestSlots == this) Screens().chestSlots = nullptr;
    // The pop-up was built on one of this screen's widgets, so it goes before the base class
    // cleans up.
    victoryChestPopup.reset();
    ui::Screen::OnDestroy();
}

void ChestSlotsGUI::MyAwake() {
    // Wiring twice would make one tap act twice, so calls after the first do nothing.
    if (inited) return;
    inited = true;
    for (ChestSlotGUI& view : chestItems)
        view.MyAwake();
    VictoryChestButton->onClick.Add(Life(), [this] { VictoryChestButtonAction(); });
    Get<ui::Button>("VictoryChestInfoButton").onClick.Add(Life(), [this] { OpenChestPopup(); });
    FreeChestButton->onClick.Add(Life(), [this] { FreeChestButtonAction(); });
    InitialiseFromStore();
}

void ChestSlotsGUI::OnResume() {
    // Before MyAwake has run there is nothing to refresh, and it makes the first draw itself.
    if (inited) InitialiseFromStore();
}

void ChestSlotsGUI::InitialiseFromStore() {
    UnlockInProgress = false;
    if (Chests() == nullptr) return;
    UpdateChestSlots();
    InitializeVictoryChest(Chests()->VictoryChestProgress);
    CheckFreeChest();
    ApplyTutorialGating();
}

void ChestSlotsGUI::ApplyTutorialGating() {
    // Missing player info counts as an unfinished tutorial and keeps the victory chest disabled.
    const bool done = Info() != nullptr && Info()->TutorialStep >= 6;
    VictoryChestSlotEnabled->SetActive(done);
    VictoryChestSlotDisabled->SetActive(!done);
    VictoryChestButton->interactable = done;
}

void ChestSlotsGUI::UpdateChestSlots() {
    // Lowered before the loop because SetChestStatus raises it again for a slot that is still
    // opening; lowering it afterwards would lose that.
    UnlockInProgress = false;
    const auto* chests = Chests();
    if (chests == nullptr) return;
    const auto* session = Services().session;
    // Extra records beyond the views would have nowhere to show; the server sends four.
    const std::size_t count = std::min(chests->Slots.size(), chestItems.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The slot filled by a pending battle reward is skipped, so its chest does not appear
        // before PlayBattleRewards flies it in. A ChestSlotFilled of -1 becomes a huge size_t and
        // matches no slot.
        const bool arriving = session && session->LastBattleResult.RewardPending &&
                              session->LastBattleResult.ChestTypeRewardEnum != E_ChestType::NONE &&
                              static_cast<std::size_t>(session->LastBattleResult.ChestSlotFilled) == i;
        if (arriving) continue;
        chestItems[i].SetChestSlotInfo(chests->Slots[i], static_cast<std::int32_t>(i));
    }
}

void ChestSlotsGUI::PlayBattleRewards(const shell::BattleRewards& rewards) {
    const auto& result = rewards.result;
    const auto* chests = Chests();
    if (!result.RewardPending || result.ChestTypeRewardEnum == E_ChestType::NONE || chests == nullptr) return;
    const std::int32_t slot = result.ChestSlotFilled;
    // Checked against the stored records here and against the views in AddChest, because the two
    // lists can differ in length.
    if (slot < 0 || static_cast<std::size_t>(slot) >= chests->Slots.size()) return;
    AddChest(chests->Slots[static_cast<std::size_t>(slot)], slot);
}

// A slot of zero or more names its view, while a negative one takes the first EMPTY view. If no
// view is empty, nothing is shown. A view still playing an arrival is ADDING, so a second chest
// goes to another slot.
void ChestSlotsGUI::AddChest(const protocol::ChestSlotInfo& info, std::int32_t slot) {
    if (slot >= 0) {
        if (static_cast<std::size_t>(slot) < chestItems.size())
            chestItems[static_cast<std::size_t>(slot)].AddChest(info, slot);
        return;
    }
    for (std::size_t i = 0; i < chestItems.size(); ++i) {
        if (chestItems[i].currentUIStatus == Status::EMPTY) {
            chestItems[i].AddChest(info, static_cast<std::int32_t>(i));
            return;
        }
    }
}

void ChestSlotsGUI::OnUpdate() {
    const double dt = Time().delta;
    for (ChestSlotGUI& view : chestItems)
        view.Tick(dt);
    if (freeChestOpening && Chests() != nullptr) {
        freeChestRemainingSeconds = static_cast<double>(Chests()->FreeChestNextTimeStamp - NowMs()) / 1000.0;
        // CheckFreeChest decides on the exact time: with 50 ms left it still finds the chest
        // waiting, and this branch runs again on the following frames until the time is up.
        if (freeChestRemainingSeconds < 0.1) {
            CheckFreeChest();
        } else {
            SetFreeChestOpenTime(freeChestRemainingSeconds);
        }
    }
}

// Enables the victory slot without reading the tutorial step. The next InitialiseFromStore applies
// the step again, so the stored value must have reached 6 by then for the slot to stay enabled.
void ChestSlotsGUI::EnableRightChests() {
    VictoryChestSlotEnabled->SetActive(true);
    VictoryChestSlotDisabled->SetActive(false);
    VictoryChestButton->interactable = true;
    Tweening().PunchScale(*this, *VictoryChestButton, glm::vec2(0.1f), 0.3f, 0, 1);
}

void ChestSlotsGUI::Shake(ui::Widget& chest, float duration, float strength, int vibrato) {
    Tweening().ShakeRotation(*this, chest, duration, glm::vec3(0, 0, strength), vibrato, 90);
    Tweening().PunchScale(*this, chest, glm::vec2(0.05f), duration, vibrato, 1);
}

void ChestSlotsGUI::PlayChestAnimations(float duration, float strength, int vibrato) {
    for (ChestSlotGUI& view : chestItems)
        view.PlayAnimation(duration, strength, vibrato);
    // The marker stands in for the state, and it also counts as off while one of its parents is
    // hidden.
    if (VictroyChestOpenNow->ActiveInHierarchy()) Shake(*VictoryChestImage, duration, strength, vibrato);
    if (FreeChestOpenNow->ActiveInHierarchy()) Shake(*FreeChestImage, duration, strength, vibrato);
}

void ChestSlotsGUI::ReduceChestTimer(std::int32_t slot) {
    ShowRewardedAd(
        [this, slot, watch = Life().Watch()] {
            // Both the video and the timer request can finish after the bar is gone. The watch is
            // tested before the bar is touched, and a copy of it travels on into the second
            // callback.
            if (!watch.Alive() || !Services().reduceChestTimer) return;
            Services().reduceChestTimer(slot, [this, watch](bool ok) {
                if (watch.Alive()) OnChestTimerReduced(ok);
            });
        },
        "MainReduceChestTime");
}

void ChestSlotsGUI::OnChestTimerReduced(bool response) {
    // Redraws from the store; a failed request leaves the countdown as it was.
    if (response) UpdateChestSlots();
}

// True when at least one chest is idle and none is opening or ready. IDLE, NONE, IDLE, NONE gives
// true; a READY in any of those places gives false, since the loop returns at once.
bool ChestSlotsGUI::UnqueuedChest() const {
    bool idle = false;
    for (const ChestSlotGUI& view : chestItems) {
        if (view.currentStatus == E_ChestStatus::OPENING || view.currentStatus == E_ChestStatus::READY)
            return false;
        idle = idle || view.currentStatus == E_ChestStatus::IDLE;
    }
    return idle;
}

// Also puts the chest's name into notificationChest. SecondsToOpenChest writes the same field, so
// read it before calling the other. When no chest is ready, the old name stays.
bool ChestSlotsGUI::ChestNotOpened() {
    for (const ChestSlotGUI& view : chestItems) {
        if (view.currentStatus == E_ChestStatus::READY) {
            notificationChest = LowerName(view.chestInfo.ChestTypeEnum);
            return true;
        }
    }
    return false;
}

// Gives the value of the last redraw or Tick, not a new reading of the clock, and -1 when no slot
// is opening.
double ChestSlotsGUI::SecondsToOpenChest() {
    for (const ChestSlotGUI& view : chestItems) {
        if (view.currentStatus == E_ChestStatus::OPENING) {
            notificationChest = LowerName(view.chestInfo.ChestTypeEnum);
            return view.remainingTimeSeconds;
        }
    }
    return -1;
}

// ---- the victory chest

void ChestSlotsGUI::ShowVictoryStars(std::int32_t stars) {
    VictoryChestCurrentStars = stars;
    // Kept at 1 or more so that the fill cannot divide by zero. With a maximum of 10, 7 stars fill
    // 0.7 of the bar, and 12 fill it whole while the text reads 12/10.
    const float max = static_cast<float>(std::max(1, VictoryChestMaxStars));
    VictoryChestFillBar->SetFillAmount(std::min(1.0f, static_cast<float>(stars) / max));
    VictoryChestFillText->SetText(std::to_string(stars) + "/" + std::to_string(VictoryChestMaxStars));
}

void ChestSlotsGUI::InitializeVictoryChest(std::int32_t stars) {
    ShowVictoryStars(stars);
    // Reaching the maximum exactly is enough: 9 of 10 is active, 10 of 10 is ready.
    SetVictoryChestStatus(stars < VictoryChestMaxStars ? E_VictoryChestStatus::ACTIVE
                                                       : E_VictoryChestStatus::READY);
}

void ChestSlotsGUI::SetVictoryChestStatus(E_VictoryChestStatus status) {
    const auto* chests = Chests();
    // The limit overrides the caller's wish: once two victory chests have been opened, ACTIVE and
    // READY both become LOCKED. Callers can therefore choose by the stars alone.
    if (status != E_VictoryChestStatus::LOCKED && chests && chests->CurrentVictoryOpened > 1)
        status = E_VictoryChestStatus::LOCKED;
    // The parts that belong to one state are all hidden first, so each case turns on just its own
    // and nothing is left over from the previous state.
    VictoryChestFillBar->Parent()->SetActive(false);
    VictroyChestOpenNow->SetActive(false);
    VictroyChestLocked->SetActive(false);
    VictroyChestResetContainer->SetActive(false);
    switch (status) {
        case E_VictoryChestStatus::READY:
            ShowChest(*VictoryChestImage, E_ChestType::VICTORY, true);
            VictoryChestSlotImage->color = openableSlotColour;
            VictroyChestOpenNow->SetActive(true);
            break;
        case E_VictoryChestStatus::ACTIVE:
            ShowChest(*VictoryChestImage, E_ChestType::VICTORY, false);
            VictoryChestSlotImage->color = waitingSlotColour;
            VictoryChestFillBar->Parent()->SetActive(true);
            break;
        case E_VictoryChestStatus::LOCKED:
            VictroyChestLocked->SetActive(true);
            VictroyChestResetContainer->SetActive(chests && !chests->AdVictoryResetUsed && VideosOn());
            ShowChest(*VictoryChestImage, E_ChestType::VICTORY, false);
            VictoryChestSlotImage->color = waitingSlotColour;
            break;
    }
    // Keeps the status after the limit was applied, because the button acts on this field.
    currentVictoryStatus = status;
}

void ChestSlotsGUI::CheckEnableAdButton() {
    const auto* chests = Chests();
    VictroyChestResetContainer->SetActive(chests && !chests->AdVictoryResetUsed &&
                                          currentVictoryStatus == E_VictoryChestStatus::LOCKED);
}

void ChestSlotsGUI::SetVictoryTimeText(std::string text) {
    VictoryChestTimerText->SetText(std::move(text));
}

void ChestSlotsGUI::VictoryChestButtonAction() {
    const auto* chests = Chests();
    if (chests == nullptr) return;
    switch (currentVictoryStatus) {
        case E_VictoryChestStatus::LOCKED:
            if (!chests->AdVictoryResetUsed && VideosOn()) {
                ShowRewardedAd(
                    [this, watch = Life().Watch()] {
                        // The video may end after the bar or the backend is gone, so both are
                        // tested before the request.
                        if (!watch.Alive() || !Services().backend) return;
                        Services().backend->RemoveVictoryLimit(
                            {Life(), [this](bool ok) { OnRemoveVictoryLimit(ok); }});
                    },
                    "MainVictoryChest");
            } else {
                // With no video to offer, the tap shows a message carrying the timer text now on
                // display.
                ShowMessage("VICTORY_CHEST_LOCKED", {VictoryChestTimerText->Text()});
            }
            break;
        case E_VictoryChestStatus::ACTIVE:
            // Names the stars still missing: 7 of 10 gives 3.
            ShowMessage("VICTORY_CHEST", {std::to_string(VictoryChestMaxStars - VictoryChestCurrentStars)});
            break;
        case E_VictoryChestStatus::READY:
            if (!Services().backend) return;
            Services().backend->GetChestOpenRewards(
                protocol::E_ChestFamily::VICTORY, E_ChestType::NONE, protocol::kRewardChestSlot, false,
                {Life(),
                 [this](bool ok, const protocol::ChestRewardOutputData& r) { OpenChestGUIVictory(ok, r); }});
            break;
    }
}

void ChestSlotsGUI::OnRemoveVictoryLimit(bool success) {
    // The chest leaves LOCKED just when the stored CurrentVictoryOpened is 1 or lower by now;
    // otherwise SetVictoryChestStatus locks it again.
    if (success && Chests()) InitializeVictoryChest(Chests()->VictoryChestProgress);
}

void ChestSlotsGUI::OpenChestGUIVictory(bool success, protocol::ChestRewardOutputData rewardData) {
    // A failed reply changes neither the store nor the view, so the chest stays ready for another
    // tap.
    if (!success) return;
    // The opening spends the stars and counts against the day's victory chests, as the server
    // did; without this a resume would show the chest full and open again.
    if (auto* player = Services().player; player && player->playerChests) {
        player->playerChests->VictoryChestProgress = 0;
        player->playerChests->CurrentVictoryOpened += 1;
    }
    if (auto* screen = Screens().openChest)
        screen->OpenGUI(std::move(rewardData), E_ChestType::VICTORY, nullptr);
    RefreshAllData();
    // Must come after the count was raised. It asks for ACTIVE, but on the second opening the
    // count goes from 1 to 2 and SetVictoryChestStatus turns the request into LOCKED.
    ResetVictoryChest();
}

void ChestSlotsGUI::ResetVictoryChest() {
    ShowVictoryStars(0);
    SetVictoryChestStatus(E_VictoryChestStatus::ACTIVE);
}

void ChestSlotsGUI::DecreaseStarsForRewardAnimation(std::int32_t starsRewarded) {
    const auto* chests = Chests();
    // The same conditions as in AddVictoryPoints, written the other way round: when no stars are
    // going to fly in, none may be taken off the display.
    if (Info() == nullptr || Info()->TutorialStep <= 5 || (chests && chests->CurrentVictoryOpened >= 2))
        return;
    // Winds back the display and leaves the store alone. With 7 stars shown and 3 rewarded it
    // drops to 4, and AddVictoryPoints then brings it back to 7.
    ShowVictoryStars(VictoryChestCurrentStars - starsRewarded);
    SetVictoryChestStatus(VictoryChestCurrentStars < VictoryChestMaxStars ? E_VictoryChestStatus::ACTIVE
                                                                          : E_VictoryChestStatus::READY);
}

void ChestSlotsGUI::AddVictoryPoints(std::int32_t stars, protocol::E_GameMode gameMode) {
    const auto* chests = Chests();
    if (Info() == nullptr || Info()->TutorialStep < 6 || (chests && chests->CurrentVictoryOpened > 1)) return;
    // Kept in a field because the sound is played later, when each star lands in
    // UpdateVictoryChest.
    mutingStarsSound =
        gameMode == protocol::E_GameMode::ONLINE_EVENT || gameMode == protocol::E_GameMode::ONLINE_EVENT_BOT;
    // Cuts the flight to the room left: at 9 of 10, 3 stars become 1. A full chest leaves 0, and
    // nothing flies.
    if (stars + VictoryChestCurrentStars >= VictoryChestMaxStars)
        stars = VictoryChestMaxStars - VictoryChestCurrentStars;
    if (stars <= 0) return;
    auto sequence = Tweening().NewSequence(*this);
    // Stars set off 0.33 s apart and fly for two legs of 0.5 s, so they overlap and land after
    // about 1, 1.33 and 1.66 s.
    sequence.AppendCallback([this] { MoveStar1(0); });
    if (stars >= 2) sequence.AppendInterval(0.33f).AppendCallback([this] { MoveStar1(1); });
    if (stars >= 3) sequence.AppendInterval(0.33f).AppendCallback([this] { MoveStar1(2); });
}

void ChestSlotsGUI::MoveStar1(int star) {
    static constexpr glm::vec2 kOffsets[] = {{0, 50}, {50, 50}, {-50, -50}};
    ui::Widget& image = *VictoryStars[static_cast<std::size_t>(star)];
    image.SetActive(true);
    // The offset is added to where the image stands now, so each flight relies on
    // UpdateVictoryChest having put the image back at the start.
    Tweening().Move(*this, image, image.rect.position + kOffsets[star], 0.5f);
    // Scaling and moving both take 0.5 s, so the end of the scaling also marks the end of the
    // first leg.
    Tweening().Scale(*this, image, glm::vec2(1.15f), 0.5f).OnComplete([this, star] { MoveStar2(star); });
}

void ChestSlotsGUI::MoveStar2(int star) {
    ui::Widget& image = *VictoryStars[static_cast<std::size_t>(star)];
    Tweening().Move(*this, image, VictoryStarsFinalPos->rect.position, 0.5f).OnComplete([this, star] {
        UpdateVictoryChest(star);
    });
}

void ChestSlotsGUI::UpdateVictoryChest(int star) {
    if (!mutingStarsSound) PlayUISound(protocol::E_UISound::STAR_POINT);
    ui::Widget& image = *VictoryStars[static_cast<std::size_t>(star)];
    // Shrunk to nothing instead of deactivated; the scaling in MoveStar1 makes the star visible
    // again on its next flight.
    image.rect.scale = {0, 0};
    image.rect.position = VictoryStarsStartPos->rect.position;
    Tweening().PunchScale(*this, *VictoryChestGO, glm::vec2(0.15f), 0.15f, 10, 1);
    // Each landing adds one star, so the bar climbs in step with the flights instead of jumping to
    // the total.
    ShowVictoryStars(VictoryChestCurrentStars + 1);
    // Just the star that fills the chest changes the status; the earlier ones move the bar alone.
    if (VictoryChestCurrentStars >= VictoryChestMaxStars) SetVictoryChestStatus(E_VictoryChestStatus::READY);
}

void ChestSlotsGUI::OpenChestPopup() {
    // The contents shown depend on the player's arena and season pass, so without game data or
    // player info the pop-up stays closed.
    if (Services().meta == nullptr || Info() == nullptr) return;
    victoryChestPopup->SetPopupData(
        Services().meta->GetChestMetaData(E_ChestType::VICTORY, Info()->CurrentArena, Info()->SeasonPass),
        E_ChestType::NONE, true);
    victoryChestPopup->OpenChestPopup();
}

void ChestSlotsGUI::CloseChestPopup() {
    victoryChestPopup->CloseChestPopup();
}

// ---- the free chest

void ChestSlotsGUI::CheckFreeChest() {
    const auto* chests = Chests();
    if (chests == nullptr) return;
    const std::int64_t left = chests->FreeChestNextTimeStamp - NowMs();
    // This flag switches the countdown in OnUpdate on or off, so a change of the stored time takes
    // effect there once this method has run.
    freeChestOpening = left > 0;
    FreeChestOpenNow->SetActive(!freeChestOpening);
    FreeChestOpenTime->Parent()->SetActive(freeChestOpening);
    FreeChestSlotImage->color = freeChestOpening ? waitingSlotColour : openableSlotColour;
    ShowChest(*FreeChestImage, E_ChestType::WOODEN, !freeChestOpening);
    // A starting value in whole seconds, 90 for 90,500 ms; the next OnUpdate replaces it with the
    // exact time and writes the label.
    if (freeChestOpening) freeChestRemainingSeconds = static_cast<double>(left / 1000);
}

void ChestSlotsGUI::SetFreeChestOpenTime(double remaining) {
    FreeChestOpenTime->SetText(DurationText(remaining));
}

void ChestSlotsGUI::FreeChestButtonAction() {
    // The marker is the gate: it is hidden while the chest is waiting, and a tap then sends no
    // request.
    if (!FreeChestOpenNow->ActiveInHierarchy() || Services().backend == nullptr) return;
    Services().backend->GetChestOpenRewards(
        protocol::E_ChestFamily::FREE, E_ChestType::NONE, protocol::kFreeChestSlot, false,
        {Life(), [this](bool ok, const protocol::ChestRewardOutputData& r) { OpenChestGUIFree(ok, r); }});
    // Redraws after a second whether or not a reply has come. Unscaled, so a paused or slowed game
    // clock does not hold it back. If the request failed and the stored time is unchanged, the
    // chest simply stays open.
    Tweening().Call(*this, 1.0f, [this] { CheckFreeChest(); }).SetUnscaled();
}

void ChestSlotsGUI::OpenChestGUIFree(bool success, protocol::ChestRewardOutputData rewardData) {
    if (!success) return;
    if (auto* screen = Screens().openChest)
        screen->OpenGUI(std::move(rewardData), E_ChestType::WOODEN, nullptr);
    RefreshAllData();
    // The reply has stored the next free time; a slow answer would otherwise leave the chest open.
    CheckFreeChest();
}

}  // namespace ombrel::cards
