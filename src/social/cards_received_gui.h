#pragma once
// The cards squad mates gave while the player was away, shown once when the menus start: the card
// the player asked for, the total, and one line per donor. The server empties the list as it
// hands it out, and the screen empties its copy, so the pop-up never comes back for the same gifts.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

#include <string>
#include <vector>

namespace ombrel::ui {
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::social {

class CardsReceivedGUI final : public ui::Screen,
                               public shell::MenuScreen,
                               public engine::Singleton<CardsReceivedGUI> {
public:
    std::string_view HubName() const override { return "CardsReceivedGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }

    void CheckOfflineDonations();
    void OpenAnimation(bool open);
    bool IsOpen() const;

    // What the pop-up shows, for tests and journeys.
    std::vector<std::string> Lines() const;
    std::string Total() const;
    bool ShowsCard() const;

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void ShowRequestedCard();
    void InstantiateText(int qty, const std::string& name);

    shell::MainMenuController* hub_ = nullptr;
    ui::Widget* popUp_ = nullptr;
    ui::Widget* container_ = nullptr;
    ui::Image* background_ = nullptr;
    ui::Widget* card_ = nullptr;
    ui::Widget* lines_ = nullptr;
    ui::Label* total_ = nullptr;
};

}  // namespace ombrel::social
