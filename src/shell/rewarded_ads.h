#pragma once

// Rewarded adverts for the menus: a short video the player may watch for a small reward (a free
// shop item, a faster chest, a fresh quest...). It loads the one rewarded placement, shows it when
// the hub asks, tells analytics every step, and runs the caller's reward only when the video was
// watched to the end. The video itself is the advert screen of the menus.

#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "platform/services/advert_service.h"
#include "shell/menu_screen.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::ui {
class Button;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::shell {

enum class E_RewardedVideoType {
    ShopFreeSlot,
    MainRemoveChest,
    MainVictoryChest,
    EventRemoveDefeat,
    MainReduceChestTime,
    RefreshQuest,
    HordeSpecialUnit,
};
std::string_view RewardedVideoName(E_RewardedVideoType type);
std::optional<E_RewardedVideoType> RewardedVideoFromName(std::string_view name);

class RewardedAds : public ui::Screen, public MenuScreen, public platform::services::AdvertListener {
public:
    static constexpr float kReloadSeconds = 3.0f;
    // How long the advert runs before its reward can be claimed.
    static constexpr float kAdvertSeconds = 5.0f;

    void Configure(const engine::Fields& fields) override;
    std::string_view HubName() const override { return "RewardedAds"; }
    void MyAwake(MainMenuController& hub) override;

    void Initialize();
    void ShowRewardedVideo(std::function<void()> rewardAction, E_RewardedVideoType rewardedVideoType);
    void ReloadVideo();
    bool Showing() const;

    void OnAdvertReady(const std::string& placement) override;
    void OnAdvertStart(const std::string& placement) override;
    void OnAdvertFinish(const std::string& placement, platform::services::AdvertResult result) override;
    void OnAdvertError(const std::string& message) override;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Present(const std::string& placement);
    void EndAdvert(platform::services::AdvertResult result);
    void Redraw();

    MainMenuController* hub_ = nullptr;
    std::string androidGameId_ = "ombrel-desktop";
    bool testMode_ = false;
    std::string rewardedPlacementID_ = "rewardedVideo";
    std::function<void()> rewardAction_;
    E_RewardedVideoType rewardedType_ = E_RewardedVideoType::ShopFreeSlot;
    ui::Widget* advert_ = nullptr;
    ui::Label* countdown_ = nullptr;
    ui::Button* claim_ = nullptr;
    ui::Button* skip_ = nullptr;
    float remaining_ = 0;
    bool listening_ = false;
};

}  // namespace ombrel::shell
