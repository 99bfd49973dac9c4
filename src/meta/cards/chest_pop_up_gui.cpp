/*
 * Runs the chest pop-up from filling in its texts to sending the server request behind its main
 * button. Opening for a slot or for the shop first sets the mode and the contents, then plays the
 * animation, and the button later reads that mode, the cost and the start flag to choose its
 * request. Replies come back through callbacks tied to this screen's life. A good opening reply
 * closes the pop-up and hands the rewards to the chest opening screen. The flag for a running
 * unlock is shared with the chest slots, so a change here affects which chests can be started.
 */
#include "meta/cards/chest_pop_up_gui.h"

#include "backend/backend_manager.h"
#include "core/enum_names.h"
#include "data/player_db.h"
#include "data/player_part.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/chest_picture.h"
#include "meta/cards/chest_slot_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/price_tag.h"
#include "shell/main_menu_controller.h"

namespace ombrel::cards {

using protocol::E_ChestType;
using protocol::E_Currencies;
using Status = ChestSlotGUI::E_UIChestSlotStatus;

namespace {

// Longer than the no-connection overlay waits for any answer.
constexpr float kReplyWaitSeconds = 10.0f;
// Half the height the price takes under the caption on the main button.
constexpr float kOpenNowDrop = 26.0f;

// Callers test the result for null before reading it, as player data may not be there yet.
const protocol::PlayerInfo* Info() {
    return data::PlayerPart(Services().player, &data::PlayerDB::playerInfo);
}

std::string ChestTitle(E_ChestType type) {
    return Text("ChestsTexts/" + std::string(EnumName(type)));
}

}  // namespace

ChestPopUpGUI::ChestPopUpGUI() : ui::Screen("cards/chest_popup.xml") {}

void ChestPopUpGUI::OnWake() {
    ui::Screen::OnWake();
    Background = &Get<ui::Image>("Background");
    GlobalContainer = &Get<ui::Widget>("GlobalContainer");
    BaseContainer = &Get<ui::Widget>("BaseContainer");
    RemoveChestButton = &Get<ui::Button>("RemoveChestButton");
    ChestName = &Get<ui::Label>("ChestName");
    ChestArena = &Get<ui::Label>("ChestArena");
    ChestCoins = &Get<ui::Label>("ChestCoins");
    ChestCards = &Get<ui::Label>("ChestCards");
    ChestImage = &Get<ui::Widget>("ChestImage");
    ContainsContainer = &Get<ui::Widget>("ContainsContainer");
    ChestPopupButton = &Get<ui::Button>("ChestPopupButton");
    StartOpenText = &Get<ui::Label>("StartOpenText");
    OpenNowText = &Get<ui::Label>("OpenNowText");
    AnotherUnlockText = &Get<ui::Label>("AnotherUnlockText");
    OpenCostGroup = &Get<ui::Widget>("OpenCostGroup");
    OpenTimeText = &Get<ui::Label>("OpenTimeText");
    TimeText = &Get<ui::Label>("TimeText");
    // Hidden until the first opening; IsOpen reads this same active state.
    GlobalContainer->SetActive(false);
    Screens().chestPopUp = this;
}

void ChestPopUpGUI::OnStart() {
    MyAwake();
}

void ChestPopUpGUI::OnDestroy() {
    // Clears the shared pointer only if it still points here, so a pop-up that registered later is
    // not dropped.
    if (Screens().chestPopUp == this) Screens().chestPopUp = nullptr;
    ui::Screen::OnDestroy();
}

void ChestPopUpGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    MyAwake();
}

void ChestPopUpGUI::MyAwake() {
    // Reached from the start of the scene, from the hub and from every open or close. Without this
    // guard the buttons would get their handlers twice, and one press would send two requests.
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("Background").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenAnimation(false); });
    ChestPopupButton->onClick.Add(Life(), [this] { ChestPopupButtonAction(); });
    // The resting place is recorded before the first animation moves the chest, since later
    // openings return to it.
    chestStartPos = ChestImage->rect.position;
    openNowPos_ = OpenNowText->rect.position;
}

bool ChestPopUpGUI::IsOpen() const {
    return GlobalContainer->Active();
}

std::int32_t ChestPopUpGUI::Cores() const {
    // Missing player data counts as no cores, so a priced opening leads to the cores pop-up and
    // not to a request.
    return Info() ? Info()->HardCurrency : 0;
}

