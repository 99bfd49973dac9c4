/*
 * Plays the animation for each scored star. AddStar raises the side's counter at once, lights the
 * next centre icon and sends a flying star to the side's corner, and the corner label follows at
 * the end of that sequence. sides_ is indexed by HUD side but flyingStars_ by board side, so
 * AddStar converts one into the other before calling Fly.
 */
#include "battleview/hud/gameplay_gui_stars_manager.h"

#include "battleview/hud/hud_format.h"
#include "data/game_constants.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"

namespace ombrel::battleview::hud {
namespace {

// Both are moments on the timeline of Fly: at 1.76 the star leaves for the corner, at 2.26 the
// count rises. The trip lasts StarsAnimationSpeed, so with 0.5 the star lands at 1.76 + 0.5 =
// 2.26, exactly when the label changes. Changing one of the three values shifts that match.
constexpr float kCenterHideDelay = 2.26f;
constexpr float kFlightEnd = 1.76f;

std::string Prefixed(const char* side, const char* part, int i) {
    return std::string(side) + part + std::to_string(i);
}

}  // namespace

GameplayGUIStarsManager::GameplayGUIStarsManager(const HudContext& hud)
    : hud_(hud),
      flights_(&hud.Get<ui::Widget>("StarFlights")),
      generalAnimationSpeed_(hud.Number("StarsAnimationSpeed")),
      achievedStarsScale_(hud.Number("achievedStarsScale")) {
    const char* names[2] = {"Local", "Rival"};
    for (int s = 0; s < 2; ++s) {
        Side& side = sides_[static_cast<std::size_t>(s)];
        side.count = &hud.Get<ui::Label>(std::string(names[s]) + "StarsCount");
        side.topStar = &hud.Get<ui::Widget>(std::string(names[s]) + "TopStar");
        side.container = &hud.Get<ui::Widget>(std::string(names[s]) + "CenterStars");
        side.endAnchor = &hud.Get<ui::Widget>(std::string(names[s]) + "StarsEnd");
        side.container->alpha = 0;
        // Starting health decides how many star widgets each side needs in the layout, and through
        // the size of upStars it also sets the limit in AddStar.
        for (int i = 0; i < data::GameConstants::k_initialPlayerHealth; ++i) {
            side.centerStars.push_back(&hud.Get<ui::Widget>(Prefixed(names[s], "CenterStar", i)));
            side.upStars.push_back(&hud.Get<ui::Widget>(Prefixed(names[s], "UpStar", i)));
            side.centerStars.back()->rect.scale = glm::vec2(0);
            auto& flying = hud.Get<ui::Widget>("Side" + std::to_string(s) + "Star" + std::to_string(i));
            flying.SetActive(false);
            flyingStars_[static_cast<std::size_t>(s)].push_back(&flying);
        }
    }
}

void GameplayGUIStarsManager::AddStar(bool isLocal) {
    Side& side = sides_[isLocal ? 0 : 1];
    // The star number indexes upStars, centerStars and flyingStars_, which have equal length, so
    // this check protects all three.
    if (side.stars >= static_cast<int>(side.upStars.size())) return;
    const int star = side.stars++;
    ShowCenter(side, star);
    // In a replay recorded by the guest the battle's player indices are the other way round.
    const bool scorerIsLocalPlayer = hud_.GuestReplay() ? !isLocal : isLocal;
    const int local = hud_.LocalPlayerIndex();
    // Board sides are 0 and 1, so 1 - local is the opponent: with local index 1, a rival star
    // belongs to board side 0. The HUD side passed first stays as given, even in a guest replay.
    Fly(side, scorerIsLocalPlayer ? local : 1 - local, star);
}

void GameplayGUIStarsManager::ShowCenter(Side& side, int star) {
    auto& tweens = hud_.Tweens();
    // Cancels the hide still pending from an earlier star, so the display stays up for a full
    // delay after the latest one. Stars at 0 and 1.0 start the fade-out at 3.26, not at 2.26.
    side.hiding.Kill();
    ui::Widget* container = side.container;
    side.hiding = tweens
                      .Call(hud_.owner, kCenterHideDelay,
                            [this, container] {
                                hud_.Tweens()
                                    .Fade(hud_.owner, *container, 0.0f, generalAnimationSpeed_ / 5)
                                    .SetUnscaled();
                            })
                      .SetUnscaled();
    tweens.Fade(hud_.owner, *container, 1.0f, generalAnimationSpeed_ / 5).SetUnscaled();
    ui::Widget* icon = side.centerStars[static_cast<std::size_t>(star)];
    tweens.Scale(hud_.owner, *icon, glm::vec2(1), 0.15f).OnComplete([this, icon] {
        hud_.Tweens().PunchScale(hud_.owner, *icon, glm::vec2(0.15f), 0.15f, 10, 1);
    });
}

glm::vec2 GameplayGUIStarsManager::CanvasPositionOver(int boardSide, int star) const {
    const HudLinks& links = hud_.Links();
    std::optional<glm::vec2> viewport;
    // Both links are needed, and the anchor lookup may still return nothing; in each of these
    // cases viewport stays empty and the fallback position is used.
    if (links.starAnchor && links.worldToViewport) {
        if (auto world = links.starAnchor(boardSide, star)) viewport = links.worldToViewport(*world);
    }
    // Without a battlefield, a star rises over the middle of the hit side of the screen.
    const bool leftSide = boardSide != hud_.LocalPlayerIndex();
    const glm::vec2 v =
        viewport.value_or(glm::vec2(leftSide ? 0.3f : 0.7f, 0.45f + 0.05f * static_cast<float>(star)));
    const glm::vec2 size = flights_->LocalRect().Size();
    // Turns a viewport position from 0 to 1 into an offset from the centre of the flight layer:
    // with a width of 1000, x = 0.3 gives 300 - 500 = -200.
    return v * size - size * 0.5f;
}

void GameplayGUIStarsManager::Fly(Side& viewing, int scorerBoardSide, int star) {
    auto& tweens = hud_.Tweens();
    ui::Widget* bar = viewing.upStars[static_cast<std::size_t>(star)];
    ui::Widget* flying =
        flyingStars_[static_cast<std::size_t>(scorerBoardSide)][static_cast<std::size_t>(star)];
    ui::Widget* anchor = viewing.endAnchor;
    Side* side = &viewing;
    const glm::vec2 start = CanvasPositionOver(scorerBoardSide, star);
    const float speed = generalAnimationSpeed_;
    const float endScale = achievedStarsScale_;

    // Old tweens on this widget go first, since they could overwrite the starting pose set in the
    // next lines.
    tweens.Kill(flying);
    flying->rect.position = start;
    flying->rect.scale = glm::vec2(0);
    flying->rect.rotation = glm::vec3(0);
    flying->SetActive(true);

    auto sequence = tweens.NewSequence(hud_.owner);
    sequence.Insert(0, tweens.Scale(hud_.owner, *bar, glm::vec2(0), 0.15f));
    sequence.Insert(0, tweens.Scale(hud_.owner, *flying, glm::vec2(3), 0.15f));
    // A steady spin of 180 degrees per second: 180 * 2.26 = 406.8.
    sequence.Insert(0, tweens.Rotate(hud_.owner, *flying, glm::vec3(0, 0, 406.8f), kCenterHideDelay)
                           .SetEase(engine::Ease::Linear));
    sequence.Insert(
        0.01f,
        tweens.Move(hud_.owner, *flying, start + glm::vec2(0, 50), 0.1f).SetEase(engine::Ease::InExpo));
    // Second half of a small hop. The rise by 50 runs from 0.01 to 0.11, and this fall begins just
    // as it ends, bringing the star back to start at 0.26.
    sequence.Insert(0.11f, tweens.Move(hud_.owner, *flying, start, 0.15f).SetEase(engine::Ease::InExpo));
    sequence.InsertCallback(kFlightEnd, [this, flying, anchor, speed, endScale] {
        auto& t = hud_.Tweens();
        // Ends what still animates the star, such as the spin, before the flight to the corner
        // takes over. The target is worked out now, so it fits where the anchor is at departure.
        t.Kill(flying);
        t.Move(hud_.owner, *flying, PositionOnto(*flying, *anchor), speed);
        t.Scale(hud_.owner, *flying, glm::vec2(endScale), speed).OnComplete([flying] {
            flying->SetActive(false);
        });
    });
    sequence.InsertCallback(kCenterHideDelay, [this, side] { RaiseCount(*side); });
}

// Counts up from the label's own text instead of side.stars, which may already be ahead while
// other stars are in flight. With two stars scored in quick succession, the label still goes from
// 0 to 1 as the first lands and to 2 with the second.
void GameplayGUIStarsManager::RaiseCount(Side& side) const {
    auto& tweens = hud_.Tweens();
    side.count->SetText(std::to_string(ReadNumber(side.count->Text()) + 1));
    side.count->color = glm::vec4(1);
    PunchNumber(hud_, *side.count, 0.15f, 0.15f);
    // Takes the same scale the flying star shrinks to, so the corner star matches it in scale
    // before the punch.
    side.topStar->rect.scale = glm::vec2(achievedStarsScale_);
    tweens.PunchScale(hud_.owner, *side.topStar, glm::vec2(0.25f), 0.15f, 10, 1);
}

}  // namespace ombrel::battleview::hud
