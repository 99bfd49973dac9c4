/*
 * Runs the menus' repeating animations from one OnUpdate, with an accumulator of unscaled seconds
 * per animation that is set back to zero when it fires. MyAwake has to come first: it collects the
 * widgets and sets the flag without which OnUpdate returns at once. Arrows, chests, clocks and the
 * battle button start timed animations, while the shine is a single factor computed each frame and
 * written to the running shines.
 */
#include "shell/ui_animations_synchronizer_gui.h"

#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine/tween/ease.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button_shine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/screen.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/progression/quests_gui.h"
#include "shell/main_menu_controller.h"
#include "shell/match_launch.h"

namespace ombrel::shell {
namespace {

constexpr glm::vec4 kWhite{1.0f};
constexpr glm::vec4 kSearchingRed{1.0f, 0.29f, 0.29f, 1.0f};

}  // namespace

void UIAnimationsSynchronizerGUI::Configure(const engine::Fields& fields) {
    animRateShines_ = fields.Float("animRateShines", animRateShines_);
    shineTween_ = fields.Float("shineTween", shineTween_);
    chestStrength_ = fields.Float("chestStrength", chestStrength_);
    chestDuration_ = fields.Float("chestDuration", chestDuration_);
    chestVibrato_ = fields.Int("chestVibrato", chestVibrato_);
    battleTextColor_ = fields.Colour("battleTextColor", battleTextColor_);
    arrowPulse_.punchPos = fields.Float("punchPos", arrowPulse_.punchPos);
    arrowPulse_.posVibrato = fields.Int("posVibrato", arrowPulse_.posVibrato);
    arrowPulse_.punchSca = fields.Float("punchSca", arrowPulse_.punchSca);
    arrowPulse_.scaVibrato = fields.Int("scaVibrato", arrowPulse_.scaVibrato);
    arrowPulse_.arrowDuration = fields.Float("arrowDuration", arrowPulse_.arrowDuration);
    arrowPulse_.colorChange = fields.Colour("colorChange", arrowPulse_.colorChange);
}

void UIAnimationsSynchronizerGUI::MyAwake(MainMenuController& hub) {
    ReplaceInPlace();
    hub_ = &hub;
    awake_ = true;
    shineClock_ = 0;
    RefreshArray();
    clockImages_.clear();
    clockBarImages_.clear();
    // Hidden screens are searched too, because their widgets are collected once here and must
    // already be known when the screen opens later. The clocks are recognised by widget name, so
    // renaming them in a layout silently stops their animation.
    for (ui::Screen* screen : GetWorld().FindAll<ui::Screen>(engine::Include::Hidden)) {
        screen->GetLayout().Root().Visit([this](ui::Widget& w) {
            if (w.Name() == "ClockImg") clockImages_.emplace_back(&w);
            if (w.Name() == "ClockBarImg") clockBarImages_.emplace_back(&w);
        });
    }
    battleButton_ = hub.GetLayout().Root().Find("BtnBattle");
    offersNotification_ = hub.GetLayout().Root().Find("ShopGoldCTA");
    // A hub layout without the button or its label leaves an empty reference, and StepBattleButton
    // then does nothing.
    battleText_ = battleButton_ ? battleButton_->Find<ui::Label>("Label") : nullptr;
}

// Rebuilds both lists from scratch, so nothing is listed twice after repeated calls. The clock
// lists are not touched; MyAwake fills those.
void UIAnimationsSynchronizerGUI::RefreshArray() {
    refreshingArray_ = true;
    allButonShiny_.clear();
    allUpgradeArrows_.clear();
    for (ui::Screen* screen : GetWorld().FindAll<ui::Screen>(engine::Include::Hidden)) {
        screen->GetLayout().Root().Visit([this](ui::Widget& w) {
            if (ui::FindBehaviour<ui::ButtonShine>(w)) allButonShiny_.emplace_back(&w);
            if (ui::FindBehaviour<ui::UpgradeArrow>(w)) allUpgradeArrows_.emplace_back(&w);
        });
    }
    // The flag holds back the arrows for a tenth of a second after the lists are rebuilt. The
    // shine does not wait for it.
    Tweening().Call(*this, 0.1f, [this] { refreshingArray_ = false; }).SetUnscaled();
}

// Returns raw pointers meant for immediate use within the frame. The behaviour is looked up again
// on the widget each time, so one that has been removed drops out along with dead, inactive or
// stopped ones.
std::vector<ui::ButtonShine*> UIAnimationsSynchronizerGUI::LiveShines() const {
    std::vector<ui::ButtonShine*> live;
    for (const auto& ref : allButonShiny_) {
        ui::Widget* w = ref.Get();
        if (!w || !w->ActiveInHierarchy()) continue;
        if (auto* shine = ui::FindBehaviour<ui::ButtonShine>(*w); shine && shine->Running())
            live.push_back(shine);
    }
    return live;
}

void UIAnimationsSynchronizerGUI::StepShineCycle(float dt) {
    // A sweep of `shineTween` seconds, then a rest of one second at the start.
    shineClock_ += dt;
    // With a sweep of 1 s, the factor at 0.5 s is 1 - cos(45°), about 0.29. From 1 s to 2 s it is
    // 0, then the clock starts over. A sweep length of zero skips this branch, so the division
    // never sees it.
    if (shineClock_ < shineTween_) {
        // Eased in: the glint starts slowly and leaves the button at speed.
        shinyEffectFactor_ = engine::Evaluate(engine::Ease::InSine, shineClock_ / shineTween_);
        return;
    }
    shinyEffectFactor_ = 0;
    if (shineClock_ >= shineTween_ + kShineRestSeconds) shineClock_ = 0;
}

void UIAnimationsSynchronizerGUI::ApplyShine() {
    for (ui::ButtonShine* shine : LiveShines())
        shine->SetFactor(shinyEffectFactor_);
}

void UIAnimationsSynchronizerGUI::PlayArrows() {
    for (const auto& ref : allUpgradeArrows_) {
        ui::Widget* w = ref.Get();
        if (!w || !w->ActiveInHierarchy()) continue;
        if (auto* arrow = ui::FindBehaviour<ui::UpgradeArrow>(*w))
            arrow->PlayAnimation(Tweening(), *this, arrowPulse_);
    }
}

void UIAnimationsSynchronizerGUI::PlayChests() {
    // Chest slots and quests get the same strength, duration and vibrato, so both shake alike.
    // Each is looked up per call and skipped when absent.
    if (auto* slots = GetWorld().FindFirst<cards::ChestSlotsGUI>(engine::Include::Hidden))
        slots->PlayChestAnimations(chestDuration_, chestStrength_, chestVibrato_);
    if (auto* quests = progression::QuestsGUI::Find())
        quests->PlayChestAnimations(chestDuration_, chestStrength_, chestVibrato_);
    if (ui::Widget* badge = offersNotification_.Get(); badge && badge->ActiveInHierarchy())
        Tweening().PunchScale(*this, *badge, glm::vec2(0.05f), 0.5f, 10, 1).SetUnscaled();
}

void UIAnimationsSynchronizerGUI::TickClocks() {
    for (const auto& ref : clockImages_) {
        if (ui::Widget* clock = ref.Get(); clock && clock->ActiveInHierarchy())
            Tweening().PunchScale(*this, *clock, glm::vec2(0.05f), 0.5f, 10, 1).SetUnscaled();
    }
    for (const auto& ref : clockBarImages_) {
        ui::Widget* hand = ref.Get();
        if (!hand || !hand->ActiveInHierarchy()) continue;
        // A quarter turn each second, so the hand keeps going round.
        const glm::vec3 to = hand->rect.rotation + glm::vec3(0, 0, -90);
        Tweening().Rotate(*this, *hand, to, 0.5f).SetUnscaled();
    }
}

void UIAnimationsSynchronizerGUI::StepBattleButton() {
    ui::Widget* button = battleButton_.Get();
    ui::Label* text = battleText_.Get();
    if (!button || !text) return;
    // During a search the scale and colour are written every frame and the pulse timer is held at
    // zero, so the first pulse comes a full 3 s after the search ends.
    if (SearchingForOpponent()) {
        animTimeBattle_ = 0;
        button->rect.scale = glm::vec2(1);
        text->color = kSearchingRed;
        return;
    }
    // White is restored only while no tween runs on the label; without the test this line would
    // overwrite the colour fade on every frame. It also clears the red once a search is over.
    if (!Tweening().IsTweening(text)) text->color = kWhite;
    if (animTimeBattle_ < kBattlePulseSeconds) return;
    animTimeBattle_ = 0;
    // The punch runs from 0.75 s to 1.75 s, the fade to the battle colour from 0 to 1 s and the
    // fade back until about 2 s, so the whole pulse fits into the 3 s period.
    Tweening().PunchScale(*this, *button, glm::vec2(0.025f), 1.0f, 4, 1).SetDelay(0.75f).SetUnscaled();
    Tweening()
        .Colour(*this, *text, battleTextColor_, 1.0f)
        .SetEase(engine::Ease::InOutCubic)
        .SetUnscaled()
        .OnComplete([this] {
            // The label is fetched again because it may have been destroyed during the first fade.
            if (ui::Label* t = battleText_.Get())
                Tweening().Colour(*this, *t, kWhite, 1.0f).SetEase(engine::Ease::InOutCubic).SetUnscaled();
        });
}

void UIAnimationsSynchronizerGUI::OnUpdate() {
    if (!awake_) return;
    const float dt = Time().unscaledDelta;
    animTimeShines_ += dt;
    animTimeChest_ += dt;
    animTimeClocks_ += dt;
    animTimeBattle_ += dt;
    StepShineCycle(dt);
    ApplyShine();
    // Despite its name, animRateShines_ paces the arrows and, doubled, the chests: 2.5 s and 5 s
    // by default. During a refresh the timer is not reset, so overdue arrows play on the first
    // frame after it.
    if (animTimeShines_ >= animRateShines_ && !refreshingArray_) {
        animTimeShines_ = 0;
        PlayArrows();
    }
    if (animTimeChest_ >= 2 * animRateShines_ && hub_) {
        animTimeChest_ = 0;
        PlayChests();
    }
    if (animTimeClocks_ >= kClockSeconds) {
        animTimeClocks_ = 0;
        TickClocks();
    }
    StepBattleButton();
}

void UIAnimationsSynchronizerGUI::OnDestroy() {
    LeavePlace();
}

}  // namespace ombrel::shell
