#pragma once
// The bases of the two sides and the board's orientation.
//
// A base holds its two turret spots and shows the loss of a turret and its own destruction; the
// battle manager calls it when the base is hit.
//
// The board is laid out from player index 0's side: its base on the left in blue, player 1's on
// the right in red. On the second player's device (and in a replay watched by the former guest)
// the board is turned half a circle and the sides recoloured, so that every player sees their own
// side on the left and blue. Only the scenery under "MAP" turns; the battle's own points do not,
// and the camera is mirrored to match.

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/client_enums.h"
#include "sim/battle_enums.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::battleview {

class PlayerBase : public engine::Component {
public:
    void DestroyPlayerTurret(sim::E_TurretLoc turret, protocol::E_Owner owner);
    void BaseDestroyed();

    engine::SceneObject* TopTurretSpawnPoint() const { return topTurrentSpawnPoint.Get(); }
    engine::SceneObject* BotTurretSpawnPoint() const { return botTurrentSpawnPoint.Get(); }

protected:
    void OnWake() override;

private:
    engine::Handle<engine::SceneObject> topTurrentSpawnPoint, botTurrentSpawnPoint;
};

class SetPlayerColorsAndCamera : public engine::Component {
public:
    void Configure(const engine::Fields& fields) override;
    bool Decided() const { return checkDone; }
    bool Turned() const { return turned_; }

    render::Color BlueColor = *render::Color::FromHex("#2F9BFF");
    render::Color RedColor = *render::Color::FromHex("#FF4B4B");

protected:
    void OnUpdate() override;

private:
    void Turn();
    void Colour(const char* name, render::Color color) const;

    bool checkDone = false;
    bool turned_ = false;
};

}  // namespace ombrel::battleview
