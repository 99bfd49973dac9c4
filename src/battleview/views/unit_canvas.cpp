/*
 * Keeps the whole display as plain values (fills, colours, offsets, flags) that tweens move over
 * time and Draw reads afresh on every late update. Init chooses the side colour and starts the
 * deploy clock, and OnChangeState ends that clock. Health, shield and floating text each have
 * their own tweens, which write back through setters captured on this object. A new hit completes
 * the previous hit's stored tweens before it starts its own, so its fill starts where the last one
 * was heading.
 */
#include "battleview/views/unit_canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "battleview/views/world_marks.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

constexpr render::Color kSpentColor{1, 81 / 255.0f, 81 / 255.0f, 1};
constexpr render::Color kGainedColor{81 / 255.0f, 1, 81 / 255.0f, 1};
// The wait and the fade add up to the rise, 1 + 1.5 = 2.5, so a text reaches its full height just
// as it becomes transparent.
constexpr float kFloatWait = 1, kFloatFade = 1.5f, kFloatRise = 2.5f;
constexpr float kRiseDistance = 0.9f;

glm::vec4 Vec(render::Color c) {
    return {c.r, c.g, c.b, c.a};
}
render::Color Col(glm::vec4 v) {
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

// Each current value goes in as the fallback. The side colours are copied by Init, so changing
// them here afterwards does not recolour a canvas already set up, while the shield colour and
// height are read at the time of use.
void UnitCanvas::Configure(const engine::Fields& fields) {
    blueColor = Col(fields.Colour("blueColor", Vec(blueColor)));
    colorRed = Col(fields.Colour("colorRed", Vec(colorRed)));
    shieldColor = Col(fields.Colour("shieldColor", Vec(shieldColor)));
    _hitBlinkDuration = fields.Float("hitBlinkDuration", _hitBlinkDuration);
    height = fields.Float("height", height);
}

// Every owner other than LOCAL gets colorRed. The clock starts running here and keeps being drawn,
// even once full, until OnChangeState reports a state other than SPAWNING.
void UnitCanvas::Init(E_Owner owner, int level, float deployTimer) {
    originalColor_ = owner == E_Owner::LOCAL ? blueColor : colorRed;
    healthColor_ = originalColor_;
    levelText_ = std::to_string(level);
    auto& tweens = GetWorld().Tweening();
    clock_ = {true, 0, 0, 0};
    // A timer of zero or less becomes 0.01, so the clock tweens always have a positive duration.
    const float time = std::max(deployTimer, 0.01f);
    clockTweens_[0] = tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "clockFill"), [this] { return clock_.fill; },
        [this](float v) { clock_.fill = v; }, 1.0f, time);
    clockTweens_[0].SetEase(engine::Ease::Linear);
    clockTweens_[1] = tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "clockHand"), [this] { return clock_.handDegrees; },
        [this](float v) { clock_.handDegrees = v; }, -360.0f, time);
    clockTweens_[1].SetEase(engine::Ease::Linear);
    // With a 1 second timer the punch starts at 0.75 and lasts 0.25, ending with the dial. A timer
    // under 0.25 gives a delay of 0, not a negative one.
    clockTweens_[2] = tweens.Call(*this, std::max(time - 0.25f, 0.0f), [this] {
        if (!clock_.running) return;
        GetWorld().Tweening().Punch(
            *this, engine::PropertyKey::Of(this, "clockPunch"), [this] { return glm::vec3(clock_.punch); },
            [this](glm::vec3 v) { clock_.punch = v.x; }, glm::vec3(0.15f), 0.25f, 0, 1);
    });
    clockTweens_[2].SetUnscaled();
}

// Shield bar, clock and floating text are left alone. The health bar is only hidden until the next
// OnDamageTaken with a fill below 1.
void UnitCanvas::Hide(bool turret) {
    healthShown_ = false;
    if (turret) {
        levelFrameShown_ = false;
        ownerMarkerShown_ = false;
    }
}

void UnitCanvas::KillFloating() {
    for (auto& tween : floatTweens_)
        tween.Kill();
}

