/*
 * Each weapon gathers its pieces when it wakes, and Fire then counts the shot, drives the animator
 * and starts the effect of its kind. Shells and travelling segments are handed over to their own
 * components, while flashes, bolts and lasers are flags that the late update draws from. Flashes
 * and bolts are switched off by a timed call, a laser only by StopFire. Overrides call the base
 * method first, since it finds the owner and model and draws the muzzle flash.
 */
#include "battleview/fx/weapon.h"

#include <cmath>

#include "battleview/battle_context.h"
#include "battleview/fx/missile.h"
#include "battleview/fx/weapon_beam.h"
#include "battleview/views/unit.h"
#include "battleview/views/world_marks.h"
#include "core/log.h"
#include "engine/render/beam.h"
#include "engine/render/graphics.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// Raises a target's position so that shots end on its body and not at its origin.
constexpr glm::vec3 kChestHeight{0, 0.85f, 0};

render::Color ColourField(const engine::Fields& fields, std::string_view name, render::Color fallback) {
    const glm::vec4 v = fields.Colour(name, {fallback.r, fallback.g, fallback.b, fallback.a});
    return {v.x, v.y, v.z, v.w};
}

}  // namespace

// ---- the base ----

void Weapon::Configure(const engine::Fields& fields) {
    secondary_ = fields.Bool("secondary", secondary_);
}

void Weapon::OnWake() {
    // The nearest view above: in the viewer the root is the stage, not the unit.
    owner_ = Object().GetInParent<Unit>();
    // Stays null when the weapon's object has no model view; Fire and StopFire test for this and
    // for a view that has no model.
    animated_ = Object().Get<render::ModelView>();
    MuzzleFlash.clear();
    for (std::size_t i = 0; i < Object().ChildCount(); ++i) {
        engine::SceneObject& child = Object().Child(i);
        // A prefix test: "MuzzleFlash2" is taken, a name with the word further in is not.
        if (child.Name().rfind("MuzzleFlash", 0) == 0) MuzzleFlash.emplace_back(&child);
    }
}

// A weapon left exactly at its parent's origin has no place of its own, so its shots leave from
// the owner's muzzle. Any offset, or a missing owner, makes the weapon's own position count.
glm::vec3 Weapon::FirePosition() const {
    if (Unit* owner = owner_.Get()) {
        if (Object().LocalPosition() == glm::vec3(0)) return owner->MuzzlePosition();
    }
    return Object().Position();
}

// The shot is counted even when there is no model to animate. The bool stays true until StopFire
// clears it.
void Weapon::Fire(Unit*, glm::vec3, bool) {
    ++shots_;
    if (animated_ == nullptr || !animated_->HasModel()) return;
    animated_->GetAnimator().SetTrigger("Fire");
    animated_->GetAnimator().SetBool("Fire", true);
}

void Weapon::StopFire() {
    if (animated_ == nullptr || !animated_->HasModel()) return;
    animated_->GetAnimator().SetTrigger("StopFire");
    animated_->GetAnimator().SetBool("Fire", false);
}

void Weapon::ShowMuzzleFlash(float seconds) {
    for (auto& flash : MuzzleFlash) {
        if (flash) flash->SetActive(true);
    }
    // This flag alone drives the drawn burst, so a weapon without flash children still flashes.
    flashShown_ = true;
    // A later shot's routine may end the flash early: the first one to finish switches it off.
    GetWorld().Tweening().Call(*this, seconds, [this] {
        // With a duration of 0.25 and shots at 0 and 0.2 seconds, the first call hides the flash
        // at 0.25, only 0.05 after the second shot.
        for (auto& flash : MuzzleFlash) {
            if (flash) flash->SetActive(false);
        }
        flashShown_ = false;
    });
}

void Weapon::OnLateUpdate() {
    if (!flashShown_) return;
    MarkFrame frame;
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics != nullptr && CurrentMarkFrame(GetWorld(), frame)) {
        // A soft warm burst around a small hot core, as large as the gun that fires it: seen
        // close up (the card information stage) it reads as a flash, not as a lit disc.
        const float size = 0.8f * Object().LossyScale().x;
        frame.list->Billboard(FirePosition(), {size, size}, 0, graphics->EffectSprite("fx/glow"),
                              {1, 0.75f, 0.3f, 1}, render::Blend::Additive);
        // At a scale of 1 the burst is 0.8 wide and the core 0.24.
        frame.list->Billboard(FirePosition(), glm::vec2(size * 0.3f), 0, frame.round, {1, 0.9f, 0.6f, 1},
                              render::Blend::Additive);
    }
}

