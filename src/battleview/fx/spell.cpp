/*
 * Spell views run from InitSpell, which looks up the unit's data and picks the marker's colour,
 * through Spawn, which places the view and calls the ThrowSpell of the concrete kind. An instant
 * spell bursts there and then, while a falling one starts tweens and lets OnUpdate land its
 * projectiles by the clock. Demonstrations enter through EnableDemo instead of Spawn. The drop pod
 * stands apart from the spells: InitDropPod schedules its whole visit, and the late update draws
 * whatever the tweens have reached.
 */
#include "battleview/fx/spell.h"

#include <algorithm>

#include "battleview/battle_context.h"
#include "battleview/enum_field.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/fx/weapon_projectile.h"
#include "battleview/tools/unit_visor.h"
#include "battleview/views/decorations.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/unit_view_factory.h"
#include "engine/render/graphics.h"
#include "engine/render/model_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// Where a projectile's fall ends: a world height in battle, a height relative to the spell in a
// demonstration.
constexpr float kLandingHeight = 0.29f;

// A radius of zero or less draws nothing, so a spell whose unit has no damage range shows no
// marker.
void DrawGround(glm::vec3 centre, float radius, render::Color color, std::string_view sprite) {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr || radius <= 0) return;
    graphics->FrameEffects(0).Ground(centre, radius, 0, graphics->EffectSprite(sprite), color,
                                     render::Blend::Alpha);
}

}  // namespace

// ---- the base ----

void Spell::Configure(const engine::Fields& fields) {
    unitID = fields.Text("unitID", unitID);
    spawnSound = EnumField(fields, "spawnSound", spawnSound);
}

// Call this before ThrowSpell, because a falling spell takes its deploy time from the unit data
// found here. The data and the marker size are set ahead of the demo return, so demonstrations
// have them too. The scale is a width that is halved when drawn: a range of 4 gives a radius of 2.
void Spell::InitSpell(int playerID) {
    _unitData = BattleContext::Current().FindUnit(unitID);
    markerScale_ = _unitData != nullptr ? _unitData->AreaDmgRange : 1;
    if (playerID == kDemoPlayer) return;
    const auto* updater = EntityViewUpdater::Find(GetWorld());
    // With no updater, player 0 is taken as the device's own. When the updater knows no local
    // player, both sides are marked red.
    const std::optional<int> own = updater != nullptr ? updater->LocalPlayer() : std::optional<int>(0);
    if (playerID == -1)
        markerColor_ = {1, 1, 0, 1};
    else if (own && playerID == *own)
        markerColor_ = render::colors::White;
    else
        markerColor_ = {1, 0, 0, 1};
}

// ThrowSpell comes last because the position it works from must already be stored and applied.
void Spell::Spawn(glm::vec3 position, float /*timeDelay*/) {
    PlaySound(SoundFolder::Spawn, spawnSound, 0.8f);
    targetPosition = position;
    Object().SetPosition(position);
    // Remembers the launch height so that the marker can be drawn that far below: a falling spell
    // held at 19 gets its marker at height 0.
    markerDepth_ = position.y;
    ThrowSpell();
}

// Nothing is thrown and no spawn sound is played here; the concrete kinds add their own loop. The
// marker is hidden, so its colour does not matter in this mode.
void Spell::EnableDemo() {
    isDemo = true;
    InitSpell(kDemoPlayer);
    markerShown_ = false;
    demoParticles_ = true;
    if (auto* particles = Object().FindDescendant("DemoParticles")) particles->SetActive(true);
}

glm::vec3 Spell::MarkerPosition() const {
    return Object().Position() - glm::vec3(0, markerDepth_, 0);
}

void Spell::OnLateUpdate() {
    if (!markerShown_) return;
    const glm::vec3 at = MarkerPosition() + glm::vec3(0, 0.03f, 0);
    // Two layers of the same radius: a faint fill and a stronger ring over it.
    DrawGround(at, markerScale_ * 0.5f, markerColor_.WithAlpha(0.28f), "ui/dot");
    DrawGround(at, markerScale_ * 0.5f, markerColor_.WithAlpha(0.9f), "fx/ring");
}