void UnitCanvas::StartFloating(std::string text, render::Color color) {
    floatingText_ = std::move(text);
    floatingColor_ = color;
    floatingAlpha_ = 1;
    auto& tweens = GetWorld().Tweening();
    // The fade is created only when the wait is over, so the third slot is filled late. Killing
    // the first slot during the wait prevents the fade altogether.
    floatTweens_[0] = tweens.Call(*this, kFloatWait, [this] {
        floatTweens_[2] = GetWorld().Tweening().To<float>(
            *this, engine::PropertyKey::Of(this, "floatAlpha"), [this] { return floatingAlpha_; },
            [this](float v) { floatingAlpha_ = v; }, 0.0f, kFloatFade);
    });
    floatTweens_[0].SetUnscaled();
    floatTweens_[1] = tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "floatRise"), [this] { return floatingRise_; },
        [this](float v) { floatingRise_ = v; }, kRiseDistance, kFloatRise);
}

void UnitCanvas::PlayEnergyAnimation(int cost) {
    if (cost <= 0) return;
    energyStartRise_ = floatingRise_;
    floatingPicture_ = -1;
    StartFloating("-" + std::to_string(cost), kSpentColor);
}

void UnitCanvas::PlayCollectAnimation(int add, int type) {
    // The old tweens must stop before the text and rise are replaced. Otherwise a gain shown 0.5
    // seconds after a spend would begin to fade after half its wait, and the old rise would go on
    // moving it.
    KillFloating();
    floatingPicture_ = type;
    // The gain starts at the height recorded by the last energy animation, or at 0 if there was
    // none.
    floatingRise_ = energyStartRise_;
    StartFloating("+" + std::to_string(add), kGainedColor);
}

void UnitCanvas::OnDamageTaken(float fill, int /*currentHealth*/, bool isDamage) {
    // A fill of 1 hides the bar at once, without waiting for the tween below to reach it.
    healthShown_ = fill < 1;
    auto& tweens = GetWorld().Tweening();
    for (auto& tween : healthTweens_)
        tween.Complete();
    healthTweens_[0] = tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "healthFill"), [this] { return healthFill_; },
        [this](float v) { healthFill_ = v; }, fill, _hitBlinkDuration);
    healthTweens_[0].SetEase(engine::Ease::OutQuint);
    // Damage flashes white and healing green. With a blink of 0.1 the flash takes 0.1 to arrive
    // and another 0.1 to return to the side colour.
    const render::Color flash = isDamage ? render::colors::White : render::Color{0, 1, 0, 1};
    auto colour = [this](render::Color to, float seconds) {
        return GetWorld().Tweening().To<glm::vec4>(
            *this, engine::PropertyKey::Of(this, "healthColor"), [this] { return Vec(healthColor_); },
            [this](glm::vec4 v) { healthColor_ = Col(v); }, Vec(to), seconds);
    };
    healthTweens_[1] = colour(flash, _hitBlinkDuration);
    // The local lambda is captured by copy because the callback runs after this function has
    // returned.
    healthTweens_[1].SetEase(engine::Ease::Linear).OnComplete([this, colour] {
        colour(originalColor_, _hitBlinkDuration).SetEase(engine::Ease::Linear);
    });
}

void UnitCanvas::OnChangeState(sim::E_UnitState state) {
    // Later state changes return here because the clock is stopped only once. Killing its tweens
    // also cancels a punch that has not started yet.
    if (state == sim::E_UnitState::SPAWNING || !clock_.running) return;
    for (auto& tween : clockTweens_)
        tween.Kill();
    clock_.running = false;
}

// The value only switches the bar on or off; its size is not shown. Each positive value refills
// the bar and resets its colour.
void UnitCanvas::OnUnitShielded(float value) {
    shieldShown_ = value > 0;
    if (shieldShown_) {
        shieldFill_ = 1;
        shieldBarColor_ = shieldColor;
    }
}

