/*
 * Shows the energy as lit segments plus a predicted fill of the next one. The count rises in
 * AddEnergyBar and falls in RemoveEnergyBar; Step merely advances fillSeconds_ towards the
 * regeneration period and then waits, so the prediction grants no energy by itself. A full bar
 * halts the prediction and starts the lightning loop, which runs until Step sees that the count
 * has dropped.
 */
#include "battleview/hud/gameplay_gui_energy_manager.h"

#include "battleview/hud/hud_format.h"
#include "data/game_meta_data_db.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <algorithm>

namespace ombrel::battleview::hud {

namespace {
constexpr glm::vec4 kNoEnergyRed{1.0f, 0.294f, 0.294f, 1.0f};
}

GameplayGUIEnergyManager::GameplayGUIEnergyManager(const HudContext& hud)
    : hud_(hud),
      lightning_(&hud.Get<ui::Widget>("EnergyLightning")),
      countText_(&hud.Get<ui::Label>("CurrentEnergyText")),
      regenText_(&hud.Get<ui::Label>("Energyx2Text")),
      lightningTime_(hud.Number("LightningAnimTime")) {
    for (int i = 0; i < kSegments; ++i) {
        off_.push_back(&hud.Get<ui::Image>("EnergyOff" + std::to_string(i)));
        on_.push_back(&hud.Get<ui::Image>("EnergyOn" + std::to_string(i)));
        off_.back()->SetFillAmount(0);
        on_.back()->rect.scale = glm::vec2(0);
    }
    for (std::size_t i = 0; i < lightning_->ChildCount(); ++i)
        lightningImages_.push_back(lightning_->Child(i));
    lightning_->alpha = 0;
    regenText_->alpha = 0;
    countText_->SetText("0");
}

// Zero means no regeneration, for a missing configuration as for a super speed multiplier that is
// not positive, and callers test for it before dividing. In super speed, a period of 2 with
// multiplier 4 becomes 0.5.
float GameplayGUIEnergyManager::RegenPeriod() const {
    const auto* meta = hud_.services.meta;
    if (!meta || !meta->GeneralGameConfig) return 0;
    const auto& config = *meta->GeneralGameConfig;
    float period = config.StandardEnergyRegenTime;
    if (hud_.SubMode() == protocol::E_GameSubMode::SUPER_SPEED) {
        if (config.SuperSpeedEnergyMultiplier <= 0) return 0;
        period /= config.SuperSpeedEnergyMultiplier;
    }
    return std::max(period, 0.0f);
}

void GameplayGUIEnergyManager::MatchStarted() {
    matchStarted_ = true;
    fillSeconds_ = 0;
}

void GameplayGUIEnergyManager::Step() {
    const float period = RegenPeriod();
    // Published before this tick's advance, so readers get the state as it stood when the step
    // began.
    published_ = {energy_, period > 0 ? fillSeconds_ / period : 0};
    if (energy_ >= kSegments) {
        if (!lightningOn_) StartLightning();
        return;
    }
    if (lightningOn_) StopLightning();
    // The test precedes the addition, so the last tick may end slightly past the period: with a
    // period of 1, 0.99 plus 0.02 gives 1.01, and then growth stops.
    if (period > 0 && fillSeconds_ < period && matchStarted_ && regenMultiplier_ != 0) {
        fillSeconds_ += hud_.Time().delta * regenMultiplier_;
        DrawPrediction();
    }
}

void GameplayGUIEnergyManager::DrawPrediction() {
    const float period = RegenPeriod();
    if (energy_ < kSegments && period > 0)
        off_[static_cast<std::size_t>(energy_)]->SetFillAmount(fillSeconds_ / period);
}

void GameplayGUIEnergyManager::AddEnergyBar(int addingEnergy, bool keepProgress) {
    // Clamping keeps energy_ within the segment count, so the indexing below stays in range; with
    // two segments free, adding 5 lights 2.
    const int adding = std::clamp(addingEnergy, 0, kSegments - energy_);
    for (int i = 0; i < adding; ++i) {
        ui::Image* segment = on_[static_cast<std::size_t>(energy_)];
        off_[static_cast<std::size_t>(energy_)]->SetFillAmount(0);
        ++energy_;
        hud_.Tweens().Scale(hud_.owner, *segment, glm::vec2(1), 0.05f).OnComplete([this] {
            // Energy may have been spent while the segment grew, so the top is looked up again and
            // an empty bar is skipped.
            if (energy_ == 0) return;
            ui::Image* top = on_[static_cast<std::size_t>(energy_ - 1)];
            hud_.Tweens().PunchScale(hud_.owner, *top, glm::vec2(0.25f), 0.05f, 10, 1).OnComplete([top] {
                top->rect.scale = glm::vec2(1);
            });
        });
    }
    SetCurrentEnergyText(energy_);
    if (!keepProgress) fillSeconds_ = 0;
    DrawPrediction();
}

void GameplayGUIEnergyManager::RemoveEnergyBar(int usingEnergy) {
    // Negative use counts as zero. With 7 lit, using 4 leaves 3 and clears index 3 upwards.
    const int remaining = std::max(0, energy_ - std::max(usingEnergy, 0));
    for (int i = remaining; i < kSegments; ++i) {
        off_[static_cast<std::size_t>(i)]->SetFillAmount(0);
        // A segment still growing would otherwise light up again after being spent.
        hud_.Tweens().Kill(on_[static_cast<std::size_t>(i)]);
        on_[static_cast<std::size_t>(i)]->rect.scale = glm::vec2(0);
    }
    // Spending from a full bar restarts the battle's regeneration clock; otherwise it runs on.
    if (energy_ == kSegments) fillSeconds_ = 0;
    // Assigned after the full-bar test, which needs the count from before the spending.
    energy_ = remaining;
    SetCurrentEnergyText(energy_);
    DrawPrediction();
}

void GameplayGUIEnergyManager::SetCurrentEnergyText(int count) {
    if (count > kSegments) return;
    countText_->SetText(std::to_string(count));
    PunchNumber(hud_, *countText_, 0.25f, 0.05f);
}

void GameplayGUIEnergyManager::SetEnergyx2() {
    // The fade started at the end loops without limit, so a repeated call has to stop the earlier
    // one first.
    hud_.Tweens().Kill(regenText_);
    regenText_->rect.scale = glm::vec2(1);
    regenText_->alpha = 1;
    hud_.Tweens().PunchScale(hud_.owner, *regenText_, glm::vec2(0.1f), 0.3f, 7, 0.3f);
    regenMultiplier_ = 2;
    if (hud_.showBanner) hud_.showBanner("Time");
    hud_.Tweens().Fade(hud_.owner, *regenText_, 0.5f, 0.25f).SetLoops(-1, engine::LoopKind::Yoyo);
}

void GameplayGUIEnergyManager::OvertimeEnergyRegen() {
    const auto* meta = hud_.services.meta;
    regenMultiplier_ = meta && meta->GeneralGameConfig ? meta->GeneralGameConfig->OvertimeRegenMultiplier : 0;
    if (regenMultiplier_ != 0) {
        // The digit 2 in the label is swapped for the multiplier, so a label of x2 with multiplier
        // 3 becomes x3.
        regenText_->SetText(ReplaceAll(regenText_->Text(), "2", FormatNumber(regenMultiplier_)));
        return;
    }
    regenText_->color = kNoEnergyRed;
    regenText_->SetTerm("BattleTexts/NoEnergy", HudContext::Text("BattleTexts/NoEnergy"));
    for (ui::Image* segment : off_)
        segment->SetFillAmount(0);
}

void GameplayGUIEnergyManager::StartLightning() {
    lightningOn_ = true;
    for (ui::Widget* image : lightningImages_)
        image->rect.scale = glm::vec2(1);
    LightningCycle();
}

void GameplayGUIEnergyManager::LightningCycle() {
    auto& tweens = hud_.Tweens();
    for (ui::Widget* image : lightningImages_) {
        tweens.PunchScale(hud_.owner, *image, glm::vec2(0.15f), lightningTime_, 10, 1);
    }
    auto sequence = tweens.NewSequence(hud_.owner);
    sequence.Append(tweens.Fade(hud_.owner, *lightning_, 0.75f, lightningTime_));
    sequence.Append(tweens.Fade(hud_.owner, *lightning_, 0.0f, lightningTime_));
    // Each cycle starts the next one, and the flag check ends the chain once the lightning is off.
    sequence.AppendCallback([this] {
        if (lightningOn_) LightningCycle();
    });
}

void GameplayGUIEnergyManager::StopLightning() {
    lightningOn_ = false;
    hud_.Tweens().Kill(lightning_);
    lightning_->alpha = 0;
    for (ui::Widget* image : lightningImages_) {
        hud_.Tweens().Kill(image);
        image->rect.scale = glm::vec2(1);
    }
}

}  // namespace ombrel::battleview::hud