// ---- instant spells ----

void InstantSpell::ThrowSpell() {
    // The view comes down from the launch height to just above the board before the blast is
    // triggered, so the impact takes place there.
    Object().SetPosition({targetPosition.x, 0.09f, targetPosition.z});
    if (auto* blast = Object().Get<WeaponProjectile>()) {
        blast->TriggerProjectileImpactFX(true);
    } else {
        // Without a blast of its own the view has nothing else to end it, so the removal is
        // scheduled here.
        Object().Destroy(WeaponProjectile::kLingerSeconds);
    }
}

void InstantSpell::OnUpdate() {
    // The next time starts at 0, so a demonstration plays on its first update and then about once
    // a second.
    if (!isDemo || Time().time < nextDemoTime) return;
    nextDemoTime = Time().time + 1;
    engine::SceneObject* particles = Object().FindDescendant("DemoParticles");
    if (particles != nullptr) {
        particles->SetActive(true);
        // The particles may be gone when the call fires 0.9 seconds later, so it holds a handle
        // and tests it. Switching them off just before the next round lets the following SetActive
        // start them afresh.
        engine::Handle<engine::SceneObject> held = particles;
        GetWorld()
            .Tweening()
            .Call(*this, 0.9f,
                  [held] {
                      if (held) held->SetActive(false);
                  })
            .SetUnscaled();
    } else {
        // With no demo particles, the spell's own explosion type is played, or a medium explosion
        // when it has no blast component.
        const auto kind = Object().Get<WeaponProjectile>() != nullptr
                              ? Object().Get<WeaponProjectile>()->ExplosionFXType
                              : E_OneShotFX::Classic_Medium_Explosion;
        GameFXManager::Instance(GetWorld()).ActiveOneShotFX(kind, Object().Position(), 1);
    }
}

// ---- falling spells ----

void ProjectileSpell::Configure(const engine::Fields& fields) {
    Spell::Configure(fields);
    fakeDelay = fields.Float("fakeDelay", fakeDelay);
    // At least one projectile is needed: the count divides the circle in OnWake, and a spell with
    // none would never reach its end in OnUpdate. A field of 0 becomes 1, and 20 becomes 12.
    projectileCount = std::clamp(fields.Int("projectileCount", projectileCount), 1, 12);
}

// Only direct children that carry a projectile component are collected; the list is emptied first
// so that waking again does not double it.
void ProjectileSpell::OnWake() {
    projectiles_.clear();
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        engine::SceneObject& child = Object().Child(i);
        if (child.Get<WeaponProjectile>() != nullptr) projectiles_.push_back({&child, 0});
    }
    if (!projectiles_.empty()) return;
    // A template without its own projectiles gets a ring of them, bursting as the spell's own blast.
    const WeaponProjectile* blast = Object().Get<WeaponProjectile>();
    // The first goes to the centre and the others 0.9 away at their share of the circle. With
    // three, the second stands at 120 degrees and the third at 240.
    for (int i = 0; i < projectileCount; ++i) {
        engine::SceneObject& child = GetWorld().Create("Projectile" + std::to_string(i), &Object());
        const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(projectileCount);
        const float radius = i == 0 ? 0.0f : 0.9f;
        child.SetLocalPosition({radius * std::cos(angle), 0, radius * std::sin(angle)});
        auto& impact = child.Add<WeaponProjectile>();
        if (blast != nullptr) {
            impact.ExplosionFXType = blast->ExplosionFXType;
            impact.impactSFX = blast->impactSFX;
        }
        // Stays hidden until ThrowSpell switches it on.
        child.SetActive(false);
        projectiles_.push_back({&child, 0});
    }
}

