/*
 * Fills the component table behind the names in scene files, with one call for each folder and one
 * entry made directly. The graphics and the portraits are captured by reference in callbacks, so
 * both must outlive every use of the table.
 */
#include "app/game_components.h"

#include "battleview/battleview_components.h"
#include "battleview/hud/hud_components.h"
#include "engine/render/render_components.h"
#include "match/match_components.h"
#include "meta/cards/card_portraits.h"
#include "meta/cards/cards_components.h"
#include "meta/progression/progression_components.h"
#include "shell/debug_show_clicked_item.h"
#include "shell/menu_wiring.h"
#include "shell/shell_components.h"
#include "social/social_components.h"

namespace ombrel::app {

void RegisterGameComponents(engine::ComponentTypes& types, render::Graphics& graphics,
                            cards::CardPortraits& portraits) {
    render::RegisterRenderComponents(types, graphics);
    shell::RegisterShellComponents(types);
    // Registered separately from the other shell components because its factory needs the
    // graphics, which RegisterShellComponents is not given.
    types.Register("DebugShowClickedItem",
                   [&graphics] { return std::make_unique<shell::DebugShowClickedItem>(graphics); });
    cards::RegisterCardComponents(types);
    progression::RegisterProgressionComponents(types);
    social::RegisterSocialComponents(types);
    shell::RegisterMenuWiring(types,
                              [&portraits](const std::string& unitId) { return portraits.Texture(unitId); });
    match::RegisterMatchComponents(types);
    battleview::RegisterBattleViewComponents(types);
    battleview::hud::RegisterHudComponents(types);
}

}  // namespace ombrel::app
