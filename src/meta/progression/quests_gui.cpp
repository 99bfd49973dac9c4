/*
 * Runs the quests pop-up: mission rows, daily supplies and the chest that mission points fill,
 * plus the entry on the home page. A claim sets isGivingRewards, asks the backend, and on success
 * passes through OnMissionCollected and ContinueRewards to RefreshData, which redraws from the
 * player store and releases the flag. Points travel separately as flying sprites, and the chest
 * counts them as they land. OnWake must find the widgets before MyAwake wires them, and OnUpdate
 * does nothing until that is done. The countdowns are ticked from OnUpdate even while the pop-up
 * is closed.
 */
#include "meta/progression/quests_gui.h"

#include "backend/backend_manager.h"
#include "core/clock.h"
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
#include "meta/cards/chest_picture.h"
#include "meta/cards/chest_timing.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/mini_chest_popup.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/price_tag.h"
#include "meta/cards/widget_places.h"
#include "meta/progression/progression_services.h"
#include "meta/progression/quests_links.h"
#include "meta/progression/quests_observer.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"
#include "shell/text_format.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace ombrel::progression {

using protocol::E_ChestType;
using protocol::E_RewardType;
using Status = QuestSlot::E_QuestStatus;
using Supply = QuestDailyRewardContainer::E_DailyRewardStatus;

namespace {

constexpr float kPopUpFade = 0.85f;
const glm::vec4 kWhite{1.0f};
const glm::vec4 kLockedTint{0.55f, 0.6f, 0.75f, 1.0f};

// Null stands for no missions on hand, and callers check for it before reading.
protocol::PlayerMissions* Missions() {
    return data::PlayerPart(Stores().player, &data::PlayerDB::playerMissions);
}

protocol::PlayerInfo* Info() {
    return data::PlayerPart(Stores().player, &data::PlayerDB::playerInfo);
}

// Indexes past 3 are held at 3, so the fourth colour serves for anything higher.
glm::vec4 Rarity(std::size_t index) {
    const auto& c = data::UnitDB::RarityColors[std::min<std::size_t>(index, 3)];
    return {c.r, c.g, c.b, c.a};
}

// Bounds from (10, 20) to (30, 60) give the centre (20, 40).
glm::vec2 CanvasCentre(const ui::Widget& widget) {
    const auto bounds = widget.CanvasBounds();
    return bounds.min + (bounds.max - bounds.min) * 0.5f;
}

// The time the missions document on hand arrived: the refresh countdown runs from there, so a
// menu that loads again later carries on rather than starting from the downloaded figure.
struct RefreshArrival {
    // Compared by address to notice a new document and not read through, so its type does not
    // matter here.
    const void* document = nullptr;
    std::int64_t arrivedMs = 0;
};
RefreshArrival& Arrival() {
    // A function static outlives the screen, which lets the countdown carry on when the menu is
    // built again.
    static RefreshArrival arrival;
    return arrival;
}

}  // namespace

// ---- a mission row

QuestSlot::QuestSlot(QuestsGUI& screen, ui::Widget& row) : screen_(screen) {
    root = &row;
    ActiveContainer = row.Find("ActiveContainer");
    InactiveContainer = row.Find("InactiveContainer");
    ObjectiveContainer = row.Find("ObjectiveContainer");
    NameText = row.Find<ui::Label>("NameText");
    ObjectiveText = row.Find<ui::Label>("ObjectiveText");
    FillText = row.Find<ui::Label>("FillText");
    FillImage = row.Find<ui::Image>("FillImage");
    TimeText = row.Find<ui::Label>("TimeText");
    CollectButton = row.Find<ui::Button>("CollectButton");
    RefreshButton = row.Find<ui::Button>("RefreshButton");
    NewButton = row.Find<ui::Button>("NewButton");
    // The row template must hold a NewButton with a NewCost child; both are used here without a
    // check.
    cards::ShowPrice(*NewButton->Find("NewCost"), protocol::E_Currencies::HARD_CURRENCY,
                     QuestsGUI::kNewMissionCores);
    PointsAmount = row.Find<ui::Label>("PointsAmount");
    PointsBadge = row.Find("PointsBadge");
    RewardAmount = row.Find<ui::Label>("RewardAmount");
    RewardImage = row.Find<ui::Image>("RewardImage");
    // These handlers keep the slot's address, so a slot must stay where it was built. The screen
    // therefore holds its slots by unique_ptr, and a growing row list moves the pointers and not
    // the slots.
    CollectButton->onClick.Add(screen.Life(), [this] { Collect(); });
    RefreshButton->onClick.Add(screen.Life(), [this] { RefreshMission(); });
    NewButton->onClick.Add(screen.Life(), [this] { ForceNewMission(); });
}

// Shows the parts that belong to one state: an inactive row offers a new mission, an active one
// its objective and refresh button, a completed one its collect button. It can raise the screen's
// ready mark but not lower it; CheckQuests lowers it before going through the rows.
void QuestSlot::SetStatus(E_QuestStatus s) {
    status = s;
    InactiveContainer->SetActive(s == Status::INACTIVE);
    ActiveContainer->SetActive(s != Status::INACTIVE);
    ObjectiveContainer->SetActive(s == Status::ACTIVE);
    RefreshButton->SetActive(s == Status::ACTIVE);
    CollectButton->SetActive(s == Status::COMPLETED);
    if (s == Status::COMPLETED) screen_.SetQuestReady(true);
}

void QuestSlot::Collect() {
    auto* backend = Stores().backend;
    if (screen_.isGivingRewards || backend == nullptr) return;
    // One claim at a time: the chain that follows an answer owns the screen until it redraws.
    screen_.isGivingRewards = true;
    backend->GetMissionReward(
        ID, {screen_.Life(), [this](bool ok, const protocol::MissionRewardOutputData& data) {
                 OnMissionCollected(ok, data);
             }});
}

// A failed answer releases the claim flag so the player can try again. After a success the flag
// stays set until RefreshData has redrawn the screen.
void QuestSlot::OnMissionCollected(bool response, const protocol::MissionRewardOutputData& data) {
    if (!response) {
        screen_.isGivingRewards = false;
        return;
    }
    cards::SendAnalytics("MAIN_QUEST_COLLECTED", {{"Item_Type", std::string(EnumName(type))},
                                                  {"Item_Ammount", RewardAmount->Text()}});
    // The points must be noted before the screen takes the answer: a reward without a card or
    // chest goes straight into ContinueRewards, which launches whatever points are noted by then.
    screen_.SetAddPoints(data.MissionPoints, PointsBadge);
    screen_.OnMissionCollected(true, data, root);
}

