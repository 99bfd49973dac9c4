/*
 * Carries quick-chat messages into the battle and from its events to the HUD. Sending shows
 * nothing by itself: the bubble appears when the chat event is raised, and only while this
 * component is enabled and a HUD is set.
 */
#include "match/chat_event_handler.h"

#include "core/log.h"
#include "data/session_persistent_data.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "sim/commands.h"
#include "sim/events/frame_events.h"

namespace ombrel::match {

namespace {

// Both ends are included, so 0 to 11 pass while -1 and 12 are turned away.
bool IsKnownMessage(std::int32_t id) {
    return id >= 0 && id <= ChatEventHandler::kMaxMessageId;
}

}  // namespace

void ChatEventHandler::SendChatMessage(std::int32_t messageID) {
    sim::CommandChatMessage cmd;
    cmd.messageID = messageID;
    BattleRunner::Instance().Send(cmd);
}

void ChatEventHandler::SendFakeChatMessage(std::int32_t messageID) {
    sim::CommandChatMessage cmd;
    cmd.messageID = messageID;
    // SendFor refuses slot 1 when this device does not drive it, and the message is then dropped
    // silently.
    BattleRunner::Instance().SendFor(1, cmd);
}

void ChatEventHandler::OnEnable() {
    sim::EventPlayerChatMessage::OnRaised().Add(
        Life(), [this](const sim::EventPlayerChatMessage& e) { OnChatMessage(e); });
}

void ChatEventHandler::OnDisable() {
    sim::EventPlayerChatMessage::OnRaised().Remove(Life());
}

void ChatEventHandler::OnChatMessage(const sim::EventPlayerChatMessage& e) {
    // The id comes from a peer and picks a text or a picture: anything unknown is shown as nothing.
    if (!IsKnownMessage(e.messageID())) return log::Warning("A chat message with an unknown id was ignored.");
    if (BattleHud* hud = BattleServices::Current().hud)
        hud->ShowChatMessage(e.PlayerID().Index(), e.messageID());
}

}  // namespace ombrel::match
