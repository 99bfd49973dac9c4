#pragma once
// The holder of a view's state effects (stun, boosts, shields, reflect) and its canvas. It turns
// shield changes into the shield's look, its sounds and the shield bar.

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "sim/battle_enums.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::battleview {

class UnitCanvas;

class UnitObjects : public engine::Component {
public:
    UnitCanvas* canvas() const { return canvas_.Get(); }

    void OnUnitShielded(sim::E_AlteredState shield, float value);
    void OnUnitShieldDamaged(float fillValue);

    // The named effect objects; any of them may be missing from a template.
    engine::SceneObject* stunFX() const { return stunFX_.Get(); }
    engine::SceneObject* stunEndFX() const { return stunEndFX_.Get(); }
    engine::SceneObject* attackBoostFX() const { return attackBoostFX_.Get(); }
    engine::SceneObject* movementBoostFX() const { return movementBoostFX_.Get(); }
    engine::SceneObject* fullBoostFX() const { return fullBoostFX_.Get(); }
    engine::SceneObject* shieldImmune() const { return shieldImmune_.Get(); }
    engine::SceneObject* shieldDamage() const { return shieldDamage_.Get(); }
    engine::SceneObject* shieldReflex() const { return shieldReflex_.Get(); }
    void PlayReflexDamage();
    void PlayStunEnd();
    static void Show(engine::SceneObject* object, bool shown);

protected:
    void OnWake() override;
    void OnUpdate() override;

private:
    void Shield(engine::SceneObject* object, float value, bool hasBar);

    engine::Handle<UnitCanvas> canvas_;
    engine::Handle<engine::SceneObject> stunFX_, stunEndFX_, attackBoostFX_, movementBoostFX_, fullBoostFX_,
        shieldImmune_, shieldDamage_, shieldReflex_, reflexDamage_;
};

}  // namespace ombrel::battleview