// Only the fill and colour change here. A fill of 0 leaves an empty bar on show until
// OnUnitShielded receives a value of zero or less.
void UnitCanvas::OnUnitShieldDamaged(float fill) {
    auto& tweens = GetWorld().Tweening();
    for (auto& tween : shieldTweens_)
        tween.Complete();
    shieldTweens_[0] = tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "shieldFill"), [this] { return shieldFill_; },
        [this](float v) { shieldFill_ = v; }, std::clamp(fill, 0.0f, 1.0f), _hitBlinkDuration);
    shieldTweens_[0].SetEase(engine::Ease::OutQuint);
    // The tween key says shieldColor, but the value moved is shieldBarColor_. The configured
    // shieldColor stays untouched, as it is the colour to return to.
    auto colour = [this](render::Color to) {
        return GetWorld().Tweening().To<glm::vec4>(
            *this, engine::PropertyKey::Of(this, "shieldColor"), [this] { return Vec(shieldBarColor_); },
            [this](glm::vec4 v) { shieldBarColor_ = Col(v); }, Vec(to), _hitBlinkDuration);
    };
    shieldTweens_[1] = colour(render::colors::White);
    shieldTweens_[1].SetEase(engine::Ease::Linear).OnComplete([this, colour] {
        colour(shieldColor).SetEase(engine::Ease::Linear);
    });
}

void UnitCanvas::OnLateUpdate() {
    Draw();
}

void UnitCanvas::Draw() const {
    MarkFrame frame;
    // Nothing is drawn for an inactive or disabled canvas, or when no mark frame can be had.
    if (!const_cast<UnitCanvas*>(this)->ActiveAndEnabled() || !CurrentMarkFrame(GetWorld(), frame)) return;
    const glm::vec3 base = Object().Position() + glm::vec3(0, height, 0);
    const render::Color shade{0.05f, 0.07f, 0.14f, 0.8f};
    constexpr float kBarWidth = 1.3f, kBarHeight = 0.2f;
    if (healthShown_) DrawBar(frame, base, kBarWidth, kBarHeight, healthFill_, shade, healthColor_);
    if (shieldShown_) {
        DrawBar(frame, base + frame.up * 0.24f, kBarWidth, kBarHeight * 0.8f, shieldFill_, shade,
                shieldBarColor_);
    }
    // Half the bar's width plus a margin, 0.65 + 0.22 = 0.87 units to the left of the base. The
    // badge keeps this place even when the bar is hidden.
    const glm::vec3 badge = base - frame.right * (kBarWidth * 0.5f + 0.22f);
    if (levelFrameShown_ && !levelText_.empty()) {
        DrawDisc(frame, badge, 0.5f, originalColor_);
        DrawNumber(frame, levelText_, badge, 0.24f, render::colors::White);
    }
    if (ownerMarkerShown_)
        DrawDisc(frame, Object().Position() + glm::vec3(0, 0.04f, 0), 0.18f, originalColor_.WithAlpha(0.7f));
    if (clock_.running) {
        const glm::vec3 dial = base + frame.up * 0.45f;
        // A punch of 0.15 enlarges the dial from 0.55 to 0.6325, and the bar and hand scale with
        // it.
        const float size = 0.55f * (1 + clock_.punch);
        DrawDisc(frame, dial, size, shade);
        DrawBar(frame, dial, size * 0.9f, size * 0.22f, clock_.fill, shade, render::colors::White);
        // The tween runs down to -360, so the sign is turned. At -90 the angle is 90 degrees,
        // where sine is 1 and cosine 0, which puts the hand directly to the right: it starts at
        // the top and goes clockwise.
        const float a = glm::radians(-clock_.handDegrees);
        DrawDisc(frame, dial + (frame.right * std::sin(a) + frame.up * std::cos(a)) * (size * 0.3f),
                 size * 0.22f, *render::Color::FromHex("#FFB527"));
    }
    if (floatingAlpha_ > 0 && !floatingText_.empty()) {
        // As the rise goes from 0 to 0.9, the text climbs from 0.7 to 1.6 units above the base.
        DrawNumber(frame, floatingText_, base + frame.up * (0.7f + floatingRise_), 0.42f,
                   floatingColor_.WithAlpha(floatingAlpha_));
    }
}

}  // namespace ombrel::battleview
