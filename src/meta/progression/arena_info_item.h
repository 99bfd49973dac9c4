#pragma once
// One page of the arena browser: the arena's picture, name and the trophies it needs, the cards it
// brings, and for a league the season's clock, the trophies the season's end will leave and the
// season chest with its contents.

#include <cstdint>
#include <memory>
#include <string>

namespace ombrel::cards {
class MiniChestPopup;
}
namespace ombrel::engine {
class Component;
}
namespace ombrel::ui {
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui

namespace ombrel::progression {

// What the season's end leaves of `trophies` in a league whose floor is `floor`: the part above
// the floor shrinks by `percent`, in whole trophies. Nothing when the player is below the floor.
std::int32_t TrophiesAfterReset(std::int32_t trophies, std::int32_t floor, std::int32_t percent);

class ArenaInfoItem {
public:
    struct League {
        bool league = false;
        float pictureScale = 0.65f;
        float pictureDrop = 29;
    };
    ArenaInfoItem(engine::Component& owner, ui::Widget& root);
    ~ArenaInfoItem();

    void Initialise(int arenaIndex, int cupsRequired, const std::string& arenaSprite, League league);
    void AddCard(std::unique_ptr<ui::Widget> card);
    void HideCards();
    // Grey while the arena is still ahead of the player.
    void UpdateArenaColor(int currentArena);
    void SetRestartCups(std::int32_t trophies, std::int32_t floor, std::int32_t percent);
    void SetSeasonTimers(const std::string& time);
    void OnInfoButtonClick();
    void CloseInfo();
    void CloseChestPopup();
    // The page's scale while the pages scroll, and the brightness that goes with it.
    void SetScale(float scale);

    int Index() const { return index; }
    bool IsLeague() const { return league_; }
    ui::Widget& Root() const { return root_; }
    const ui::Widget& PanelWidget() const { return *Panel; }
    ui::Widget& Cards() const { return *CardsContainer; }
    const ui::Image& Picture() const { return *ArenaImage; }
    bool InfoShown() const;
    const ui::Label& RestartCupsLabel() const { return *RestartCups; }
    const ui::Widget& RestartPreview() const { return *RestartCupsGroup; }

private:
    engine::Component& owner_;
    ui::Widget& root_;
    ui::Widget* Panel = nullptr;
    ui::Image* ArenaImage = nullptr;
    ui::Label *CupsText = nullptr, *NameText = nullptr, *SeasonTimer = nullptr, *SeasonTimerInfo = nullptr,
              *RestartCups = nullptr, *RestartCupsNfo = nullptr;
    ui::Widget *CardsContainer = nullptr, *CardsBack = nullptr, *CupsContainer = nullptr,
               *SeasonContainer = nullptr, *SeasonInfoContainer = nullptr, *RestartCupsGroup = nullptr;
    std::unique_ptr<cards::MiniChestPopup> SeasonRewardPopup;
    int index = 0;
    bool league_ = false;
    bool grey_ = false;
};

}  // namespace ombrel::progression
