/*
 * Draws one chest slot and takes it through empty, start, opening and ready. Bind must run first,
 * then MyAwake; SetChestSlotInfo takes a stored record and hands its status to SetChestStatus,
 * which picks the widgets to show. Tick recomputes a running countdown from the clock, turns a
 * finished chest ready and feeds an open pop-up. A tap opens the pop-up or asks the backend for
 * the rewards. AddChest plays the arrival of a won chest before the slot takes its record.
 */
#include "meta/cards/chest_slot_gui.h"

#include "backend/backend_manager.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/price_tag.h"

namespace ombrel::cards {

using protocol::E_ChestStatus;
using protocol::E_ChestType;
using Status = ChestSlotGUI::E_UIChestSlotStatus;

namespace {

// Throws instead of returning null, so a layout that lacks a part fails while binding and the
// later code can use the pointers without checks.
template <class T = ui::Widget>
T& Part(ui::Widget& root, std::string_view name) {
    T* found = root.Find<T>(name);
    if (found == nullptr) throw std::logic_error("a chest slot has no part named " + std::string(name));
    return *found;
}

// Without game data this gives a default ChestInfo; without loaded player info the season pass
// counts as not held.
data::ChestInfo MetaOf(const protocol::ChestSlotInfo& info) {
    const auto& s = Services();
    if (s.meta == nullptr) return {};
    const bool pass = s.player && s.player->playerInfo && s.player->playerInfo->SeasonPass;
    return s.meta->GetChestMetaData(info.ChestTypeEnum, info.ChestArena, pass);
}

std::int32_t SecondsPerCore() {
    const auto* meta = Services().meta;
    return meta && meta->ChestsRates ? meta->ChestsRates->HardCurrencyTimeReducerSeconds : 0;
}

// The reduceChestTimer service must be set too, because the ad button ends in a call to it and
// would achieve nothing without it.
bool VideosOn() {
    const auto* meta = Services().meta;
    return meta && meta->GeneralGameConfig && meta->GeneralGameConfig->RewardedAdsEnabled &&
           static_cast<bool>(Services().reduceChestTimer);
}

}  // namespace

void ChestSlotGUI::Bind(ChestSlotsGUI& bar, ui::Button& root) {
    bar_ = &bar;
    root_ = &root;
    chestImg_ = &Part(root, "ChestImg");
    chestEmpty_ = &Part(root, "ChestEmpty");
    chestStart_ = &Part(root, "ChestStart");
    chestOpening_ = &Part(root, "ChestOpening");
    chestReady_ = &Part(root, "ChestReady");
    readyGlow_ = &Part(root, "ReadyGlow");
    chestStartButton_ = &Part(root, "ChestStartButton");
    startTimeText_ = &Part<ui::Label>(root, "StartTimeText");
    openTimeText_ = &Part<ui::Label>(root, "OpenTimeText");
    openCostPrice_ = &Part(root, "OpenCostPrice");
    chestAdContainer_ = &Part(root, "ChestAdContainer");
    chestAdText_ = &Part<ui::Label>(root, "ChestAdText");
    rewardChestPos_ = &Part(root, "RewardChestPos");
    finalChestPos_ = &Part(root, "FinalChestPos");
    // Scale zero hides the picture while its widget stays active; status changes and AddChest
    // bring it back through the scale.
    chestImg_->rect.scale = {0, 0};
    ShowGroups(E_ChestStatus::NONE);
    chestAdContainer_->SetActive(false);
}

void ChestSlotGUI::MyAwake() {
    // A second call would add the handlers again, and one tap would then act twice. Bind must have
    // run, as root_ and bar_ are used unchecked.
    if (wired_) return;
    wired_ = true;
    root_->onClick.Add(bar_->Life(), [this] { ChestButtonAction(); });
    Part<ui::Button>(*chestAdContainer_, "ChestAdButton").onClick.Add(bar_->Life(), [this] {
        bar_->ReduceChestTimer(slot);
    });
}

void ChestSlotGUI::SetChestSlotInfo(const protocol::ChestSlotInfo& info, std::int32_t slotNumber) {
    // The copy and the slot number come first because SetChestStatus reads them for the type, the
    // used ad and the activation time. openTimeSeconds has to be set before that call as well,
    // since the remaining time is counted down from it.
    chestInfo = info;
    slot = slotNumber;
    if (info.ChestTypeEnum != E_ChestType::NONE) {
        ShowChest(*chestImg_, info.ChestTypeEnum, false);
        chestImg_->rect.scale = {1, 1};
        openTimeSeconds = MetaOf(info).OpenTimeSeconds;
        remainingTimeSeconds = openTimeSeconds;
        SetOpenTime(openTimeSeconds);
    }
    // A slot without a chest is empty whatever status it carries.
    SetChestStatus(info.ChestTypeEnum == E_ChestType::NONE ? E_ChestStatus::NONE : info.ChestStatusEnum);
}

void ChestSlotGUI::SetOpenTime(double openTime) {
    openCost = OpenCost(openTime, SecondsPerCore());
    ShowPrice(*openCostPrice_, protocol::E_Currencies::HARD_CURRENCY, openCost);
    startTimeText_->SetText(DurationText(openTime));
    openTimeText_->SetText(DurationText(openTime));
}

// Prefers the store's record to the copy in chestInfo, so a start time changed in the store moves
// the countdown on the next frame without a new SetChestSlotInfo. The copy serves when the store
// has no record for this slot.
std::int64_t ChestSlotGUI::LiveActivationTime() const {
    const auto* player = Services().player;
    if (player && player->playerChests && slot >= 0 &&
        static_cast<std::size_t>(slot) < player->playerChests->Slots.size())
        return player->playerChests->Slots[static_cast<std::size_t>(slot)].ActivationDateTimeStamp;
    return chestInfo.ActivationDateTimeStamp;
}

void ChestSlotGUI::SetChestStatus(E_ChestStatus status) {
    currentStatus = status;
    chestAdContainer_->SetActive(false);
    switch (status) {
        case E_ChestStatus::NONE:
            currentUIStatus = Status::EMPTY;
            chestImg_->rect.scale = {0, 0};
            break;
        case E_ChestStatus::IDLE:
            currentUIStatus = Status::START;
            chestImg_->rect.scale = {1, 1};
            break;
        case E_ChestStatus::OPENING: {
            currentUIStatus = Status::OPENING;
            chestImg_->rect.scale = {1, 1};
            // Whole seconds, the fraction dropped: a chest of 10800 seconds started 3,600,500 ms
            // ago has 3600 elapsed and 7200 left, where Tick would give 7199.5.
            const std::int64_t elapsed = (NowMs() - LiveActivationTime()) / 1000;
            remainingTimeSeconds = openTimeSeconds - static_cast<double>(elapsed);
            chestAdContainer_->SetActive(!chestInfo.AdUsed && VideosOn() &&
                                         chestInfo.ChestTypeEnum != E_ChestType::WOODEN);
            if (remainingTimeSeconds <= 0) {
                // A record can still say OPENING after its time has run out. The nested call has
                // already drawn the ready look, so returning here keeps ShowGroups from bringing
                // the opening group back and skips raising the unlock flag.
                SetChestStatus(E_ChestStatus::READY);
                return;
            }
            ChestSlotsGUI::UnlockInProgress = true;
            chestAdText_->SetText(AdReduceText(MetaOf(chestInfo).AdReduceMins));
            SetOpenTime(remainingTimeSeconds);
            break;
        }
        case E_ChestStatus::READY:
            currentUIStatus = Status::READY;
            ShowChest(*chestImg_, chestInfo.ChestTypeEnum, true);
            chestImg_->rect.scale = {1, 1};
            break;
    }
    ShowGroups(status);
}

void ChestSlotGUI::ShowGroups(E_ChestStatus status) {
    // While a chest flies in, the empty look stays and the start group is held back. This reads
    // currentUIStatus, so it must be set before the call.
    const bool adding = currentUIStatus == Status::ADDING;
    chestEmpty_->SetActive(status == E_ChestStatus::NONE || adding);
    chestStart_->SetActive(status == E_ChestStatus::IDLE && !adding);
    chestOpening_->SetActive(status == E_ChestStatus::OPENING);
    chestReady_->SetActive(status == E_ChestStatus::READY);
    readyGlow_->SetActive(status == E_ChestStatus::READY);
}

void ChestSlotGUI::Tick(double /*deltaSeconds*/) {
    if (currentUIStatus == Status::OPENING) {
        // Read from the clock every frame rather than counted down, so hours of waiting, a pause
        // or a slow frame never leave the countdown behind the server's.
        remainingTimeSeconds = openTimeSeconds - static_cast<double>(NowMs() - LiveActivationTime()) / 1000.0;
        // Half a second counts as done: with 0.4 left the slot turns ready, with 0.6 it still
        // redraws its price and time.
        if (remainingTimeSeconds < 0.5) {
            // An open pop-up drops its price and time in the same frame.
            SetChestStatus(E_ChestStatus::READY);
            // SetChestStatus raises this flag but does not lower it, so the end of the unlock has
            // to be recorded here.
            ChestSlotsGUI::UnlockInProgress = false;
        } else {
            SetOpenTime(remainingTimeSeconds);
        }
    }
    if (popUpOpened) {
        if (auto* popUp = Screens().chestPopUp) popUp->UpdatePopUp(*this, remainingTimeSeconds, openCost);
    }
}

// An empty slot, or one whose chest is still flying in, ignores the tap.
void ChestSlotGUI::ChestButtonAction() {
    switch (currentUIStatus) {
        case Status::START:
        case Status::OPENING:
            if (auto* popUp = Screens().chestPopUp) popUp->OpenChestPopUp(*this, MetaOf(chestInfo));
            break;
        case Status::READY:
            if (Services().backend == nullptr) return;
            Services().backend->GetChestOpenRewards(
                protocol::E_ChestFamily::SLOT, E_ChestType::NONE, slot, false,
                {bar_->Life(),
                 [this](bool ok, const protocol::ChestRewardOutputData& r) { OpenChestGUI(ok, r); }});
            break;
        default:
            break;
    }
}

void ChestSlotGUI::OpenChestGUI(bool response, protocol::ChestRewardOutputData rewardData) {
    if (!response) return;
    // A wobble from PlayAnimation may still be running on the picture; it is ended first so that
    // it cannot write a new scale over the zero.
    bar_->Tweening().Kill(chestImg_);
    chestImg_->rect.scale = {0, 0};
    if (auto* screen = Screens().openChest)
        screen->OpenGUI(std::move(rewardData), chestInfo.ChestTypeEnum, nullptr);
    RefreshAllData();
}

void ChestSlotGUI::AddChest(const protocol::ChestSlotInfo& info, std::int32_t slotNumber) {
    // ADDING makes taps do nothing during the flight, and the bar's search for an EMPTY slot
    // passes this one over.
    currentUIStatus = Status::ADDING;
    ShowGroups(currentStatus);
    ShowChest(*chestImg_, info.ChestTypeEnum, false);
    chestImg_->rect.scale = {0, 0};
    chestImg_->rect.position = rewardChestPos_->rect.position;
    const float unit = bar_->GetLayout().Number("GeneralAnimTime");
    const float power = bar_->GetLayout().Number("JumpPower");
    engine::Tweens& tweens = bar_->Tweening();
    // The jump lasts 2.33 units and the two scale steps 1.33 + 1, so the chest is back at normal
    // size just as it lands.
    tweens.Jump(*bar_, *chestImg_, finalChestPos_->rect.position, power, 1, unit * 2.33f)
        .SetEase(engine::Ease::InExpo);
    ui::Widget* root = root_;
    tweens.NewSequence(*bar_)
        .Append(tweens.Scale(*bar_, *chestImg_, {2, 2}, unit * 1.33f))
        .Append(tweens.Scale(*bar_, *chestImg_, {1, 1}, unit).OnComplete([this, root] {
            bar_->Tweening().PunchScale(*bar_, *root, glm::vec2(0.15f), 0.15f, 10, 1);
        }))
        .AppendCallback([this, info, slotNumber] {
            // This call takes the slot out of ADDING. The record and slot number are captured by
            // value, since the caller's reference may be gone when the sequence ends.
            SetChestStatus(E_ChestStatus::IDLE);
            SetChestSlotInfo(info, slotNumber);
        });
    PlayUISound(protocol::E_UISound::CHEST_POPUP_OPEN);
}

void ChestSlotGUI::PlayAnimation(float duration, float strength, int vibrato) {
    engine::Tweens& tweens = bar_->Tweening();
    if (currentUIStatus == Status::READY) {
        tweens.ShakeRotation(*bar_, *chestImg_, duration, glm::vec3(0, 0, strength), vibrato, 90);
        tweens.PunchScale(*bar_, *chestImg_, glm::vec2(0.05f), duration, vibrato, 1);
    } else if (currentUIStatus == Status::START) {
        tweens.PunchScale(*bar_, *chestStartButton_, glm::vec2(0.05f), 0.5f, 10, 1);
    }
}

}  // namespace ombrel::cards
