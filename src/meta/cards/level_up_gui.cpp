/*
 * Plays the level-up page through one entry point, OpenGUI, which both opens and closes it.
 * Opening reads the player's level, puts the animated widgets back to their start state, keeps the
 * rewards in coinReward and coreReward, and half a second later lets PlayAnimations run the
 * reveal. Closing uses the kept amounts to show the rewards arriving. The stored level must
 * already be the new one when the page opens.
 */
#include "meta/cards/level_up_gui.h"

#include "data/player_db.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/price_tag.h"
#include "meta/cards/shop_purchases_gui.h"
#include "shell/analytics_manager.h"
#include "shell/main_menu_controller.h"

namespace ombrel::cards {

LevelUpGUI::LevelUpGUI() : ui::Screen("cards/level_up.xml") {}

void LevelUpGUI::OnWake() {
    ui::Screen::OnWake();
    Root = &Get<ui::Widget>("LevelUpRoot");
    Backdrop = &Get<ui::Image>("LevelUpBackdrop");
    Rays = &Get<ui::Widget>("LevelUpRays");
    LevelUpBase = &Get<ui::Widget>("LevelUpBase");
    LevelUpWashedImage = &Get<ui::Image>("LevelUpWashedImage");
    LevelText = &Get<ui::Label>("LevelText");
    LevelUpText = &Get<ui::Label>("LevelUpText");
    CoinCanvasGroup = &Get<ui::Widget>("CoinCanvasGroup");
    CoreCanvasGroup = &Get<ui::Widget>("CoreCanvasGroup");
    CloseCanvasGroup = &Get<ui::Widget>("CloseCanvasGroup");
    Screens().levelUp = this;
}

void LevelUpGUI::OnStart() {
    // Without a hub there is no hub call to set the page up, so it does so itself.
    if (shell::MainMenuController::Find() == nullptr) MyAwake();
}

void LevelUpGUI::OnDestroy() {
    // Cleared only while it still points here, so a page that has registered since keeps its
    // entry.
    if (Screens().levelUp == this) Screens().levelUp = nullptr;
    ui::Screen::OnDestroy();
}

void LevelUpGUI::MyAwake(shell::MainMenuController& hub) {
    hub_ = &hub;
    MyAwake();
}

void LevelUpGUI::MyAwake() {
    // Setup is reached from OnStart, the hub and OpenGUI; without this guard the close handler
    // would be added again each time.
    if (inited_) return;
    inited_ = true;
    Get<ui::Button>("CloseButton").onClick.Add(Life(), [this] { OpenGUI(false, 0, 0); });
}

bool LevelUpGUI::IsOpen() const {
    return Root && Root->Active();
}

void LevelUpGUI::OpenGUI(bool open, std::int32_t coins, std::int32_t cores) {
    MyAwake();
    engine::Tweens& tweens = Tweening();
    if (open) {
        if (hub_) hub_->isLevelUpOpened = true;
        const auto* player = Services().player;
        level_ = player && player->playerInfo ? player->playerInfo->Level : 1;
        const std::string level = std::to_string(level_);
        shell::AnalyticsManager::sendEvent("PLAYER_LEVEL_UP", {{"Level", level}});
        shell::AnalyticsManager::GameAnalyticProgression("PlayerLevel" + level,
                                                         shell::ProgressionStatus::Complete);
        shell::AnalyticsManager::sendEvent("Progress", {{"Level", level}, {"Status", "upgrade_card"}});
        shell::AnalyticsManager::LogAchieveLevelEvent(level);

        // A bounce still running from an earlier showing would go on changing the scale, so it is
        // stopped before the reset.
        tweens.Kill(LevelUpBase);
        LevelUpBase->rect.scale = {1, 1};
        LevelUpWashedImage->color = {1, 1, 1, 1};
        LevelUpWashedImage->alpha = 0;
        // At level 7 the badge starts with 6, and PlayAnimations changes it to 7.
        LevelText->SetText(std::to_string(level_ - 1));
        LevelText->alpha = 1;
        LevelUpText->alpha = 0;
        CoinCanvasGroup->alpha = 0;
        CoreCanvasGroup->alpha = 0;
        CloseCanvasGroup->alpha = 0;
        CloseCanvasGroup->interactable = false;
        ShowPrice(*CoinCanvasGroup, protocol::E_Currencies::SOFT_CURRENCY, coins);
        ShowPrice(*CoreCanvasGroup, protocol::E_Currencies::HARD_CURRENCY, cores);
        coinReward = coins;
        coreReward = cores;
        Root->SetActive(true);
        Backdrop->alpha = 0;
        tweens.Fade(*this, *Backdrop, 1.0f, 0.2f);
        Rays->rect.rotation = glm::vec3(0);
        tweens.Rotate(*this, *Rays, {0, 0, 360}, 12.0f).SetEase(engine::Ease::Linear).SetLoops(-1);
        PlayUISound(protocol::E_UISound::PLAYER_LEVEL_UP);
        tweens.Call(*this, 0.5f, [this] { PlayAnimations(); });
        return;
    }
    // The hub's flag is cleared even if the page is already closed, but the check below keeps a
    // second close from flying the rewards again.
    if (hub_) hub_->isLevelUpOpened = false;
    if (!IsOpen()) return;
    Root->SetActive(false);
    tweens.Kill(Rays);
    // The counters drop by the rewards and the rewards fly in, bringing them to the balances.
    if (auto* counters = Screens().currencies) {
        const auto& info = *Services().player->playerInfo;
        // With a balance of 1500 and a reward of 200, the counter is set to 1300 and the 200
        // flying in bring it back to 1500.
        counters->SetCoins(info.SoftCurrency - coinReward);
        counters->SetCores(info.HardCurrency - coreReward);
        counters->AddSoftCurrency(coinReward, false, true);
        counters->AddHardCurrency(coreReward, false);
    } else if (auto* shop = Screens().shop) {
        shop->FlyCurrency(protocol::E_Currencies::SOFT_CURRENCY, coinReward, true);
        shop->FlyCurrency(protocol::E_Currencies::HARD_CURRENCY, coreReward, true);
    }
}

void LevelUpGUI::OpenAfter(float seconds, std::int32_t coins, std::int32_t cores) {
    Tweening().Call(*this, seconds, [this, coins, cores] { OpenGUI(true, coins, cores); }).SetUnscaled();
}

void LevelUpGUI::PlayAnimations() {
    // The page may have been closed during the half second before this call.
    if (!IsOpen()) return;
    engine::Tweens& tweens = Tweening();
    tweens.PunchScale(*this, *LevelUpBase, glm::vec2(0.25f), 0.5f, 10, 1);
    tweens.Fade(*this, *LevelUpWashedImage, 1.0f, 0.25f).OnComplete([this] {
        Tweening().Fade(*this, *LevelUpWashedImage, 0.0f, 0.25f);
    });
    tweens.Fade(*this, *LevelText, 0.0f, 0.25f).OnComplete([this] {
        // The number changes while it is fully faded out, so the switch itself is not seen.
        LevelText->SetText(std::to_string(level_));
        Tweening().Fade(*this, *LevelText, 1.0f, 0.25f);
        Tweening().Fade(*this, *LevelUpText, 1.0f, 0.25f);
    });
    tweens.Fade(*this, *CoinCanvasGroup, 1.0f, 0.25f).SetDelay(0.6f);
    tweens.Fade(*this, *CoreCanvasGroup, 1.0f, 0.25f).SetDelay(0.7f);
    // Finishes last, at 0.8 + 0.25 = 1.05 seconds; the close button takes input only then, so a
    // tap on it cannot cut the reveal short.
    tweens.Fade(*this, *CloseCanvasGroup, 1.0f, 0.25f).SetDelay(0.8f).OnComplete([this] {
        CloseCanvasGroup->interactable = true;
    });
}

}  // namespace ombrel::cards
