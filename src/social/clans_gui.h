#pragma once
// Finding a squad: squads by trophies of all countries or the player's own, optionally by name,
// a look-up by tag, and the way to each squad's information. It is the squad tab's face for a
// player without a squad, and stays locked until the tutorial is done.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/social_replies.h"
#include "shell/menu_screen.h"
#include "social/social_panel.h"

#include <string>
#include <vector>

namespace ombrel::ui {
class InputField;
class Label;
class Toggle;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::social {

class ClansGUI final : public ui::Screen,
                       public shell::MenuScreen,
                       public SocialPanel,
                       public engine::Singleton<ClansGUI> {
public:
    static constexpr int kRows = 100;

    std::string_view HubName() const override { return "ClansGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void OpenAnimation(bool open) override;
    bool IsOpen() const override;

    void GetSquadsList();
    bool LockedClans() const;
    void UnlockClans();
    void JoinButtonAction();
    // The squads the list shows, in order.
    std::vector<std::string> ShownSquads() const;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void OnSquadListReceived(bool ok, const protocol::GetSquadsOutputData& data);

    shell::MainMenuController* hub_ = nullptr;
    ui::Widget* panel_ = nullptr;
    ui::Widget* lock_ = nullptr;
    ui::Widget* content_ = nullptr;
    ui::InputField* searchInput_ = nullptr;
    ui::InputField* joinInput_ = nullptr;
    ui::Toggle* scope_ = nullptr;
    std::vector<ui::Widget*> rows_;
    std::vector<protocol::SquadReducedData> shown_;
    double lastSearchTime_ = -1e9;
    bool isLocalLeaderboard_ = false;
};

}  // namespace ombrel::social
