/*
 * Shows three counters and animates gains into them. A gain goes through Gain, which sets the
 * starting number and launches Flight; each icon of the flight ends in Arrive, which adds its
 * share to the number it reads back from the label. The labels are therefore the running totals
 * while icons are in the air. flying_ counts bursts, not icons, and holds SettleOnStore off until
 * the last burst has landed. OnWake has to bind the widgets before anything is drawn.
 */
#include "meta/cards/currencies_reward_gui.h"

#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/widget_places.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ombrel::cards {
namespace {

// Icons made when the bar starts; a burst that finds its pool empty makes more.
constexpr int kPoolSize = 12;

// A point spread evenly over the unit disc. The square root keeps points from crowding the centre:
// a random value of 0.25 gives radius 0.5, and a disc of half the radius holds a quarter of the
// area.
glm::vec2 RandomInDisc() {
    const float angle = engine::Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float radius = std::sqrt(engine::Random::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

std::span<const std::int32_t> ExperienceTable() {
    const auto* meta = Services().meta;
    if (meta == nullptr || !meta->LevelExperience) return {};
    return meta->LevelExperience->LevelExperience;
}

}  // namespace

CurrenciesRewardGUI::CurrenciesRewardGUI() : ui::Screen("cards/top_bar.xml") {}

void CurrenciesRewardGUI::OnWake() {
    ui::Screen::OnWake();
    auto bind = [this](Counter& c, const std::string& prefix, const std::string& iconName,
                       std::string iconTemplate) {
        c.text = &Get<ui::Label>(prefix + "Text");
        c.floating = &Get<ui::Label>("FloatingText" + prefix);
        c.floatingBase = &Get<ui::Widget>("FloatingText" + prefix + "Position");
        c.icon = &Get<ui::Widget>(iconName);
        c.start = &Get<ui::Widget>("Start" + prefix + "Position");
        c.finish = &Get<ui::Widget>("Final" + prefix + "Position");
        c.poolRoot = &Get<ui::Widget>(prefix + "Sprites");
        c.iconTemplate = std::move(iconTemplate);
    };
    bind(coins_, "Coins", "coinImage", "CoinIcon");
    bind(cores_, "Cores", "coreImage", "CoreIcon");
    bind(exp_, "Exp", "expImage", "ExpIcon");
    exp_.text = &Get<ui::Label>("ExpText");
    const ui::Layout& layout = GetLayout();
    bands_ = {static_cast<std::int32_t>(layout.Number("step1")),
              static_cast<std::int32_t>(layout.Number("step2")),
              static_cast<std::int32_t>(layout.Number("step3")),
              static_cast<std::int32_t>(layout.Number("coinsStep1")),
              static_cast<std::int32_t>(layout.Number("coinsStep2")),
              static_cast<std::int32_t>(layout.Number("coinsStep3")),
              static_cast<std::int32_t>(layout.Number("coinsStep4"))};
    Screens().currencies = this;
}

void CurrenciesRewardGUI::OnStart() {
    MyAwake();
}

void CurrenciesRewardGUI::OnDestroy() {
    // Cleared only while this bar is the registered one, so a bar that has since taken its place
    // stays registered.
    if (Screens().currencies == this) Screens().currencies = nullptr;
    ui::Screen::OnDestroy();
}

void CurrenciesRewardGUI::MyAwake() {
    // Reached from OnStart, from the menu and from every Gain; without the flag each call would
    // add another kPoolSize icons.
    if (inited_) return;
    inited_ = true;
    for (Counter* c : {&coins_, &cores_, &exp_}) {
        for (int i = 0; i < kPoolSize; ++i)
            TakeIcon(*c).SetActive(false);
        // The pool stays empty during the loop above, so each TakeIcon makes a new icon. It is
        // then rebuilt from the root's children, which also takes in icons already placed there.
        c->pool.clear();
        for (std::size_t i = 0; i < c->poolRoot->ChildCount(); ++i)
            c->pool.push_back(c->poolRoot->Child(i));
    }
    SettleOnStore();
}

CurrenciesRewardGUI::Counter& CurrenciesRewardGUI::Of(Kind kind) {
    switch (kind) {
        case Kind::Coins:
            return coins_;
        case Kind::Cores:
            return cores_;
        case Kind::Exp:
            break;
    }
    return exp_;
}

void CurrenciesRewardGUI::SettleOnStore() {
    // A redraw refused because of a flight is not lost: the last icon to land calls this again.
    if (flying_ > 0 || Services().player == nullptr || !Services().player->playerInfo) return;
    const auto& info = *Services().player->playerInfo;
    // With 1000 gold in the store and 120 held back the counter reads 880.
    SetCoins(info.SoftCurrency - rewardGoldHeld_);
    SetCores(info.HardCurrency);
    const ExpShown shown = ExpForStore(ExperienceTable(), info.Level, info.Experience);
    exp_.text->SetText(ExpText(shown));
    Get<ui::Label>("LevelText").SetText(std::to_string(info.Level));
    Get<ui::Image>("ExpFillBar").SetFillAmount(shown.fill);
}

namespace {

// Gold counts only while its reward is pending, and never below zero. Holding back and counting in
// both use these two helpers, so the amounts match.
std::int32_t BattleGold(const protocol::BattleResultOutputData& result) {
    return result.RewardPending ? std::max(0, result.GoldReward) : 0;
}
std::int32_t HordeGold(const protocol::BattleHordeResultOutputData& horde) {
    return horde.RewardPending ? std::max(0, horde.GoldReward) : 0;
}

}  // namespace

void CurrenciesRewardGUI::BeforeBattleRewards(const shell::BattleRewards& rewards) {
    rewardGoldHeld_ = BattleGold(rewards.result) + HordeGold(rewards.horde);
    SettleOnStore();
}

void CurrenciesRewardGUI::PlayBattleRewards(const shell::BattleRewards& rewards) {
    // Released before the bursts start, so that the settling after the last icon shows the full
    // balance. Nothing is taken off first, because the counter already stands at the lower number.
    rewardGoldHeld_ = 0;
    for (const std::int32_t gold : {BattleGold(rewards.result), HordeGold(rewards.horde)}) {
        if (gold > 0) AddSoftCurrency(gold, false, true);
    }
}

void CurrenciesRewardGUI::SetCoins(std::int32_t shown) {
    coins_.text->SetText(std::to_string(shown));
}
void CurrenciesRewardGUI::SetCores(std::int32_t shown) {
    cores_.text->SetText(std::to_string(shown));
}
std::int32_t CurrenciesRewardGUI::ShownCoins() const {
    return LabelNumber(*coins_.text);
}
std::int32_t CurrenciesRewardGUI::ShownCores() const {
    return LabelNumber(*cores_.text);
}

void CurrenciesRewardGUI::AddSoftCurrency(std::int32_t coins, bool substracting, bool withText) {
    Gain(Kind::Coins, coins, substracting, withText);
}
void CurrenciesRewardGUI::AddHardCurrency(std::int32_t cores, bool substracting) {
    Gain(Kind::Cores, cores, substracting, true);
}
void CurrenciesRewardGUI::AddExpCurrency(std::int32_t exp) {
    Gain(Kind::Exp, exp, false, true);
}

void CurrenciesRewardGUI::ShowFloatCoinsText(std::int32_t coins) {
    Float(coins_, coins, 0.15f, 3.0f, 50.0f);
}

void CurrenciesRewardGUI::Gain(Kind kind, std::int32_t amount, bool substracting, bool withText) {
    MyAwake();
    Counter& c = Of(kind);
    // A counter at 500 that already includes a gain of 120 drops to 380 here and climbs back.
    // Experience is left out because ShowExpBefore does its own rewind.
    if (substracting && kind != Kind::Exp) c.text->SetText(std::to_string(LabelNumber(*c.text) - amount));
    // The store holds the experience already, and a screen may have redrawn the bar from it as the
    // reply landed: the icons always fly in over the total from before the gain.
    if (kind == Kind::Exp && expFlying_ == 0) ShowExpBefore(amount);
    const glm::vec2 start = CanvasPoint(*c.start);
    for (ui::Widget* icon : c.pool)
        PlaceAtCanvasPoint(*icon, start);
    if (withText) Float(c, amount, 0.35f, 2.0f, kind == Kind::Exp ? 70.0f : 50.0f);
    const IconSplit split = SplitIntoIcons(amount, bands_);
    // Leaving before flying_ goes up matters: with no icon nothing would bring it down again, and
    // Flight would divide by zero.
    if (split.icons <= 0) return;
    // Counted as flying from now on, so no redraw between here and the first icon undoes the start.
    ++flying_;
    if (kind == Kind::Exp) ++expFlying_;
    StartRoutine(Flight(kind, split));
}

void CurrenciesRewardGUI::ShowExpBefore(std::int32_t gain) {
    if (Services().player == nullptr || !Services().player->playerInfo) return;
    const auto& info = *Services().player->playerInfo;
    const auto table = ExperienceTable();
    const std::int32_t before = info.Experience - gain;
    // Walks down from the store's level while the earlier total lies below the end of the previous
    // level. With ends of 100 and 250 for levels 1 and 2, a store at level 3 with 270 and a gain
    // of 50 gives 220: under 250, so level 2; not under 100, so it stops there.
    std::int32_t level = info.Level;
    while (level > 1 && before < LevelEnd(table, level - 1).value_or(0))
        --level;
    const ExpShown shown = ExpForStore(table, level, before);
    exp_.text->SetText(ExpText(shown));
    Get<ui::Label>("LevelText").SetText(std::to_string(level));
    Get<ui::Image>("ExpFillBar").SetFillAmount(shown.fill);
}

void CurrenciesRewardGUI::Float(Counter& c, std::int32_t amount, float fadeIn, float fadeOut, float rise) {
    ui::Label& text = *c.floating;
    // A text still floating from an earlier gain is finished first, so its tweens do not fight the
    // new ones over alpha and position.
    Tweening().Complete(&text);
    const glm::vec2 base = CanvasPoint(*c.floatingBase);
    PlaceAtCanvasPoint(text, base);
    text.SetText("+" + std::to_string(amount));
    text.alpha = 0;
    Tweening()
        .NewSequence(*this)
        .Append(Tweening().Fade(*this, text, 1.0f, fadeIn))
        .Append(Tweening().Fade(*this, text, 0.0f, fadeOut));
    Tweening().Move(*this, text, text.rect.position + glm::vec2(0, rise), 2.45f);
}

ui::Widget& CurrenciesRewardGUI::TakeIcon(Counter& c) {
    // Takes from the front while Arrive returns to the back, so the icon that has rested longest
    // goes first.
    if (!c.pool.empty()) {
        ui::Widget* icon = c.pool.front();
        c.pool.pop_front();
        return *icon;
    }
    ui::Widget& icon = c.poolRoot->Add(GetLayout().Instantiate(c.iconTemplate));
    icon.blocksPointer = false;
    PlaceAtCanvasPoint(icon, CanvasPoint(*c.start));
    return icon;
}

engine::Routine CurrenciesRewardGUI::Flight(Kind kind, IconSplit split) {
    if (kind == Kind::Coins) PlayUISound(protocol::E_UISound::GOLD_SPAWNED);
    // The icons leave within about 0.66 seconds whatever their number: ten go 0.066 apart. Each
    // needs 0.7 + 0.85 = 1.55 seconds to land, so the last of ten arrives after about 2.14.
    const float interval = 0.66f / static_cast<float>(split.icons);
    for (std::int32_t i = 0; i < split.icons; ++i) {
        Counter& c = Of(kind);
        ui::Widget& icon = TakeIcon(c);
        const glm::vec2 start = CanvasPoint(*c.start);
        const glm::vec2 finish = CanvasPoint(*c.finish);
        PlaceAtCanvasPoint(icon, start);
        icon.SetActive(true);
        icon.alpha = 0;
        icon.rect.scale = {1, 1};
        Tweening()
            .NewSequence(*this)
            .Append(Tweening().Fade(*this, icon, 0.1f, 0.25f))
            .Append(Tweening().Fade(*this, icon, 1.0f, 0.3f));
        const glm::vec2 a = RandomInDisc(), b = RandomInDisc();
        const std::int32_t share = i == split.icons - 1 ? split.lastShare : split.share;
        ui::Widget* flying = &icon;
        const glm::vec2 scatter = PositionAt(*c.poolRoot, start + glm::vec2(300 * a.x, 100 * b.y));
        Tweening()
            .NewSequence(*this)
            .Append(Tweening().Move(*this, icon, scatter, 0.7f).SetEase(engine::Ease::OutCubic))
            .Append(Tweening()
                        .Move(*this, icon, PositionAt(*c.poolRoot, finish), 0.85f)
                        .SetEase(engine::Ease::InCubic))
            .AppendCallback([this, kind, share, flying, last = i == split.icons - 1] {
                // The share is added before the counts drop, so SettleOnStore has the last word on
                // the label. All icons fly equally long, so the one launched last also lands last.
                Arrive(kind, share, *flying);
                if (!last) return;
                if (kind == Kind::Exp) --expFlying_;
                if (--flying_ == 0) SettleOnStore();
            });
        co_await engine::WaitSeconds{interval};
    }
}

void CurrenciesRewardGUI::Arrive(Kind kind, std::int32_t share, ui::Widget& icon) {
    Counter& c = Of(kind);
    if (kind == Kind::Exp) {
        PlayUISound(protocol::E_UISound::EXP_GIVEN);
        const auto table = ExperienceTable();
        const std::int32_t level =
            Services().player && Services().player->playerInfo ? Services().player->playerInfo->Level : 1;
        const ExpShown shown = ParseExpText(c.text->Text()).value_or(ExpForStore(table, level, 0));
        const ExpShown next = AddExp(shown, share, table, level);
        // The level number changes only when this share reaches the threshold on show, so it turns
        // over together with the bar. Without a threshold it is simply set to the store's level.
        if (!shown.threshold || next.experience >= *shown.threshold)
            Get<ui::Label>("LevelText").SetText(std::to_string(level));
        c.text->SetText(ExpText(next));
        Get<ui::Image>("ExpFillBar").SetFillAmount(next.fill);
    } else {
        PlayUISound(kind == Kind::Coins ? protocol::E_UISound::COIN_GIVEN : protocol::E_UISound::CORES_GIVEN);
        c.text->SetText(std::to_string(LabelNumber(*c.text) + share));
    }
    Tweening().Kill(&icon);
    icon.alpha = 0;
    icon.SetActive(false);
    c.pool.push_back(&icon);
    PunchIcon(c);
}

void CurrenciesRewardGUI::PunchIcon(Counter& c) {
    // An icon can land before the previous punch has ended. That punch is left to finish, so a new
    // one does not start from a half-scaled icon, and its end puts the scale back to exactly 1.
    if (Tweening().IsTweening(c.icon)) return;
    ui::Widget* icon = c.icon;
    Tweening().PunchScale(*this, *icon, glm::vec2(0.15f), 0.05f, 10, 1).OnComplete([icon] {
        icon->rect.scale = {1, 1};
    });
}

}  // namespace ombrel::cards
