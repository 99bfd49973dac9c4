/*
 * Wires the chat button and message panel to the send link, and plays reported messages as timed
 * bubbles. Pressing a message sends its id and toggles the panel shut; no bubble appears until
 * ShowMessage is called with a player and an id. ShowMessage picks the bubble and its content,
 * then replaces that bubble's running animation through Play, so the two bubbles run
 * independently.
 */
#include "battleview/hud/gameplay_gui_chat_manager.h"

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

#include <array>
#include <sstream>

namespace ombrel::battleview::hud {
namespace {

// The position is the message id, so the order here must match that of the panel's buttons.
constexpr std::array<const char*, GameplayGUIChatManager::kTextMessages> kTerms{
    "ChatTexts/hello", "ChatTexts/luck",       "ChatTexts/thanks",
    "ChatTexts/oops",  "ChatTexts/wellplayed", "ChatTexts/goodgame"};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

GameplayGUIChatManager::GameplayGUIChatManager(const HudContext& hud)
    : hud_(hud),
      chatButton_(&hud.Get<ui::Button>("ChatButton")),
      panel_(&hud.Get<ui::Widget>("ChatPanel")),
      chatImages_(Words(hud.layout.Text("ChatImages"))),
      animPunchForce_(hud.Number("chatPunchForce")),
      animStartTime_(hud.Number("chatStartTime")),
      animFinishTime_(hud.Number("chatFinishTime")),
      showTime_(hud.Number("chatShowTime")),
      animVibrato_(static_cast<int>(hud.Number("chatVibrato"))),
      animElastic_(static_cast<int>(hud.Number("chatElastic"))) {
    const char* names[2] = {"Player1", "Player2"};
    for (int b = 0; b < 2; ++b) {
        const std::string name = names[b];
        bubbles_[b] = Bubble{&hud.Get<ui::Widget>(name + "ChatTextContainer"),
                             &hud.Get<ui::Label>(name + "ChatText"),
                             &hud.Get<ui::Widget>(name + "ChatImageContainer"),
                             &hud.Get<ui::Image>(name + "ChatImage"),
                             {}};
        bubbles_[b].textContainer->rect.scale = glm::vec2(0);
        bubbles_[b].imageContainer->rect.scale = glm::vec2(0);
    }
    panel_->SetActive(false);
    const Lifetime& life = hud.owner.Life();
    chatButton_->onClick.Add(life, [this] { OpenAnimation(false); });
    // The panel's buttons in layout order are the message ids.
    int id = 0;
    for (ui::Button* message : panel_->FindAll<ui::Button>()) {
        message->onClick.Add(life, [this, id] {
            if (hud_.Links().sendChatMessage) hud_.Links().sendChatMessage(id);
            // The panel is open when a message is pressed, so this toggle closes it.
            OpenAnimation(false);
        });
        ++id;
    }
    const auto mode = hud.Mode();
    chatButton_->SetActive(mode != protocol::E_GameMode::REPLAY && mode != protocol::E_GameMode::HORDE);
}

void GameplayGUIChatManager::OpenAnimation(bool forceClose) {
    opened = forceClose ? false : !opened;
    hud_.PlayUISound(protocol::E_UISound::BUTTON_PRESSED, 0.4f);
    panel_->SetActive(opened);
    if (opened) {
        hud_.Tweens().PunchScale(hud_.owner, *panel_, glm::vec2(0.12f), 0.15f, 10, 1);
    } else {
        // Closing may cut the punch short, so the scale is put back to 1 for the next opening.
        hud_.Tweens().Kill(panel_);
        panel_->rect.scale = glm::vec2(1);
    }
}

std::optional<std::string> GameplayGUIChatManager::MessageText(int messageID) {
    if (messageID < 0) return std::string("What?");
    if (messageID < kTextMessages) return HudContext::Text(kTerms[static_cast<std::size_t>(messageID)]);
    return std::nullopt;
}

void GameplayGUIChatManager::ShowMessage(int player, int messageID) {
    // A guest replay swaps the sides: with local index 0, player 0 then goes to the rival bubble
    // and player 1 to the own one.
    const bool ownBubble = (player == hud_.LocalPlayerIndex()) != hud_.GuestReplay();
    if (!ownBubble && enemyMuted) return;
    const bool picture = messageID >= kTextMessages;
    // Picture ids start at 6, so with three images 6 to 8 are shown and 9 is dropped before any
    // bubble is touched.
    if (picture && messageID - kTextMessages >= static_cast<int>(chatImages_.size())) return;
    Bubble& bubble = bubbles_[ownBubble ? 0 : 1];
    bubble.textContainer->rect.scale = glm::vec2(0);
    bubble.imageContainer->rect.scale = glm::vec2(0);
    bubble.textContainer->SetActive(!picture);
    bubble.imageContainer->SetActive(picture);
    if (picture) {
        bubble.image->sprite = chatImages_[static_cast<std::size_t>(messageID - kTextMessages)];
    } else {
        // MessageText has a value here, as only ids below the picture range reach this branch.
        bubble.text->SetText(*MessageText(messageID));
    }
    // The older message's sequence would otherwise go on and shrink the new one away before its
    // time.
    bubble.running.Kill();
    Play(bubble, picture ? *bubble.imageContainer : *bubble.textContainer);
}

// Punches the container, holds it for showTime_ and scales it to zero. The handle kept in running
// lets the next message stop the sequence.
void GameplayGUIChatManager::Play(Bubble& bubble, ui::Widget& shown) {
    auto& tweens = hud_.Tweens();
    shown.rect.scale = glm::vec2(1);
    auto sequence = tweens.NewSequence(hud_.owner);
    sequence.Append(tweens.PunchScale(hud_.owner, shown, glm::vec2(animPunchForce_), animStartTime_,
                                      animVibrato_, static_cast<float>(animElastic_)));
    sequence.AppendInterval(showTime_);
    sequence.Append(
        tweens.Scale(hud_.owner, shown, glm::vec2(0), animFinishTime_).SetEase(engine::Ease::OutExpo));
    bubble.running = sequence;
}

}  // namespace ombrel::battleview::hud
