#pragma once
// Makes the view of a card: its own template "PREFABS/" + id when there is one, else the view of
// its kind (troop, turret, trigger, instant or falling spell) dressed with the card's model, the
// weapon its kind of attack calls for, its deploy sound and the shot and bursts of
// "game/card_effects.json". The battle, the unit viewer and the card screens all make
// their views here, so a card looks the same wherever it is shown.

#include <string>
#include <string_view>

namespace ombrel::engine {
class SceneObject;
class World;
}  // namespace ombrel::engine

namespace ombrel::battleview {

// Null when the card is unknown and has no template of its own.
engine::SceneObject* MakeUnitView(engine::World& world, std::string_view unitId,
                                  engine::SceneObject* parent = nullptr);
// By template name as the battle names it ("PREFABS/<id>", "SkillBuffFX", "SkillDamageFX").
engine::SceneObject* MakeEntityView(engine::World& world, const std::string& templateName);
// The model a card's view shows: its own under "units/", else a stand-in of its silhouette.
std::string ModelForUnit(std::string_view unitId);

}  // namespace ombrel::battleview
