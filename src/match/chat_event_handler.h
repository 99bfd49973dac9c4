#pragma once
// The quick chat. A chat button sends its message through the battle, so both devices and the
// replay see the same message; the battle's chat event then shows it in the sender's bubble on
// every device. The bot games' fake rival messages take the same road on player slot 1's behalf.

#include <cstdint>

#include "engine/scene/component.h"

namespace ombrel::sim {
class EventPlayerChatMessage;
}

namespace ombrel::match {

class ChatEventHandler final : public engine::Component {
public:
    // The quick-chat messages: six texts, then images.
    static constexpr std::int32_t kTextMessages = 6;
    static constexpr std::int32_t kMaxMessageId = 11;

    void SendChatMessage(std::int32_t messageID);
    void SendFakeChatMessage(std::int32_t messageID);
    void OnChatMessage(const sim::EventPlayerChatMessage& e);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace ombrel::match
