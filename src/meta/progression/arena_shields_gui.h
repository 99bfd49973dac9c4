#pragma once
// The home page's arena corner: the shield of the player's arena and the banner with its name and
// the player's trophies. Both open the arena browser. The corner follows the home page: the shield
// sinks and counts while a rival is searched, and plays the reveal after a promotion or at the end
// of the training battles, holding the menus until the browser opens on the new arena.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::ui {
class Label;
}

namespace ombrel::progression {

class ArenaShieldItem;

class ArenaShieldsGUI : public ui::Screen, public engine::Singleton<ArenaShieldsGUI> {
public:
    static constexpr float kPromotionRevealDelay = 5.75f;

    ArenaShieldsGUI();
    explicit ArenaShieldsGUI(std::string layoutFile);
    ~ArenaShieldsGUI() override;

    // Called once by the arena browser when the menus are set up; `openBrowser` toggles it.
    void Start(std::function<void()> openBrowser);
    // Which shield stands for an arena: one per arena below the leagues, the last for them all.
    static int ShieldFor(int arena, int leagueStart);

    ArenaShieldItem* ActiveShield() const { return active_; }
    std::size_t ShieldCount() const { return shields_.size(); }
    bool Revealing() const { return revealing_; }

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Show(int shield, bool reveal, float delay);
    void FollowSearch();
    void UpdateBanner();
    int CurrentArena() const;
    int LeagueStart() const;

    std::vector<std::unique_ptr<ArenaShieldItem>> shields_;
    ArenaShieldItem* active_ = nullptr;
    std::function<void()> openBrowser_;
    ui::Label *arenaName_ = nullptr, *arenaTrophies_ = nullptr;
    int shownArena_ = -1, shownTrophies_ = -1;
    double searchStarted_ = 0;
    bool started_ = false;
    bool searching_ = false;
    bool tutorialDone_ = false;
    bool revealing_ = false;
};

}  // namespace ombrel::progression
