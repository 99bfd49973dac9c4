#include "battleview/views/unit_view_factory.h"

#include <filesystem>

#include "battleview/battle_context.h"
#include "battleview/fx/spell.h"
#include "battleview/fx/weapon.h"
#include "battleview/views/unit.h"
#include "engine/assets.h"
#include "engine/render/model_view.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

using protocol::E_UnitSubType;
using protocol::E_UnitType;

const char* KindTemplate(const protocol::UnitData& data) {
    switch (data.TypeEnum) {
        case E_UnitType::TURRET: return "views/Turret";
        case E_UnitType::TRIGGER: return "views/Trigger";
        case E_UnitType::SPELL: return data.DeployTime > 0.15f ? "views/ProjectileSpell" : "views/InstantSpell";
        default: return "views/Troop";
    }
}

bool ModelExists(const std::string& name) {
    std::error_code error;
    return engine::Assets::IsSafeName(name) &&
           std::filesystem::exists(engine::Assets::Root() / "models" / (name + ".xml"), error);
}

// The weapon a kind of attack calls for, on the view's "Weapon" child.
void Arm(engine::SceneObject& view, const protocol::UnitData& data) {
    if (!view.GetAllInChildren<Weapon>(engine::Include::Hidden).empty()) return;
    if (data.TypeEnum != E_UnitType::TROOP && data.TypeEnum != E_UnitType::TURRET) return;
    engine::SceneObject* holder = view.FindDescendant("Weapon");
    if (holder == nullptr) holder = &view.GetWorld().Create("Weapon", &view);
    switch (data.SubTypeEnum) {
        case E_UnitSubType::PROJECTILE: holder->Add<ProjectileWeapon>(); break;
        case E_UnitSubType::LASER: holder->Add<LaserWeapon>(); break;
        case E_UnitSubType::RANGED: holder->Add<ShotFXWeapon>(); break;
        default: holder->Add<MeleeWeapon>(); break;
    }
}

}  // namespace

std::string ModelForUnit(std::string_view unitId) {
    const std::string own = "units/" + std::string(unitId);
    if (ModelExists(own)) return own;
    const protocol::UnitData* data = BattleContext::Current().FindUnit(unitId);
    if (data == nullptr) return "robots/tank";
    switch (data->SubTypeEnum) {
        case E_UnitSubType::RUNNER:
        case E_UnitSubType::RUNNER_ATTACKER: return "robots/runner";
        case E_UnitSubType::RANGED:
        case E_UnitSubType::LASER: return "robots/sniper";
        default: return "robots/tank";
    }
}

engine::SceneObject* MakeUnitView(engine::World& world, std::string_view unitId, engine::SceneObject* parent) {
    const std::string own = "PREFABS/" + std::string(unitId);
    if (world.HasTemplate(own)) {
        engine::SceneObject& view = world.Instantiate(own, parent);
        if (auto* unit = view.Get<Unit>(); unit != nullptr && unit->UnitId().empty()) unit->SetUnitId(std::string(unitId));
        return &view;
    }
    const protocol::UnitData* data = BattleContext::Current().FindUnit(unitId);
    if (data == nullptr) return nullptr;
    engine::SceneObject& view = world.Instantiate(KindTemplate(*data), parent);
    view.SetName(std::string(unitId));
    if (auto* model = view.GetInChildren<render::ModelView>(engine::Include::Hidden)) {
        if (data->TypeEnum != E_UnitType::SPELL) model->SetModel(ModelForUnit(unitId));
    }
    Arm(view, *data);
    if (auto* unit = view.Get<Unit>()) {
        unit->SetUnitId(std::string(unitId));
        unit->Refresh();
    }
    if (auto* spell = view.Get<Spell>()) spell->unitID = std::string(unitId);
    return &view;
}

engine::SceneObject* MakeEntityView(engine::World& world, const std::string& templateName) {
    constexpr std::string_view kPrefabs = "PREFABS/";
    if (templateName.rfind(kPrefabs, 0) == 0) return MakeUnitView(world, std::string_view(templateName).substr(kPrefabs.size()));
    return &world.Instantiate(templateName);
}

}  // namespace ombrel::battleview
