/*
 * Plays the banner as one timeline whose steps are multiples of a single layout number. The
 * constructor binds the widgets and sets the starting pose, ShowVersus fills the labels and builds
 * the sequence, and callbacks inside it run Arrive and then Finish. Finish sends the blocks to
 * their corners and hands control back through the stored callback. The blocks fly in on tweens of
 * their own, outside the sequence, so CompleteSeq must stop those separately.
 */
#include "battleview/hud/gameplay_gui_versus_manager.h"

#include "battleview/hud/hud_format.h"
#include "data/session_persistent_data.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace ombrel::battleview::hud {

using protocol::E_GameMode;

namespace {

// Must agree with the shield names in the layout and with the numbers ArenaOfMap returns, 0 to 8,
// because ShowVersus indexes the shields without a range check.
constexpr int kArenas = 9;

bool EventMode(E_GameMode mode) {
    return mode == E_GameMode::ONLINE_EVENT || mode == E_GameMode::ONLINE_EVENT_BOT;
}

// Used for the two name labels alone, whose text the players typed; the other labels receive
// numbers.
ui::Label& LiteralLabel(const HudContext& hud, std::string_view name) {
    auto& label = hud.Get<ui::Label>(name);
    label.SetLiteral(true);
    return label;
}

// The scale that makes a block as wide as its corner box: a 400-wide block and a 100-wide box give
// 0.25. A block without width keeps scale 1, which avoids dividing by zero.
float CornerScale(const ui::Widget& block, const ui::Widget& corner) {
    const float width = block.LocalRect().Size().x;
    return width > 0 ? corner.LocalRect().Size().x / width : 1.0f;
}

}  // namespace

GameplayGUIVersusManager::GameplayGUIVersusManager(const HudContext& hud)
    : hud_(hud),
      speed_(hud.Number("versusAnimationSpeed")),
      overshoot_(hud.Number("versusOvershoot")),
      overlay_(&hud.Get<ui::Widget>("VersusOverlay")),
      completeSeqButton_(&hud.Get<ui::Button>("VersusSkipButton")),
      background_(&hud.Get<ui::Widget>("VersusBackgroundImage")),
      base_(&hud.Get<ui::Widget>("VersusBaseImage")),
      shield_(&hud.Get<ui::Widget>("VersusShieldImage")),
      vsImage_(&hud.Get<ui::Widget>("VersusVSImage")),
      vsText_(&hud.Get<ui::Widget>("VersusVSText")),
      localContainer_(&hud.Get<ui::Widget>("VersusLocalContainer")),
      rivalContainer_(&hud.Get<ui::Widget>("VersusRivalContainer")),
      localCups_(&hud.Get<ui::Widget>("VersusLocalCups")),
      rivalCups_(&hud.Get<ui::Widget>("VersusRivalCups")),
      vsFinal_(hud.Get<ui::Widget>("VersusVSFinalPos").rect.position),
      localCupPos_(hud.Get<ui::Widget>("VersusLocalCupPos").rect.position),
      rivalCupPos_(hud.Get<ui::Widget>("VersusRivalCupPos").rect.position),
      localCentre_(&hud.Get<ui::Widget>("VersusLocalCenterPos")),
      rivalCentre_(&hud.Get<ui::Widget>("VersusRivalCenterPos")),
      localFinal_(&hud.Get<ui::Widget>("VersusLocalPlayerDataFinalPos")),
      rivalFinal_(&hud.Get<ui::Widget>("VersusRivalPlayerDataFinalPos")),
      localName_(&LiteralLabel(hud, "VersusLocalName")),
      localCupsText_(&hud.Get<ui::Label>("VersusLocalTrophies")),
      localLevel_(&hud.Get<ui::Label>("VersusLocalLevel")),
      rivalName_(&LiteralLabel(hud, "VersusRivalName")),
      rivalCupsText_(&hud.Get<ui::Label>("VersusRivalTrophies")),
      rivalLevel_(&hud.Get<ui::Label>("VersusRivalLevel")) {
    // The shields are stored in arena order, so the position in the vector is the arena number.
    for (int i = 0; i < kArenas; ++i) {
        arenaShields_.push_back(&hud.Get<ui::Widget>("VersusArenaShield" + std::to_string(i)));
        arenaShields_.back()->SetActive(false);
    }
    // The handler captures this, so the manager must stay at the same address while the button can
    // call it.
    completeSeqButton_->onClick.Add(hud.owner.Life(), [this] { CompleteSeq(); });
    // Tutorial battles have no banner: its skip button must not cover their HUD.
    overlay_->SetActive(false);
    // The pose the sequence starts from: a transparent background, a base squeezed to no width and
    // a shield of no size. ShowVersus animates all three to 1.
    background_->alpha = 0;
    base_->rect.scale = glm::vec2(0, 1);
    shield_->rect.scale = glm::vec2(0);
}

