#pragma once
// One squad's information pop-up: looks, description, tag, privacy, trophies (the members' sum),
// required trophies and members; a player without a squad joins a public one or applies to a
// private one here.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/squad_records.h"
#include "shell/menu_screen.h"

#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::social {

class SquadInfoGUI final : public ui::Screen,
                           public shell::MenuScreen,
                           public engine::Singleton<SquadInfoGUI> {
public:
    static constexpr int kRows = 55;

    std::string_view HubName() const override { return "SquadInfoGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { Close(); }
    void OpenAnimation(bool open, const protocol::PlayerSquad& squad);
    // Asks the server for a squad and shows it above `asker`: boards and profiles stand above
    // this pop-up's own place, and a tap on a squad there must not open it out of sight.
    void ShowSquad(const std::string& squadId, ui::Screen& asker);
    void Close();
    bool IsOpen() const;
    const protocol::PlayerSquad& Shown() const { return squad_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void SetSquadData();
    void SetMembers();
    void OpenProfileOnTap(ui::Button& row, const std::string& playerId, bool own);
    void JoinButtonAction();

    shell::MainMenuController* hub_ = nullptr;
    int baseOrder_ = 0;
    ui::Widget* popUp_ = nullptr;
    std::vector<ui::Widget*> rows_;
    protocol::PlayerSquad squad_;
};

}  // namespace ombrel::social
