#pragma once
// The scene's pool of one-shot effects: explosions, spawn flashes, the drop-pod landing and the
// skill flashes that every view of the battle and every weapon shows. Each kind has its own pool
// that only grows; an instance is reused as soon as its particles have died, restarted rather
// than rebuilt, so a battle makes only as many of a kind as ever play at once.
//
// An effect object is the template "FX/Explosions/" + the kind's name. A kind whose template
// cannot be built is logged and skipped; the caller goes on.

#include <map>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/handle.h"
#include "protocol/sound_enums.h"

namespace ombrel::engine {
class SceneObject;
}

namespace ombrel::battleview {

using protocol::E_OneShotFX;

class GameFXManager : public engine::Component {
public:
    // The manager of the running scene: found among its objects, else made there.
    static GameFXManager& Instance(engine::World& world);
    static GameFXManager* Existing() { return instance_.Get(); }

    // Shows one effect at a world point; a range other than 1 scales it to half the range, so
    // that an area hit of radius r fills a circle of that radius.
    void ActiveOneShotFX(E_OneShotFX kind, glm::vec3 position, float range);

    // Objects made so far for a kind (for the pool's growth).
    std::size_t PoolSize(E_OneShotFX kind) const;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    struct Pooled {
        engine::Handle<engine::SceneObject> object;
        glm::vec3 templateScale{1};
    };

    Pooled* FreeObject(E_OneShotFX kind);
    Pooled* NewPool(E_OneShotFX kind);
    std::optional<Pooled> Make(E_OneShotFX kind);
    engine::SceneObject& PoolRoot();

    static engine::Handle<GameFXManager> instance_;
    std::map<E_OneShotFX, std::vector<Pooled>> pools_;
    engine::Handle<engine::SceneObject> poolRoot_;
};

}  // namespace ombrel::battleview