// ---- shells ----

void ProjectileWeapon::Configure(const engine::Fields& fields) {
    Weapon::Configure(fields);
    isDirectTrajectory = fields.Bool("isDirectTrajectory", isDirectTrajectory);
    muzzleFlashDuration = fields.Float("muzzleFlashDuration", muzzleFlashDuration);
}

void ProjectileWeapon::OnWake() {
    Weapon::OnWake();
    // Hidden children are searched too, because a shell waits switched off between shots.
    missile_ = Object().GetInChildren<Missile>(engine::Include::Hidden);
    if (!missile_) {
        // A template without its own shell gets a plain one.
        engine::SceneObject& shell = GetWorld().Create("Shell", &Object());
        missile_ = &shell.Add<Missile>();
        shell.SetActive(false);
    }
}

// Null once the shell has been destroyed.
Missile* ProjectileWeapon::Shell() const {
    return missile_.Get();
}

// Every shot uses the same single shell. If it is gone, the weapon still animates and flashes but
// nothing flies. The target position is passed on as it came, without the chest height.
void ProjectileWeapon::Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire) {
    Weapon::Fire(enemyUnit, enemyUnitPosition, false);
    static_cast<void>(fastFire);
    ShowMuzzleFlash(muzzleFlashDuration);
    if (Missile* missile = missile_.Get())
        missile->TriggerProjectile(this, enemyUnitPosition, isDirectTrajectory);
}

// ---- shock bolts ----

void ShockWeapon::Configure(const engine::Fields& fields) {
    Weapon::Configure(fields);
    ReachEnemyTarget = fields.Bool("ReachEnemyTarget", ReachEnemyTarget);
    _fxDuration = fields.Float("fxDuration", _fxDuration);
    _shockDest = fields.Vec3("shockDest", _shockDest);
}

void ShockWeapon::Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool) {
    Weapon::Fire(enemyUnit, enemyUnitPosition, false);
    // The end is fixed at the moment of firing and does not follow the target. The other choice is
    // a point in the weapon's own space, by default 3 along its z axis and 0.6 up.
    boltEnd_ = ReachEnemyTarget ? enemyUnitPosition + kChestHeight : Object().TransformPoint(_shockDest);
    boltShown_ = true;
    // Calls from earlier shots are not cancelled: with a duration of 0.3 and a second shot at 0.2,
    // the bolt goes out at 0.3.
    GetWorld().Tweening().Call(*this, _fxDuration, [this] { boltShown_ = false; });
    ShowMuzzleFlash(_fxDuration);
}

void ShockWeapon::OnLateUpdate() {
    Weapon::OnLateUpdate();
    if (!boltShown_) return;
    MarkFrame frame;
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr || !CurrentMarkFrame(GetWorld(), frame)) return;
    pulse_ += Time().delta;
    // A jagged bolt: the straight line broken at a few points that jump every frame.
    const glm::vec3 from = FirePosition();
    render::StripPoint points[6];
    // Six points split the line into fifths. The first and last do not wobble, which keeps the
    // bolt tied to the muzzle and its end; the four between are shifted by up to 0.25 along the
    // frame's up direction, each with its own phase so that they do not move together.
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 5.0f;
        const float wobble =
            (i == 0 || i == 5) ? 0 : std::sin(pulse_ * 40 + static_cast<float>(i) * 2.3f) * 0.25f;
        points[i] = {from + (boltEnd_ - from) * t + frame.up * wobble, 0.22f, {0.55f, 0.9f, 1, 1}};
    }
    frame.list->Strip(points, graphics->EffectSprite("fx/glow"), render::Blend::Additive);
}

// ---- travelling beams ----

void ShotFXWeapon::Configure(const engine::Fields& fields) {
    Weapon::Configure(fields);
    fireBeamSpeed = fields.Float("fireBeamSpeed", fireBeamSpeed);
    _fxDuration = fields.Float("fxDuration", _fxDuration);
}

