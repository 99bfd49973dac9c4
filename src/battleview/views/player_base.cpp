/*
 * Shows the destruction of turrets and bases, and decides once per battle whether this device sees
 * the board turned. The base looks its effect holders up by name among its descendants and
 * switches them on. The orientation component polls the updater's runner each frame until the
 * local player is known, then either leaves the scene as laid out or turns and recolours it.
 */
#include "battleview/views/player_base.h"

#include "battleview/battle_context.h"
#include "battleview/camera/gameplay_camera.h"
#include "battleview/hud/gameplay_gui_manager.h"
#include "battleview/views/entity_view_updater.h"
#include "core/log.h"
#include "data/session_persistent_data.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "lockstep/runner.h"

namespace ombrel::battleview {

namespace {

// Only the holder and its direct children are switched on; deeper objects keep their own state. A
// missing holder is ignored, so a base without the effect still works.
void ShowAll(engine::SceneObject* holder) {
    if (holder == nullptr) return;
    holder->SetActive(true);
    for (std::size_t i = 0; i < holder->ChildCount(); ++i)
        holder->Child(i).SetActive(true);
}

}  // namespace

void PlayerBase::OnWake() {
    topTurrentSpawnPoint = Object().FindDescendant("TopTurretSpawnPoint");
    botTurrentSpawnPoint = Object().FindDescendant("BotTurretSpawnPoint");
}

void PlayerBase::DestroyPlayerTurret(sim::E_TurretLoc turret, protocol::E_Owner) {
    // Bot training shows no destruction, and the HUD's turret button stays as it was.
    if (BattleContext::Current().BotTraining()) return;
    PlaySound(SoundFolder::Generic, protocol::E_GenericSFX::TURRET_DESTROYED, 1);
    // The spot is gone with its turret: nothing can be built there any more.
    if (auto* hud = GetWorld().FindFirst<hud::GameplayGUIManager>(engine::Include::Hidden);
        hud != nullptr && hud->HasPanels()) {
        hud->EnableTurretButton(turret, false);
    }
    using L = sim::E_TurretLoc;
    // Local and rival locations share the effect names because the search covers only this base's
    // own descendants.
    if (turret == L::RIVAL_TOP || turret == L::LOCAL_TOP)
        ShowAll(Object().FindDescendant("TopDestroyedTurretFX"));
    if (turret == L::RIVAL_BOT || turret == L::LOCAL_BOT)
        ShowAll(Object().FindDescendant("BotDestroyedTurretFX"));
}

void PlayerBase::BaseDestroyed() {
    if (BattleContext::Current().BotTraining()) return;
    PlaySound(SoundFolder::Impact, protocol::E_ImpactSFX::FIREBALL_EXPLOSION, 1);
    ShowAll(Object().FindDescendant("BaseDestroyedFX"));
}

void SetPlayerColorsAndCamera::Configure(const engine::Fields& fields) {
    // The current colours serve as defaults, so a field that is absent changes nothing.
    const glm::vec4 blue = fields.Colour("BlueColor", {BlueColor.r, BlueColor.g, BlueColor.b, BlueColor.a});
    const glm::vec4 red = fields.Colour("RedColor", {RedColor.r, RedColor.g, RedColor.b, RedColor.a});
    BlueColor = {blue.x, blue.y, blue.z, blue.w};
    RedColor = {red.x, red.y, red.z, red.w};
}

void SetPlayerColorsAndCamera::OnUpdate() {
    if (checkDone) return;
    const EntityViewUpdater* updater = EntityViewUpdater::Find(GetWorld());
    const lockstep::Runner* runner = updater != nullptr ? updater->Runner() : nullptr;
    // Deciding before the local player is known could fix the wrong side for the whole battle, so
    // the check is repeated on the next frame.
    if (runner == nullptr || !runner->Started() || !runner->HasLocalPlayer()) return;
    checkDone = true;
    BattleContext& context = BattleContext::Current();
    // Cleared first, so that a turned view from an earlier battle does not carry over in the
    // session; Turn sets it again if needed.
    if (context.session != nullptr) context.session->invertedCamera = false;
    const bool replay =
        context.session != nullptr && context.session->GAME_MODE == protocol::E_GameMode::REPLAY;
    // In a replay the local player index is not consulted; the former guest's recording decides.
    const bool turn = replay ? context.GuestReplay() : runner->LocalPlayer() == 1;
    if (turn) Turn();
}

void SetPlayerColorsAndCamera::Colour(const char* name, render::Color color) const {
    engine::SceneObject* holder = GetWorld().Find(name, engine::Include::Hidden);
    if (holder == nullptr) return;
    for (auto* view : holder->GetAllInChildren<render::ModelView>(engine::Include::Hidden))
        view->SetTeam(color);
}

// Must run only once, which checkDone ensures: the map's turn is relative, so a second call would
// bring it back to where it began.
void SetPlayerColorsAndCamera::Turn() {
    turned_ = true;
    BattleContext& context = BattleContext::Current();
    if (GameplayCamera* camera = GameplayCamera::Find(GetWorld())) camera->InvertCamera();
    if (context.session != nullptr) context.session->invertedCamera = true;
    // This quaternion is the identity, so the launch area's local rotation is reset rather than
    // turned with the map.
    if (auto* area = GetWorld().Find("LaunchArea", engine::Include::Hidden))
        area->SetLocalRotation(glm::quat(1, 0, 0, 0));
    if (engine::SceneObject* map = GetWorld().Find("MAP", engine::Include::Hidden)) {
        map->SetLocalRotation(map->LocalRotation() * engine::SceneObject::RotationFromEuler({0, 180, 0}));
    } else {
        log::Error("Unable To Find Map for Rotation");
    }
    // The names follow player 0's layout: for player 1, "LocalBase" is the opponent's and becomes
    // red.
    Colour("LocalBase", RedColor);
    Colour("RivalBase", BlueColor);
    Colour("LocalArrows", RedColor);
    Colour("RivalArrows", BlueColor);
}

}  // namespace ombrel::battleview