void GameplayGUIVersusManager::ShowVersus(const std::string& localPlayerName, int localPlayerCups,
                                          int localPlayerLevel, const std::string& rivalPlayerName,
                                          int rivalPlayerCups, int rivalPlayerLevel,
                                          std::function<void()> onFinishedShowAnimationCallback) {
    // Both modes are asked so that a replay of an event match hides the cups just as the live
    // match does.
    const bool event = EventMode(hud_.Mode()) || EventMode(hud_.ReplayMode());
    localCups_->SetActive(!event);
    rivalCups_->SetActive(!event);
    // "Arena3" turns on shield 3. With no session, or a map name outside the nine arenas, no
    // shield is turned on and the banner plays without one.
    if (hud_.services.session) {
        if (auto arena = ArenaOfMap(hud_.services.session->MAP_GUID))
            arenaShields_[static_cast<std::size_t>(*arena)]->SetActive(true);
    }
    onFinished_ = std::move(onFinishedShowAnimationCallback);
    localName_->SetText(localPlayerName);
    localCupsText_->SetText(std::to_string(localPlayerCups));
    localLevel_->SetText(std::to_string(localPlayerLevel));
    rivalName_->SetText(rivalPlayerName);
    rivalCupsText_->SetText(std::to_string(rivalPlayerCups));
    rivalLevel_->SetText(std::to_string(rivalPlayerLevel));
    overlay_->SetActive(true);
    completeSeqButton_->SetActive(true);

    auto& tweens = hud_.Tweens();
    // A duration rather than a rate, so a larger value plays slower. At 0.5 the background fades
    // in from 0, base and shield grow from 0.5, the blocks fly from 1, the fade-out starts at 2.5
    // and Finish runs at 3.
    const float s = speed_;
    seq_ = tweens.NewSequence(hud_.owner);
    seq_.Insert(0, tweens.Fade(hud_.owner, *background_, 1.0f, s));
    seq_.Insert(s, tweens.Scale(hud_.owner, *base_, glm::vec2(1), s));
    seq_.Insert(s, tweens.Scale(hud_.owner, *shield_, glm::vec2(1), s));
    // A callback, not an inserted move, because the targets come from laid-out bounds and are
    // measured only when the blocks set off, after the overlay has been shown.
    seq_.InsertCallback(2 * s, [this] {
        Arrive(*localContainer_, *localCentre_, overshoot_, localTweener_);
        Arrive(*rivalContainer_, *rivalCentre_, -overshoot_, rivalTweener_);
    });
    seq_.Insert(2 * s, tweens.Move(hud_.owner, *vsImage_, vsFinal_, s).SetEase(engine::Ease::OutBack));
    // The blocks need two moves of one step each, from 2 to 4 steps, which leaves one step of rest
    // before the fade.
    const float fadeAt = 5 * s;
    for (ui::Widget* faded : {background_, base_, vsImage_, vsText_}) {
        seq_.Insert(fadeAt, tweens.Fade(hud_.owner, *faded, 0.0f, s));
    }
    // Every shield gets a fade, inactive ones included, so there is no need to remember which one
    // was turned on.
    for (ui::Widget* arena : arenaShields_)
        seq_.Insert(fadeAt, tweens.Fade(hud_.owner, *arena, 0.0f, s));
    seq_.Insert(fadeAt, tweens.Fade(hud_.owner, *shield_, 0.0f, s));
    seq_.InsertCallback(6 * s, [this] { Finish(); });
}

// Brings a block in with two moves: past the marker by the overshoot, then back onto it. With the
// marker at x 100 and an overshoot of 30 it runs to 130 and returns to 100; the rival's negative
// value mirrors this. The handle refers to the first move only.
void GameplayGUIVersusManager::Arrive(ui::Widget& block, const ui::Widget& marker, float overshoot,
                                      engine::Tween& handle) {
    ui::Widget* moved = &block;
    // Measured once before the block moves; the return move reuses this value instead of measuring
    // again.
    const glm::vec2 centre = PositionOnto(block, marker);
    const float s = speed_;
    handle = hud_.Tweens()
                 .Move(hud_.owner, block, centre + glm::vec2(overshoot, 0), s)
                 .OnComplete([this, moved, centre, s] { hud_.Tweens().Move(hud_.owner, *moved, centre, s); });
}

// Runs as the banner's fade ends. The overlay stays active, and only the skip button is turned
// off. The callback is called while the moves started here are still under way, not after them.
void GameplayGUIVersusManager::Finish() {
    auto& tweens = hud_.Tweens();
    const float s = speed_;
    tweens.Move(hud_.owner, *localContainer_, PositionOnto(*localContainer_, *localFinal_), s);
    tweens.Move(hud_.owner, *rivalContainer_, PositionOnto(*rivalContainer_, *rivalFinal_), s);
    // Each block shrinks to the width of its corner's box: the layout sets how large it stays.
    tweens.Scale(hud_.owner, *localContainer_, glm::vec2(CornerScale(*localContainer_, *localFinal_)), s);
    tweens.Scale(hud_.owner, *rivalContainer_, glm::vec2(CornerScale(*rivalContainer_, *rivalFinal_)), s);
    tweens.Move(hud_.owner, *localCups_, localCupPos_, s);
    tweens.Move(hud_.owner, *rivalCups_, rivalCupPos_, s);
    completeSeqButton_->SetActive(false);
    // Moved to a local first, so the callback may store a new one without destroying the function
    // that is running. An empty callback is skipped.
    if (auto done = std::move(onFinished_)) done();
}

// The order matters: completing the sequence can itself run the Arrive step and fill both handles,
// so they are killed afterwards. Otherwise an arrival would compete with the move into the corner
// for the same position.
void GameplayGUIVersusManager::CompleteSeq() {
    seq_.Complete();
    localTweener_.Kill();
    rivalTweener_.Kill();
}

}  // namespace ombrel::battleview::hud