void ChestPopUpGUI::OpenAnimation(bool open) {
    MyAwake();
    Services().isChestPopUpOpened = open;
    if (hub_) hub_->isChestPopUpOpened = open;
    engine::Tweens& tweens = Tweening();
    if (open) {
        PlayUISound(protocol::E_UISound::CHEST_POPUP_OPEN);
        // Releases a button still blocked by a request from an earlier showing.
        SetWaiting(false);
        GlobalContainer->SetActive(true);
        Background->alpha = 0;
        tweens.Fade(*this, *Background, 0.85f, 0.15f);
        // Reopening during an earlier animation would otherwise leave old tweens pulling on the
        // same widgets. Once they are stopped, position and scale are reset so that the new ones
        // start from known values.
        tweens.Kill(ChestImage);
        tweens.Kill(BaseContainer);
        ChestImage->rect.position = chestStartPos;
        BaseContainer->rect.scale = {1, 1};
        ChestImage->rect.scale = glm::vec2(0.2f);
        // Lasts as long as the jump below, 0.2 up plus 0.15 down, so the chest reaches full size
        // just as it lands and the punch follows.
        tweens.Scale(*this, *ChestImage, {1, 1}, 0.35f);
        ui::Widget* chest = ChestImage;
        tweens.NewSequence(*this)
            .Append(tweens.Move(*this, *chest, chestStartPos + glm::vec2(0, 250), 0.2f)
                        .SetEase(engine::Ease::OutCubic))
            .Append(tweens.Move(*this, *chest, chestStartPos, 0.15f).SetEase(engine::Ease::InCubic))
            .AppendCallback(
                [this, chest] { Tweening().PunchScale(*this, *chest, glm::vec2(0.15f), 0.15f, 10, 1); });
        tweens.PunchScale(*this, *BaseContainer, glm::vec2(0.12f), 0.15f, 10, 1);
    } else {
        GlobalContainer->SetActive(false);
        tweens.Fade(*this, *Background, 0.0f, 0.15f);
        // Without player data the step becomes -1, which matches neither tutorial case and just
        // removes the hand.
        const std::int32_t step = Info() ? Info()->TutorialUnitUpgradeStep : -1;
        if (step == 0) {
            PointTutorialHand("ChestItem", 0, -150);
        } else if (step == 1) {
            PointTutorialHand("BotCenter", -300, 0);
        } else {
            PointTutorialHand("");
        }
    }
    // Relies on the mode and the shown slot being set before this method is called. A shop chest
    // must not mark the slot that was shown last as open.
    if (!isFromShop && showingChest != nullptr) showingChest->popUpOpened = open;
}

void ChestPopUpGUI::OpenChestPopUp(ChestSlotGUI& showing, const data::ChestInfo& chestInfo) {
    // Moving straight from one slot to another releases the first, as the closing path will only
    // know the new one.
    if (showingChest != nullptr && showingChest != &showing) showingChest->popUpOpened = false;
    isFromShop = false;
    SetPopupData(showing, chestInfo);
    OpenAnimation(true);
    CheckEnableAdButton();
    if (Info() && Info()->TutorialUnitUpgradeStep == 0) {
        PointTutorialHand("ChestPopupButton");
    } else {
        PointTutorialHand("");
    }
}

void ChestPopUpGUI::WriteContents(const data::ChestInfo& info) {
    ChestCoins->SetText(std::to_string(info.MinGold) + " - " + std::to_string(info.MaxGold));
    ChestCards->SetText("x" + std::to_string(info.TotalCards));
    auto row = [this](std::string_view name, std::int32_t amount) {
        ui::Widget& container = Get<ui::Widget>(name);
        SetRarityRow(container, *container.Find<ui::Label>("RowCount"), amount);
    };
    row("ChestRareCardsContainer", info.MinRares);
    row("ChestEpicCardsContainer", info.MinEpics);
    row("ChestLegendaryCardsContainer", info.MinLegen);
    // The whole section disappears when no rare, epic or legendary card is guaranteed.
    ContainsContainer->SetActive(info.MinRares > 0 || info.MinEpics > 0 || info.MinLegen > 0);
}

void ChestPopUpGUI::ShowOpenCost(bool shown) {
    OpenCostGroup->SetActive(shown);
    // Without a price under it, "open now" sits in the middle of its button.
    OpenNowText->rect.position = openNowPos_ - glm::vec2(0, shown ? 0.0f : kOpenNowDrop);
}