void QuestSlot::ForceNewMission() {
    Confirm(shell::E_PopUpMessages::NEW_QUEST, QuestsGUI::kNewMissionCores,
            [this] { ForcehMissionAction(); });
}

// Checks the purse again once the player has confirmed. Were the price 50 and the purse 30, the
// missing 20 would be passed on and no request sent. Without player info the purse counts as 0.
void QuestSlot::ForcehMissionAction() {
    const auto* info = Info();
    auto* backend = Stores().backend;
    const std::int32_t cores = info ? info->HardCurrency : 0;
    if (cores < QuestsGUI::kNewMissionCores) {
        // The confirmation is closed first, so the notice about missing cores does not compete
        // with it for the shared pop-up.
        CloseConfirmation();
        CoresMissing(QuestsGUI::kNewMissionCores - cores, nullptr);
        return;
    }
    if (backend) {
        backend->ForceNewMission(
            {screen_.Life(), [this](bool ok, const protocol::ForceMissionOutputData& data) {
                 if (!ok) return;
                 cards::SendAnalytics("MAIN_QUEST_FORCE_NEW");
                 // The rows are redrawn before the punch, because RefreshQuest looks for a visible
                 // row that already carries the new mission's ID.
                 screen_.CheckQuests();
                 screen_.RefreshQuest(data.NewMission.MissionData.MissionID);
                 if (auto* counter = QuestsObserver::Find()) counter->SetQuests();
                 cards::RefreshAllData();
             }});
    }
    CloseConfirmation();
}

void QuestSlot::RefreshMission() {
    // The video may finish after this screen is gone. The watch is taken beforehand and asked
    // before the slot is touched, since the slot goes away with its screen.
    Confirm(shell::E_PopUpMessages::REFRESH_QUEST, 0, [this, watch = screen_.Life().Watch()] {
        RewardedVideo(
            [this, watch] {
                if (watch.Alive()) RefreshMissionAction();
            },
            "RefreshQuest");
    });
}

void QuestSlot::RefreshMissionAction() {
    if (auto* backend = Stores().backend) {
        backend->RefreshMission(
            ID, {screen_.Life(), [this](bool ok, const protocol::RefreshMissionOutputData& data) {
                     if (!ok) return;
                     cards::SendAnalytics("MAIN_QUEST_REFRESH");
                     screen_.CheckQuests();
                     screen_.RefreshQuest(data.NewMission.MissionData.MissionID);
                     if (auto* counter = QuestsObserver::Find()) counter->SetQuests();
                     cards::RefreshAllData();
                 }});
    }
    // Closes without waiting for the answer; the row changes when the answer arrives.
    CloseConfirmation();
}

// ---- a daily supply

QuestDailyRewardContainer::QuestDailyRewardContainer(QuestsGUI& screen, ui::Widget& widget)
    : screen_(screen) {
    // The widget must be a button. Otherwise root is null, and SetStatus uses it without a check.
    root = dynamic_cast<ui::Button*>(&widget);
    CompletedGO = widget.Find("CompletedGO");
    CollectedGO = widget.Find("CollectedGO");
    PointsGO = widget.Find("PointsGO");
    RewardImage = widget.Find<ui::Image>("RewardImage");
    RewardAmmount = widget.Find<ui::Label>("RewardAmmount");
    UnlockTimeText = widget.Find<ui::Label>("UnlockTimeText");
}

// Hides all the optional parts first, then shows those of the new state, so no mark of the earlier
// state is left behind. The button answers taps in the COMPLETED state alone.
void QuestDailyRewardContainer::SetStatus(E_DailyRewardStatus status) {
    currentStatus = status;
    CompletedGO->SetActive(false);
    CollectedGO->SetActive(false);
    PointsGO->SetActive(false);
    RewardAmmount->SetActive(false);
    UnlockTimeText->SetActive(false);
    root->interactable = status == Supply::COMPLETED;
    switch (status) {
        case Supply::HIDDEN:
            RewardImage->sprite = "ui/lock";
            RewardImage->color = kWhite;
            break;
        case Supply::PENDING:
            PointsGO->SetActive(true);
            RewardAmmount->SetActive(true);
            break;
        case Supply::TIMING:
            PointsGO->SetActive(true);
            RewardAmmount->SetActive(true);
            UnlockTimeText->SetActive(true);
            // Makes the next CheckUnlock work out the end time afresh, since a redraw may follow a
            // new collection.
            timeSet = false;
            break;
        case Supply::COMPLETED:
            PointsGO->SetActive(true);
            CompletedGO->SetActive(true);
            RewardAmmount->SetActive(true);
            // The ready mark is set before the entry is redrawn, because CheckAnythingCompleted
            // reads it to choose the button colour and the shine.
            screen_.SetDailyReady(true);
            screen_.CheckAnythingCompleted();
            break;
        case Supply::COLLECTED:
            CollectedGO->SetActive(true);
            break;
    }
}

// Drives the one move from TIMING to COMPLETED. GetDailySupplies sets a due supply to TIMING as
// well, and the next frame's call here completes it.
void QuestDailyRewardContainer::CheckUnlock(double dt) {
    if (currentStatus != Supply::TIMING) return;
    // The countdown is read from the clock against the moment it ends, so it keeps time while the
    // pop-up is closed and however long a frame takes. The last collection is the server's time
    // stamp, so the countdown runs on the server's clock.
    const std::int64_t now = cards::NowMs();
    // The end time is worked out once per TIMING state and then kept. With 12,000 ms of the
    // interval left it lies 12 seconds plus the slack ahead of now.
    if (!timeSet) {
        const auto* missions = Missions();
        const std::int64_t last = missions ? missions->LastDailyRewardCollectedTimestamp : 0;
        const auto seconds = static_cast<double>((last + kSupplyIntervalMs - now) / 1000) + kSlackSeconds;
        unlockAtMs = now + static_cast<std::int64_t>(seconds * 1000.0);
        timeSet = true;
    }
    (void)dt;
    remainingSeconds = static_cast<double>(unlockAtMs - now) / 1000.0;
    UnlockTimeText->SetText(CountdownText(remainingSeconds, true));
    // After this the state is no longer TIMING, so later frames return at the top and the ready
    // mark is not raised again each frame.
    if (remainingSeconds <= 0) SetStatus(Supply::COMPLETED);
}