void ProjectileSpell::ThrowSpell() {
    const float deploy = _unitData != nullptr ? _unitData->DeployTime : 1.0f;
    auto& tweens = GetWorld().Tweening();
    for (std::size_t i = 0; i < projectiles_.size(); ++i) {
        engine::SceneObject* projectile = projectiles_[i].object.Get();
        if (projectile == nullptr) continue;
        projectile->SetActive(true);
        // Each projectile lands 0.05 seconds after the one before. With a deploy time of 1 and a
        // fakeDelay of 0.1 the falls last 0.9, 0.95 and 1 second; a delay longer than the deploy
        // time gives 0, not a negative duration.
        const float fall = std::max(0.05f * static_cast<float>(i) + deploy - fakeDelay, 0.0f);
        // A demonstration was never placed at the launch height, so its projectiles are lifted
        // there first and fall in the spell's own space. In battle the spell already stands high,
        // and they fall in world space from where they are.
        if (isDemo) {
            glm::vec3 local = projectile->LocalPosition();
            local.y = kLaunchHeight;
            projectile->SetLocalPosition(local);
            tweens.Move(*projectile, {local.x, kLandingHeight, local.z}, fall).SetEase(engine::Ease::InCubic);
        } else {
            const glm::vec3 world = projectile->Position();
            tweens.MoveWorld(*projectile, {world.x, kLandingHeight, world.z}, fall)
                .SetEase(engine::Ease::InCubic);
        }
        projectiles_[i].lands = Time().time + fall;
    }
    // Until this is set OnUpdate must not look at the landing times: they are still 0 and would
    // all count as due.
    seted = true;
}

// The base goes first: ThrowSpell needs both the demo flag and the unit data it sets.
void ProjectileSpell::EnableDemo() {
    Spell::EnableDemo();
    ThrowSpell();
}

void ProjectileSpell::OnUpdate() {
    // A demonstration ends once the visor shows another unit; with no visor in the world it goes
    // on.
    if (isDemo) {
        const UnitVisor* visor = UnitVisor::Find(GetWorld());
        if (visor != nullptr && visor->ShownUnitId() != unitID) Object().Destroy();
    }
    if (!seted) return;
    // One projectile lands per frame: the last of those whose time has come.
    auto due = projectiles_.end();
    for (auto it = projectiles_.begin(); it != projectiles_.end(); ++it) {
        if (Time().time >= it->lands) due = it;
    }
    if (due == projectiles_.end()) return;
    // The handle is copied out because erasing the entry invalidates the iterator.
    engine::Handle<engine::SceneObject> landing = due->object;
    projectiles_.erase(due);
    if (engine::SceneObject* projectile = landing.Get()) {
        // Detached so that the impact no longer hangs on the spell, which destroys itself after
        // the last landing.
        projectile->SetParent(nullptr);
        if (auto* impact = projectile->Get<WeaponProjectile>()) impact->TriggerProjectileImpactFX(!isDemo);
    }
    if (!projectiles_.empty()) return;
    // This is how the demonstration loops: a new view of the same unit takes over the place,
    // rotation and scale, starts its own demo, and this one goes. If no view can be made, the loop
    // stops here.
    if (isDemo) {
        if (engine::SceneObject* again = MakeUnitView(GetWorld(), unitID, Object().Parent())) {
            again->SetPosition(Object().Position());
            again->SetRotation(Object().Rotation());
            again->SetLocalScale(Object().LocalScale());
            if (auto* spell = again->Get<Spell>()) spell->EnableDemo();
        }
    }
    Object().Destroy();
}

void ProjectileSpell::OnLateUpdate() {
    Spell::OnLateUpdate();
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    // Landed projectiles have left the list, so only those still falling get a trail. The streak
    // widens from 0.05 and fully transparent, 2.2 above, to 0.5 and opaque at the projectile.
    for (const Falling& falling : projectiles_) {
        const engine::SceneObject* projectile = falling.object.Get();
        if (projectile == nullptr || !projectile->ActiveSelf()) continue;
        const glm::vec3 at = projectile->Position();
        const render::StripPoint streak[2] = {{at + glm::vec3(0, 2.2f, 0), 0.05f, {1, 0.6f, 0.2f, 0}},
                                              {at, 0.5f, {1, 0.8f, 0.4f, 1}}};
        graphics->FrameEffects(0).Strip(streak, graphics->EffectSprite("fx/glow"), render::Blend::Additive);
        graphics->FrameEffects(0).Billboard(at, {0.8f, 0.8f}, 0, graphics->EffectSprite("fx/glow"),
                                            {1, 0.9f, 0.6f, 1}, render::Blend::Additive);
    }
}

