#pragma once
// The season pass: one column per tier with a premium reward (for owners of the pass) above a
// free one, a separator that moves along the row as tiers are reached and seen, the gold bank
// after the last tier, and the pass slot on the home page with its star counter. Stars won in
// battle fly into the slot, ten to a tier; the pass is bought and a tier skipped with cores.
//
// Tiers reached in battle become claimable only once the player has opened the screen and seen
// the separator reach them (or skipped to them). The highest tier seen lasts for the run of the
// game, and starts again from the player's tier after a restart.

#include "engine/scene/routine.h"
#include "engine/scene/singleton.h"
#include "engine/tween/tween.h"
#include "engine/ui/screen.h"
#include "meta/progression/reward_track.h"
#include "protocol/player_info.h"
#include "shell/menu_screen.h"

#include <glm/vec2.hpp>

#include <functional>
#include <memory>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
class Particles;
class RichTextAnimation;
}  // namespace ombrel::ui

namespace ombrel::progression {

// Where the separator stands: after the last tier seen, or past the bank once the last tier is
// seen by an owner of the pass. Columns are 100 wide, `spacing` apart, after a margin `left`.
float SeparatorOffset(float spacing, float left, float right, int lastSeen, int tiers, bool pass);

class SeasonPassGUI : public ui::Screen,
                      public shell::MenuScreen,
                      public RewardTrackOwner,
                      public engine::Singleton<SeasonPassGUI> {
public:
    SeasonPassGUI();
    explicit SeasonPassGUI(std::string layoutFile);
    ~SeasonPassGUI() override;

    std::string_view HubName() const override { return "SeasonPassGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void MyAwake();
    // The pass's own pop-ups lie over it: back shuts the one on top first.
    void CloseFromBack() override;
    void BeforeBattleRewards(const shell::BattleRewards& rewards) override;
    void PlayBattleRewards(const shell::BattleRewards& rewards) override;

    void ConfigureRewards();
    void OpenGUI();
    void PlaceUnlockRewardButton(bool fromOpen);
    void EnableRightChests();
    void CloseOpenedPopup();

    // Stars of a battle: the counter is rewound first, then each star flies into the slot.
    void DecreaseStarsForRewardAnimation(int starsRewarded);
    void AddVictoryPoints(int stars, protocol::E_GameMode gameMode);

    void OpenEnablePassPopup();
    void OpenEnablePassPopupInfo();
    void EnablePass();
    void UnlockSeasonStepButtonAction();
    void UnlockSeasonStep();

    void OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply,
                           EventRewardContainer& tile) override;

    // The pass screen of the running menus, for the season's clock.
    void SetSeasonEndText(const std::string& text);

    // A new run of the game (a restart) sees its tiers afresh.
    static void ForgetSeenTiers();
    static int LastStepSeen() { return lastStepSeen; }

    // False while the season has no configuration: the screen then stays inert.
    bool Ready() const { return inited_; }
    bool IsOpen() const;
    bool PurchasePopupOpen() const;
    bool InfoPopupOpen() const { return infoOpen_; }
    int CurrentStars() const { return currentStars; }
    bool SlotLit() const;
    std::size_t Tiers() const { return premium_.size(); }
    EventRewardContainer& PremiumTile(std::size_t tier) { return *premium_.at(tier); }
    EventRewardContainer& FreeTile(std::size_t tier) { return *free_.at(tier); }
    float SeparatorX() const;
    bool ParticlesSized() const { return particlesSet; }
    const std::vector<std::pair<protocol::E_RewardItem, int>>& InfoRows() const { return infoRows_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    struct Column;
    void InstantiateItems();
    void InstantateRewardsInfo();
    void AnimateNewReward();
    void MoveScroll();
    engine::Routine SetParticlesScale();
    void GoToPage(int column);
    void SetStarCounters(int stars);
    void MoveStar1(int star);
    void MoveStar2(int star);
    void UpdateVictoryChest(int star);
    void SetSlotLit(bool lit);
    void TogglePopup(ui::Widget& popup, ui::Image& backdrop, ui::RichTextAnimation& title, bool& open);
    int TierCount() const;
    const protocol::PlayerInfo* Info() const;

    ui::Widget* SeasonPassObject = nullptr;
    ui::Widget* RewardsContainer = nullptr;
    ui::Widget* VerticalSeparator = nullptr;
    ui::Widget* LockedPass = nullptr;
    ui::Button* UnlockSeasonStepButton = nullptr;
    ui::Label *SeasonNumber = nullptr, *SeasonName = nullptr;
    ui::Label *NextRewardIndex = nullptr, *NextRewardCounter = nullptr;
    ui::Image *NextRewardImage = nullptr, *NextRewardFillImage = nullptr;
    ui::Widget *LockedBankGO = nullptr, *UnlockedBankGO = nullptr;
    ui::Image* BankFillImage = nullptr;
    ui::Label* BankFillText = nullptr;
    // The home page's slot.
    ui::Widget* PassSlot = nullptr;
    ui::Widget *DisabledSlotImage = nullptr, *SlotImage = nullptr, *SeasonPassSlotImage = nullptr;
    ui::Button* SlotButton = nullptr;
    ui::Image* SlotStatusImage = nullptr;
    ui::Widget* SlotTorvelPassImage = nullptr;
    ui::Widget* ShineEffect = nullptr;
    ui::Label *NextRewardIndexSlot = nullptr, *NextRewardCounterSlot = nullptr;
    ui::Image *NextRewardImageSlot = nullptr, *NextRewardCounterFillImage = nullptr;
    ui::Widget* CircleParticle = nullptr;
    // The backdrop's motes, sized to their rectangles once the screen has first been laid out open.
    ui::Particles *Particle = nullptr, *Particle2 = nullptr;
    std::vector<ui::Widget*> VictoryStars;
    ui::Widget* VictoryStarsFinalPos = nullptr;
    // The purchase and information pop-ups.
    ui::Widget *ActivateSeasonPopup = nullptr, *ActivateSeasonPopupInfo = nullptr;
    ui::Image *ActivateBackdrop = nullptr, *InfoBackdrop = nullptr;
    ui::Button* EnablePassPoupButton = nullptr;
    ui::Widget* PopupCost = nullptr;
    ui::Label* PopupSeasonText = nullptr;
    ui::Widget* PopupInfoRewardsContainer = nullptr;
    // The golden shimmer that runs over each pop-up's title while it is open.
    ui::RichTextAnimation *getGoldenText = nullptr, *infoGoldenText = nullptr;

    std::vector<std::unique_ptr<Column>> columns_;
    std::vector<std::unique_ptr<EventRewardContainer>> premium_, free_;
    std::vector<std::pair<protocol::E_RewardItem, int>> infoRows_;
    std::unique_ptr<ClaimChain> chain_;
    std::vector<glm::vec2> starStart_;
    std::vector<std::unique_ptr<std::function<void(bool)>>> bobs_;
    std::string popupSeasonTemplate_;
    shell::MainMenuController* hub_ = nullptr;
    int currentStars = 0;
    bool isSkippingStep = false;
    bool mutingStarsSound = false;
    bool purchaseOpen_ = false, infoOpen_ = false;
    bool slotLit_ = false;
    bool inited_ = false;
    bool particlesSet = false;
    float spacing_ = 150, left_ = 40, right_ = 40;

    static bool lastStepSet;
    static int lastStepSeen;
};

}  // namespace ombrel::progression