void QuestDailyRewardContainer::Collect() {
    auto* backend = Stores().backend;
    // The flag is shared with the mission rows and the mission chest, so a claim running on one of
    // them blocks this one too.
    if (currentStatus != Supply::COMPLETED || screen_.isGivingRewards || backend == nullptr) return;
    screen_.isGivingRewards = true;
    // Supplies are claimed through the same request as missions, told apart by a fixed mission ID.
    // The request does not say which supply was tapped.
    backend->GetMissionReward(
        protocol::kDailyRewardMissionId,
        {screen_.Life(),
         [this](bool ok, const protocol::MissionRewardOutputData& data) { OnMissionCollected(ok, data); }});
}

void QuestDailyRewardContainer::OnMissionCollected(bool response,
                                                   const protocol::MissionRewardOutputData& data) {
    if (!response) {
        screen_.isGivingRewards = false;
        return;
    }
    cards::SendAnalytics("MAIN_QUEST_FREE_COLLECTED", {{"Item_Type", std::string(EnumName(type))},
                                                       {"Item_Ammount", RewardAmmount->Text()}});
    // Noted ahead of the screen's handler for the same reason as in a mission row: the points may
    // be launched during the next call.
    screen_.SetAddPoints(data.MissionPoints, PointsGO);
    screen_.OnMissionCollected(true, data, root);
}

// ---- the screen

QuestsGUI::QuestsGUI() : ui::Screen("progression/quests.xml") {}
QuestsGUI::QuestsGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
QuestsGUI::~QuestsGUI() {
    LeavePlace();
}

void QuestsGUI::OnWake() {
    ui::Screen::OnWake();
    PopUpGameObject = &Get<ui::Widget>("PopUpGameObject");
    PopUpContainer = &Get<ui::Widget>("PopUpContainer");
    Background = &Get<ui::Button>("QuestsBackdrop");
    Entry = &Get<ui::Widget>("QuestsEntry");
    QuestSlotEnabled = &Get<ui::Image>("QuestSlotEnabled");
    QuestSlotDisabled = &Get<ui::Widget>("QuestSlotDisabled");
    ShineEffect = &Get<ui::Widget>("ShineEffect");
    QuestsContent = &Get<ui::Widget>("QuestsContent");
    DailySlot = &Get<ui::Widget>("DailySlot");
    SupplyRow = &Get<ui::Widget>("SupplyRow");
    TimeContainer = &Get<ui::Widget>("TimeContainer");
    DailyTimeText = &Get<ui::Label>("DailyTimeText");
    ChestImage = &Get<ui::Widget>("ChestImage");
    ChestImageSlot = &Get<ui::Widget>("ChestImageSlot");
    BaseImage = &Get<ui::Image>("BaseImage");
    ChestFillImage = &Get<ui::Image>("ChestFillImage");
    ChestFillImageSlot = &Get<ui::Image>("ChestFillImageSlot");
    ChestFillText = &Get<ui::Label>("ChestFillText");
    ChestFillTextSlot = &Get<ui::Label>("ChestFillTextSlot");
    ArenaText = &Get<ui::Label>("ArenaText");
    ChestNameText = &Get<ui::Label>("ChestNameText");
    FreeChestButton = &Get<ui::Button>("MissionChestButton");
    PointsPosition = &Get<ui::Widget>("PointsPosition");
    PointsLayer = &Get<ui::Widget>("PointsLayer");
    chestPopup = std::make_unique<cards::MiniChestPopup>(*this, Get<ui::Widget>("ChestPopup"));
    PopUpGameObject->SetActive(false);
    ReplaceInPlace();
}

void QuestsGUI::OnStart() {
    // Without the hub (a test of this screen alone) the screen sets itself up.
    if (Hub() == nullptr) MyAwake();
}

void QuestsGUI::OnDestroy() {
    LeavePlace();
    // The chest pop-up was built over one of this screen's widgets, so it is released before the
    // base class does its own teardown.
    chestPopup.reset();
    ui::Screen::OnDestroy();
}

void QuestsGUI::MyAwake(shell::MainMenuController& hub) {
    // Attach records the entry's current x as its home, so it has to run before the first Update
    // shifts the entry. Without a hub nothing is attached and the entry stays where the layout put
    // it.
    entryFollower_.Attach(*Entry, &hub.Place("PageBattle"));
    MyAwake();
}

void QuestsGUI::MyAwake() {
    // Guards against double setup, which would add the supplies and the button handlers a second
    // time.
    if (inited_) return;
    inited_ = true;
    Background->onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("QuestsClose").onClick.Add(Life(), [this] { OpenAnimation(false); });
    Get<ui::Button>("OpenButton").onClick.Add(Life(), [this] { OpenAnimation(true); });
    Get<ui::Button>("ChestInfoButton").onClick.Add(Life(), [this] { OpenChestPopup(); });
    // This slot is the standing offer of a new mission. It sits outside activeQuests, so redrawing
    // the missions does not hide it.
    inactiveSlot = std::make_unique<QuestSlot>(*this, Get<ui::Widget>("InactiveSlot"));
    inactiveSlot->SetStatus(Status::INACTIVE);
    for (std::size_t i = 0; i < SupplyRow->ChildCount(); ++i)
        supplies.emplace_back(*this, *SupplyRow->Child(i));
    // The handlers are added after the list is complete and hold an index instead of an address,
    // so they do not depend on the supplies staying in place while the list grows.
    for (std::size_t i = 0; i < supplies.size(); ++i)
        supplies[i].root->onClick.Add(Life(), [this, i] { supplies[i].Collect(); });
    for (std::size_t i = 0; i < kPointSprites; ++i)
        TakePointSprite().SetActive(false);
    auto* session = Stores().session;
    if (session) session->cachedSecondsForNextQuest = false;
    CheckFreeChest();
    RefreshData();
}

bool QuestsGUI::IsOpen() const {
    return PopUpGameObject->Active();
}

