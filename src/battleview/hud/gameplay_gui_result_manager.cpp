/*
 * Runs the end-of-battle screen as a timed sequence over widgets looked up once in the
 * constructor. ShowResults stores the outcome and rewards in members, then schedules the fades,
 * shields and stars, plus two callbacks that read those members to start the celebration and fill
 * the reward tiles. Tweens begun inside those callbacks are started on their own and are not
 * inserted into seq_. ApplyStartState sets the hidden state the sequence animates from, both at
 * construction and on ResetResult. Step turns the auras and counts down to the looped music.
 */
#include "battleview/hud/gameplay_gui_result_manager.h"

#include "battleview/hud/hud_format.h"
#include "core/enum_names.h"
#include "data/player_db.h"
#include "data/resources_db.h"
#include "data/session_persistent_data.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <algorithm>

namespace ombrel::battleview::hud {

using protocol::E_ChestType;
using protocol::E_GameMode;
using protocol::E_GameResults;

namespace {

// The constructor looks up arena shields 0 to 8 for both sides, so a larger count needs matching
// widgets in the layout.
constexpr int kArenas = 9;
constexpr float kMusicLoopDelay = 3.0f;
constexpr glm::vec4 kLossRed{1.0f, 0.294f, 0.294f, 1.0f};

}  // namespace

// backgroundColours_ and banners_ share the order draw, victory, defeat, because both are indexed
// by the result's enum value minus one. The two particle widgets are optional and may be null, so
// their uses are guarded by a check.
GameplayGUIResultManager::GameplayGUIResultManager(const HudContext& hud)
    : hud_(hud),
      speed_(hud.Number("resultAnimationSpeed")),
      victoryPointTimerModifier_(hud.Number("VictoryPointTimerModifier")),
      screen_(&hud.Get<ui::Widget>("ResultScreen")),
      continueButton_(&hud.Get<ui::Button>("ResultContinueButton")),
      completeSeqButton_(&hud.Get<ui::Button>("ResultSkipButton")),
      background_(&hud.Get<ui::Image>("ResultBackgroundImage")),
      backgroundColours_{ColourValue(hud, "ResultDrawColour"), ColourValue(hud, "ResultVictoryColour"),
                         ColourValue(hud, "ResultDefeatColour")},
      banners_{&hud.Get<ui::Widget>("ResultDrawText"), &hud.Get<ui::Widget>("ResultVictoryText"),
               &hud.Get<ui::Widget>("ResultDefeatText")},
      victoryHolderSprite_(hud.layout.Text("ResultVictoryStarsContainerSprite")),
      defeatHolderSprite_(hud.layout.Text("ResultDefeatStarsContainerSprite")),
      coinsSprite_(hud.layout.Text("CoinsSprite")),
      cupsSprite_(hud.layout.Text("CupsSprite")),
      chestSprite_(hud.layout.Text("ChestSprite")),
      victoryParticles_(hud.layout.Root().Find("ResultVictoryParticles")),
      defeatParticles_(hud.layout.Root().Find("ResultDefeatParticles")) {
    const char* names[2] = {"ResultLocal", "ResultRival"};
    for (int s = 0; s < 2; ++s) {
        const std::string n = names[s];
        Side& side = sides_[static_cast<std::size_t>(s)];
        side.aura = &hud.Get<ui::Widget>(n + "Aura");
        side.trumpets = &hud.Get<ui::Widget>(n + "Trumpets");
        side.shield = &hud.Get<ui::Widget>(n + "Shield");
        for (int a = 0; a < kArenas; ++a)
            side.arenaShields.push_back(&hud.Get<ui::Widget>(n + "ArenaShield" + std::to_string(a)));
        side.starsContainer = &hud.Get<ui::Image>(n + "StarsContainer");
        side.starsPivot = &hud.Get<ui::Widget>(n + "StarsPivot");
        // Of these two marker widgets only the positions are kept: the pivot waits at starsStart
        // and the sequence moves it to starsFinal.
        side.starsFinal = hud.Get<ui::Widget>(n + "StarsPivotFinalPos").rect.position;
        side.starsStart = hud.Get<ui::Widget>(n + "StarsPivotStartPos").rect.position;
        for (int i = 0; i < kMaxStars; ++i)
            side.stars.push_back(&hud.Get<ui::Widget>(n + "Star" + std::to_string(i)));
        side.name = &hud.Get<ui::Label>(n + "PlayerName");
        side.name->SetLiteral(true);
    }
    // The star limit doubles as the number of reward slots. Three tiles are enough, since
    // ShowRewards fills at most one for cups, one for coins and one for a chest.
    for (int i = 0; i < kMaxStars; ++i) {
        const std::string n = std::to_string(i);
        tiles_.push_back(Tile{&hud.Get<ui::Image>("RewardSlot" + n),
                              &hud.Get<ui::Widget>("RewardSlotTextHolder" + n),
                              &hud.Get<ui::Label>("RewardSlotText" + n)});
    }
    completeSeqButton_->onClick.Add(hud.owner.Life(), [this] { CompleteSeq(); });
    ApplyStartState();
    screen_->SetActive(false);
}

// Ties the action to the HUD owner's lifetime. The button stays inactive until ShowRewards, so
// there is time to register the action after construction.
void GameplayGUIResultManager::SetButtonCallback(std::function<void()> action) {
    continueButton_->onClick.Add(hud_.owner.Life(), std::move(action));
}

// KillAll is not limited to this screen's old tweens: anything started on the same tween manager
// within the 0.01 delay is stopped too, so a new ShowResults has to wait until it has run.
void GameplayGUIResultManager::ResetResult() {
    ApplyStartState();
    // Whatever still animates belongs to the screen that was: it is stopped a moment later.
    hud_.Tweens().Call(hud_.owner, 0.01f, [this] { hud_.Tweens().KillAll(); }).SetUnscaled();
}

// The sequence only names target values, so each animated widget needs its opposite value here:
// alpha 0 before a fade, scale 0 before growing, starsStart before the move. A widget added to the
// sequence needs its start value here as well.
void GameplayGUIResultManager::ApplyStartState() {
    background_->alpha = 0;
    for (ui::Widget* banner : banners_)
        banner->alpha = 0;
    for (Side& side : sides_) {
        side.name->alpha = 0;
        side.aura->rect.scale = side.trumpets->rect.scale = side.shield->rect.scale = glm::vec2(0);
        side.shield->rect.rotation = side.starsPivot->rect.rotation = glm::vec3(0);
        side.starsPivot->rect.position = side.starsStart;
        // Celebrate gives the loser the defeat holder, so both sides return to the victory one.
        side.starsContainer->sprite = victoryHolderSprite_;
        for (ui::Widget* star : side.stars)
            star->rect.scale = glm::vec2(0);
        for (ui::Widget* arena : side.arenaShields)
            arena->SetActive(false);
    }
    for (Tile& tile : tiles_) {
        tile.slot->rect.scale = glm::vec2(0);
        tile.holder->alpha = 0;
        tile.text->alpha = 0;
    }
    shownRewards_.clear();
    continueButton_->rect.scale = glm::vec2(0);
    continueButton_->SetActive(false);
    if (victoryParticles_) victoryParticles_->SetActive(false);
    if (defeatParticles_) defeatParticles_->SetActive(false);
}

void GameplayGUIResultManager::ShowResults(E_GameResults gameResult, const std::string& localPlayerName,
                                           int localStarsAchieved, const std::string& rivalPlayerName,
                                           int rivalStarsAchieved, int rewardCups, int rewardCoins,
                                           E_ChestType rewardChest) {
    if (hud_.services.session) {
        // The arena of the session's map selects one shield per side. Without a session or a
        // matching arena, all of them stay inactive.
        if (auto arena = ArenaOfMap(hud_.services.session->MAP_GUID)) {
            for (Side& side : sides_)
                side.arenaShields[static_cast<std::size_t>(*arena)]->SetActive(true);
        }
    }
    // The counts become loop limits over side.stars in ShowStars, so they must stay within 0 to 3:
    // 5 becomes 3 and -1 becomes 0.
    sides_[0].starsAchieved = std::clamp(localStarsAchieved, 0, kMaxStars);
    sides_[1].starsAchieved = std::clamp(rivalStarsAchieved, 0, kMaxStars);
    sides_[0].name->SetText(localPlayerName);
    sides_[1].name->SetText(rivalPlayerName);
    // Kept in members because the sequence callbacks run after this method has returned and read
    // them from there.
    result_ = gameResult;
    rewardCups_ = rewardCups;
    rewardCoins_ = rewardCoins;
    rewardChest_ = rewardChest;
    // NONE has no entry in the three-element array, so it is kept away from the subtraction and
    // the background colour is left as it was.
    if (gameResult != E_GameResults::NONE) {
        background_->color = backgroundColours_[static_cast<std::size_t>(static_cast<int>(gameResult) - 1)];
    }
    completeSeqButton_->SetActive(true);
    screen_->SetActive(true);

    auto& tweens = hud_.Tweens();
    const float s = speed_;
    const bool narrow = hud_.services.session && hud_.services.session->aspectRatio <= 0;
    // speed_ is a duration, so a larger value makes the screen slower. With 0.5, the background
    // and names fade in at 0, the shields grow at 0.5, the star holders move at 1.0, the stars
    // start at 1.5, the celebration at 2.0 and the rewards at 2.5.
    seq_ = tweens.NewSequence(hud_.owner);
    seq_.Insert(0, tweens.Fade(hud_.owner, *background_, 1.0f, s));
    for (Side& side : sides_) {
        seq_.Insert(0, tweens.Fade(hud_.owner, *side.name, 1.0f, s));
        seq_.Insert(s, tweens.Scale(hud_.owner, *side.shield, glm::vec2(narrow ? 0.75f : 1.0f), s));
        seq_.Insert(2 * s, tweens.Move(hud_.owner, *side.starsPivot, side.starsFinal, s / 1.3f)
                               .SetEase(engine::Ease::OutExpo));
        ShowStars(side, 3 * s);
    }
    seq_.InsertCallback(4 * s, [this] { ShowResultAnimations(); });
    seq_.InsertCallback(5 * s, [this] { ShowRewards(); });
}

// Adds the side's stars to seq_, which must already exist. The spacing between stars equals the
// growing time of one star, so each is full size as the next begins. With speed_ 0.6 and a
// modifier of 2, step is 0.3, and three stars from 1.8 appear at 1.8, 2.1 and 2.4. The modifier is
// a divisor and must not be zero.
void GameplayGUIResultManager::ShowStars(Side& side, float at) {
    auto& tweens = hud_.Tweens();
    const float step = speed_ / victoryPointTimerModifier_;
    for (int i = 0; i < side.starsAchieved; ++i) {
        const float when = at + step * static_cast<float>(i);
        seq_.InsertCallback(when, [this] { hud_.PlayUISound(protocol::E_UISound::STAR_POINT, 0.4f); });
        seq_.Insert(when,
                    tweens.Scale(hud_.owner, *side.stars[static_cast<std::size_t>(i)], glm::vec2(1), step));
    }
}

void GameplayGUIResultManager::ShowResultAnimations() {
    const auto& links = hud_.Links();
    using protocol::E_StingerMusic;
    const float s = speed_;
    if (result_ != E_GameResults::NONE) {
        const E_StingerMusic stinger = result_ == E_GameResults::DRAW     ? E_StingerMusic::ST_RESULT_DRAW
                                       : result_ == E_GameResults::DEFEAT ? E_StingerMusic::ST_RESULT_DEFEAT
                                                                          : E_StingerMusic::ST_RESULT_WIN;
        if (links.playStinger) links.playStinger(stinger, 1.0f);
        hud_.Tweens().Fade(hud_.owner, *banners_[static_cast<std::size_t>(static_cast<int>(result_) - 1)],
                           1.0f, s);
    }
    // Lets Step start counting towards the music loop. It is set before the draw returns below, so
    // a draw gets the loop too.
    playLoopBg_ = true;
    if (result_ == E_GameResults::DRAW) return;
    if (result_ == E_GameResults::VICTORY) {
        if (victoryParticles_) victoryParticles_->SetActive(true);
        // The sign of the tilt mirrors the lean: the rival's shield turns to -5 when the rival
        // loses, the local one to 5 when the local player loses.
        Celebrate(sides_[0], sides_[1], -5.0f);
    } else {
        if (defeatParticles_) defeatParticles_->SetActive(true);
        Celebrate(sides_[1], sides_[0], 5.0f);
    }
}

void GameplayGUIResultManager::Celebrate(Side& winner, Side& loser, float tilt) {
    auto& tweens = hud_.Tweens();
    const float s = speed_;
    // The callbacks below run after this method has returned, so they hold pointers to the sides.
    // These point into sides_, a fixed array in this object, and stay valid as long as it does.
    Side* w = &winner;
    Side* l = &loser;
    tweens.Scale(hud_.owner, *winner.aura, glm::vec2(1), s);
    // The beat waits for completion because it scales the same trumpets and aura; started earlier,
    // it would compete with the growth for the same value.
    tweens.Scale(hud_.owner, *winner.trumpets, glm::vec2(1), s)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([this, w] { ResultTrumpetsBeat(*w); });
    tweens.Rotate(hud_.owner, *loser.shield, glm::vec3(0, 0, tilt), s);
    tweens.Rotate(hud_.owner, *loser.starsPivot, glm::vec3(0, 0, -tilt), s).SetEase(engine::Ease::OutBounce);
    tweens.Call(hud_.owner, s / 2, [this, l] { l->starsContainer->sprite = defeatHolderSprite_; });
}

// A loop count of -1 repeats without end, swinging the trumpets between 1 and 1.035 and the aura
// between 1 and 1.25. The KillAll in ResetResult is what stops them.
void GameplayGUIResultManager::ResultTrumpetsBeat(Side& winner) {
    auto& tweens = hud_.Tweens();
    tweens.Scale(hud_.owner, *winner.trumpets, glm::vec2(1.035f), 2.0f).SetLoops(-1, engine::LoopKind::Yoyo);
    tweens.Scale(hud_.owner, *winner.aura, glm::vec2(1.25f), 2.0f).SetLoops(-1, engine::LoopKind::Yoyo);
}

// next is the caller's cursor and advances only when a tile is filled, so a reward that is left
// out leaves no gap in the row. Once the tiles are used up, a further reward is neither shown nor
// added to shownRewards_.
void GameplayGUIResultManager::FillTile(std::size_t& next, const std::string& sprite, const std::string& text,
                                        glm::vec4 textColour, glm::vec4 tint) {
    if (next >= tiles_.size()) return;
    Tile& tile = tiles_[next++];
    auto& tweens = hud_.Tweens();
    const float t = speed_ / 1.75f;
    tile.slot->sprite = sprite;
    tile.slot->color = tint;
    tile.text->SetText(text);
    tile.text->color = textColour;
    shownRewards_.push_back(text);
    tweens.Scale(hud_.owner, *tile.slot, glm::vec2(1), t).SetEase(engine::Ease::OutCubic);
    tweens.Fade(hud_.owner, *tile.holder, 1.0f, t);
    tweens.Fade(hud_.owner, *tile.text, 1.0f, t);
}

void GameplayGUIResultManager::ShowRewards() {
    const E_GameMode mode = hud_.Mode();
    // Other modes show no tiles but still reach the code that brings in the Continue button.
    if (mode == E_GameMode::ONLINE || mode == E_GameMode::ONLINE_BOT || mode == E_GameMode::HORDE) {
        std::size_t next = 0;
        // Zero and the marker -999 both mean that there is no cups tile. to_string writes only a
        // minus sign, so the plus is added by hand: 30 reads +30 in white and -12 reads -12 in
        // red.
        if (rewardCups_ != 0 && rewardCups_ != kNoCupsChange) {
            const bool gain = rewardCups_ > 0;
            FillTile(next, cupsSprite_, (gain ? "+" : "") + std::to_string(rewardCups_),
                     gain ? glm::vec4(1) : kLossRed);
        }
        if (rewardCoins_ > 0) FillTile(next, coinsSprite_, std::to_string(rewardCoins_), glm::vec4(1));
        const auto* resources = hud_.services.resources;
        // Until the resources are loaded, the layout's chest sprite is used for every chest type.
        const auto chestIcon = [&](E_ChestType type) {
            return resources && resources->Loaded() ? resources->GetChestIcon(type, false) : chestSprite_;
        };
        if (rewardChest_ != E_ChestType::NONE) {
            FillTile(next, chestIcon(rewardChest_),
                     HudContext::Text("ChestsTexts/" + std::string(EnumName(rewardChest_))), glm::vec4(1));
        } else if (result_ == E_GameResults::VICTORY && hud_.services.player &&
                   hud_.services.player->playerChests && hud_.services.player->playerChests->FreeSlots == 0) {
            // A win without a chest while no slot is free: a half-transparent wooden chest with
            // the slots-full text takes the place of the reward.
            FillTile(next, chestIcon(E_ChestType::WOODEN), HudContext::Text("ChestsTexts/slots_full"),
                     glm::vec4(1), glm::vec4(1, 1, 1, 0.5f));
        }
    }
    continueButton_->SetActive(true);
    ui::Widget* skip = completeSeqButton_;
    // Skip disappears 0.1 before Continue begins to grow, so the two are not offered together.
    // With speed_ 0.6, skip goes at 0.5 and Continue grows from 0.6 to 0.8.
    hud_.Tweens().Call(hud_.owner, speed_ - 0.1f, [skip] { skip->SetActive(false); });
    ui::Widget* proceed = continueButton_;
    hud_.Tweens().Call(hud_.owner, speed_, [this, proceed] {
        hud_.Tweens().Scale(hud_.owner, *proceed, glm::vec2(1), speed_ / 3).SetEase(engine::Ease::OutExpo);
    });
}

// Does nothing while the screen is hidden. The auras turn a fixed 0.25 per call, whereas the wait
// for the music adds up frame time.
void GameplayGUIResultManager::Step() {
    if (!screen_->Active()) return;
    for (Side& side : sides_)
        side.aura->rect.rotation.z += 0.25f;
    if (!playLoopBg_) return;
    playLoopTimer_ += hud_.Time().delta;
    if (playLoopTimer_ > kMusicLoopDelay) PlayLoopBG();
}

// Clearing the flag at the end keeps Step from starting the loop again on its next call. The
// volume is switched only when the music setting is on, but the track is requested either way;
// links that are not set are skipped.
void GameplayGUIResultManager::PlayLoopBG() {
    const auto& links = hud_.Links();
    if (hud_.services.musicOn && hud_.services.musicOn() && links.switchMusicVolume)
        links.switchMusicVolume(true, 0.2f);
    if (links.playBackground) links.playBackground(protocol::E_BackgroundMusic::BG_RESULT_IDLE_LOOP, true);
    playLoopBg_ = false;
}

void GameplayGUIResultManager::CompleteSeq() {
    PlayLoopBG();
    seq_.Complete();
}

std::vector<std::string> GameplayGUIResultManager::ShownRewards() const {
    return shownRewards_;
}

}  // namespace ombrel::battleview::hud