void ChestPopUpGUI::SetMainButtonLook(bool start) {
    ChestPopupButton->sprite = start ? "ui/button_green" : "ui/button_amber";
}

void ChestPopUpGUI::SetPopupData(ChestSlotGUI& showing, const data::ChestInfo& chestInfo) {
    showingChest = &showing;
    const auto& record = showing.chestInfo;
    ChestName->SetText(ChestTitle(record.ChestTypeEnum));
    ChestArena->SetText("Arena " + std::to_string(record.ChestArena));
    ShowChest(*ChestImage, record.ChestTypeEnum, false);
    WriteContents(chestInfo);
    // START with nothing unlocking gives the green start button and the unlock time. START while
    // another chest unlocks gives "open now" with a price and the notice about the other unlock.
    // OPENING gives "open now" with the price and the time left.
    const Status u = showing.currentUIStatus;
    const bool busy = ChestSlotsGUI::UnlockInProgress;
    const bool canStart = u == Status::START && !busy;
    SetMainButtonLook(canStart);
    StartOpenText->SetActive(canStart);
    OpenNowText->SetActive(!canStart);
    ShowOpenCost(u == Status::OPENING || busy);
    OpenTimeText->SetActive(u == Status::OPENING || canStart);
    TimeText->SetActive(u == Status::OPENING || canStart);
    AnotherUnlockText->SetActive(u == Status::START && busy);
    // The button handler tests this flag to choose between starting the unlock and opening at
    // once, so it has to agree with the caption set above.
    startAble = canStart;
    openCost = showing.openCost;
    ShowPrice(*OpenCostGroup, E_Currencies::HARD_CURRENCY, openCost, Cores());
    TimeText->SetText(DurationText(showing.remainingTimeSeconds));
}

void ChestPopUpGUI::UpdatePopUp(ChestSlotGUI& showing, double openTime, std::int32_t cost) {
    // Refreshes from a slot other than the shown one are dropped, as are all of them while a shop
    // chest is on display.
    if (&showing != showingChest || isFromShop) return;
    ShowPrice(*OpenCostGroup, E_Currencies::HARD_CURRENCY, cost, Cores());
    // Kept in step with the displayed price, because the button handler compares this value with
    // the player's cores.
    openCost = cost;
    TimeText->SetText(DurationText(openTime));
    // The timer can run out while the pop-up is open; price and time then disappear without a
    // reopening.
    if (showing.currentUIStatus == Status::READY) {
        ShowOpenCost(false);
        OpenTimeText->SetActive(false);
        TimeText->SetActive(false);
    }
}

void ChestPopUpGUI::OpenChestPopUpFromShop(E_ChestType type, std::int32_t cost, std::int32_t fromSlot) {
    chestType = type;
    openCost = cost;
    slotFromShop = fromSlot;
    if (showingChest != nullptr) showingChest->popUpOpened = false;
    // Set before the animation call, which would otherwise mark the last shown slot as open again.
    isFromShop = true;
    SetPopupDataFromShop(type, cost);
    OpenAnimation(true);
    RemoveChestButton->SetActive(false);
}

void ChestPopUpGUI::SetPopupDataFromShop(E_ChestType type, std::int32_t cost) {
    // Arena 1 stands in until player data is there.
    const std::int32_t arena = Info() ? Info()->CurrentArena : 1;
    ChestArena->SetText("Arena " + std::to_string(arena));
    ShowChest(*ChestImage, type, false);
    if (Services().meta)
        WriteContents(Services().meta->GetChestMetaData(type, arena, Info() && Info()->SeasonPass));
    SetMainButtonLook(false);
    OpenNowText->SetActive(true);
    StartOpenText->SetActive(false);
    OpenTimeText->SetActive(false);
    TimeText->SetActive(false);
    AnotherUnlockText->SetActive(false);
    openCost = cost;
    ShowPrice(*OpenCostGroup, E_Currencies::HARD_CURRENCY, cost, Cores());
    // A chest that costs nothing shows no price, and its caption moves to the middle of the
    // button.
    ShowOpenCost(cost > 0);
    ChestName->SetText(ChestTitle(type));
}

