#pragma once
// The versus banner at the start of every battle that is not a tutorial: both players' names,
// trophies and levels fly in around the arena's shield and a VS mark, hold for a moment, then
// shrink into the HUD's top corners, where they stay for the battle. The names are the players'
// own and are shown exactly as typed.

#include "battleview/hud/hud_context.h"
#include "engine/tween/tween.h"

#include <functional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Label;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIVersusManager {
public:
    explicit GameplayGUIVersusManager(const HudContext& hud);

    void ShowVersus(const std::string& localPlayerName, int localPlayerCups, int localPlayerLevel,
                    const std::string& rivalPlayerName, int rivalPlayerCups, int rivalPlayerLevel,
                    std::function<void()> onFinishedShowAnimationCallback);
    // The skip: the banner ends at once; the blocks' moves into the corners still play.
    void CompleteSeq();

    bool Running() const { return seq_.IsActive(); }

private:
    void Arrive(ui::Widget& block, const ui::Widget& marker, float overshoot, engine::Tween& handle);
    void Finish();

    HudContext hud_;
    float speed_;
    float overshoot_;
    ui::Widget* overlay_;
    ui::Button* completeSeqButton_;
    ui::Widget* background_;
    ui::Widget* base_;
    ui::Widget* shield_;
    std::vector<ui::Widget*> arenaShields_;
    ui::Widget* vsImage_;
    ui::Widget* vsText_;
    ui::Widget* localContainer_;
    ui::Widget* rivalContainer_;
    ui::Widget* localCups_;
    ui::Widget* rivalCups_;
    glm::vec2 vsFinal_, localCupPos_, rivalCupPos_;
    const ui::Widget *localCentre_, *rivalCentre_, *localFinal_, *rivalFinal_;
    ui::Label *localName_, *localCupsText_, *localLevel_, *rivalName_, *rivalCupsText_, *rivalLevel_;
    engine::Sequence seq_;
    engine::Tween localTweener_, rivalTweener_;
    std::function<void()> onFinished_;
};

}  // namespace ombrel::battleview::hud
