#pragma once
// Quick chat: a button that opens a panel of preset messages, and two speech bubbles, the local
// player's and the rival's, that show the messages the battle reports (own ones included). Ids 0
// to 5 are texts, ids from 6 pictures. The id comes from the other player's device unchecked, so
// an id past the pictures the game has is dropped and a negative one shows "What?".

#include "battleview/hud/hud_context.h"
#include "engine/tween/tween.h"

#include <optional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::battleview::hud {

class GameplayGUIChatManager {
public:
    static constexpr int kTextMessages = 6;

    explicit GameplayGUIChatManager(const HudContext& hud);

    // Toggles the panel, or closes it when forced.
    void OpenAnimation(bool forceClose);
    void ShowMessage(int player, int messageID);
    void MuteEnemy(bool mute) { enemyMuted = mute; }

    ui::Button& ChatButton() const { return *chatButton_; }
    // The panel is open: turret buttons and lane junctions ignore taps meanwhile.
    bool opened = false;
    bool enemyMuted = false;

    // The text of a message id; none for a picture.
    static std::optional<std::string> MessageText(int messageID);

private:
    struct Bubble {
        ui::Widget* textContainer;
        ui::Label* text;
        ui::Widget* imageContainer;
        ui::Image* image;
        engine::Tween running;
    };
    void Play(Bubble& bubble, ui::Widget& shown);

    HudContext hud_;
    ui::Button* chatButton_;
    ui::Widget* panel_;
    std::vector<std::string> chatImages_;
    Bubble bubbles_[2];  // local, rival
    float animPunchForce_, animStartTime_, animFinishTime_, showTime_;
    int animVibrato_, animElastic_;
};

}  // namespace ombrel::battleview::hud
