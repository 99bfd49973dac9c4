#include "social/social_components.h"

#include "engine/scene/component_types.h"
#include "social/content_creator_gui.h"
#include "social/friends_gui.h"
#include "social/player_name_gui.h"
#include "social/profile_gui.h"

namespace ombrel::social {

void RegisterSocialComponents(engine::ComponentTypes& types) {
    // Squads.
    (void)types;
    // Friends and leaderboards.
    types.Register<FriendsGUI>("FriendsGUI");
    types.Register<ProfileGUI>("ProfileGUI");
    types.Register<PlayerNameGUI>("PlayerNameGUI");
    types.Register<ContentCreatorGUI>("ContentCreatorGUI");
}

}  // namespace ombrel::social
