/*
 * Drives a unit's view from battle events and the per-frame health. GatherParts collects the
 * model, materials, canvas and weapons that the other methods work on, so it must run again when
 * those change. Initialise accepts one announcement and sets side, level and colours; state
 * changes then steer animation, stun, freeze and firing, while each update steps the buffs and
 * aims the torso. Tints and torso turns go through tweens, and a new one has to displace the old
 * so that two do not write the same value. Leaving the battle and being disabled are handled
 * separately.
 */
#include "battleview/views/unit.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "battleview/battle_context.h"
#include "battleview/enum_field.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/fx/weapon.h"
#include "battleview/views/decorations.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/unit_canvas.h"
#include "battleview/views/unit_objects.h"
#include "core/enum_names.h"
#include "engine/random.h"
#include "engine/render/material.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

// The simulation's numbers carry 16 fractional bits, so a raw 32768 is 0.5.
constexpr float kFromFixed = 1.0f / 65536.0f;

float ToFloat(lockstep::FP value) {
    return static_cast<float>(value.Raw()) * kFromFixed;
}

// The colour a flash or tint goes through: "_Hitcolor" when the material has it, else "_Color".
const char* TintProperty(const render::Material& material) {
    if (material.HasProperty("_Hitcolor")) return "_Hitcolor";
    if (material.HasProperty("_Color")) return "_Color";
    return nullptr;
}

}  // namespace

// Each field's present value is passed as its default, so a subclass or an earlier call can set
// values that the fields leave alone.
void Unit::Configure(const engine::Fields& fields) {
    unitID = fields.Text("unitID", unitID);
    spawnSound = EnumField(fields, "spawnSound", spawnSound);
    fireSound = EnumField(fields, "fireSound", fireSound);
    if (fields.Has("AttackSounds")) {
        // Names apart by blanks; each must be a shot of the attack folder.
        AttackSounds.clear();
        std::istringstream names(fields.Text("AttackSounds"));
        for (std::string name; names >> name;) {
            const auto sound = EnumFromName<protocol::E_AttackSFX>(name);
            if (!sound) fields.Fail("'" + name + "' names no shot");
            AttackSounds.push_back(*sound);
        }
    }
    fastFire = fields.Bool("fastFire", fastFire);
    spawnSoundVolume = fields.Float("spawnSoundVolume", spawnSoundVolume);
    minRandomDemoFiringTime = fields.Float("minRandomDemoFiringTime", minRandomDemoFiringTime);
    maxRandomDemoFiringTime = fields.Float("maxRandomDemoFiringTime", maxRandomDemoFiringTime);
}

void Unit::OnEnable() {
    GatherParts(true);
}

glm::vec3 Unit::MuzzlePosition() const {
    if (model_ != nullptr && model_->HasModel()) {
        if (const auto muzzle = model_->Node("muzzle")) return model_->NodePosition(*muzzle);
    }
    // Without a muzzle node shells leave from 0.8 above the view's origin.
    return Object().Position() + glm::vec3(0, 0.8f, 0);
}

// Rebuilds every cached part from scratch. Hidden children are included, so parts switched off at
// this moment are still found. The model and materials are kept as plain pointers, which is why a
// changed model needs this run again before the next tint or torso turn.
void Unit::GatherParts(bool /*quietAnimator*/) {
    model_ = Object().GetInChildren<render::ModelView>(engine::Include::Hidden);
    torsoNode_.reset();
    if (model_ != nullptr && model_->HasModel()) torsoNode_ = model_->Node("torso");
    unitObjects = nullptr;
    if (auto* holder = Object().FindDescendant("UnitObjects")) unitObjects = holder->Get<UnitObjects>();
    unitMaterials.clear();
    for (auto* view : Object().GetAllInChildren<render::ModelView>(engine::Include::Hidden)) {
        // A shield bubble is light of its own: hits and spawning do not tint it.
        if (!view->HasModel() || view->Object().Get<EnergyShields>() != nullptr) continue;
        render::Material& material = view->GetMaterial();
        // Views may share a material; listing it once keeps a tint from starting two tweens on it.
        if (material.GetShader() == render::Shader::Lit &&
            std::find(unitMaterials.begin(), unitMaterials.end(), &material) == unitMaterials.end()) {
            unitMaterials.push_back(&material);
        }
    }
    primary_.clear();
    secondary_.clear();
    for (auto* weapon : Object().GetAllInChildren<Weapon>(engine::Include::Hidden)) {
        (weapon->Secondary() ? secondary_ : primary_).emplace_back(weapon);
    }
}

