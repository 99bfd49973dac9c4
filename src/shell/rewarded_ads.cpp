/*
 * Carries a rewarded advert from loading to payout. Initialize registers this screen with the
 * advert service as both listener and presenter, so MyAwake has to run before ShowRewardedVideo. A
 * request stores the caller's action and type and asks the service to show the placement; Present
 * then puts up the advert, OnUpdate counts it down and EndAdvert reports how it ended. The outcome
 * arrives in OnAdvertFinish, which runs the stored action or withholds it, using the remembered
 * type to label the analytics.
 */
#include "shell/rewarded_ads.h"

#include "engine/scene/fields.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "shell/analytics_manager.h"
#include "shell/game_services.h"
#include "shell/main_menu_controller.h"
#include "shell/messaging_gui.h"

#include <cmath>

namespace ombrel::shell {
namespace {

// Indexed by the enum's value, so the entries must stay in the order of E_RewardedVideoType, and a
// new enumerator needs its name at the same position.
constexpr const char* kTypeNames[] = {"ShopFreeSlot",      "MainRemoveChest",     "MainVictoryChest",
                                      "EventRemoveDefeat", "MainReduceChestTime", "RefreshQuest",
                                      "HordeSpecialUnit"};

platform::services::AdvertService& Service() {
    return GameServices::Instance().Adverts();
}

}  // namespace

std::string_view RewardedVideoName(E_RewardedVideoType type) {
    return kTypeNames[static_cast<int>(type)];
}

// Exact, case-sensitive search that undoes RewardedVideoName: "RefreshQuest" is found at index 5
// and becomes the enumerator with value 5, while an unknown or empty name gives nullopt.
std::optional<E_RewardedVideoType> RewardedVideoFromName(std::string_view name) {
    for (int i = 0; i < static_cast<int>(std::size(kTypeNames)); ++i) {
        if (name == kTypeNames[i]) return static_cast<E_RewardedVideoType>(i);
    }
    return std::nullopt;
}

void RewardedAds::Configure(const engine::Fields& fields) {
    Screen::Configure(fields);
    androidGameId_ = fields.Text("AndroidGameId", androidGameId_);
    testMode_ = fields.Bool("testMode");
    rewardedPlacementID_ = fields.Text("rewardedPlacementID", rewardedPlacementID_);
}

void RewardedAds::OnWake() {
    Screen::OnWake();
    advert_ = &Get<ui::Widget>("Advert");
    countdown_ = &Get<ui::Label>("AdvertCountdown");
    claim_ = &Get<ui::Button>("AdvertClaim");
    skip_ = &Get<ui::Button>("AdvertSkip");
    claim_->onClick.Add(Life(), [this] { EndAdvert(platform::services::AdvertResult::Finished); });
    skip_->onClick.Add(Life(), [this] { EndAdvert(platform::services::AdvertResult::Skipped); });
    advert_->SetActive(false);
}

void RewardedAds::OnDestroy() {
    // The presenter captures this object, so it must be withdrawn along with the listener before
    // the screen goes. A screen that was never initialized has nothing to withdraw.
    if (listening_) {
        Service().RemoveListener(*this);
        Service().SetPresenter(nullptr);
    }
    Screen::OnDestroy();
}

void RewardedAds::MyAwake(MainMenuController& hub) {
    hub_ = &hub;
    Initialize();
}

void RewardedAds::Initialize() {
    auto& service = Service();
    service.AddListener(*this);
    listening_ = true;
    service.SetPresenter([this](const std::string& placement) { Present(placement); });
    if (!service.Initialized()) service.Initialize(androidGameId_, testMode_);
    service.Load(rewardedPlacementID_);
    // Looks at the placement again after kReloadSeconds and repeats the load if it is still not
    // ready.
    Tweening().Call(*this, kReloadSeconds, [this] { ReloadVideo(); }).SetUnscaled();
}

void RewardedAds::ReloadVideo() {
    if (!Service().IsReady(rewardedPlacementID_)) Service().Load(rewardedPlacementID_);
}

void RewardedAds::ShowRewardedVideo(std::function<void()> rewardAction, E_RewardedVideoType type) {
    rewardedType_ = type;
    const AnalyticsManager::Properties location = {{"Location", std::string(RewardedVideoName(type))}};
    if (Service().IsReady(rewardedPlacementID_)) {
        AnalyticsManager::sendEvent("VIDEO_AD_CALLED_READY", location);
        // Stored before Show, so that the action is already in place if the service calls back
        // during that call. When no video is ready the action is dropped and never runs.
        rewardAction_ = std::move(rewardAction);
        Service().Show(rewardedPlacementID_);
        return;
    }
    AnalyticsManager::sendEvent("VIDEO_AD_CALLED_NOTREADY", location);
    MessagingGUI::ShowMessage(E_Messages::ADD_NOTREADY);
    Redraw();
}

bool RewardedAds::Showing() const {
    return advert_->Active();
}

void RewardedAds::Present(const std::string&) {
    remaining_ = kAdvertSeconds;
    advert_->SetActive(true);
    claim_->SetActive(false);
    skip_->SetActive(true);
    countdown_->SetText(std::to_string(static_cast<int>(kAdvertSeconds)));
}

void RewardedAds::OnUpdate() {
    // Once the time has run out this returns early, so the swap of buttons below happens once per
    // advert.
    if (!advert_->Active() || remaining_ <= 0) return;
    remaining_ -= Time().unscaledDelta;
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; 0 appears only in the frame that
    // brings up the claim button.
    countdown_->SetText(std::to_string(static_cast<int>(std::ceil(std::max(0.0f, remaining_)))));
    if (remaining_ <= 0) {
        claim_->SetActive(true);
        skip_->SetActive(false);
    }
}

void RewardedAds::EndAdvert(platform::services::AdvertResult result) {
    // A second press after the advert has closed is ignored, so one showing reports one result.
    // The advert is hidden before the service is told, so Showing() is already false in the
    // callbacks that follow.
    if (!advert_->Active()) return;
    advert_->SetActive(false);
    Service().Finish(rewardedPlacementID_, result);
}

void RewardedAds::Redraw() {
    if (hub_) hub_->RefreshAllData();
}

void RewardedAds::OnAdvertReady(const std::string&) {}

void RewardedAds::OnAdvertStart(const std::string& placement) {
    if (placement != rewardedPlacementID_) return;
    AnalyticsManager::sendEvent("VIDEO_AD_START",
                                {{"Location", std::string(RewardedVideoName(rewardedType_))}});
}

void RewardedAds::OnAdvertFinish(const std::string& placement, platform::services::AdvertResult result) {
    if (placement != rewardedPlacementID_) return;
    const std::string type(RewardedVideoName(rewardedType_));
    using platform::services::AdvertResult;
    if (result == AdvertResult::Finished) {
        AnalyticsManager::sendEvent("RV_finish", {{"Placement", type}});
        AnalyticsManager::sendEvent("VIDEO_AD_FINISHED", {{"Location", type}});
        if (rewardedType_ == E_RewardedVideoType::HordeSpecialUnit)
            AnalyticsManager::SendAdjustEvent("AdDoneHordeSpecialUnit");
        if (rewardedType_ == E_RewardedVideoType::MainReduceChestTime)
            AnalyticsManager::SendAdjustEvent("AdDoneSpeedupChest");
        if (rewardedType_ == E_RewardedVideoType::ShopFreeSlot)
            AnalyticsManager::SendAdjustEvent("AdDoneFreeShopReward");
        // Moved out and cleared before it runs: the reward may itself request another video, and
        // clearing afterwards would wipe the action that request had just stored.
        auto reward = std::move(rewardAction_);
        rewardAction_ = nullptr;
        if (reward) reward();
        return;
    }
    AnalyticsManager::sendEvent(result == AdvertResult::Skipped ? "VIDEO_AD_SKIPPED" : "VIDEO_AD_FAILED",
                                {{"Location", type}});
    Redraw();
}

void RewardedAds::OnAdvertError(const std::string&) {
    Redraw();
}

}  // namespace ombrel::shell