void ChestPopUpGUI::SetWaiting(bool waiting) {
    ChestPopupButton->interactable = !waiting;
    // The old timer goes first, so that one left from an earlier request cannot re-enable the
    // button in the middle of a newer wait.
    waitGuard_.Kill();
    if (waiting)
        waitGuard_ = Tweening().Call(*this, kReplyWaitSeconds, [this] { SetWaiting(false); }).SetUnscaled();
}

// Leads to one of three requests: buying a shop chest, starting a slot's unlock, or opening a
// slot's chest at once. Both opening paths compare cores with the cost first, while starting an
// unlock needs none.
void ChestPopUpGUI::ChestPopupButtonAction() {
    PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    auto* backend = Services().backend;
    if (backend == nullptr) return;
    if (isFromShop) {
        if (Cores() < openCost) {
            OpenAnimation(false);
            // Asks only for the difference: a cost of 30 with 12 cores held asks for 18.
            OpenCoresPopUp(openCost - Cores());
            return;
        }
        // Daily-offer chests are granted by the shop's own offer request; this button buys chests.
        if (slotFromShop != -1) return;
        SendAttributionEvent("Buy" + std::string(EnumName(chestType)));
        // Copied because the member may name another chest by the time the reply arrives. The slot
        // path below copies its type and slot pointer for the same reason.
        const E_ChestType type = chestType;
        SetWaiting(true);
        backend->GetChestOpenRewards(
            protocol::E_ChestFamily::SHOP, type, protocol::kBoughtChestSlot, true,
            {Life(), [this, type](bool ok, const protocol::ChestRewardOutputData& r) {
                 OpenChestGUI(type, nullptr, ok, r);
             }});
        return;
    }
    if (showingChest == nullptr) return;
    ChestSlotGUI* view = showingChest;
    if (startAble) {
        backend->SetChestActive(view->slot,
                                {Life(), [this, view](bool ok) { StartChestResponse(view, ok); }});
        return;
    }
    if (Cores() < openCost) {
        OpenAnimation(false);
        OpenCoresPopUp(openCost - Cores());
        return;
    }
    // The upper bounds are inclusive: 10 falls in the first group, 20 in the second and 21 in the
    // third.
    SendAttributionEvent(openCost <= 10   ? "BuyChestOpen5_10"
                         : openCost <= 20 ? "BuyChestOpen11_20"
                                          : "BuyChestOpen21");
    const E_ChestType type = view->chestInfo.ChestTypeEnum;
    SetWaiting(true);
    // The slot number identifies the chest here, so the type is sent as NONE; the real type goes
    // along in the callback for the opening screen.
    backend->GetChestOpenRewards(
        protocol::E_ChestFamily::SLOT, E_ChestType::NONE, view->slot, true,
        {Life(), [this, type, view](bool ok, const protocol::ChestRewardOutputData& r) {
             OpenChestGUI(type, view, ok, r);
         }});
}

void ChestPopUpGUI::StartChestResponse(ChestSlotGUI* showing, bool success) {
    if (!success) return;
    SendAnalytics("MAIN_CHEST_ACTIVATE", {{"type", showing->chestInfo.ChestType}});
    showing->SetChestStatus(protocol::E_ChestStatus::OPENING);
    // The player may have moved to another chest before the reply, and that newer pop-up should
    // stay open.
    if (showing == showingChest && !isFromShop) OpenAnimation(false);
}

void ChestPopUpGUI::OpenChestGUI(E_ChestType type, ChestSlotGUI* slotView, bool success,
                                 protocol::ChestRewardOutputData rewardData) {
    // A failed reply leaves the button disabled until the wait timer runs out, since the release
    // comes after this check.
    if (!success) return;
    SetWaiting(false);
    // Opening the chest that was unlocking ends that unlock, so another slot may start. Opening an
    // idle chest leaves the flag alone, as some other chest may still be unlocking.
    if (slotView != nullptr && slotView->currentUIStatus == Status::OPENING)
        ChestSlotsGUI::UnlockInProgress = false;
    OpenAnimation(false);
    // The rewards are moved, not copied, so they must not be read after this call.
    if (auto* screen = Screens().openChest) screen->OpenGUI(std::move(rewardData), type, nullptr);
    RefreshAllData();
}

void ChestPopUpGUI::CheckEnableAdButton() {
    RemoveChestButton->SetActive(false);
}

}  // namespace ombrel::cards