// Weapons are held by handle, and those that no longer exist are left out, so the result may be
// shorter than the gathered list or empty.
std::vector<Weapon*> Unit::PrimaryWeapons() const {
    std::vector<Weapon*> out;
    for (const auto& w : primary_) {
        if (w) out.push_back(w.Get());
    }
    return out;
}

std::vector<Weapon*> Unit::SecondaryWeapons() const {
    std::vector<Weapon*> out;
    for (const auto& w : secondary_) {
        if (w) out.push_back(w.Get());
    }
    return out;
}

E_Owner Unit::SideOf(lockstep::PlayerRef owner) const {
    const BattleContext& context = BattleContext::Current();
    const auto* updater = EntityViewUpdater::Find(GetWorld());
    // Without an updater, as in a scene with no battle, player 0 counts as local. An updater that
    // knows no local player leaves this empty, and no owner matches.
    const std::optional<int> local = updater != nullptr ? updater->LocalPlayer() : std::optional<int>(0);
    bool own = local.has_value() && owner.Index() == *local;
    // A guest's replay is seen from the other side: with local player 0, owner 1 is normally RIVAL
    // but becomes LOCAL here.
    if (context.GuestReplay()) own = !own;
    return own ? E_Owner::LOCAL : E_Owner::RIVAL;
}

void Unit::OnUnitInit(const sim::EventUnitInit& e) {
    if (!IsOwnEvent(e.UnitRef())) return;
    Initialise(e.PlayerOwner(), e.MaxHealth(), e.Level(), e.SpawnSound(), e.FromSkill(), e.Droping());
}

void Unit::Initialise(lockstep::PlayerRef owner, int maxHealth, int level, bool withSpawnSound,
                      bool fromSkill, bool droping) {
    // A rolled-back battle may announce the same unit again: the first announcement stands.
    if (initialised_) return;
    initialised_ = true;
    const BattleContext& context = BattleContext::Current();
    playerOwner = owner.Index();
    // Health starts full; SetFrameHealth corrects it from the battle frame.
    MaxHealth = CurrentHealth = maxHealth;
    Level = level;
    combinedAtkSpeedMultiplier = combinedMovSpeedMultiplier = 1;
    _freezeColor = {0, 1, 1, 1};
    _unitData = context.FindUnit(unitID);
    if (withSpawnSound) PlaySpawnSound();
    _owner = SideOf(owner);
    UnitCanvas* canvas = unitObjects != nullptr ? unitObjects->canvas() : nullptr;
    if (_owner == E_Owner::LOCAL) {
        _hitColor = {0.9f, 0.9f, 200, 1};
        if (withSpawnSound && !fromSkill && canvas != nullptr && _unitData != nullptr) {
            // A dropping unit shows one more energy than its record: a cost of 3 is shown as 4.
            canvas->PlayEnergyAnimation(_unitData->EnergyCost + (droping ? 1 : 0));
        }
    } else {
        _hitColor = {200, 0.9f, 0.9f, 1};
    }
    if (model_ != nullptr) {
        model_->SetTeam(_owner == E_Owner::LOCAL ? *render::Color::FromHex("#2F9BFF")
                                                 : *render::Color::FromHex("#FF4B4B"));
    }
    // Must precede the canvas set-up, which is given the adjusted level.
    Level += context.DisplayLevelOffset(unitID);
    if (canvas != nullptr) {
        canvas->Hide(false);
        canvas->Init(_owner, Level, _unitData != nullptr ? _unitData->DeployTime : 1.0f);
    }
    // Half transparent while spawning; ApplyState restores full opacity when the unit leaves that
    // state.
    SetMaterialsAlpha(true);
}