void QuestsGUI::OpenAnimation(bool open) {
    if (auto* hub = Hub()) hub->isQuestsOpened = open;
    cards::PlayUISound(protocol::E_UISound::BUTTON_PRESSED);
    PopUpGameObject->SetActive(open);
    // Opening starts the backdrop from clear so that the fade is seen in full; closing fades from
    // whatever alpha it has reached.
    Background->alpha = open ? 0.0f : Background->alpha;
    Tweening().Fade(*this, *Background, open ? kPopUpFade : 0.0f, 0.15f);
    if (open) {
        // Ends a punch still running from the last opening and resets the scale, so that quick
        // reopening does not build up a wrong size.
        Tweening().Complete(PopUpContainer);
        PopUpContainer->rect.scale = {1, 1};
        Tweening().PunchScale(*this, *PopUpContainer, glm::vec2(0.15f), 0.15f, 10, 1);
        cards::SendAnalytics("NAVIGATION_QUESTS");
    } else {
        CloseChestPopup();
    }
}

// Closes a claim: the flag is released, the held answer dropped and both lists redrawn from the
// store. It also runs when a new missions document arrives.
void QuestsGUI::RefreshData() {
    isGivingRewards = false;
    substractingCurrencies = false;
    outputData.reset();
    if (auto* counter = QuestsObserver::Find()) counter->SetQuests();
    if (punchingScale) punchingScale->rect.scale = {1, 1};
    CheckQuests();
    GetDailySupplies();
}

// Redraws the mission rows from the store, reusing row widgets by position. Rows are hidden and
// not removed: with three rows built and two missions on hand, the third stays hidden until it is
// needed again.
void QuestsGUI::CheckQuests() {
    questReady = false;
    for (auto& row : activeQuests)
        row->root->SetActive(false);
    auto* missions = Missions();
    if (missions != nullptr) {
        std::size_t i = 0;
        for (auto& mission : missions->ActiveMissions) {
            // A widget is built just when there are more missions than rows so far.
            if (i == activeQuests.size()) {
                auto widget = GetLayout().Instantiate("QuestRow");
                ui::Widget& row = QuestsContent->Add(std::move(widget));
                activeQuests.push_back(std::make_unique<QuestSlot>(*this, row));
                // Every row's parts carry its number, so each can be found by name.
                const std::string n = std::to_string(i);
                row.SetName("QuestRow" + n);
                activeQuests.back()->CollectButton->SetName("CollectButton" + n);
                activeQuests.back()->RefreshButton->SetName("RefreshButton" + n);
                activeQuests.back()->NewButton->SetName("RowNewButton" + n);
            }
            QuestSlot& slot = *activeQuests[i++];
            slot.root->SetActive(true);
            // Moving each row to the end in turn puts the visible rows in the order of the
            // missions.
            slot.root->SetAsLastSibling();
            auto& data = mission.MissionData;
            slot.ID = data.MissionID;
            // Holding the divisor at 1 or more avoids dividing by zero when a mission requires
            // nothing; the text still shows the stored amount.
            const std::int32_t required = std::max(1, data.MissionRequiredAmount);
            // This caps the progress in the player store itself, not in a copy. Progress 7 on a
            // mission requiring 5 becomes 5, shown as "5/5" with a full bar.
            mission.MissionProgressPoints =
                std::min(mission.MissionProgressPoints, data.MissionRequiredAmount);
            const std::int32_t progress = std::max(0, mission.MissionProgressPoints);
            slot.FillText->SetText(std::to_string(progress) + "/" +
                                   std::to_string(data.MissionRequiredAmount));
            slot.FillImage->SetFillAmount(static_cast<float>(progress) / static_cast<float>(required));
            slot.PointsAmount->SetText(std::to_string(data.MissionPoints));
            slot.RewardAmount->SetText(std::to_string(mission.MissionRewardAmount));
            // A reused row may still be cycling colours for its earlier reward, so the cycle is
            // stopped and the tint reset before the new picture is chosen.
            ui::StopColorCycle(*slot.RewardImage, 0);
            slot.RewardImage->color = kWhite;
            slot.RewardImage->preserveAspect = true;
            if (mission.MissionReward == "SOFT_CURRENCY") {
                slot.type = E_RewardType::SOFT_CURRENCY;
                slot.RewardImage->sprite = "currency/gold";
            } else if (mission.MissionReward == "HARD_CURRENCY") {
                slot.type = E_RewardType::HARD_CURRENCY;
                slot.RewardImage->sprite = "currency/cores";
            } else {
                // Any reward that is not one of the two currencies is taken as a card. Its tint
                // comes from the rarity word in the ID, and an ID with none of the three words
                // gets the fourth colour, which also cycles.
                slot.type = E_RewardType::CARD;
                slot.RewardImage->sprite = "cards/back2";
                const std::string& id = mission.MissionReward;
                slot.RewardImage->color = id.find("COMMON") != std::string::npos ? Rarity(0)
                                          : id.find("RARE") != std::string::npos ? Rarity(1)
                                          : id.find("EPIC") != std::string::npos ? Rarity(2)
                                                                                 : Rarity(3);
                if (slot.RewardImage->color == Rarity(3)) ui::StartColorCycle(*slot.RewardImage, 1);
            }
            const std::string key = "QuestsTexts/" + MissionTextKey(data.MissionID);
            slot.NameText->SetText(cards::Text(key));
            const std::string objective = cards::Text(key + "_OBJ");
            if (data.MissionSubTypeEnum == protocol::E_MissionSubType::SPECIFIC) {
                if (data.CardID.empty() || data.CardID == "NONE") data.CardID = "automagun_u";
                slot.ObjectiveText->SetText(shell::FormatText(
                    objective, {UnitName(data.CardID), std::to_string(data.MissionRequiredAmount)}));
            } else {
                slot.ObjectiveText->SetText(
                    shell::FormatText(objective, {std::to_string(data.MissionRequiredAmount)}));
            }
            // A mission that requires 0 counts as completed, since progress 0 is not below 0.
            slot.SetStatus(progress < data.MissionRequiredAmount ? Status::ACTIVE : Status::COMPLETED);
        }
    }
    // The daily slot goes first here and the inactive slot goes last in the call below. Both come
    // after the loop, which has been moving rows to the end.
    DailySlot->SetSiblingIndex(0);
    CheckInactiveSlot();
    CheckAnythingCompleted();
    QuestsContent->RebuildLayout();
}

