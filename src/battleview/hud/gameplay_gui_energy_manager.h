#pragma once
// The local player's energy: ten segments, the count, the segment being refilled and a lightning
// flicker while the bar is full. Whole segments come only from the battle (its energy events,
// forwarded by the battle manager); the growing segment is a prediction from the frame time and
// the regeneration settings, so it moves smoothly between events. The prediction stops at a full
// period and waits for the battle's event: it never runs ahead by more than one segment.

#include "battleview/hud/hud_context.h"

#include <vector>

namespace ombrel::ui {
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIEnergyManager {
public:
    static constexpr int kSegments = 10;

    explicit GameplayGUIEnergyManager(const HudContext& hud);

    void AddEnergyBar(int addingEnergy, bool keepProgress);
    void RemoveEnergyBar(int usingEnergy);
    void SetEnergyx2();
    void OvertimeEnergyRegen();
    // The match began: prediction starts from an empty segment.
    void MatchStarted();
    void Step();

    // Published for the card hand: the values from before this frame's prediction.
    int Energy() const { return published_.energy; }
    float FillAmount() const { return published_.fill; }

    float RegenMultiplier() const { return regenMultiplier_; }
    // Seconds to regenerate one segment; 0 when the settings give none.
    float RegenPeriod() const;

private:
    void SetCurrentEnergyText(int count);
    void StartLightning();
    void StopLightning();
    void LightningCycle();
    void DrawPrediction();

    HudContext hud_;
    std::vector<ui::Image*> off_, on_;
    ui::Widget* lightning_;
    std::vector<ui::Widget*> lightningImages_;
    ui::Label* countText_;
    ui::Label* regenText_;
    float lightningTime_;

    int energy_ = 0;
    float fillSeconds_ = 0;
    float regenMultiplier_ = 1;
    bool matchStarted_ = false;
    bool lightningOn_ = false;
    struct Published {
        int energy = 0;
        float fill = 0;
    } published_;
};

}  // namespace ombrel::battleview::hud
