/*
 * Moves one shield between rest and search with tweens that belong to the owner. SetActive records
 * the resting position and starts the rest state, SetAnimationActive switches between the two
 * states, and Update turns the gears while searching. Bobbing and wobbling are chains in which
 * each step schedules the next, so each chain may be started only once at a time. Positions and
 * angles are computed from the recorded rest values, so an interrupted movement never shifts the
 * shield for good.
 */
#include "meta/progression/arena_shield_item.h"

#include "engine/scene/component.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "meta/cards/menu_services.h"

#include <stdexcept>
#include <utility>

namespace ombrel::progression {

namespace {

// Added once per Update call, without regard to elapsed time: at 60 calls a second a gear turns 45
// degrees per second.
constexpr float kGearDegreesPerFrame = 0.75f;
constexpr float kSearchScale = 1.1f;
constexpr float kRevealPunch = 0.15f;

template <class T>
T& Part(ui::Widget& root, std::string_view name) {
    auto* part = root.Find<T>(name);
    if (part == nullptr) throw std::runtime_error("the arena shield has no part " + std::string(name));
    return *part;
}

}  // namespace

ArenaShieldItem::ArenaShieldItem(engine::Component& owner, ui::Widget& root, int id, Look look)
    : owner_(owner), root_(root), id_(id), look_(look) {
    Ornament = &Part<ui::Widget>(root, "Ornament");
    TimerDummyPos = &Part<ui::Widget>(root, "TimerDummyPos");
    Weapons = {&Part<ui::Image>(root, "Weapon0"), &Part<ui::Image>(root, "Weapon1")};
    Gears = {&Part<ui::Image>(root, "Gear0"), &Part<ui::Image>(root, "Gear1")};
    ShieldImage = &Part<ui::Image>(root, "ShieldImage");
    ArenaLeague = &Part<ui::Image>(root, "ArenaLeague");
    Timer = &Part<ui::Label>(root, "Timer");
    button = &Part<ui::Button>(root, "ShieldButton");
    // The layout's angles are kept because RotateWeapons adds its random offset to them; adding it
    // to the current angle would let the cannons drift away.
    for (std::size_t i = 0; i < 2; ++i)
        weaponRest_[i] = Weapons[i]->rect.rotation.z;
}

bool ArenaShieldItem::Shown() const {
    return root_.Active();
}

void ArenaShieldItem::SetActive(const std::string& arenaSprite, const std::string& leagueSprite, bool league,
                                std::function<void()> openBrowser) {
    openBrowser_ = std::move(openBrowser);
    // The handler is added once and reads openBrowser_ at the click, so showing the shield again
    // replaces the callback without making one click call it twice.
    if (!buttonWired_) {
        buttonWired_ = true;
        button->onClick.Add(owner_.Life(), [this] {
            if (openBrowser_) openBrowser_();
        });
    }
    ShieldImage->sprite = arenaSprite;
    root_.SetActive(true);
    // Where the layout put the shield is where it rests; once it has moved, its position is
    // somewhere along a bob or a search's drop.
    if (!std::exchange(restKnown_, true)) initialPos = root_.rect.position;
    // Has to follow the recording of initialPos, since it moves the shield there.
    SetAnimationActive(true, false);
    Timer->rect.position = TimerDummyPos->rect.position;
    // RotateWeapons schedules itself without end, so a second start would leave two chains turning
    // the same cannon.
    if (!std::exchange(wobbling_, true)) {
        RotateWeapons(true);
        RotateWeapons(false);
    }
    ArenaLeague->SetActive(league);
    if (league) ArenaLeague->sprite = leagueSprite;
}

void ArenaShieldItem::SetAnimationActive(bool active, bool firstArenaShield) {
    auto& tweens = owner_.Tweening();
    const engine::TweenOwner owner(owner_);
    if (active) {
        // One bobbing at a time: a shield shown again must not start a second one beside the first.
        StopBobbing();
        tweens.Kill(&root_);
        // The bobbing begins only once the shield is back at rest, whether it comes from a search
        // or from the middle of a bob.
        tweens.Move(owner, root_, initialPos, kSettleSeconds).OnComplete([this] { MoveLogoUp(); });
        tweens.Scale(owner, root_, {1, 1}, kSettleSeconds);
        rotatingGears = false;
        tweens.Fade(owner, *Ornament, 1.0f, kSettleSeconds);
        // A fade-in still running from the search would make the timer visible again after its
        // alpha is set to 0.
        tweens.Kill(Timer);
        Timer->alpha = 0;
        return;
    }
    rotatingGears = true;
    // The first shield of a player still in the training yard keeps its ornament: there is
    // nothing to count there yet.
    if (!(firstArenaShield && id_ == 1)) {
        tweens.Fade(owner, *Ornament, 0.0f, kSettleSeconds);
        tweens.Fade(owner, *Timer, 1.0f, kSettleSeconds);
    }
    StopBobbing();
    tweens.Kill(&root_);
    // The sinking starts from the resting place, even if a bob had carried the shield elsewhere.
    // With a rest height of 200 and a drop of 60 it ends at 140.
    root_.rect.position = initialPos;
    tweens.Move(owner, root_, initialPos - glm::vec2(0, look_.searchDrop), kSettleSeconds);
    tweens.Scale(owner, root_, glm::vec2(kSearchScale), kSettleSeconds);
}

// Stops only the scheduled steps. A move already under way is ended by the callers' Kill on the
// root, and both are needed: a step left pending would start a new move later.
void ArenaShieldItem::StopBobbing() {
    for (auto& step : DelayedTweens)
        step.Kill();
}

void ArenaShieldItem::MoveLogoUp() {
    auto& tweens = owner_.Tweening();
    // The pause below counts from the start of this move, so MoveLogoDown takes over after 3.5 of
    // its 4 seconds.
    tweens.Move(owner_, root_, initialPos + glm::vec2(0, look_.bobHeight), kBobSeconds)
        .SetEase(engine::Ease::InOutCubic);
    DelayedTweens[0] = tweens.Call(owner_, kBobPause, [this] { MoveLogoDown(); });
}

void ArenaShieldItem::MoveLogoDown() {
    auto& tweens = owner_.Tweening();
    tweens.Move(owner_, root_, initialPos - glm::vec2(0, look_.bobHeight), kBobSeconds)
        .SetEase(engine::Ease::InOutCubic);
    DelayedTweens[1] = tweens.Call(owner_, kBobPause, [this] { MoveLogoUp(); });
}

void ArenaShieldItem::RotateWeapons(bool right) {
    ui::Image* weapon = Weapons[right ? 1 : 0];
    // The mirrored shield's right cannon swings the other way.
    const bool reversed = right && look_.mirrored;
    // The offset runs from -3 to 14 degrees, or from -14 to 3 when reversed: a cannon resting at
    // 10 ends between 7 and 24, or between -4 and 13.
    std::uniform_int_distribution<int> angle(reversed ? -14 : -3, reversed ? 3 : 14);
    // The shortest pause, 2.1 seconds, is longer than the longest turn, 2.0, so a turn is over
    // before the next one starts.
    std::uniform_real_distribution<float> turn(1.0f, 2.0f), pause(2.1f, 2.8f);
    const float degrees = weaponRest_[right ? 1 : 0] + static_cast<float>(angle(random_));
    auto& tweens = owner_.Tweening();
    tweens.Rotate(owner_, *weapon, {0, 0, degrees}, turn(random_));
    tweens.Call(owner_, pause(random_), [this, right] { RotateWeapons(right); });
}

void ArenaShieldItem::Update() {
    if (!rotatingGears) return;
    Gears[0]->rect.rotation.z -= kGearDegreesPerFrame;
    // Both gears turn the same way on an ordinary shield and opposite ways on the mirrored one.
    Gears[1]->rect.rotation.z += look_.mirrored ? kGearDegreesPerFrame : -kGearDegreesPerFrame;
}

void ArenaShieldItem::SetTimerText(const std::string& text) {
    Timer->SetText(text);
}

// Both callbacks are called without a test, so neither may be empty. The shield appears through
// `show`, which has to activate it.
void ArenaShieldItem::SetActiveDelayed(float delay, std::function<void()> show,
                                       std::function<void()> finished) {
    auto& tweens = owner_.Tweening();
    tweens.Call(owner_, delay, [this, show = std::move(show), finished = std::move(finished)] {
        show();
        cards::PlayUISound(protocol::E_UISound::PLAYER_LEVEL_UP);
        // One frame later, once the shield stands where it rests.
        owner_.Tweening().Call(owner_, 0.0f, [this, finished] { CompleteDelay(finished); });
    });
}

void ArenaShieldItem::CompleteDelay(std::function<void()> finished) {
    auto& tweens = owner_.Tweening();
    tweens.PunchScale(owner_, root_, glm::vec2(kRevealPunch), kSettleSeconds, 0, 1);
    // The hold of 0.75 seconds outlasts the punch of 0.5, so the scale is set to exactly 1 after
    // the punch has ended and before the caller goes on.
    tweens.Call(owner_, kRevealHoldSeconds, [this, finished = std::move(finished)] {
        root_.rect.scale = {1, 1};
        finished();
    });
}

}  // namespace ombrel::progression