// Touches alpha alone, so a tint in progress keeps its red, green and blue.
void Unit::SetMaterialsAlpha(bool fade) {
    for (render::Material* material : unitMaterials) {
        if (!material->HasProperty("_Color")) continue;
        material->SetColor("_Color", material->GetColor("_Color").WithAlpha(fade ? 0.5f : 1.0f));
    }
}

void Unit::OnChangeState(const sim::EventUnitChangeState& e) {
    if (IsOwnEvent(e.UnitRef())) ApplyState(e.newState());
}

// Applies a state in a fixed order: opacity, the state's own effects and flags, then colour, then
// canvas. Only walking and attacking end a stun or freeze. A stunned unit that becomes frozen or
// disabled therefore keeps its stun effect until it walks or attacks again.
void Unit::ApplyState(E_UnitState state) {
    if (myState == E_UnitState::SPAWNING && state != E_UnitState::SPAWNING) SetMaterialsAlpha(false);
    myState = state;
    auto endStun = [this] {
        // The closing effect plays for a stun alone; a freeze ends just by its flag, and the
        // colour step after the switch removes the tint.
        if (isStuned && unitObjects != nullptr) {
            UnitObjects::Show(unitObjects->stunFX(), false);
            unitObjects->PlayStunEnd();
        }
        isFrozen = isStuned = false;
    };
    switch (state) {
        case E_UnitState::WALKING:
            endStun();
            StopFire();
            ResetTorsoRotation();
            StartWalkAnimation();
            break;
        case E_UnitState::ATTACKING:
            endStun();
            // A RUNNER_ATTACKER goes on moving while it fires, so its walk and its tweens are left
            // running. A unit without a record is treated as one that stops.
            if (_unitData == nullptr || _unitData->SubTypeEnum != protocol::E_UnitSubType::RUNNER_ATTACKER) {
                StopWalkAnimation();
                GetWorld().Tweening().Kill(&Object());
            }
            break;
        case E_UnitState::STUNNED:
            StopFire();
            StopWalkAnimation();
            if (unitObjects != nullptr) UnitObjects::Show(unitObjects->stunFX(), true);
            isStuned = true;
            break;
        case E_UnitState::DISABLED:
            StopFire();
            StopWalkAnimation();
            break;
        case E_UnitState::FROZEN:
            StopFire();
            StopWalkAnimation();
            isFrozen = true;
            break;
        case E_UnitState::SPAWNING:
            break;
    }
    // Comes after the switch because it reads isFrozen, which the switch has just set or cleared.
    DoNormalColor();
    if (unitObjects != nullptr && unitObjects->canvas() != nullptr)
        unitObjects->canvas()->OnChangeState(state);
}

void Unit::SetTorsoEuler(glm::vec3 degrees) {
    // Stored even without a torso node, since tweens and aiming read the current angles from here
    // and not from the model.
    torsoEuler_ = degrees;
    if (torsoNode_ && model_ != nullptr && model_->HasModel()) {
        model_->Instance().SetNodeRotation(*torsoNode_, engine::SceneObject::RotationFromEuler(degrees));
    }
}

// Turns the torso from its current angles to `to`, each angle moving as a plain number: 120 to 240
// passes through 180 and does not look for a shorter way. The handle is kept so that LookAtTarget
// can stop the turn.
void Unit::TweenTorso(glm::vec3 to, float seconds, engine::Ease ease, bool /*beyond360*/) {
    if (!torsoNode_) return;
    torsoTween_ = GetWorld()
                      .Tweening()
                      .To<glm::vec3>(
                          *this, engine::PropertyKey::Of(this, "torso"), [this] { return torsoEuler_; },
                          [this](glm::vec3 v) { SetTorsoEuler(v); }, to, seconds)
                      .SetEase(ease);
}

void Unit::ResetTorsoRotation() {
    TweenTorso(glm::vec3(0), 0.75f, engine::Ease::OutBounce);
}

