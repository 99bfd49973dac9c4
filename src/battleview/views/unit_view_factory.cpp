#include "battleview/views/unit_view_factory.h"

#include <cctype>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "battleview/battle_context.h"
#include "battleview/fx/missile.h"
#include "battleview/fx/spell.h"
#include "battleview/fx/weapon.h"
#include "battleview/fx/weapon_projectile.h"
#include "battleview/views/unit.h"
#include "core/enum_names.h"
#include "core/file_text.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "engine/assets.h"
#include "engine/render/model_view.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::battleview {

namespace {

using protocol::E_UnitSubType;
using protocol::E_UnitType;

const char* KindTemplate(const protocol::UnitData& data) {
    switch (data.TypeEnum) {
        case E_UnitType::TURRET:
            return "views/Turret";
        case E_UnitType::TRIGGER:
            return "views/Trigger";
        case E_UnitType::SPELL:
            return data.DeployTime > 0.15f ? "views/ProjectileSpell" : "views/InstantSpell";
        default:
            return "views/Troop";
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
        case E_UnitSubType::PROJECTILE:
            holder->Add<ProjectileWeapon>();
            break;
        case E_UnitSubType::LASER:
            holder->Add<LaserWeapon>();
            break;
        case E_UnitSubType::RANGED:
            holder->Add<ShotFXWeapon>();
            break;
        default:
            holder->Add<MeleeWeapon>();
            break;
    }
}

// How each card sounds when it fires and how its shells or its spell burst, from
// "game/card_effects.json" (card id to "shot", "blast" and "impact"), read once per asset folder.
// "shot" may list several shots: the first always sounds, one of the others beside it. "blast" may
// list several bursts for a spell of falling shells: the first for the shell in the middle, the
// others in turn for the ring around it. What the table leaves out keeps the look and sound of the
// card's kind.
struct CardEffects {
    std::string shot = "NONE";
    std::string moreShots;
    std::vector<std::string> blasts;
    std::optional<std::string> impact;
};

const CardEffects& EffectsOf(std::string_view unitId) {
    static std::filesystem::path readFrom;
    static std::map<std::string, CardEffects, std::less<>> table;
    static const CardEffects none;
    if (readFrom != engine::Assets::Root()) {
        readFrom = engine::Assets::Root();
        table.clear();
        try {
            const io::JsonDocument doc = io::JsonDocument::Parse(
                ReadWholeFile(readFrom / "game" / "card_effects.json").value_or(""), "card_effects.json");
            for (const std::string& id : doc.Root().Keys()) {
                const io::JsonIn card = doc.Root().Get(id);
                CardEffects& effects = table[id];
                // A name that is no member of its kind is left out, so that it cannot fail a view.
                auto take = [&]<class E>(std::string_view key, E) {
                    std::vector<std::string> names;
                    const auto value = card.Find(key);
                    if (!value) return names;
                    auto add = [&](const io::JsonIn& entry) {
                        const std::string name = entry.String();
                        if (EnumFromName<E>(name))
                            names.push_back(name);
                        else
                            log::Error("card_effects.json: " + id + " has no " + std::string(key) + " \"" +
                                       name + "\"");
                    };
                    if (value->IsArray()) {
                        for (std::size_t i = 0; i < value->Size(); ++i)
                            add(value->At(i));
                    } else {
                        add(*value);
                    }
                    return names;
                };
                const std::vector<std::string> shots = take("shot", protocol::E_AttackSFX{});
                if (!shots.empty()) effects.shot = shots.front();
                for (std::size_t i = 1; i < shots.size(); ++i)
                    effects.moreShots += (i > 1 ? " " : "") + shots[i];
                effects.blasts = take("blast", protocol::E_OneShotFX{});
                const std::vector<std::string> impacts = take("impact", protocol::E_ImpactSFX{});
                if (!impacts.empty()) effects.impact = impacts.front();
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
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return EnumFromName<protocol::E_SpawnSFX>(name).value_or(protocol::E_SpawnSFX::NONE);
}

// Gives a view of a card's kind the card's own sounds and bursts, as a template of its own would.
void Voice(engine::SceneObject& view, const protocol::UnitData& data) {
    const CardEffects& effects = EffectsOf(data.ID);
    std::vector<std::pair<std::string, std::string>> voice{
        {"spawnSound", std::string(EnumName(DeploySound(data)))}, {"fireSound", effects.shot}};
    if (!effects.moreShots.empty()) voice.emplace_back("AttackSounds", effects.moreShots);
    const engine::Fields sounds({}, 0, std::move(voice));
    if (auto* unit = view.Get<Unit>()) unit->Configure(sounds);
    if (auto* spell = view.Get<Spell>()) spell->Configure(sounds);
    if (effects.blasts.empty() && !effects.impact) return;
    // The n-th burst: the first for the view itself and the middle shell, the rest round the ring.
    auto burst = [&](std::size_t n) {
        std::vector<std::pair<std::string, std::string>> fields;
        if (!effects.blasts.empty()) {
            const std::size_t ring = effects.blasts.size() - 1;
            const std::size_t pick = n == 0 || ring == 0 ? 0 : 1 + (n - 1) % ring;
            fields.emplace_back("ExplosionFXType", effects.blasts[pick]);
        }
        if (effects.impact) fields.emplace_back("impactSFX", *effects.impact);
        return engine::Fields({}, 0, std::move(fields));
    };
    if (auto* blast = view.Get<WeaponProjectile>()) blast->Configure(burst(0));
    std::size_t shell = 0;
    for (auto* blast : view.GetAllInChildren<WeaponProjectile>(engine::Include::Hidden)) {
        if (&blast->Object() != &view) blast->Configure(burst(shell++));
    }
    for (auto* missile : view.GetAllInChildren<Missile>(engine::Include::Hidden))
        missile->Configure(burst(0));
}

}  // namespace

std::string ModelForUnit(std::string_view unitId) {
    const std::string own = "units/" + std::string(unitId);
    if (ModelExists(own)) return own;
    const protocol::UnitData* data = BattleContext::Current().FindUnit(unitId);
    if (data == nullptr) return "robots/tank";
    switch (data->SubTypeEnum) {
        case E_UnitSubType::RUNNER:
        case E_UnitSubType::RUNNER_ATTACKER:
            return "robots/runner";
        case E_UnitSubType::RANGED:
        case E_UnitSubType::LASER:
            return "robots/sniper";
        default:
            return "robots/tank";
    }
}

engine::SceneObject* MakeUnitView(engine::World& world, std::string_view unitId,
                                  engine::SceneObject* parent) {
    const std::string own = "PREFABS/" + std::string(unitId);
    if (world.HasTemplate(own)) {
        engine::SceneObject& view = world.Instantiate(own, parent);
        if (auto* unit = view.Get<Unit>(); unit != nullptr && unit->UnitId().empty())
            unit->SetUnitId(std::string(unitId));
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
    if (templateName.rfind(kPrefabs, 0) == 0)
        return MakeUnitView(world, std::string_view(templateName).substr(kPrefabs.size()));
    return &world.Instantiate(templateName);
}

}  // namespace ombrel::battleview
