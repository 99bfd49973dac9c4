/*
 * Enters the match's components into the engine's type registry, each under a string name, so that
 * this one function ties the classes of the included headers to those names.
 */
#include "match/match_components.h"

#include "match/chat_event_handler.h"
#include "match/commands_event_handler.h"
#include "match/directable_path_node.h"
#include "match/game_play_interaction_manager.h"
#include "match/game_play_manager.h"
#include "match/match_launcher.h"
#include "match/path_node.h"
#include "match/player_client.h"
#include "match/rival_base_tutorial_marker.h"
#include "match/tutorial_hand.h"
#include "match/tutorial_manager.h"
#include "match/tutorial_menu_gui.h"
#include "match/tutorial_message.h"

namespace ombrel::match {

// Each string repeats the class name by hand, so renaming a class does not change the name it is
// registered under. A new component needs both its header above and a line here.
void RegisterMatchComponents(engine::ComponentTypes& types) {
    types.Register<GamePlayManager>("GamePlayManager");
    types.Register<GamePlayInteractionManager>("GamePlayInteractionManager");
    types.Register<PlayerClient>("PlayerClient");
    types.Register<PathNode>("PathNode");
    types.Register<DirectablePathNode>("DirectablePathNode");
    types.Register<ChatEventHandler>("ChatEventHandler");
    types.Register<CommandsEventHandler>("CommandsEventHandler");
    types.Register<TutorialManager>("TutorialManager");
    types.Register<TutorialMessage>("TutorialMessage");
    types.Register<TutorialHand>("TutorialHand");
    types.Register<TutorialMenuGUI>("TutorialMenuGUI");
    types.Register<RivalBaseTutorialMarker>("RivalBaseTutorialMarker");
    types.Register<MatchLauncher>("MatchLauncher");
}

}  // namespace ombrel::match