void Unit::OnUnitTargeted(const sim::EventUnitTargeted& e, Unit* target) {
    if (!IsOwnEvent(e.UnitRef())) return;
    // A null target is stored too, and stops the aiming in OnUpdate.
    targetUnit = target;
}

void Unit::OnUnitAttack(const sim::EventUnitAttack& e) {
    if (!IsOwnEvent(e.UnitRef())) return;
    if (BattleContext::Current().BotTraining()) return;
    PlayAttackSound();
    // The battlefield is flat: the simulation's Y becomes the scene's Z, at height 0.
    const glm::vec3 point(ToFloat(e.targetPosition().X), 0, ToFloat(e.targetPosition().Y));
    const auto weapons = PrimaryWeapons();
    if (fastFire && !weapons.empty()) {
        // The number of live weapons may have dropped since the last shot, so the index is brought
        // into range before use. Three weapons fire in the order 0, 1, 2, 0, one per attack event;
        // without fastFire all of them fire together.
        fastFireIndex %= static_cast<int>(weapons.size());
        weapons[static_cast<std::size_t>(fastFireIndex)]->Fire(targetUnit.Get(), point, true);
        fastFireIndex = (fastFireIndex + 1) % static_cast<int>(weapons.size());
    } else {
        for (Weapon* weapon : weapons)
            weapon->Fire(targetUnit.Get(), point, false);
    }
    if (model_ != nullptr && model_->HasModel()) model_->GetAnimator().SetTrigger("Attack");
}

void Unit::PlayAttackSound() {
    // The main shot is heard on every attack, with one drawn from the list on top of it.
    PlaySound(SoundFolder::Attack, fireSound, 0.3f);
    if (AttackSounds.empty()) return;
    // The result is used as an index, so the upper bound must be exclusive: three sounds give 0, 1
    // or 2.
    const int chosen = engine::Random::Range(0, static_cast<int>(AttackSounds.size()));
    PlaySound(SoundFolder::Attack, AttackSounds[static_cast<std::size_t>(chosen)], 0.3f);
}

void Unit::PlaySpawnSound() {
    PlaySound(SoundFolder::Spawn, spawnSound, spawnSoundVolume);
}

// Takes the health of the battle frame and passes it to the bar when something visible changed. A
// maximum of zero or less is ignored, which also protects the division below. The numbers are
// stored even when there is no canvas, so GetCurrentHealth stays right.
void Unit::SetFrameHealth(int current, int maximum) {
    if (maximum <= 0) return;
    // Compares the value before clamping, so a health of -5 counts as changed on every frame; the
    // fill test below keeps the canvas from being called each time.
    const bool changed = current != CurrentHealth || maximum != MaxHealth;
    MaxHealth = maximum;
    CurrentHealth = std::clamp(current, 0, maximum);
    if (!changed || !initialised_ || unitObjects == nullptr || unitObjects->canvas() == nullptr) return;
    UnitCanvas& canvas = *unitObjects->canvas();
    const float fill = static_cast<float>(CurrentHealth) / static_cast<float>(MaxHealth);
    // Tiny changes of fill are skipped unless the bar has to appear or vanish. Losing 1 of 20000
    // moves the fill by 0.00005, below the tolerance, yet the first such loss still brings up the
    // bar because the fill is under 1.
    if (std::abs(fill - canvas.HealthFill()) > 1e-4f || (fill < 1) != canvas.HealthBarShown()) {
        canvas.OnDamageTaken(fill, CurrentHealth, fill < canvas.HealthFill());
    }
}

void Unit::OnUnitDamaged(const sim::EventUnitDamaged& e) {
    if (!IsOwnEvent(e.UnitRef())) return;
    // Before its announcement a view has no health to lose.
    if (!initialised_ || MaxHealth <= 0) return;
    if (BattleContext::Current().BotTraining()) return;
    // Positive damage flashes in the side's hit colour; zero or negative damage, which is healing,
    // flashes green.
    FlashColor(e.Damage() > lockstep::FP{} ? _hitColor : render::Color{0, 1, 0, 1});
}

