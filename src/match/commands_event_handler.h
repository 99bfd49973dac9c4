#pragma once
// The battle's confirmations of the local player's applied cards, counted for the quests. The
// count follows the confirmation, so a card the battle refused is never counted.

#include <cstdint>

#include "engine/scene/component.h"

namespace ombrel::match {

class CommandsEventHandler final : public engine::Component {
protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Count(std::int32_t player, std::int32_t unitCode);
};

}  // namespace ombrel::match
