/*
 * Plays one-shot effects from pools of reusable objects, one pool per kind. A request takes an
 * object whose particles have died, or builds one from a template that is defined the first time
 * its kind is needed, then places, scales, shows and restarts it. Objects are not returned when
 * they finish; the next request for the same kind finds them by checking what still plays. The
 * pools belong to one manager per world, reached through a static handle that is looked up afresh
 * when the world changes.
 */
#include "battleview/fx/game_fx_manager.h"

#include <exception>
#include <optional>
#include <string>

#include <filesystem>

#include "battleview/battle_context.h"
#include "core/enum_names.h"
#include "core/log.h"
#include "engine/assets.h"
#include "engine/render/graphics.h"
#include "engine/render/particle_effect_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

engine::Handle<GameFXManager> GameFXManager::instance_;

namespace {

std::string TemplateOf(E_OneShotFX kind) {
    return "FX/Explosions/" + std::string(EnumName(kind));
}

// With the error code passed in, a failed file lookup counts as a missing effect instead of
// throwing.
bool EffectExists(std::string_view name) {
    std::error_code error;
    return std::filesystem::exists(engine::Assets::Root() / "effects" / (std::string(name) + ".xml"), error);
}

// The effect a kind shows: its own, else the nearest of the shared bursts by colour, so a kind
// whose look is not made yet still answers on screen.
std::string EffectFor(E_OneShotFX kind) {
    const std::string name(EnumName(kind));
    if (EffectExists(name)) return name;
    // The match is on case-sensitive parts of the name. Classic_Small_Explosion holds none of
    // these words, so without an effect file of its own it tries the red burst first and then the
    // blue one.
    const bool cool = name.find("Blue") != std::string::npos || name.find("Ice") != std::string::npos ||
                      name.find("Lightning") != std::string::npos || name.find("Buff") != std::string::npos ||
                      name.find("Green") != std::string::npos || name.find("Stun") != std::string::npos ||
                      name.find("Arcane") != std::string::npos || name.find("Spawn") != std::string::npos ||
                      name.find("DropPod") != std::string::npos;
    for (const char* fallback :
         {cool ? "FX_BlueDeadExplosion" : "FX_RedDeadExplosion", "FX_BlueDeadExplosion"}) {
        if (EffectExists(fallback)) return fallback;
    }
    return {};
}

void EnsureTemplate(engine::World& world, E_OneShotFX kind) {
    const std::string name = TemplateOf(kind);
    if (world.HasTemplate(name)) return;
    // The effect is chosen once, here, and kept by value in the builder, so the file lookups are
    // not repeated for each object. Without graphics or an effect the object stays bare, and
    // callers must cope with finding no particle view on it.
    world.DefineTemplate(name, [effect = EffectFor(kind)](engine::SceneObject& root) {
        render::Graphics* graphics = BattleContext::Current().graphics;
        if (graphics == nullptr || effect.empty()) return;
        root.Add<render::ParticleEffectView>(*graphics, effect);
    });
}

// Hidden children are searched too, because pooled objects may be inactive. An object with no
// particle view counts as finished and can be reused at once.
bool Plays(const engine::SceneObject& object) {
    const auto* effect = object.GetInChildren<render::ParticleEffectView>(engine::Include::Hidden);
    return effect != nullptr && effect->IsPlaying();
}

}  // namespace

GameFXManager& GameFXManager::Instance(engine::World& world) {
    // A cached manager counts only if it lives in this world and is not about to be destroyed;
    // otherwise effects would be parented into a scene that is going away.
    if (GameFXManager* current = instance_.Get();
        current != nullptr && &current->GetWorld() == &world && !current->Object().DestroyPending()) {
        return *current;
    }
    if (auto* found = world.FindFirst<GameFXManager>(engine::Include::Hidden)) {
        instance_ = found;
        return *found;
    }
    auto& made = world.Create("GameFXManager").Add<GameFXManager>();
    instance_ = &made;
    return made;
}

void GameFXManager::OnWake() {
    instance_ = this;
    PoolRoot();
}

void GameFXManager::OnDestroy() {
    // The handle is cleared only by its current holder, so a late destruction cannot drop a newer
    // manager.
    if (instance_.Get() == this) instance_.Reset();
}

engine::SceneObject& GameFXManager::PoolRoot() {
    if (!poolRoot_) poolRoot_ = &GetWorld().Create("ParticleFXPool", &Object());
    return *poolRoot_;
}

std::size_t GameFXManager::PoolSize(E_OneShotFX kind) const {
    // A plain lookup, not the index operator: an empty pool made here would change which branch
    // ActiveOneShotFX takes. The count includes entries whose object has since gone.
    const auto found = pools_.find(kind);
    return found == pools_.end() ? 0 : found->second.size();
}

std::optional<GameFXManager::Pooled> GameFXManager::Make(E_OneShotFX kind) {
    EnsureTemplate(GetWorld(), kind);
    engine::SceneObject& object = GetWorld().Instantiate(TemplateOf(kind), &PoolRoot());
    // The scale is recorded before any area hit changes it.
    return Pooled{&object, object.LocalScale()};
}

// Returns a pointer into the pool's vector, valid until that pool grows, so callers must use it at
// once and not store it.
GameFXManager::Pooled* GameFXManager::FreeObject(E_OneShotFX kind) {
    auto& pool = pools_[kind];
    for (Pooled& entry : pool) {
        engine::SceneObject* object = entry.object.Get();
        if (object == nullptr) continue;
        if (!Plays(*object)) object->SetActive(false);
        if (!object->ActiveSelf()) return &entry;
    }
    try {
        auto made = Make(kind);
        pool.push_back(*made);
        return &pool.back();
    } catch (const std::exception& error) {
        log::Error("CANNOT CREATE FX OBJECT FROM POOL, EXCEPTION: " + std::string(error.what()));
        return nullptr;
    }
}

GameFXManager::Pooled* GameFXManager::NewPool(E_OneShotFX kind) {
    if (kind == E_OneShotFX::NONE) return nullptr;
    try {
        // Building comes before the pool entry is made, so a kind that fails has no pool and is
        // tried again by this path next time.
        auto made = Make(kind);
        auto& pool = pools_[kind];
        pool.push_back(*made);
        return &pool.back();
    } catch (const std::exception& error) {
        log::Error("CANNOT INSTANTIATE FX:" + std::string(EnumName(kind)) + "EXCEPTION: " + error.what());
        return nullptr;
    }
}

void GameFXManager::ActiveOneShotFX(E_OneShotFX kind, glm::vec3 position, float range) {
    Pooled* entry = pools_.contains(kind) ? FreeObject(kind) : NewPool(kind);
    // Null means kind NONE or a failed build; the request then shows nothing.
    if (entry == nullptr || !entry->object) return;
    engine::SceneObject& object = *entry->object;
    object.SetPosition(position);
    // A pooled object keeps no scale of an earlier area hit: range 1 is the template's own size.
    object.SetLocalScale(range == 1.0f ? entry->templateScale : glm::vec3(range * 0.5f));
    object.SetActive(true);
    for (auto* effect : object.GetAllInChildren<render::ParticleEffectView>(engine::Include::Hidden)) {
        effect->Restart();
    }
}

}  // namespace ombrel::battleview
