/*
 * Ties the battle view's component classes to the strings by which scene and template files ask
 * for them. It is a single table filled through the caller's ComponentTypes, and this code keeps
 * no state of its own. The classes find each other at run time rather than here: GameplayCamera
 * looks for a CameraHandler on its own object, and CamPathPlayer looks for a CameraPath on a named
 * one.
 */
#include "battleview/battleview_components.h"

#include "battleview/camera/cam_path_player.h"
#include "battleview/camera/camera_path.h"
#include "battleview/camera/gameplay_camera.h"
#include "battleview/fx/game_fx_manager.h"
#include "battleview/fx/ground_zone.h"
#include "battleview/fx/missile.h"
#include "battleview/fx/path_marker_trail.h"
#include "battleview/fx/skill_fx.h"
#include "battleview/fx/spell.h"
#include "battleview/fx/weapon.h"
#include "battleview/fx/weapon_beam.h"
#include "battleview/fx/weapon_projectile.h"
#include "battleview/tools/unit_visor.h"
#include "battleview/views/decorations.h"
#include "battleview/views/entity_view_updater.h"
#include "battleview/views/player_base.h"
#include "battleview/views/skills_event_handler.h"
#include "battleview/views/trigger_object.h"
#include "battleview/views/turret.h"
#include "battleview/views/unit_canvas.h"
#include "battleview/views/unit_objects.h"
#include "battleview/views/units_event_handler.h"

namespace ombrel::battleview {

// Each string spells its class name exactly, including the underscore in Turret_drone. The strings
// are what authored files contain, so renaming a class must leave its string alone or change those
// files as well. A new component needs its header included above and a line here.
void RegisterBattleViewComponents(engine::ComponentTypes& types) {
    types.Register<EntityViewUpdater>("EntityViewUpdater");
    types.Register<UnitsEventHandler>("UnitsEventHandler");
    types.Register<SkillsEventHandler>("SkillsEventHandler");
    types.Register<Walker>("Walker");
    types.Register<Zombie>("Zombie");
    types.Register<Wheeler>("Wheeler");
    types.Register<Roller>("Roller");
    types.Register<Levitator>("Levitator");
    types.Register<Turret>("Turret");
    types.Register<Turret_drone>("Turret_drone");
    types.Register<TriggerObject>("TriggerObject");
    types.Register<UnitObjects>("UnitObjects");
    types.Register<UnitCanvas>("UnitCanvas");
    types.Register<ProjectileWeapon>("ProjectileWeapon");
    types.Register<ShockWeapon>("ShockWeapon");
    types.Register<ShotFXWeapon>("ShotFXWeapon");
    types.Register<LaserWeapon>("LaserWeapon");
    types.Register<MeleeWeapon>("MeleeWeapon");
    types.Register<Missile>("Missile");
    types.Register<WeaponBeam>("WeaponBeam");
    types.Register<WeaponProjectile>("WeaponProjectile");
    types.Register<InstantSpell>("InstantSpell");
    types.Register<ProjectileSpell>("ProjectileSpell");
    types.Register<DropPod>("DropPod");
    types.Register<GameFXManager>("GameFXManager");
    types.Register<SkillBuffFX>("SkillBuffFX");
    types.Register<SkillDamageFX>("SkillDamageFX");
    // GameplayCamera and CameraHandler are meant to share an object: without the handler the
    // battle camera still flies and mirrors, but there is no pan or zoom.
    types.Register<GameplayCamera>("GameplayCamera");
    types.Register<CameraHandler>("CameraHandler");
    types.Register<CameraShake>("CameraShake");
    types.Register<CameraPath>("CameraPath");
    // A flight needs both this and CameraPath, since the player only starts a path and the path
    // does the moving.
    types.Register<CamPathPlayer>("CamPathPlayer");
    types.Register<PlayerBase>("PlayerBase");
    types.Register<SetPlayerColorsAndCamera>("SetPlayerColorsAndCamera");
    types.Register<Rotator>("Rotator");
    types.Register<WheelRotator>("WheelRotator");
    types.Register<TankTrackScroller>("TankTrackScroller");
    types.Register<Scaler>("Scaler");
    types.Register<NeverRotate>("NeverRotate");
    types.Register<EnergyShields>("EnergyShields");
    types.Register<UnitVisor>("UnitVisor");
    types.Register<PathMarkerTrail>("PathMarkerTrail");
    types.Register<GroundZone>("GroundZone");
    types.Register<GlowArrow>("GlowArrow");
}

}  // namespace ombrel::battleview