// The two lists run in parallel: entry i of the origins belongs to segment i, so they must be
// filled and cleared together. The origins are recorded now because a segment in flight no longer
// has its resting place under the weapon.
void ShotFXWeapon::OnWake() {
    Weapon::OnWake();
    beams_.clear();
    _fireBeamOrigin.clear();
    for (auto* beam : Object().GetAllInChildren<WeaponBeam>(engine::Include::Hidden)) {
        beams_.emplace_back(beam);
        _fireBeamOrigin.push_back(beam->Object().LocalPosition());
    }
    if (beams_.empty()) {
        engine::SceneObject& segment = GetWorld().Create("Beam", &Object());
        beams_.emplace_back(&segment.Add<WeaponBeam>());
        _fireBeamOrigin.push_back(glm::vec3(0));
        segment.SetActive(false);
    }
}

WeaponBeam* ShotFXWeapon::Segment(std::size_t i) const {
    return i < beams_.size() ? beams_[i].Get() : nullptr;
}

// Expects an index below the number of segments; a segment that is gone is passed over.
void ShotFXWeapon::Launch(std::size_t i, glm::vec3 destination) {
    if (WeaponBeam* beam = beams_[i].Get())
        beam->TriggerFireBeam(this, destination, _fireBeamOrigin[i], fireBeamSpeed);
}

void ShotFXWeapon::Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool fastFire) {
    Weapon::Fire(enemyUnit, enemyUnitPosition, false);
    ShowMuzzleFlash(_fxDuration);
    // Also protects the remainders below from dividing by zero.
    if (beams_.empty()) return;
    // Aims a little lower than bolts and lasers, 0.68 above the target's position.
    const glm::vec3 destination = enemyUnitPosition + kChestHeight * 0.8f;
    // Fast fire sends one segment per shot in turn, so three segments go 0, 1, 2, 0. Otherwise all
    // leave together and the turn is not moved on. The first remainder keeps the index valid if
    // the list has become shorter.
    if (fastFire) {
        fastFireIndex %= static_cast<int>(beams_.size());
        Launch(static_cast<std::size_t>(fastFireIndex), destination);
        fastFireIndex = (fastFireIndex + 1) % static_cast<int>(beams_.size());
    } else {
        for (std::size_t i = 0; i < beams_.size(); ++i)
            Launch(i, destination);
    }
}

// ---- lasers ----

void LaserWeapon::Configure(const engine::Fields& fields) {
    Weapon::Configure(fields);
    laserColor = ColourField(fields, "laserColor", laserColor);
    laserScale = fields.Float("laserScale", laserScale);
}

// Starts a held beam with no time limit: it is drawn until StopFire, and firing again only renews
// the target point.
void LaserWeapon::Fire(Unit* enemyUnit, glm::vec3 enemyUnitPosition, bool) {
    Weapon::Fire(enemyUnit, enemyUnitPosition, false);
    _targetGO = enemyUnitPosition;
    endPoint_ = enemyUnitPosition + kChestHeight;
    firing_ = true;
}

void LaserWeapon::StopFire() {
    Weapon::StopFire();
    firing_ = false;
}

void LaserWeapon::OnLateUpdate() {
    Weapon::OnLateUpdate();
    if (!firing_) return;
    Unit* owner = OwnerUnit();
    Unit* target = owner != nullptr ? owner->GetTargetUnit() : nullptr;
    // While the owner has a target the beam follows it from frame to frame, whatever point Fire
    // was given.
    const glm::vec3 end = target != nullptr ? target->Object().Position() + kChestHeight : endPoint_;
    // Updated before the graphics check, so EndPoint keeps following the target even when nothing
    // can be drawn.
    endPoint_ = target != nullptr ? end : _targetGO;
    render::Graphics* graphics = BattleContext::Current().graphics;
    if (graphics == nullptr) return;
    pulse_ += Time().delta;
    render::Beam beam;
    beam.start = FirePosition();
    beam.end = end;
    beam.width = laserScale;
    beam.color = laserColor;
    beam.pulse = pulse_;
    beam.sprite = graphics->EffectSprite("fx/glow");
    beam.AppendTo(graphics->FrameEffects(0));
}

}  // namespace ombrel::battleview
