/*
 * Ties the progression screens and the quests observer to the names under which scenes ask for
 * them, through one function that is handed the type registry.
 */
#include "meta/progression/progression_components.h"

#include "engine/scene/component_types.h"
#include "meta/progression/arena_info_gui.h"
#include "meta/progression/arena_shields_gui.h"
#include "meta/progression/events_gui.h"
#include "meta/progression/hordes_gui.h"
#include "meta/progression/medal_info_gui.h"
#include "meta/progression/quests_gui.h"
#include "meta/progression/quests_observer.h"
#include "meta/progression/season_pass_gui.h"
#include "meta/progression/seasons_gui.h"

namespace ombrel::progression {

void RegisterProgressionComponents(engine::ComponentTypes& types) {
    // One line per screen, kept in the order the screens are added.
    types.Register<SeasonPassGUI>("SeasonPassGUI");
    // The string is the lookup name, separate from the C++ class name: renaming a class leaves
    // scenes working, while changing the string breaks those that use it.
    types.Register<EventsGUI>("EventsGUI");
    types.Register<QuestsObserver>("QuestsObserver");
    types.Register<QuestsGUI>("QuestsGUI");
    types.Register<HordesGUI>("HordesGUI");
    types.Register<MedalInfoGUI>("MedalInfoGUI");
    types.Register<SeasonsGUI>("SeasonsGUI");
    types.Register<ArenaInfoGUI>("ArenaInfoGUI");
    types.Register<ArenaShieldsGUI>("ArenaShieldsGUI");
}

}  // namespace ombrel::progression
