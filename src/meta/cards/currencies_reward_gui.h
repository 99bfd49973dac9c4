#pragma once
// The top bar's gold, cores and experience counters, and the celebration of every gain: a
// floating "+amount" over the counter and a burst of icons that fly from the middle of the screen
// into it, each adding its share on arrival with a chime and a punch of the counter's icon. The
// animation only moves the numbers shown; the store already holds the new balance, and once the
// last icon of every gain has landed the counters settle on the store, so a redraw in mid-flight
// can never leave a wrong number behind.

#include "engine/ui/screen.h"
#include "meta/cards/reward_counters.h"
#include "shell/menu_screen.h"

#include <cstdint>
#include <deque>
#include <string>

namespace ombrel::ui {
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::cards {

class CurrenciesRewardGUI : public ui::Screen, public shell::MenuScreen {
public:
    CurrenciesRewardGUI();
    explicit CurrenciesRewardGUI(std::string layoutFile) : ui::Screen(std::move(layoutFile)) {}

    // shell::MenuScreen
    std::string_view HubName() const override { return "CurrenciesRewardGUI"; }
    void MyAwake(shell::MainMenuController&) override { MyAwake(); }
    void Refresh() override { SettleOnStore(); }
    // The gold of the last battle is already in the store: the counter shows the amount before
    // it until the loading bar is done, then counts it in.
    void BeforeBattleRewards(const shell::BattleRewards& rewards) override;
    void PlayBattleRewards(const shell::BattleRewards& rewards) override;

    void MyAwake();
    // `substracting` when the counter already shows the new balance (it was redrawn from the
    // store), so the flight first takes the amount off and brings it back.
    void AddSoftCurrency(std::int32_t coins, bool substracting, bool withText);
    void AddHardCurrency(std::int32_t cores, bool substracting);
    void AddExpCurrency(std::int32_t exp);
    void ShowFloatCoinsText(std::int32_t coins);

    // The counters from the store: gold, cores, level and experience. Waits for flights in the air.
    void SettleOnStore();
    void SetCoins(std::int32_t shown);
    void SetCores(std::int32_t shown);
    std::int32_t ShownCoins() const;
    std::int32_t ShownCores() const;
    bool Flying() const { return flying_ > 0; }
    std::int32_t RewardGoldHeldBack() const { return rewardGoldHeld_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    enum class Kind { Coins, Cores, Exp };
    struct Counter {
        ui::Label* text = nullptr;
        ui::Label* floating = nullptr;
        ui::Widget* floatingBase = nullptr;
        ui::Widget* icon = nullptr;
        ui::Widget* start = nullptr;
        ui::Widget* finish = nullptr;
        ui::Widget* poolRoot = nullptr;
        std::deque<ui::Widget*> pool;
        std::string iconTemplate;
    };

    Counter& Of(Kind kind);
    void Gain(Kind kind, std::int32_t amount, bool substracting, bool withText);
    void Float(Counter& counter, std::int32_t amount, float fadeIn, float fadeOut, float rise);
    engine::Routine Flight(Kind kind, IconSplit split);
    ui::Widget& TakeIcon(Counter& counter);
    void Arrive(Kind kind, std::int32_t share, ui::Widget& icon);
    void PunchIcon(Counter& counter);
    // The experience counter as it stood before a gain the store already holds.
    void ShowExpBefore(std::int32_t gain);

    Counter coins_, cores_, exp_;
    CounterBands bands_;
    int flying_ = 0;
    int expFlying_ = 0;
    std::int32_t rewardGoldHeld_ = 0;  // battle gold not yet counted in
    bool inited_ = false;
};

}  // namespace ombrel::cards