void Unit::FlashColor(render::Color to) {
    // A tenth of a second to the flash colour, then another tenth back to whatever DoNormalColor
    // picks at that time, so a unit frozen meanwhile returns to the freeze colour.
    TintTo(to, [this] { DoNormalColor(); });
}

void Unit::DoNormalColor() {
    TintTo(isFrozen ? _freezeColor : render::colors::White, nullptr);
}

void Unit::TintTo(render::Color to, std::function<void()> then) {
    auto& tweens = GetWorld().Tweening();
    // Stays empty when no material can be tinted, and in that case `then` is not run.
    std::optional<engine::Tween> last;
    for (render::Material* material : unitMaterials) {
        const char* property = TintProperty(*material);
        if (property == nullptr) continue;
        // Finishes the earlier tint without its callback. Were the callback run, an interrupted
        // flash would start its return to normal in the middle of this new tint.
        tweens.Complete(material, engine::Callbacks::Skip);
        const std::string name = property;
        last = tweens
                   .To<glm::vec4>(
                       engine::TweenOwner(Life(), material), engine::PropertyKey::Of(material, "tint"),
                       [material, name] {
                           const render::Color c = material->GetColor(name);
                           return glm::vec4(c.r, c.g, c.b, c.a);
                       },
                       [material, name](glm::vec4 v) {
                           // "_Color" also carries the spawning fade, so its present alpha is
                           // kept; writing the tint's alpha of 1 would make a spawning unit
                           // opaque.
                           const float alpha = material->GetColor(name).a;
                           material->SetColor(name, {v.x, v.y, v.z, name == "_Color" ? alpha : v.w});
                       },
                       glm::vec4(to.r, to.g, to.b, to.a), 0.1f)
                   .SetEase(engine::Ease::Linear);
    }
    // All the materials turn together: the next step follows once, after the last of them.
    if (last && then) last->OnComplete(std::move(then));
}

void Unit::OnUnitBuffed(const sim::EventUnitBuffed& e) {
    if (!IsOwnEvent(e.UnitRef())) return;
    // Takes the highest free slot, from 9 down. Equal buffs get a slot each and multiply together;
    // when all ten are in use the new one is not recorded.
    for (int i = kBuffSlots - 1; i >= 0; --i) {
        Buff& slot = buffs_[static_cast<std::size_t>(i)];
        if (slot.isActive) continue;
        slot.isActive = true;
        // Runs a hundredth of a second longer than the time the event gives.
        slot.Timer = ToFloat(e.Timer()) + 0.01f;
        slot.Value = ToFloat(e.Multiplier());
        slot.alteredState = e.alteredState();
        break;
    }
    // Shields are shown whether or not a slot was free, as their effect does not depend on the
    // slots.
    const E_AlteredState state = e.alteredState();
    if ((state == E_AlteredState::SHIELD_IMMUNE || state == E_AlteredState::SHIELD_DAMAGE ||
         state == E_AlteredState::SHIELD_REFLEX) &&
        unitObjects != nullptr) {
        unitObjects->OnUnitShielded(state, ToFloat(e.Multiplier()));
    }
}

// Works the multipliers out anew from 1 on each update, so ended buffs leave no trace and no
// rounding builds up. A FULL_BUFF of 1.5 with a MOVEMENT of 1.2 gives 1.8 for movement and 1.5 for
// attack, which shows the full boost effect alone.
void Unit::StepBuffs(float dt) {
    combinedMovSpeedMultiplier = combinedAtkSpeedMultiplier = 1;
    for (Buff& slot : buffs_) {
        if (!slot.isActive) continue;
        slot.Timer -= dt;
        // A buff that runs out in this step still counts below once more and is skipped from the
        // next update on.
        slot.isActive = slot.Timer > 0;
        switch (slot.alteredState) {
            case E_AlteredState::FULL_BUFF:
                combinedMovSpeedMultiplier *= slot.Value;
                combinedAtkSpeedMultiplier *= slot.Value;
                break;
            case E_AlteredState::ATTACKSPEED:
                combinedAtkSpeedMultiplier *= slot.Value;
                break;
            case E_AlteredState::MOVEMENT:
                combinedMovSpeedMultiplier *= slot.Value;
                break;
            // Other states, shields among them, hold a slot until their time ends but change no
            // speed.
            default:
                break;
        }
    }
    if (model_ != nullptr && model_->HasModel())
        model_->GetAnimator().SetFloat("AnimationSpeed", combinedMovSpeedMultiplier);
    if (unitObjects == nullptr) return;
    // At most one of the three effects is visible; a slowing product such as 0.5 shows none.
    const bool attack = combinedAtkSpeedMultiplier > 1;
    const bool movement = combinedMovSpeedMultiplier > 1;
    UnitObjects::Show(unitObjects->fullBoostFX(), attack && movement);
    UnitObjects::Show(unitObjects->attackBoostFX(), attack && !movement);
    UnitObjects::Show(unitObjects->movementBoostFX(), movement && !attack);
}

