/*
 * Forwards a component's requests to its object and world. Routines are started and stopped under
 * the component's own lifetime, and a changed enabled flag is handed to the world's Refresh.
 * GetWorld needs object_, which is null at construction, so the forwarding calls cannot be used in
 * a constructor.
 */
#include "engine/scene/component.h"

#include <string>

#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::engine {

World& Component::GetWorld() const {
    return object_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // While building_ is set, the new flag is only stored.
    if (!GetWorld().building_) GetWorld().Refresh(*this);
}

bool Component::ActiveAndEnabled() const {
    return enabled_ && !destroying_ && object_->ActiveInHierarchy();
}

void Component::Configure(const Fields& fields) {
    // A component without designer values accepts none; Fields reports any that the file sets.
    (void)fields;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return GetWorld().Routines().Start(life_, std::move(routine));
}

void Component::StopRoutines() {
    GetWorld().Routines().StopAll(life_);
}

const FrameTime& Component::Time() const {
    return GetWorld().Time();
}

Tweens& Component::Tweening() const {
    return GetWorld().Tweening();
}

}  // namespace ombrel::engine
