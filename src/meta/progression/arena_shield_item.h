#pragma once
// One shield of the home page: the picture of the player's arena between two cannons and two
// gears. At rest it bobs slowly up and down while the cannons wobble; while a rival is searched it
// sinks a little and grows, the gears turn and the search's seconds take the ornament's place. A
// promotion plays the reveal: navigation waits, the shield appears with a punch and the arena
// browser opens on the new arena.

#include "engine/tween/tween.h"

#include <glm/vec2.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>

namespace ombrel::engine {
class Component;
}
namespace ombrel::ui {
class Button;
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::progression {

class ArenaShieldItem {
public:
    static constexpr float kBobSeconds = 4.0f;
    static constexpr float kBobPause = 3.5f;
    static constexpr float kSettleSeconds = 0.5f;
    static constexpr float kRevealHoldSeconds = 0.75f;

    struct Look {
        float bobHeight = 8;
        float searchDrop = 60;
        bool mirrored = false;
    };
    // `root` holds the named parts of the shield template; tweens belong to `owner`.
    ArenaShieldItem(engine::Component& owner, ui::Widget& root, int id, Look look);

    int Id() const { return id_; }
    // `openBrowser` is what the shield's button and the reveal call.
    void SetActive(const std::string& arenaSprite, const std::string& leagueSprite, bool league,
                   std::function<void()> openBrowser);
    void SetAnimationActive(bool active, bool firstArenaShield);
    // The reveal after a promotion; `finished` releases what the caller blocked.
    void SetActiveDelayed(float delay, std::function<void()> show, std::function<void()> finished);
    void SetTimerText(const std::string& text);
    // Every frame: the gears while searching.
    void Update();

    bool Searching() const { return rotatingGears; }
    bool Shown() const;
    glm::vec2 RestingPosition() const { return initialPos; }
    const ui::Widget& Root() const { return root_; }

private:
    void MoveLogoUp();
    void MoveLogoDown();
    void StopBobbing();
    void RotateWeapons(bool right);
    void CompleteDelay(std::function<void()> finished);

    engine::Component& owner_;
    ui::Widget& root_;
    int id_;
    Look look_;
    ui::Widget *Ornament = nullptr, *TimerDummyPos = nullptr;
    std::array<ui::Image*, 2> Weapons{};
    std::array<ui::Image*, 2> Gears{};
    std::array<float, 2> weaponRest_{};
    ui::Image *ShieldImage = nullptr, *ArenaLeague = nullptr;
    ui::Label* Timer = nullptr;
    ui::Button* button = nullptr;
    std::function<void()> openBrowser_;
    // The bobbing's pending steps, so that a search can stop them.
    std::array<engine::Tween, 2> DelayedTweens{};
    bool rotatingGears = false;
    bool buttonWired_ = false;
    bool wobbling_ = false;
    bool restKnown_ = false;
    glm::vec2 initialPos{0};
    std::mt19937 random_{std::random_device{}()};
};

}  // namespace ombrel::progression