// ---- drop pods ----

void DropPod::InitDropPod(glm::vec3 landPos) {
    // Expects the starting point high above the drop point; only x and z are kept for the landing.
    // The ground mark has its own position because the view itself is falling. The mark grows from
    // a radius of 0.05 to about 1.58 and turns 228 degrees in the time of the fall.
    Object().SetPosition(landPos);
    ground_ = {landPos.x, 0.03f, landPos.z};
    markScale_ = 0.1f;
    markTurn_ = 0;
    auto& tweens = GetWorld().Tweening();
    if (auto* model = Object().GetInChildren<render::ModelView>(); model != nullptr && model->HasModel()) {
        model->GetAnimator().Play("Phase1UpperDoors", 0);
    }
    tweens.MoveWorld(Object(), {landPos.x, 0, landPos.z}, kFallSeconds).SetEase(engine::Ease::InExpo);
    tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "markScale"), [this] { return markScale_; },
        [this](float v) { markScale_ = v; }, 3.152102f, kFallSeconds);
    tweens.To<float>(
        *this, engine::PropertyKey::Of(this, "markTurn"), [this] { return markTurn_; },
        [this](float v) { markTurn_ = v; }, 228.0f, kFallSeconds);
    // The half turn starts 0.05 seconds before touchdown and lasts 0.08, so it ends just after the
    // pod has landed.
    tweens.Call(*this, 0.65f, [this] { GetWorld().Tweening().Rotate(Object(), {0, 178, 0}, 0.08f); });
    tweens.Call(*this, kFallSeconds, [this] { Land(); });
    tweens.Call(*this, kLifeSeconds, [this] { Object().Destroy(); });
}

// Setting landed_ ends the drawing of the capsule and its streak, while the ground mark stays
// until the view is destroyed. A pod without a model still gets the landing effect, just no legs
// or doors.
void DropPod::Land() {
    landed_ = true;
    GameFXManager::Instance(GetWorld())
        .ActiveOneShotFX(E_OneShotFX::FX_DropPodLanding, Object().Position(), 1);
    for (auto* spin : Object().GetAllInChildren<Rotator>())
        spin->SetEnabled(false);
    auto* model = Object().GetInChildren<render::ModelView>();
    if (model == nullptr || !model->HasModel()) return;
    model->GetAnimator().Play("Phase2Legs", 1);
    GetWorld().Tweening().Call(*this, 0.1f, [model] { model->GetAnimator().Play("Phase3LowerDoors", 2); });
}

void DropPod::OnLateUpdate() {
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    auto& effects = graphics->FrameEffects(0);
    // The side is read from the object's name, so whoever creates the pod must put a lowercase
    // "red" in it for that side; other names come out blue.
    const render::Color team = Object().Name().find("red") != std::string::npos
                                   ? render::Color{1, 0.35f, 0.35f, 1}
                                   : render::Color{0.35f, 0.7f, 1, 1};
    effects.Ground(ground_, markScale_ * 0.5f, glm::radians(markTurn_), graphics->EffectSprite("fx/ring"),
                   team.WithAlpha(0.85f), render::Blend::Additive);
    if (landed_) return;
    // Falling: a bright capsule with a streak above it.
    const glm::vec3 at = Object().Position() + glm::vec3(0, 0.6f, 0);
    const render::StripPoint streak[2] = {{at + glm::vec3(0, 5, 0), 0.05f, team.WithAlpha(0)},
                                          {at, 0.7f, team}};
    effects.Strip(streak, graphics->EffectSprite("fx/glow"), render::Blend::Additive);
    effects.Billboard(at, {1.2f, 1.6f}, 0, graphics->EffectSprite("fx/glow"), {1, 1, 1, 1},
                      render::Blend::Additive);
}

}  // namespace ombrel::battleview
