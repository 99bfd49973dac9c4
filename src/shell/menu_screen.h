#pragma once
// A screen of the menus, as the main-menu hub knows it. Screens never set themselves up: the hub
// calls `MyAwake` once, in its fixed order, when the menus start; a screen that is open tells the
// hub so through its flag, and the back key closes it with `CloseFromBack`. Each folder's screens
// (cards, progression, social) implement this beside their own components, and the hub finds
// them in the menu scene by their hub names.

#include "protocol/battle_replies.h"

#include <functional>
#include <string_view>

namespace ombrel::data {
struct NotificationSettings;
}

namespace ombrel::shell {

class MainMenuController;

// The rewards of the battle just played, as the server settled them; the store already holds them.
struct BattleRewards {
    const protocol::BattleResultOutputData& result;
    const protocol::BattleHordeResultOutputData& horde;
};

class MenuScreen {
public:
    virtual ~MenuScreen() = default;
    // The name the hub orders and closes it by: "ChestSlotsGUI", "DeckMenuGUI", ...
    virtual std::string_view HubName() const = 0;
    virtual void MyAwake(MainMenuController& hub) = 0;
    // The back key's closing, for screens with an open flag.
    virtual void CloseFromBack() {}
    // Redraws from the player store after a backend reply changed it.
    virtual void Refresh() {}
    // The rewards of the last battle: when the menus start, the counters a screen shows go down by
    // them; once the loading bar is done they count up again (the chest flies in, the gold rises).
    virtual void BeforeBattleRewards(const BattleRewards& /*rewards*/) {}
    virtual void PlayBattleRewards(const BattleRewards& /*rewards*/) {}
    // The chest and event screens fill in what the reminders left while the player is away need.
    virtual void FillNotificationInputs(data::NotificationSettings& /*inputs*/) const {}
};

// The home page's tutorial progress, which the battle side provides.
class TutorialProgressView {
public:
    virtual ~TutorialProgressView() = default;
    virtual void ShowTutorialMenuStatus() = 0;
    virtual void TutorialStageCompleted() = 0;
    virtual void TutorialFinished(std::function<void()> done) = 0;
    virtual void Show(bool show) = 0;
};

}  // namespace ombrel::shell