// Offers a new mission while fewer than kMaxMissions are active. With no missions on hand the
// offer is shown as well.
void QuestsGUI::CheckInactiveSlot() {
    const auto* missions = Missions();
    const bool room =
        missions == nullptr || static_cast<std::int32_t>(missions->ActiveMissions.size()) < kMaxMissions;
    inactiveSlot->root->SetActive(room);
    inactiveSlot->root->SetAsLastSibling();
}

// Joins the three ready marks into the look of the home page entry. It reads the marks and does
// not work them out, so it must be called after one of them changes.
void QuestsGUI::CheckAnythingCompleted() {
    const bool ready = chestReady || dailyReady || questReady;
    QuestSlotEnabled->sprite = ready ? "ui/button_green" : "ui/button_blue";
    ShineEffect->SetActive(ready);
}

void QuestsGUI::RefreshQuest(const std::string& id) {
    for (auto& row : activeQuests) {
        // A hidden row keeps the ID of the mission it last showed, so the ID alone is not enough
        // to pick the right one.
        if (row->ID != id || !row->root->Active()) continue;
        ui::Widget* widget = row->root;
        Tweening().PunchScale(*this, *widget, glm::vec2(0.15f), 0.15f, 10, 1).OnComplete([widget] {
            widget->rect.scale = {1, 1};
        });
    }
}

// Sorts an answer into three ways on: a wooden chest is opened first, a card is shown through a
// chest opening, and anything else goes directly to ContinueRewards. In the first two,
// ContinueRewards is passed on as the callback.
void QuestsGUI::OnMissionCollected(bool response, const protocol::MissionRewardOutputData& data,
                                   ui::Widget* punching) {
    if (!response) return;
    isGivingRewards = true;
    outputData = data;
    punchingScale = punching;
    if (data.UnitRewarded.UnitRewardID.empty()) {
        if (data.ItemIDEnum == protocol::E_RewardItem::WOODEN) {
            openingChest = E_ChestType::WOODEN;
            // Set before the chest is opened, so the value is in place whenever the callback runs
            // and counts the currencies.
            substractingCurrencies = true;
            OpenWonChest(*this, protocol::E_ChestFamily::DAILY_OFFER, openingChest,
                         Tie(Life(), [this] { ContinueRewards(); }));
            return;
        }
        ContinueRewards();
        return;
    }
    if (PlayChestOpening(*this, cards::WonCardChest(data.UnitRewarded), E_ChestType::NONE,
                         Tie(Life(), [this] { ContinueRewards(); })))
        substractingCurrencies = true;
}

// Pays out what the claim noted: currencies into the counters, points into flight. A row or supply
// then refreshes after a 0.33 second punch and a further 0.33 second wait. A mission chest has no
// answer held and nothing to punch, so it goes through the chest branch alone.
void QuestsGUI::ContinueRewards() {
    if (outputData)
        CountRewardCurrencies(outputData->HardCurrencyAmount, outputData->SoftCurrencyAmount,
                              substractingCurrencies);
    if (isAddingPoints) AddPoints(addingPoints, addingPointsOrigin);
    cards::PlayUISound(protocol::E_UISound::STORE_PURCHASE);
    if (punchingScale) {
        ui::Widget* punched = punchingScale;
        Tweening().PunchScale(*this, *punched, glm::vec2(0.1f), 0.33f, 0, 1).OnComplete([this] {
            Tweening().Call(*this, 0.33f, [this] { RefreshData(); });
        });
    }
    if (checkingChest) {
        checkingChest = false;
        // The old chest shrinks and its bar empties over one second. At 1.33 the new chest is
        // drawn and grows back in 0.15 seconds, at 1.5 it shakes, and at 1.6 RefreshData ends the
        // claim. Moving one of these times can make the steps overlap.
        Tweening().Scale(*this, *ChestImage, {0, 0}, 1.0f);
        Tweening().Fill(*this, *ChestFillImage, 0.0f, 1.0f);
        Tweening().Call(*this, 1.33f, [this] {
            CheckFreeChest();
            Tweening().Scale(*this, *ChestImage, {1, 1}, 0.15f);
        });
        Tweening().Call(*this, 1.5f, [this] { ShakeChest(0.6f, 3.5f, 10); });
        Tweening().Call(*this, 1.6f, [this] { RefreshData(); });
    }
}

void QuestsGUI::UpdatePlayerMissions() {
    // Makes the countdown skip one tick before it writes to the session again.
    if (auto* session = Stores().session) session->cachedSecondsForNextQuest = false;
    if (auto* backend = Stores().backend)
        backend->UpdatePlayerMissions({Life(), [this](bool ok, const backend::Document& document) {
                                           OnPlayerMissionsReceived(ok, document.has_value());
                                       }});
}

void QuestsGUI::OnPlayerMissionsReceived(bool response, bool hasDocument) {
    // On a failed or empty answer the rows stay as they are and updateCheckDone stays set, so the
    // expired countdown does not send a request in each following frame.
    if (!response || !hasDocument) return;
    updateCheckDone = false;
    RefreshData();
}

// Works out the time left from the downloaded figure less the time since it arrived. With 2 hours
// 30 minutes downloaded, that is 9000 seconds; 600 seconds later 8400 are left, stored as 2 hours
// and 20 minutes.
void QuestsGUI::TickRefreshCountdown(double) {
    auto* session = Stores().session;
    const auto* missions = Missions();
    if (session == nullptr || missions == nullptr) return;
    auto& arrival = Arrival();
    const std::int64_t now = Clock::Current().UtcMilliseconds();
    // A new address means a new download, so the count starts again from now. Changes made inside
    // the same document do not restart it.
    if (arrival.document != missions) {
        arrival.document = missions;
        arrival.arrivedMs = now;
    }
    // The first tick after the flag was cleared sets it and leaves the session's figures and the
    // texts alone; the next frame fills them.
    if (!session->cachedSecondsForNextQuest) {
        session->cachedSecondsForNextQuest = true;
        return;
    }
    const double total = missions->HoursToNextRefresh * 3600.0 + missions->MinutesToNextRefresh * 60.0;
    const double left = total - static_cast<double>(now - arrival.arrivedMs) / 1000.0;
    session->secondsForNextQuest = static_cast<float>(left);
    // Held at 0 for the stored hours and minutes, while left itself may go below 0, which is what
    // triggers the new request.
    const auto whole = static_cast<std::int64_t>(std::max(0.0, left));
    const std::string text = CountdownText(left, false);
    inactiveSlot->TimeText->SetText(text);
    DailyTimeText->SetText(text);
    session->currentHoursForNextQuest = static_cast<float>(whole / 3600);
    session->currentMinsForNextQuest = static_cast<float>(whole / 60 % 60);
    if (left < 0 && !updateCheckDone) {
        // Set before the request goes out, so the frames spent waiting for the answer do not ask
        // again.
        updateCheckDone = true;
        UpdatePlayerMissions();
    }
}

