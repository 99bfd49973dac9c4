#include "battleview/views/unit_view_factory.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "battleview/battle_context.h"
#include "battleview/fx/missile.h"
#include "battleview/fx/spell.h"
#include "battleview/fx/weapon_projectile.h"
#include "battleview/fx/weapon.h"
#include "battleview/views/unit.h"
#include "core/enum_names.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "engine/assets.h"
#include "engine/scene/fields.h"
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

// How each card sounds when it fires and how its shells or its spell burst, from
// "game/card_effects.json" (card id to "shot", "blast" and "impact"), read once per asset folder.
// What the table leaves out keeps the look and sound of the card's kind.
struct CardEffects {
    std::string shot = "NONE";
    std::optional<std::string> blast, impact;
};

const CardEffects& EffectsOf(std::string_view unitId) {
    static std::filesystem::path readFrom;
    static std::map<std::string, CardEffects, std::less<>> table;
    static const CardEffects none;
    if (readFrom != engine::Assets::Root()) {
        readFrom = engine::Assets::Root();
        table.clear();
        std::ifstream in(readFrom / "game" / "card_effects.json");
        std::stringstream text;
        text << in.rdbuf();
        try {
            const io::JsonDocument doc = io::JsonDocument::Parse(text.str(), "card_effects.json");
            for (const std::string& id : doc.Root().Keys()) {
                const io::JsonIn card = doc.Root().Get(id);
                CardEffects& effects = table[id];
                // A name that is no member of its kind is left out, so that it cannot fail a view.
                auto take = [&]<class E>(std::string_view key, E) -> std::optional<std::string> {
                    const auto value = card.Find(key);
                    if (!value) return std::nullopt;
                    const std::string name = value->String();
                    if (EnumFromName<E>(name)) return name;
                    log::Error("card_effects.json: " + id + " has no " + std::string(key) + " \"" + name + "\"");
                    return std::nullopt;
                };
                effects.shot = take("shot", protocol::E_AttackSFX{}).value_or("NONE");
                effects.blast = take("blast", protocol::E_OneShotFX{});
                effects.impact = take("impact", protocol::E_ImpactSFX{});
            }
        } catch (const std::exception& error) {
            log::Error(std::string("The cards' effects could not be read: ") + error.what());
        }
    }
    const auto found = table.find(unitId);
    return found == table.end() ? none : found->second;
}

// A card lands with the deploy sound named after its id in upper case, a turret with the turret's.
protocol::E_SpawnSFX DeploySound(const protocol::UnitData& data) {
    if (data.TypeEnum == E_UnitType::TURRET) return protocol::E_SpawnSFX::TURRET_SPAWN;
    std::string name = data.ID;
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return EnumFromName<protocol::E_SpawnSFX>(name).value_or(protocol::E_SpawnSFX::NONE);
}

// Gives a view of a card's kind the card's own sounds and bursts, as a template of its own would.
void Voice(engine::SceneObject& view, const protocol::UnitData& data) {
    const CardEffects& effects = EffectsOf(data.ID);
    const engine::Fields sounds({}, 0, {{"spawnSound", std::string(EnumName(DeploySound(data)))}, {"fireSound", effects.shot}});
    if (auto* unit = view.Get<Unit>()) unit->Configure(sounds);
    if (auto* spell = view.Get<Spell>()) spell->Configure(sounds);
    std::vector<std::pair<std::string, std::string>> burst;
    if (effects.blast) burst.emplace_back("ExplosionFXType", *effects.blast);
    if (effects.impact) burst.emplace_back("impactSFX", *effects.impact);
    if (burst.empty()) return;
    const engine::Fields bursts({}, 0, std::move(burst));
    if (auto* blast = view.Get<WeaponProjectile>()) blast->Configure(bursts);
    for (auto* blast : view.GetAllInChildren<WeaponProjectile>(engine::Include::Hidden)) blast->Configure(bursts);
    for (auto* shell : view.GetAllInChildren<Missile>(engine::Include::Hidden)) shell->Configure(bursts);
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
    Voice(view, *data);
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