void Unit::StepDemoFiring() {
    if (Time().time < nextRandomDemoFiringTime) return;
    // The next shot is drawn anew each time, 3 to 7 seconds ahead unless configured otherwise.
    nextRandomDemoFiringTime = Time().time + static_cast<double>(engine::Random::Range(
                                                 minRandomDemoFiringTime, maxRandomDemoFiringTime));
    Unit* target = targetUnit.Get();
    // With no target to shoot at, the weapons aim 4 units straight ahead.
    const glm::vec3 point =
        target != nullptr ? target->Object().Position() : Object().Position() + Object().Forward() * 4.0f;
    for (Weapon* weapon : PrimaryWeapons())
        weapon->Fire(target, point, false);
    if (model_ != nullptr && model_->HasModel()) model_->GetAnimator().SetTrigger("Attack");
}

void Unit::OnUpdate() {
    // Runs before the demonstration branch, so the animation speed is set in that mode too.
    StepBuffs(Time().delta);
    if (isDemo) {
        StepDemoFiring();
        return;
    }
    if (myState == E_UnitState::ATTACKING && targetUnit) LookAtTarget(GetTargetAimPosition());
}

glm::vec3 Unit::GetTargetAimPosition() const {
    glm::vec3 aim = targetUnit ? targetUnit->Object().Position() : Object().Position() + Object().Forward();
    // The aim is levelled to the unit's own height, so a higher or lower target does not disturb
    // the turn.
    aim.y = Object().Position().y;
    return aim;
}

void Unit::LookAtTarget(glm::vec3 point) {
    if (!torsoNode_) return;  // a view without a turning part aims with its whole body
    const glm::vec3 local = Object().InverseTransformPoint(point);
    // A point on the unit's own vertical axis has no direction; the torso stays as it is.
    if (local.x == 0 && local.z == 0) return;
    // In the unit's own space, straight ahead is 0 degrees and a point on the positive x axis is
    // 90.
    const float yaw = glm::degrees(std::atan2(local.x, local.z));
    // A reset or another turn still running would overwrite the yaw set here on its next step.
    torsoTween_.Kill();
    SetTorsoEuler({torsoEuler_.x, yaw, torsoEuler_.z});
}

void Unit::OnUnitCollectedEnergy(const sim::EventUnitCollectedEnergy& e) {
    // The rival's pick-ups make no sound and show no animation.
    if (_owner != E_Owner::LOCAL) return;
    PlaySound(SoundFolder::Generic, protocol::E_GenericSFX::TRIGGER_COLLECT, 1);
    if (unitObjects != nullptr && unitObjects->canvas() != nullptr) {
        unitObjects->canvas()->PlayCollectAnimation(e.Qty(), e.CollectableType());
    }
}

void Unit::OnUnitShieldDamaged(const sim::EventUnitShieldDamaged& e) {
    // A maximum of zero would divide by zero below. The canvas objects get a share: 25 of 100 is
    // passed as 0.25.
    if (unitObjects == nullptr || e.MaxDamage() <= lockstep::FP{}) return;
    unitObjects->OnUnitShieldDamaged(ToFloat(e.Damage()) / ToFloat(e.MaxDamage()));
}