const std::string& QuestsGUI::TimeTextShown() const {
    return inactiveSlot->TimeText->Text();
}

void QuestsGUI::OnUpdate() {
    // Until MyAwake has run there is no inactive slot, and the refresh countdown writes to its
    // text.
    if (!inited_) return;
    const double dt = Time().delta;
    for (auto& supply : supplies)
        supply.CheckUnlock(dt);
    TickRefreshCountdown(dt);
    TickFlights(dt);
    PlaceEntry();
    // What is ready shakes now and then, on the pop-up and on its entry.
    attentionClock_ += Time().unscaledDelta;
    if (attentionClock_ >= 5.0) {
        // The clock runs on unscaled time, so the shake keeps its five-second rhythm when game
        // time is slowed or stopped.
        attentionClock_ = 0;
        PlayChestAnimations(1.0f, 12.0f, 10);
    }
}

void QuestsGUI::FillNotificationInputs(data::NotificationSettings& inputs) const {
    inputs.freeChestUnlocked = FreeChestNotOpened();
    inputs.freeChestRemainingSeconds = static_cast<float>(SecondsToOpenFreeChest());
}

void QuestsGUI::PlaceEntry() {
    // The entry belongs to the home page and rides along as the pager swipes.
    entryFollower_.Update();
    const auto* info = Info();
    // Without player info the entry counts as locked. Both the cover and the button follow the
    // same test, so they agree.
    const bool unlocked = info != nullptr && info->TutorialStep >= 6;
    QuestSlotDisabled->SetActive(!unlocked);
    Get<ui::Button>("OpenButton").interactable = unlocked;
}

// ---- daily supplies

void QuestsGUI::GetDailySupplies() {
    // Cleared here and raised again by a supply that becomes COMPLETED, which happens in a later
    // CheckUnlock and not during this redraw.
    dailyReady = false;
    const auto* missions = Missions();
    if (missions == nullptr) {
        CheckAnythingCompleted();
        return;
    }
    const auto& rewards = missions->DailyRewards;
    // Just the number of collected rewards is used, not which ones, so the row relies on supplies
    // being collected from the first onwards.
    const auto collected = static_cast<std::size_t>(
        std::count_if(rewards.begin(), rewards.end(), [](const auto& r) { return r.Collected; }));
    // Rewards beyond the supplies in the layout are not shown, and supplies beyond the rewards are
    // hidden.
    const std::size_t shown = std::min(rewards.size(), supplies.size());
    for (std::size_t j = shown; j < supplies.size(); ++j)
        supplies[j].root->SetActive(false);
    // Everything shown has been collected, or there are no rewards at all: the row gives way to
    // the time until the next refresh. HIDDEN also takes the supplies out of TIMING, so none goes
    // on counting.
    if (collected == shown) {
        for (std::size_t j = 0; j < shown; ++j)
            supplies[j].SetStatus(Supply::HIDDEN);
        TimeContainer->SetActive(true);
        SupplyRow->SetActive(false);
    } else {
        TimeContainer->SetActive(false);
        SupplyRow->SetActive(true);
        for (std::size_t j = 0; j < shown; ++j) {
            auto& supply = supplies[j];
            const auto& reward = rewards[j];
            supply.root->SetActive(true);
            // A single item shows no number.
            supply.RewardAmmount->SetText(reward.ItemAmount > 1 ? std::to_string(reward.ItemAmount) : "");
            supply.RewardImage->color = kWhite;
            const std::string& id = reward.ItemID;
            if (id.find("RANDOM") != std::string::npos) {
                supply.type = E_RewardType::CARD;
                supply.RewardImage->sprite = "cards/back";
                if (id.find("COMMON") != std::string::npos)
                    supply.RewardImage->color = Rarity(0);
                else if (id.find("RARE") != std::string::npos)
                    supply.RewardImage->color = Rarity(1);
                else if (id.find("EPIC") != std::string::npos)
                    supply.RewardImage->color = Rarity(2);
            } else if (id.find("SOFT") != std::string::npos) {
                supply.type = E_RewardType::SOFT_CURRENCY;
                supply.RewardImage->sprite = "currency/gold";
            } else if (id.find("HARD") != std::string::npos) {
                supply.type = E_RewardType::HARD_CURRENCY;
                supply.RewardImage->sprite = "currency/cores";
            } else if (id.find("WOODEN") != std::string::npos) {
                supply.type = E_RewardType::CHEST;
                supply.RewardImage->sprite = "icons/wooden";
            }
            // With five rewards of which two are collected, the first two are COLLECTED, the third
            // is TIMING, and the last two are PENDING until the one before them is taken.
            supply.SetStatus(j < collected    ? Supply::COLLECTED
                             : j == collected ? Supply::TIMING
                                              : Supply::PENDING);
        }
    }
    CheckAnythingCompleted();
}

double QuestsGUI::SecondsToOpenFreeChest() const {
    // A counting supply gives its own time left. If none is counting, the time until the missions
    // refresh is used, or 0 without a session.
    for (const auto& supply : supplies)
        if (supply.GetCurrentStatus() == Supply::TIMING) return supply.SecondsToOpen();
    const auto* session = Stores().session;
    return session ? session->secondsForNextQuest : 0;
}

// ---- the mission chest

