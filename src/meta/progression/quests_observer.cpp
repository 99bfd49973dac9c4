/*
 * Counts what the player does towards the active missions, sends the counts to the server and
 * plays a progress banner for each accepted mission. The event methods go through Count into
 * Quests; UpdateAllProgress moves those counts into QuestsToShow and sends them, and the last
 * accepted reply starts the banners. OnUpdate then drives one banner at a time through its phases,
 * and CheckShowProgress picks the next one. Mission data is looked up by id in the player store
 * each time, so Quests holds just ids and unsent counts.
 */
#include "meta/progression/quests_observer.h"

#include "backend/backend_manager.h"
#include "data/player_db.h"
#include "data/unit_db.h"
#include "engine/text/localization.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "match/battle_services.h"
#include "meta/cards/menu_services.h"
#include "meta/progression/quests_gui.h"
#include "meta/progression/quests_links.h"
#include "shell/main_menu_controller.h"
#include "shell/text_format.h"

#include <algorithm>
#include <limits>

namespace ombrel::progression {

using protocol::E_MissionSubType;

namespace {

std::int32_t AddClamped(std::int32_t a, std::int32_t b) {
    // The sum is made in 64 bits, since 2147483647 + 1 would overflow a 32-bit int. The result
    // stays between 0 and the 32-bit maximum.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(sum, 0, std::numeric_limits<std::int32_t>::max()));
}

std::string Objective(const protocol::Mission& mission) {
    const auto& data = mission.MissionData;
    const std::string text = cards::Text("QuestsTexts/" + MissionTextKey(data.MissionID) + "_OBJ");
    // A SPECIFIC mission fills its text with the unit's name first and the amount second; other
    // missions pass the amount alone. The order of the arguments must match the placeholders in
    // the texts.
    if (data.MissionSubTypeEnum == E_MissionSubType::SPECIFIC)
        return shell::FormatText(text, {UnitName(data.CardID), std::to_string(data.MissionRequiredAmount)});
    return shell::FormatText(text, {std::to_string(data.MissionRequiredAmount)});
}

}  // namespace

QuestsObserver::QuestsObserver() : ui::Screen("progression/quest_banner.xml") {}
QuestsObserver::QuestsObserver(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}
QuestsObserver::~QuestsObserver() {
    LeavePlace();
}

void QuestsObserver::OnWake() {
    ui::Screen::OnWake();
    banner = &Get<ui::Widget>("QuestBanner");
    nameText = &Get<ui::Label>("BannerName");
    objectiveText = &Get<ui::Label>("BannerObjective");
    fillText = &Get<ui::Label>("BannerFillText");
    valueText = &Get<ui::Label>("BannerValue");
    fillImage = &Get<ui::Image>("BannerFill");
    // The two marker widgets in the layout give the banner's hidden and shown places. They are
    // read before the banner is moved, and ResetView, ShowProgress and EndBanner reuse them.
    TopPosition = Get<ui::Widget>("TopPosition").rect.position;
    BotPosition = Get<ui::Widget>("BotPosition").rect.position;
    banner->rect.position = TopPosition;
    ReplaceInPlace();
    QuestsToShow.clear();
    SetQuests();
    InstallHooks();
}

void QuestsObserver::OnDestroy() {
    // Only the live counter clears the pointer: a scene that starts before the old one goes keeps its own.
    LeavePlace();
    ui::Screen::OnDestroy();
}

void QuestsObserver::InstallHooks() {
    // The battle and the card screens reach whichever counter is live when they count.
    auto& battle = match::BattleServices::Current().missions;
    // The hooks capture nothing and look the counter up at call time, so they hold no pointer to
    // this object and do nothing while no counter is live.
    battle.PlayUnit = [](const std::string& id) {
        if (auto* live = Find()) live->PlayUnit(id);
    };
    battle.Fight = [] {
        if (auto* live = Find()) live->Fight();
    };
    battle.Win = [] {
        if (auto* live = Find()) live->Win();
    };
    battle.UpdateAllProgress = [] {
        if (auto* live = Find()) live->UpdateAllProgress();
    };
    auto& menus = cards::Services();
    menus.questsOpenChest = [] {
        if (auto* live = Find()) live->OpenChest();
    };
    menus.questsCollectCard = [](std::int32_t cards) {
        if (auto* live = Find()) live->CollectCard(cards);
    };
    menus.questsUpdateAllProgress = [] {
        if (auto* live = Find()) live->UpdateAllProgress();
    };
}

// The pointer leads into the store's own mission list, so use it at once and don't keep it across
// anything that may replace that list. Null means no player, no missions or no such id.
const protocol::Mission* QuestsObserver::FindMission(std::string_view missionId) const {
    const auto* player = Stores().player;
    if (player == nullptr || !player->playerMissions) return nullptr;
    for (const auto& mission : player->playerMissions->ActiveMissions)
        if (mission.MissionData.MissionID == missionId) return &mission;
    return nullptr;
}

// Builds a new list from the store and copies over the unsent count of each id that is still
// active. If A has 2 and B has 1 unsent and the store now lists B and C, the result is B with 1
// and C with 0.
void QuestsObserver::SetQuests() {
    std::vector<Pending_> fresh;
    const auto* player = Stores().player;
    if (player != nullptr && player->playerMissions) {
        for (const auto& mission : player->playerMissions->ActiveMissions) {
            Pending_ entry{mission.MissionData.MissionID, 0};
            for (const auto& old : Quests)
                if (old.id == entry.id) entry.count = old.count;
            fresh.push_back(std::move(entry));
        }
    }
    Quests = std::move(fresh);
}

// Zero also stands for a mission that isn't tracked.
std::int32_t QuestsObserver::Pending(std::string_view missionId) const {
    for (const auto& entry : Quests)
        if (entry.id == missionId) return entry.count;
    return 0;
}

// Missing player data counts as an unfinished tutorial, so nothing is counted until the player's
// info has loaded.
bool QuestsObserver::Counting() const {
    const auto* player = Stores().player;
    return player != nullptr && player->playerInfo && player->playerInfo->TutorialStep >= 6;
}

// Adds the amount to each tracked mission of this sub-type that the store still shows as
// unfinished. `cardID` narrows this to missions naming that card.
void QuestsObserver::Count(E_MissionSubType subType, std::int32_t amount, const std::string* cardID) {
    if (amount <= 0) return;
    for (auto& entry : Quests) {
        const auto* mission = FindMission(entry.id);
        if (mission == nullptr || mission->MissionData.MissionSubTypeEnum != subType) continue;
        // Compares the stored progress alone, not the unsent count. At 4 of 5 with 3 unsent,
        // further actions still add up; ShowProgress later trims the displayed gain.
        if (mission->MissionProgressPoints >= mission->MissionData.MissionRequiredAmount) continue;
        if (cardID != nullptr && mission->MissionData.CardID != *cardID) continue;
        entry.count = AddClamped(entry.count, amount);
    }
}

// One card can advance several kinds of mission, as type, rarity, card id and cost are checked
// independently. An epic troop costing 6 counts for TROOPS, EPIC, SPECIFIC on its own id, and
// EXPENSIVE.
void QuestsObserver::PlayUnit(const std::string& cardID) {
    if (!Counting()) return;
    const auto* units = Stores().units;
    if (units == nullptr) return;
    const protocol::UnitData* unit = nullptr;
    try {
        unit = &units->GetUnitData(cardID);
    } catch (const std::out_of_range&) {
        return;
    }
    switch (unit->TypeEnum) {
        case protocol::E_UnitType::SPELL:
            Count(E_MissionSubType::SPELLS, 1);
            break;
        case protocol::E_UnitType::TURRET:
            Count(E_MissionSubType::TURRETS, 1);
            break;
        case protocol::E_UnitType::TROOP:
            Count(E_MissionSubType::TROOPS, 1);
            break;
        default:
            break;
    }
    switch (unit->RarityEnum) {
        case protocol::E_CardRarity::EPIC:
            Count(E_MissionSubType::EPIC, 1);
            break;
        case protocol::E_CardRarity::RARE:
            Count(E_MissionSubType::RARE, 1);
            break;
        case protocol::E_CardRarity::COMMON:
            Count(E_MissionSubType::COMMON, 1);
            break;
        default:
            break;
    }
    Count(E_MissionSubType::SPECIFIC, 1, &cardID);
    // Costs of 3, 4 and 5 are neither cheap nor expensive.
    if (unit->EnergyCost < 3) Count(E_MissionSubType::CHEAP, 1);
    if (unit->EnergyCost > 5) Count(E_MissionSubType::EXPENSIVE, 1);
}

void QuestsObserver::Win() {
    if (Counting()) Count(E_MissionSubType::WIN, 1);
}
void QuestsObserver::Fight() {
    if (Counting()) Count(E_MissionSubType::FIGHT, 1);
}
void QuestsObserver::OpenChest() {
    if (Counting()) Count(E_MissionSubType::OPEN_CHESTS, 1);
}
// The amount comes from the caller; Count ignores zero and negative values.
void QuestsObserver::CollectCard(std::int32_t cards) {
    if (Counting()) Count(E_MissionSubType::COLLECT, cards);
}
void QuestsObserver::Donate() {
    if (Counting()) Count(E_MissionSubType::DONATE, 1);
}
void QuestsObserver::Request() {
    if (Counting()) Count(E_MissionSubType::REQUEST, 1);
}

void QuestsObserver::ResetView() {
    updatingQuests = 0;
    updatedQuests = 0;
    QuestsToShow.clear();
    // The slide has to be stopped before the position is set, otherwise a running tween would keep
    // moving the banner away from its hidden place.
    Tweening().Kill(banner);
    banner->rect.position = TopPosition;
    showingProgress = false;
    phase_ = Phase::Idle;
}

void QuestsObserver::UpdateAllProgress() {
    ResetView();
    // Each batch gets a new number and its replies carry it, so answers to an earlier batch can be
    // told apart from this one's.
    const std::uint64_t batch = ++batch_;
    auto* backend = Stores().backend;
    std::vector<std::pair<std::string, std::int32_t>> sending;
    // Counts are taken and zeroed before anything is sent, so actions counted while the replies
    // are under way gather for the next batch.
    for (auto& entry : Quests) {
        if (entry.count <= 0) continue;
        sending.emplace_back(entry.id, entry.count);
        entry.count = 0;
    }
    // The total is set before the first request. A reply is compared with it, so it must already
    // be complete even if an answer comes back during the loop.
    updatingQuests = static_cast<std::int32_t>(sending.size());
    for (auto& [id, count] : sending) {
        QuestsToShow.emplace_back(id, count);
        if (backend != nullptr)
            backend->UpdateMissionProgress(
                id, count, {Life(), [this, batch](bool ok) { OnUpdatedProgress(batch, ok); }});
    }
}

void QuestsObserver::OnUpdatedProgress(std::uint64_t batch, bool response) {
    if (batch != batch_) return;  // a later batch cut this one short
    // One refusal drops the banners of the whole batch. As it isn't added to updatedQuests, the
    // accepted replies can no longer reach the total and CheckShowProgress isn't called for this
    // batch.
    if (!response) {
        QuestsToShow.clear();
        return;
    }
    if (++updatedQuests == updatingQuests) CheckShowProgress();
}

void QuestsObserver::CheckShowProgress() {
    // The loop discards missions that are gone until ShowProgress raises showingProgress, which
    // ends it. The mission was found just above, so ShowProgress won't return early and leave the
    // loop spinning.
    while (!QuestsToShow.empty() && !showingProgress) {
        // A mission claimed or replaced since the batch was sent has nothing left to show.
        if (FindMission(QuestsToShow.front().first) == nullptr) {
            QuestsToShow.erase(QuestsToShow.begin());
            continue;
        }
        ShowProgress(QuestsToShow.front().first, QuestsToShow.front().second);
    }
    // Runs once the whole batch is answered and its queue is used up. Zeroing updatedQuests makes
    // the condition false afterwards, so one batch refreshes the quests screen no more than once,
    // and only where a hub exists.
    if (QuestsToShow.empty() && !showingProgress && updatedQuests > 0 && updatedQuests == updatingQuests) {
        updatedQuests = 0;
        if (Hub() != nullptr)
            if (auto* quests = QuestsGUI::Find()) quests->RefreshData();
    }
}

// Dividing value + 6 by 7 rounds up, so a count takes at most seven ticks: 8 gives steps of 2, 15
// gives 3 and 100 gives 15.
std::int32_t QuestsObserver::FillStep(std::int32_t value) {
    return value < 8 ? 1 : (value + 6) / 7;
}

// Expects the store to hold the new progress already and works back from it. With 12 points of 10
// required and a value of 5, the bar starts at 7, the gain reads "+3" and the fill stops at 10.
void QuestsObserver::ShowProgress(const std::string& missionId, std::int32_t value) {
    const auto* mission = FindMission(missionId);
    if (mission == nullptr) return;
    showingProgress = true;
    const auto& data = mission->MissionData;
    // At least 1, because the fill amount divides by it.
    const std::int32_t required = std::max(1, data.MissionRequiredAmount);
    const std::int32_t progress = mission->MissionProgressPoints;
    nameText->SetText(cards::Text("QuestsTexts/" + MissionTextKey(data.MissionID)));
    objectiveText->SetText(Objective(*mission));
    const std::int32_t before = std::max(0, progress - value);
    const std::int32_t start = std::min(before, required);
    fillText->SetText(std::to_string(start) + " / " + std::to_string(required));
    fillImage->SetFillAmount(static_cast<float>(start) / static_cast<float>(required));
    valueText->SetText("+" + std::to_string(std::max(0, std::min(value, required - before))));
    fillStep_ = FillStep(value);
    fillTarget_ = std::min(progress, required);
    // Uses the unclipped start. If the mission was already past its requirement, this lies at or
    // above the target and the Filling phase goes straight to Holding.
    fillCurrent_ = before;
    fillRequired_ = required;
    phase_ = Phase::SlidingIn;
    phaseClock_ = 0;
    Tweening().Move(*this, *banner, BotPosition, kSlideSeconds);
}

void QuestsObserver::OnUpdate() {
    if (phase_ == Phase::Idle) return;
    // Unscaled time keeps the banner moving at its normal pace when the game's time scale is
    // slowed or stopped.
    phaseClock_ += Time().unscaledDelta;
    switch (phase_) {
        case Phase::SlidingIn:
            if (phaseClock_ >= kSlideSeconds) {
                phase_ = Phase::Waiting;
                phaseClock_ = 0;
            }
            break;
        case Phase::Waiting:
            if (phaseClock_ >= kFillDelaySeconds) {
                phase_ = Phase::Filling;
                // Starts the clock with a full interval on it, so the first tick comes on the next
                // update and not one interval later.
                phaseClock_ = kFillIntervalSeconds;
            }
            break;
        case Phase::Filling:
            if (fillCurrent_ >= fillTarget_) {
                phase_ = Phase::Holding;
                phaseClock_ = 0;
                break;
            }
            if (phaseClock_ >= kFillIntervalSeconds) {
                phaseClock_ = 0;
                fillCurrent_ = std::min({fillCurrent_ + fillStep_, fillTarget_, fillRequired_});
                fillText->SetText(std::to_string(fillCurrent_) + " / " + std::to_string(fillRequired_));
                // The punch lasts half an interval so that it can end before the next tick.
                // Setting the scale back to 1 on completion keeps leftovers from adding up over
                // the ticks.
                Tweening()
                    .PunchScale(*this, *fillText, glm::vec2(0.1f), kFillIntervalSeconds / 2, 10, 1)
                    .OnComplete([text = fillText] {
                        text->rect.scale = {1, 1};
                    });
                fillImage->SetFillAmount(static_cast<float>(fillCurrent_) /
                                         static_cast<float>(fillRequired_));
            }
            break;
        case Phase::Holding:
            if (phaseClock_ >= kHoldSeconds) EndBanner();
            break;
        case Phase::SlidingOut:
            if (phaseClock_ >= kSlideSeconds) {
                phase_ = Phase::Idle;
                // The next banner is chosen only after this one has slid out, so its texts don't
                // change while it is still visible.
                CheckShowProgress();
            }
            break;
        case Phase::Idle:
            break;
    }
}

// Drops the mission just shown from the front of the queue and starts the slide out. The queue may
// be empty here, since ShowProgress is public and can be called with nothing queued.
void QuestsObserver::EndBanner() {
    showingProgress = false;
    if (!QuestsToShow.empty()) QuestsToShow.erase(QuestsToShow.begin());
    phase_ = Phase::SlidingOut;
    phaseClock_ = 0;
    Tweening().Move(*this, *banner, TopPosition, kSlideSeconds);
}

const std::string& QuestsObserver::BannerGain() const {
    return valueText->Text();
}
const std::string& QuestsObserver::BannerFill() const {
    return fillText->Text();
}

}  // namespace ombrel::progression
