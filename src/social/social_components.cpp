/*
 * Pairs the types of the social screens with string names in the component table the caller hands
 * in; no screen is created or looked up here.
 */
#include "social/social_components.h"

#include "engine/scene/component_types.h"
#include "social/boards_tab_gui.h"
#include "social/cards_received_gui.h"
#include "social/clans_gui.h"
#include "social/community_gui.h"
#include "social/content_creator_gui.h"
#include "social/friends_gui.h"
#include "social/history_gui.h"
#include "social/leaderboard_gui.h"
#include "social/player_name_gui.h"
#include "social/profile_gui.h"
#include "social/social_page_gui.h"
#include "social/squad_info_gui.h"
#include "social/your_clan_gui.h"

namespace ombrel::social {

// A new screen needs its type visible through the includes above, because Register is a template,
// and a line here. In the present entries the string is the class name itself.
void RegisterSocialComponents(engine::ComponentTypes& types) {
    // The page's frame and the squads.
    types.Register<SocialPageGUI>("SocialPageGUI");
    types.Register<ClansGUI>("ClansGUI");
    types.Register<YourClanGUI>("YourClanGUI");
    types.Register<SquadInfoGUI>("SquadInfoGUI");
    types.Register<CardsReceivedGUI>("CardsReceivedGUI");
    // Friends and leaderboards.
    types.Register<FriendsGUI>("FriendsGUI");
    types.Register<ProfileGUI>("ProfileGUI");
    types.Register<PlayerNameGUI>("PlayerNameGUI");
    types.Register<ContentCreatorGUI>("ContentCreatorGUI");
    types.Register<BoardsTabGUI>("BoardsTabGUI");
    types.Register<LeaderboardGUI>("LeaderboardGUI");
    // This type, like TopHistoryGUI and EmailGUI below, has no include named after it; one of the
    // headers listed above brings it in.
    types.Register<HordeLeaderboardGUI>("HordeLeaderboardGUI");
    types.Register<HistoryGUI>("HistoryGUI");
    types.Register<TopHistoryGUI>("TopHistoryGUI");
    types.Register<SpecificHistoryGUI>("SpecificHistoryGUI");
    types.Register<CommunityGUI>("CommunityGUI");
    types.Register<EmailGUI>("EmailGUI");
}

}  // namespace ombrel::social
