#pragma once
// The result screen at the end of a battle: both players' names under their shields, the stars
// each side won, the result banner with its stinger and celebration, the trophies, gold and chest
// the backend granted (in the modes that pay rewards), then Continue. The winner's trumpets and
// aura beat until the player leaves; the result music loop starts three seconds after the result
// animations begin.

#include "battleview/hud/hud_context.h"
#include "engine/tween/tween.h"
#include "protocol/shared_enums.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIResultManager {
public:
    static constexpr int kMaxStars = 3;
    static constexpr int kNoCupsChange = -999;

    explicit GameplayGUIResultManager(const HudContext& hud);

    void ShowResults(protocol::E_GameResults gameResult, const std::string& localPlayerName,
                     int localStarsAchieved, const std::string& rivalPlayerName, int rivalStarsAchieved,
                     int rewardCups, int rewardCoins, protocol::E_ChestType rewardChest);
    void SetButtonCallback(std::function<void()> action);
    // The skip: the music loop starts and every step shows at once.
    void CompleteSeq();
    // Back to the state the sequence starts from; every running tween is stopped a moment later.
    void ResetResult();
    // Auras turn and the music loop waits out its delay.
    void Step();

    int LocalStarsAchieved() const { return sides_[0].starsAchieved; }
    int RivalStarsAchieved() const { return sides_[1].starsAchieved; }
    // The reward tiles shown, in order: their texts.
    std::vector<std::string> ShownRewards() const;

private:
    struct Side {
        ui::Widget* aura;
        ui::Widget* trumpets;
        ui::Widget* shield;
        std::vector<ui::Widget*> arenaShields;
        ui::Image* starsContainer;
        ui::Widget* starsPivot;
        glm::vec2 starsFinal, starsStart;
        std::vector<ui::Widget*> stars;
        ui::Label* name;
        int starsAchieved = 0;
    };
    struct Tile {
        ui::Image* slot;
        ui::Widget* holder;
        ui::Label* text;
    };
    void ApplyStartState();
    void ShowStars(Side& side, float at);
    void ShowResultAnimations();
    void Celebrate(Side& winner, Side& loser, float tilt);
    void ResultTrumpetsBeat(Side& winner);
    void ShowRewards();
    void FillTile(std::size_t& next, const std::string& sprite, const std::string& text, glm::vec4 textColour,
                  glm::vec4 tint = glm::vec4(1));
    void PlayLoopBG();

    HudContext hud_;
    float speed_;
    float victoryPointTimerModifier_;
    ui::Widget* screen_;
    ui::Button* continueButton_;
    ui::Button* completeSeqButton_;
    ui::Image* background_;
    std::array<glm::vec4, 3> backgroundColours_;
    std::array<ui::Widget*, 3> banners_;  // draw, victory, defeat
    std::string victoryHolderSprite_, defeatHolderSprite_, coinsSprite_, cupsSprite_, chestSprite_;
    std::array<Side, 2> sides_;  // local, rival
    std::vector<Tile> tiles_;
    std::vector<std::string> shownRewards_;
    ui::Widget* victoryParticles_;
    ui::Widget* defeatParticles_;

    engine::Sequence seq_;
    protocol::E_GameResults result_ = protocol::E_GameResults::NONE;
    int rewardCups_ = 0, rewardCoins_ = 0;
    protocol::E_ChestType rewardChest_ = protocol::E_ChestType::NONE;
    bool playLoopBg_ = false;
    float playLoopTimer_ = 0;
};

}  // namespace ombrel::battleview::hud
