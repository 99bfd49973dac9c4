#pragma once
// The human on this device: the battle input's taps and drags become command records. It checks
// no energy (the hand lets the player play only what it shows as playable, and the battle refuses
// what the side cannot pay) and ignores everything while disabled, before the match starts and
// after it ends.

#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "match/client_controller.h"

namespace ombrel::match {

class ClientControllerLocal final : public ClientController {
public:
    void Init(PlayerClient& client) override;

    virtual void OnClientUnitClicked(const std::string& unitID);
    virtual void OnClientPathNodeClicked(E_PathNodeType pathNodeID, std::int32_t simNodeID);
    virtual void OnClientBaseTurretClicked(const std::string& unitID, sim::E_TurretLoc turretLoc);
    virtual void OnClientUnitLaunched(const std::string& unitID, glm::vec3 position);
    virtual void OnClientSpellLaunched(const std::string& unitID, glm::vec3 position);

    // The level the battle is to create a card at, by the game mode's rules.
    static std::int32_t CardLevel(std::string_view unitID, bool tapped);

private:
    Lifetime life_;
};

}  // namespace ombrel::match
