#pragma once
// Medals: arena, tournament and horde champion. A badge shows one medal of a shown player, in
// full colour with a shine when that player holds it and faded when not; tapping it opens the
// medal pop-up with the picture, the name and what the medal is for, and for a held medal who
// holds it and since when. Profiles place one badge per medal, in medal order, and hand each
// badge the shown player's record.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/shared_enums.h"
#include "shell/menu_screen.h"

#include <string>

namespace ombrel::engine {
class Component;
}
namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::progression {

class MedalItemGUI {
public:
    // `root` holds "MedalImage", "MedalName", "MedalShine" and may hold "MedalDesc"; a button
    // root opens the pop-up when tapped.
    MedalItemGUI(engine::Component& screen, ui::Widget& root, protocol::E_Medals medalType);
    void SetMedal(protocol::E_Medals medal);
    void UnlockMedal(bool unlocked);
    void SetMedalOwnerInfo(std::string owner, std::string date);
    void OpenMedalInfo();

    protocol::E_Medals medalType = protocol::E_Medals::NONE;
    bool unlocked = false;
    std::string owner, date;
    ui::Image* medalImage = nullptr;
    ui::Label *nameText = nullptr, *descText = nullptr;
    ui::Widget* shineEffect = nullptr;
};

class MedalInfoGUI : public ui::Screen, public shell::MenuScreen, public engine::Singleton<MedalInfoGUI> {
public:
    MedalInfoGUI();
    explicit MedalInfoGUI(std::string layoutFile);
    ~MedalInfoGUI() override;

    std::string_view HubName() const override { return "MedalInfoGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }

    void MyAwake();
    void OpenAnimation(bool open);
    bool IsOpen() const;
    void SetMedalInfo(protocol::E_Medals medal, bool unlocked, const std::string& owner,
                      const std::string& date);
    // The description text as the pop-up shows it.
    static std::string Description(protocol::E_Medals medal, bool unlocked, const std::string& owner,
                                   const std::string& date);
    MedalItemGUI& Item() { return *MedalItem; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    bool inited_ = false;
    ui::Widget *PopUpGameObject = nullptr, *PopUpContainer = nullptr;
    ui::Button* Background = nullptr;
    std::unique_ptr<MedalItemGUI> MedalItem;
};

}  // namespace ombrel::progression