void QuestsGUI::DrawChestCounter(std::int32_t points) {
    // With 120 points of 100 needed the text reads "100/100" and the bar is full. When nothing is
    // needed the bar stays empty, which also avoids dividing by zero.
    const auto* missions = Missions();
    const std::int32_t needed = missions ? missions->NeededMissionChestPoints : 0;
    const std::string text = std::to_string(std::min(points, needed)) + "/" + std::to_string(needed);
    const float fill =
        needed > 0 ? std::clamp(static_cast<float>(points) / static_cast<float>(needed), 0.0f, 1.0f) : 0.0f;
    ChestFillText->SetText(text);
    ChestFillTextSlot->SetText(text);
    ChestFillImage->SetFillAmount(fill);
    ChestFillImageSlot->SetFillAmount(fill);
}

void QuestsGUI::CheckFreeChest() {
    const auto* missions = Missions();
    if (missions == nullptr) return;
    // While points are still flying the chest shows the count they have brought so far.
    if (flights_.empty() && launches_.empty())
        shownPoints_ =
            std::min(missions->CurrentMissionChestPoints, std::max(0, missions->NeededMissionChestPoints));
    DrawChestCounter(shownPoints_);
    const auto* info = Info();
    ArenaText->SetText(shell::FormatText(cards::Text("MainMenusTexts/arena"),
                                         {std::to_string(info ? info->CurrentArena : 1)}));
    ChestNameText->SetText(
        cards::Text("ChestsTexts/" + std::string(EnumName(missions->CurrentChestTypeEnum))));
    // Judged by the points shown and not by those in the store, so the chest does not become ready
    // before the last sprites it needs have landed. A need of 0 does not count as full.
    const bool full =
        missions->NeededMissionChestPoints > 0 && shownPoints_ >= missions->NeededMissionChestPoints;
    cards::ShowChest(*ChestImage, missions->CurrentChestTypeEnum, full);
    cards::ShowChest(*ChestImageSlot, missions->CurrentChestTypeEnum, full);
    BaseImage->color = full ? kWhite : kLockedTint;
    // The chest jumps once, on turning full. This has to be tested before chestReady takes the new
    // value below.
    if (full && !chestReady) {
        ui::Widget* chest = ChestImage;
        Tweening().PunchScale(*this, *chest, glm::vec2(0.15f), 0.15f, 10, 1).OnComplete([chest] {
            chest->rect.scale = {1, 1};
        });
    }
    chestReady = full;
    // This method runs again for each sprite that lands. Without clearing, the handlers would pile
    // up and one tap would act several times.
    FreeChestButton->onClick.Clear();
    FreeChestButton->onClick.Add(Life(), [this] {
        if (chestReady)
            OpenMissionChest();
        else
            Toast("GET_MORE_POINTS");
    });
    CheckAnythingCompleted();
}

void QuestsGUI::OpenMissionChest() {
    auto* backend = Stores().backend;
    const auto* missions = Missions();
    // The claim flag covers the wait for the answer, and checkingChest covers the opening until
    // ContinueRewards takes over.
    if (backend == nullptr || missions == nullptr || isGivingRewards || checkingChest) return;
    isGivingRewards = true;
    // The type is kept from before the request, because the missions on hand may name another
    // chest by the time the answer comes.
    openingChest = missions->CurrentChestTypeEnum;
    backend->GetMissionChest("", {Life(), [this](bool ok, const protocol::GetMissionChestOutputData& data) {
                                      OnGetMissionChest(ok, data);
                                  }});
}

void QuestsGUI::OnGetMissionChest(bool response, const protocol::GetMissionChestOutputData&) {
    if (!response) {
        isGivingRewards = false;
        return;
    }
    // Points still in the air belonged to the chest just opened: they land nowhere now.
    for (auto& flight : flights_)
        flight.sprite->SetActive(false);
    flights_.clear();
    launches_.clear();
    const auto* missions = Missions();
    // ContinueRewards would otherwise count the currencies or punch the widget of an earlier
    // claim. With both cleared and checkingChest set, it takes the chest branch.
    outputData.reset();
    punchingScale = nullptr;
    checkingChest = true;
    chestReady = false;
    OpenWonChest(*this, protocol::E_ChestFamily::DAILY_OFFER, openingChest,
                 Tie(Life(), [this] { ContinueRewards(); }));
    cards::SendAnalytics("MAIN_QUEST_CHEST_COLLECTED",
                         {{"Chest_Type", missions ? missions->CurrentChestType : ""}});
}

void QuestsGUI::OpenChestPopup() {
    const auto* missions = Missions();
    const auto* meta = Stores().meta;
    const auto* info = Info();
    if (missions == nullptr || meta == nullptr || info == nullptr) return;
    // If the lookup throws, the pop-up is left closed and the exception goes no further.
    try {
        chestPopup->SetPopupData(
            meta->GetChestMetaData(missions->CurrentChestTypeEnum, info->CurrentArena, info->SeasonPass),
            E_ChestType::NONE, true);
    } catch (const std::exception&) {
        return;
    }
    chestPopup->OpenChestPopup();
}

void QuestsGUI::CloseChestPopup() {
    if (chestPopup) chestPopup->CloseChestPopup();
}

// Notes the points without launching them. ContinueRewards starts the flight later, so a chest
// opening in between does not hide it.
void QuestsGUI::SetAddPoints(std::int32_t points, ui::Widget* origin) {
    addingPoints = points;
    addingPointsOrigin = origin;
    isAddingPoints = true;
}

// Splits points into the shares the sprites carry; they add up to the points exactly. 7 gives
// seven shares of 1. 25 gives ten shares of 2 with the last raised to 7, 47 gives fifteen of 3
// with a last of 5, and 250 gives twenty of 12 with a last of 22. Zero or less gives none.
std::vector<std::int32_t> QuestsGUI::PointShares(std::int32_t points) {
    constexpr std::int32_t step1 = 10, step2 = 40, step3 = 100;
    constexpr std::int32_t coinsStep1 = 1, coinsStep2 = 10, coinsStep3 = 15, coinsStep4 = 20;
    if (points <= 0) return {};
    if (points < step1) return std::vector<std::int32_t>(static_cast<std::size_t>(points), coinsStep1);
    const std::int32_t n = points <= step2 ? coinsStep2 : points <= step3 ? coinsStep3 : coinsStep4;
    std::vector<std::int32_t> shares(static_cast<std::size_t>(n), points / n);
    shares.back() += points % n;
    return shares;
}