void Unit::OnUnitShieldReflexDamage(const sim::EventUnitShieldReflexDamage&) {
    if (unitObjects != nullptr) unitObjects->PlayReflexDamage();
    PlaySound(SoundFolder::Generic, protocol::E_GenericSFX::SHIELD_DEFLECT, 1);
}

void Unit::StatsBoosted() {
    if (statsBoost >= kMaxStatsBoosts) return;
    ++statsBoost;
    // Each boost adds a tenth to the present size, so five boosts spaced apart end at about 1.61
    // times the original.
    GetWorld().Tweening().Scale(Object(), Object().LocalScale() * 1.1f, 0.15f);
}

void Unit::StopFire() {
    for (Weapon* weapon : PrimaryWeapons())
        weapon->StopFire();
}

void Unit::EnableDemoMode() {
    isDemo = true;
    // Must come before the lines that use unitObjects and the weapons, as it finds them again for
    // a view whose parts may have changed.
    GatherParts(false);
    if (auto* fx = Object().FindDescendant("UnitFX")) fx->SetActive(false);
    StartWalkAnimation();
    if (unitObjects != nullptr) unitObjects->Object().SetActive(false);
    // Holds the first shot back for one second.
    nextRandomDemoFiringTime = Time().time + 1;
}

void Unit::AddFakeTarget(Unit* unit) {
    targetUnit = unit;
    // Turns at once, since demonstration updates fire but do not aim. A view without primary
    // weapons stores the target and does not turn.
    if (unit != nullptr && !PrimaryWeapons().empty()) LookAtTarget(unit->Object().Position());
}

void Unit::OnDisable() {
    // Weapons are told when the view leaves, whatever the reason.
    for (Weapon* weapon : PrimaryWeapons())
        weapon->OnUnitDied();
    for (Weapon* weapon : SecondaryWeapons())
        weapon->OnUnitDied();
}

void Unit::OnEntityGone() {
    // The flag limits the explosion to one, even if the loss is reported again.
    if (gone_ || isDemo) return;
    gone_ = true;
    // A unit that was never announced has no side to colour the explosion by, and triggers vanish
    // without one. A unit whose record was not found still explodes.
    if (initialised_ && (_unitData == nullptr || _unitData->TypeEnum != protocol::E_UnitType::TRIGGER)) {
        GameFXManager::Instance(GetWorld())
            .ActiveOneShotFX(_owner == E_Owner::LOCAL ? E_OneShotFX::FX_BlueDeadExplosion
                                                      : E_OneShotFX::FX_RedDeadExplosion,
                             Object().Position(), 1);
    }
}

// ---- movement variants ----

void Walker::StartWalkAnimation() {
    if (model_ != nullptr && model_->HasModel()) model_->GetAnimator().SetBool("Moving", true);
}

void Walker::StopWalkAnimation() {
    if (model_ != nullptr && model_->HasModel()) model_->GetAnimator().SetBool("Moving", false);
}

void Zombie::OnEnable() {
    // The parts are gathered before the choice is made; hidden children are gathered as well, so
    // the order loses no material.
    Walker::OnEnable();
    for (const char* group : {"Heads", "Bodies", "Legs"}) {
        engine::SceneObject* holder = Object().FindDescendant(group);
        if (holder == nullptr || holder->ChildCount() == 0) continue;
        // One index per group: with four heads it is 0 to 3, and the loop shows that child and
        // hides the rest. The draw is repeated whenever the view is enabled again.
        const int chosen = engine::Random::Range(0, static_cast<int>(holder->ChildCount()));
        for (std::size_t i = 0; i < holder->ChildCount(); ++i)
            holder->Child(i).SetActive(static_cast<int>(i) == chosen);
    }
}

void Levitator::StartWalkAnimation() {
    // A model without this object simply shows no thrusters; nothing else in the view depends on
    // it.
    if (auto* thrusters = Object().FindDescendant("Thrusters")) thrusters->SetActive(true);
}

void Levitator::StopWalkAnimation() {
    if (auto* thrusters = Object().FindDescendant("Thrusters")) thrusters->SetActive(false);
}

}  // namespace ombrel::battleview
