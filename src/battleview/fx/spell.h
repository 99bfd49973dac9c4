#pragma once
// The views of spells. When a player launches a spell the battle manager makes its view at the
// launch point, 19 above the board; the view marks the area on the ground, shows its blast at
// once (an instant spell) or lets its projectiles fall and burst one by one (a falling spell),
// then removes itself. In demonstration mode, for the viewer and the card screens, the same views
// loop their effect.
//
// The area marker is drawn flat on the board: white for the device's own spells, red for the
// rival's, yellow for a spell of nobody.

#include <map>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/color.h"
#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/sound_enums.h"
#include "protocol/unit_records.h"

namespace ombrel::battleview {

class WeaponProjectile;

class Spell : public engine::Component {
public:
    // The launching player of a demonstration: no side colour.
    static constexpr int kDemoPlayer = 999;
    // The height spells are thrown from.
    static constexpr float kLaunchHeight = 19;

    void Configure(const engine::Fields& fields) override;

    void InitSpell(int playerID);
    void Spawn(glm::vec3 position, float timeDelay);
    virtual void EnableDemo();
    virtual void ThrowSpell() {}

    std::string unitID;
    protocol::E_SpawnSFX spawnSound = protocol::E_SpawnSFX::NONE;

    bool IsDemo() const { return isDemo; }
    render::Color MarkerColor() const { return markerColor_; }
    float MarkerScale() const { return markerScale_; }
    bool MarkerShown() const { return markerShown_; }
    glm::vec3 MarkerPosition() const;
    const protocol::UnitData* Data() const { return _unitData; }

protected:
    void OnLateUpdate() override;

    const protocol::UnitData* _unitData = nullptr;
    glm::vec3 targetPosition{0};
    bool isDemo = false;
    bool demoParticles_ = false;
    render::Color markerColor_{1, 1, 0, 1};
    float markerScale_ = 1;
    bool markerShown_ = true;
    float markerDepth_ = 0;  // the marker's height below the view
};

class InstantSpell : public Spell {
public:
    void ThrowSpell() override;

protected:
    void OnUpdate() override;

private:
    double nextDemoTime = 0;
};

class ProjectileSpell : public Spell {
public:
    void Configure(const engine::Fields& fields) override;
    void ThrowSpell() override;
    void EnableDemo() override;

    std::size_t Remaining() const { return projectiles_.size(); }
    float fakeDelay = 0.1f;
    int projectileCount = 3;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    struct Falling {
        engine::Handle<engine::SceneObject> object;
        double lands = 0;
    };
    std::vector<Falling> projectiles_;
    bool seted = false;
};

// The capsule that falls onto the drop point of a troop launched by drag and opens there; the
// troop's own view comes when the battle creates the troop.
class DropPod : public engine::Component {
public:
    // Seconds of the fall, and of the whole visit.
    static constexpr float kFallSeconds = 0.7f;
    static constexpr float kLifeSeconds = 1.6f;

    void InitDropPod(glm::vec3 landPos);
    bool Landed() const { return landed_; }
    float MarkScale() const { return markScale_; }

protected:
    void OnLateUpdate() override;

private:
    void Land();

    bool landed_ = false;
    float markScale_ = 0.1f;
    float markTurn_ = 0;
    glm::vec3 ground_{0};
};

}  // namespace ombrel::battleview
