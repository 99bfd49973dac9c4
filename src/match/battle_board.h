#pragma once
// What the battle manager asks of the board's presentation: the camera, the two bases, drop
// pods, spells, one-shot effects and the lane trail. Presentation never feeds back into the
// battle; these calls only show what the battle already decided.

#include <cstdint>
#include <string_view>

#include <glm/vec3.hpp>

#include "match/match_enums.h"
#include "sim/battle_enums.h"

namespace ombrel::match {

class BattleBoard {
public:
    virtual ~BattleBoard() = default;

    virtual void PlayCamAnim(bool reverse) = 0;
    virtual void ShakeCamera(float seconds, float strength, int vibrato) = 0;
    // The base of player index 0 (local) or 1 (rival) as the views place them.
    virtual void BaseDestroyed(E_Owner side) = 0;
    virtual void DestroyPlayerTurret(sim::E_TurretLoc location, E_Owner side) = 0;
    virtual void InitDropPod(bool nearSide, glm::vec3 landing) = 0;
    // False when the card has no spell view.
    virtual bool InitSpell(std::string_view unitID, std::int32_t player, glm::vec3 position) = 0;
    virtual void SpawnFlash(bool ownSide, glm::vec3 position) = 0;
    virtual void InitPathMarker(glm::vec3 from, E_Owner side) = 0;
    virtual void RestartPath() = 0;
    virtual void StopPath() = 0;
};

}  // namespace ombrel::match