// Hands out an inactive sprite or builds a new one. The caller must activate it before asking
// again, or a reused sprite would be handed out twice.
ui::Image& QuestsGUI::TakePointSprite() {
    for (auto* sprite : PointsSprites)
        if (!sprite->Active()) return *sprite;
    // Claims may follow each other faster than their points land: the pool grows as needed.
    auto widget = GetLayout().Instantiate("PointSprite");
    // The cast to a reference throws if the template's root is not an image.
    auto& sprite = dynamic_cast<ui::Image&>(PointsLayer->Add(std::move(widget)));
    PointsSprites.push_back(&sprite);
    return sprite;
}

void QuestsGUI::AddPoints(std::int32_t points, ui::Widget* origin) {
    isAddingPoints = false;
    const auto shares = PointShares(points);
    if (shares.empty()) return;
    // The start point is taken once, now, so the sprites still leave from there if the row moves
    // or is hidden while they wait. Without an origin they start at the layer's zero point.
    const glm::vec2 from = origin ? cards::PositionAt(*PointsLayer, CanvasCentre(*origin)) : glm::vec2(0);
    // The launches are spread over 0.66 seconds whatever their number: ten shares leave 0.066
    // seconds apart, the last at 0.594.
    const double interval = 0.66 / static_cast<double>(shares.size());
    for (std::size_t i = 0; i < shares.size(); ++i)
        launches_.push_back({flightClock_ + interval * static_cast<double>(i), shares[i], from});
}

// Moves points from waiting to flying to counted. Due launches get a sprite, each flight ages by
// dt, and at 1.55 seconds its share is added to the shown count. A long frame may launch or land
// several at once.
void QuestsGUI::TickFlights(double dt) {
    flightClock_ += dt;
    // The fixed seed gives the same scatter in each run of the program.
    static std::mt19937 random{20250};
    while (!launches_.empty() && launches_.front().at <= flightClock_) {
        const Launch launch = launches_.front();
        launches_.erase(launches_.begin());
        ui::Image& sprite = TakePointSprite();
        sprite.SetActive(true);
        sprite.alpha = 1;
        sprite.rect.position = launch.from;
        std::uniform_real_distribution<float> side(-300, 300), up(-100, 100);
        // The bend point lies up to 300 units sideways and 100 up or down from the start, so the
        // sprites fan out before they gather.
        flights_.push_back(
            {&sprite, launch.share, 0, launch.from, launch.from + glm::vec2(side(random), up(random))});
    }
    // Sprites are anchored at the layer's lower left corner.
    const glm::vec2 target = cards::PositionAt(*PointsLayer, CanvasCentre(*PointsPosition));
    const auto* missions = Missions();
    const std::int32_t needed = missions ? missions->NeededMissionChestPoints : 0;
    // The index is advanced inside the body, because landing erases the entry and the next flight
    // moves into the same place.
    for (std::size_t i = 0; i < flights_.size();) {
        auto& f = flights_[i];
        f.age += dt;
        if (f.age < 0.7) {
            const float t = static_cast<float>(f.age / 0.7);
            // Fast at first and slowing down: halfway through the 0.7 seconds the sprite has
            // covered 0.875 of the way to its bend.
            const float e = 1 - (1 - t) * (1 - t) * (1 - t);
            f.sprite->rect.position = f.from + (f.bend - f.from) * e;
            // Fades from 1 to 0.1 in the first 0.25 seconds and back to 1 over the next 0.3, so
            // the sprite is solid again at 0.55, before it turns to the chest.
            f.sprite->alpha = f.age < 0.25
                                  ? 1.0f - 0.9f * static_cast<float>(f.age / 0.25)
                                  : 0.1f + 0.9f * std::min(1.0f, static_cast<float>((f.age - 0.25) / 0.3));
            ++i;
            continue;
        }
        if (f.age < 1.55) {
            const float t = static_cast<float>((f.age - 0.7) / 0.85);
            // Slow at first and then speeding up: at half the time it has covered 0.125 of the
            // way. The target is worked out afresh each frame, so the sprites follow it if it
            // moves.
            f.sprite->rect.position = f.bend + (target - f.bend) * (t * t * t);
            f.sprite->alpha = 1;
            ++i;
            continue;
        }
        // Arrived: the shown counter takes the sprite's share; the store already holds the total.
        cards::PlayUISound(protocol::E_UISound::EXP_GIVEN);
        // Capped at the need, so surplus points do not push the count beyond a full chest.
        shownPoints_ = std::min(shownPoints_ + f.share, needed);
        f.sprite->SetActive(false);
        // f refers into this list, so it must not be used after the erase. The entry also has to
        // be gone before CheckFreeChest below, which takes the store's own count once nothing is
        // waiting or flying.
        flights_.erase(flights_.begin() + static_cast<std::ptrdiff_t>(i));
        // Landings can come closer together than a punch lasts; skipping while one runs keeps them
        // from adding up.
        if (!Tweening().IsTweening(PointsPosition)) {
            ui::Widget* place = PointsPosition;
            Tweening().PunchScale(*this, *place, glm::vec2(0.15f), 0.05f, 10, 1).OnComplete([place] {
                place->rect.scale = {1, 1};
            });
        }
        CheckFreeChest();
    }
}

void QuestsGUI::ShakeChest(float duration, float strength, int vibrato) {
    // The chest is drawn both in the pop-up and on the home page entry, and the two shake alike.
    for (ui::Widget* chest : {ChestImage, ChestImageSlot}) {
        Tweening().ShakeRotation(*this, *chest, duration, glm::vec3(0, 0, strength), vibrato, 90);
        Tweening().PunchScale(*this, *chest, glm::vec2(0.05f), duration, vibrato, 1);
    }
}

void QuestsGUI::PlayChestAnimations(float duration, float strength, int vibrato) {
    if (chestReady) ShakeChest(duration, strength, vibrato);
    for (auto& supply : supplies) {
        // Just the supplies that can be collected now shake. The picture moves rather than the
        // button, so the tap area stays still.
        if (supply.GetCurrentStatus() != Supply::COMPLETED) continue;
        Tweening().ShakeRotation(*this, *supply.RewardImage, duration, glm::vec3(0, 0, strength), vibrato,
                                 90);
        Tweening().PunchScale(*this, *supply.RewardImage, glm::vec2(0.05f), duration, vibrato, 1);
    }
}

}  // namespace ombrel::progression
