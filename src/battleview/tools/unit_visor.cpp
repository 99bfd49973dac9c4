/*
 * Pages through the unit catalogue and puts one unit's view at a time on a stage. SwitchUnit
 * drives it: it clears the stage, steps currentIndex to the next entry that is no trigger, writes
 * the name and has PutOnStage build the view and start its demonstration. OnWake must find the
 * label and the dummy before it calls SwitchUnit for the first time, since that call uses both.
 * Dragging turns the view and the dummy, not the stage object.
 */
#include "battleview/tools/unit_visor.h"

#include <algorithm>
#include <cctype>

#include "battleview/battle_context.h"
#include "battleview/fx/spell.h"
#include "battleview/views/unit.h"
#include "battleview/views/unit_view_factory.h"
#include "core/enum_names.h"
#include "data/unit_db.h"
#include "engine/input/input.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/label.h"
#include "meta/cards/card_look.h"

namespace ombrel::battleview {

namespace {

// Remembers the last viewer woken or found, so Find needs no search as long as that one is alive
// and in the world asked for.
engine::Handle<UnitVisor> current;

std::string Upper(std::string text) {
    // The character goes in as unsigned char because toupper is undefined for negative values
    // other than EOF.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

void UnitVisor::Configure(const engine::Fields& fields) {
    resetRotation = fields.Bool("resetRotation", resetRotation);
    rotSpeed = fields.Float("rotSpeed", rotSpeed);
    // The base class gets a set of fields with the layout alone, which falls back to kLayout; the
    // file and line of the original fields go along with it.
    Screen::Configure(
        engine::Fields(fields.File(), fields.Line(), {{"layout", fields.Text("layout", kLayout)}}));
}

std::string UnitVisor::ShownName() const {
    return unitName != nullptr ? unitName->Text() : std::string();
}

UnitVisor* UnitVisor::Find(engine::World& world) {
    if (UnitVisor* found = current.Get(); found != nullptr && &found->GetWorld() == &world) return found;
    // Reached when the remembered viewer is gone or belongs to another world. Hidden viewers are
    // searched too, and the result may still be null.
    current = world.FindFirst<UnitVisor>(engine::Include::Hidden);
    return current.Get();
}

engine::SceneObject& UnitVisor::Stage() {
    // The stage is looked up on first use and created as a child if the scene has none, so callers
    // can rely on getting one.
    if (!prefabPosition) {
        engine::SceneObject* stage = Object().FindDescendant("Stage");
        prefabPosition = stage != nullptr ? stage : &GetWorld().Create("Stage", &Object());
    }
    return *prefabPosition;
}

void UnitVisor::OnWake() {
    Screen::OnWake();
    unitName = &Get<ui::Label>("UnitName");
    current = this;
    fakeUnitPosition = Object().FindDescendant("FakeUnitPosition");
    if (engine::SceneObject* dummy = Object().FindDescendant("FakeUnit")) fakeUnit = dummy->Get<Unit>();
    unitPrefabInstances.clear();
    // currentIndex starts at -1, so this first step forward lands on entry 0, or on the first
    // later one that is no trigger.
    SwitchUnit(true);
    startRotation = Stage().LocalRotation();
}

void UnitVisor::OnUpdate() {
    const auto& input = GetWorld().Input();
    if (input.KeyPressed(engine::input::Key::Left)) SwitchUnit(false);
    if (input.KeyPressed(engine::input::Key::Right)) SwitchUnit(true);
    // A drag anywhere on the stage turns it.
    if (input.TouchCount() == 1 && !input.Touches()[0].began) {
        RotateUnitInVisor(input.Touches()[0].delta.x * rotSpeed * 3.14159265f / 180.0f, 0);
    }
}

void UnitVisor::SwitchUnit(bool next) {
    const data::UnitDB* units = BattleContext::Current().units;
    const int n = units != nullptr ? static_cast<int>(units->UnitsData().size()) : 0;
    // Cleared before the test for an empty catalogue, so that case leaves no old unit standing.
    ClearStage();
    if (n == 0) {
        unitData_ = nullptr;
        if (unitName != nullptr) unitName->SetText("");
        return;
    }
    const int step = next ? 1 : -1;
    // At most n steps, so a catalogue of nothing but triggers can't loop forever. With n = 5,
    // forward from 4 wraps to 0 and back from 0 wraps to 4.
    for (int tries = 0; tries < n; ++tries) {
        currentIndex += step;
        if (currentIndex < 0) currentIndex = n - 1;
        if (currentIndex >= n) currentIndex = 0;
        // Points into the catalogue's own storage and holds only as long as that storage stays in
        // place.
        unitData_ = &units->UnitsData()[static_cast<std::size_t>(currentIndex)];
        if (unitData_->TypeEnum != protocol::E_UnitType::TRIGGER) break;
    }
    if (unitName != nullptr) unitName->SetText(cards::CardName(*unitData_));
    if (resetRotation) Stage().SetLocalRotation(startRotation);
    PutOnStage();
}

void UnitVisor::ClearStage() {
    for (auto& instance : unitPrefabInstances) {
        if (instance) instance->Destroy();
    }
    unitPrefabInstances.clear();
    // RotateUnitInVisor swings the dummy around its pivot, so each new unit starts with it back at
    // its marker.
    if (fakeUnit && fakeUnitPosition) fakeUnit->Object().SetPosition(fakeUnitPosition->Position());
}

void UnitVisor::PutOnStage() {
    if (unitData_ == nullptr) return;
    engine::SceneObject* instance = MakeUnitView(GetWorld(), unitData_->ID, &Stage());
    if (instance == nullptr) return;
    const bool turret = unitData_->TypeEnum == protocol::E_UnitType::TURRET;
    // Turret models stand on their pivot like every other, so a turret needs no lowering.
    instance->SetLocalPosition(glm::vec3(0));
    // glm::quat takes w first, so this is the identity, no turn at all.
    instance->SetLocalRotation(glm::quat(1, 0, 0, 0));
    instance->SetLocalScale(glm::vec3(kStageScale));
    if (auto* unit = instance->Get<Unit>()) {
        unit->EnableDemoMode();
        unit->AddFakeTarget(fakeUnit.Get());
    } else if (auto* spell = instance->Get<Spell>()) {
        spell->EnableDemo();
    }
    if (turret) {
        // Turrets share one spawn sound. Other units play one only if their upper-case id is a
        // name in E_SpawnSFX; the rest appear in silence.
        PlaySound(SoundFolder::Spawn, std::string_view("TURRET_SPAWN"), 1);
    } else if (EnumFromName<protocol::E_SpawnSFX>(Upper(unitData_->ID))) {
        PlaySound(SoundFolder::Spawn, std::string_view(Upper(unitData_->ID)), 1);
    }
    unitPrefabInstances.emplace_back(instance);
}

void UnitVisor::RotateUnitInVisor(float rotX, float /*rotY*/) {
    const glm::quat turn = engine::SceneObject::RotationFromEuler({0, -rotX, 0});
    auto around = [&](engine::SceneObject& object) {
        // Each object turns about its parent's position, or the world's origin without a parent.
        // The view sits on the stage's origin and so spins in place, while a dummy 4 units from
        // its pivot circles it at that distance.
        const glm::vec3 pivot = object.Parent() != nullptr ? object.Parent()->Position() : glm::vec3(0);
        object.SetPosition(pivot + turn * (object.Position() - pivot));
        object.SetRotation(turn * object.Rotation());
    };
    for (auto& instance : unitPrefabInstances) {
        if (instance) around(*instance);
    }
    if (fakeUnit) around(fakeUnit->Object());
}

}  // namespace ombrel::battleview
