#pragma once
// The arena browser: one page per arena in a snapping pager, with a strip of arena shields above
// that jumps to a page and lights the one in view. It opens on the player's arena, greys the arenas
// still ahead, and names itself "Arenas" or "Leagues" by which part of the pages is in view. The
// pages shrink and darken toward the edges of the view. The browser also starts the home page's
// shield, which opens it.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "shell/menu_screen.h"

#include <memory>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
class Pager;
class ScrollView;
}  // namespace ombrel::ui

namespace ombrel::progression {

class ArenaInfoItem;

class ArenaInfoGUI : public ui::Screen, public shell::MenuScreen, public engine::Singleton<ArenaInfoGUI> {
public:
    ArenaInfoGUI();
    explicit ArenaInfoGUI(std::string layoutFile);
    ~ArenaInfoGUI() override;

    std::string_view HubName() const override { return "ArenaInfoGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenArenaInfo(); }
    void Refresh() override { UpdateCards(); }

    void MyAwake();
    // Toggles the browser; refused while a rival is searched.
    void OpenArenaInfo();
    void GoToPage(int page);
    void SetSeasonTimers(const std::string& time);
    // Shows every card again with the player's current copies (after a promotion or a reward).
    void UpdateArenaCards();
    void UpdateCards();

    bool IsOpen() const;
    int Index() const { return index; }
    std::size_t PageCount() const { return AllArenas.size(); }
    ArenaInfoItem& Page(std::size_t arena) const { return *AllArenas.at(arena); }
    const ui::Image& FilterImage(std::size_t arena) const { return *filterImages.at(arena); }
    ui::Pager& Pages() const { return *horizontalSnapper; }
    const ui::Label& Indicator() const { return *indicator; }
    std::size_t LeaguesSeparatorIndex() const;
    int HighlightedArena() const { return highlighted_; }

protected:
    void OnWake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void SetArenaCards();
    void SpawnFilterImage(int arena, const std::string& sprite);
    void ShowCard(ui::Widget& card, const std::string& unitId);
    void OpenCard(const std::string& unitId, int arena);
    void ResetAll();
    void Lerp(int page);
    void SetArenasScale();
    void OnFilterScrollValueChanged(float x);
    void UpdateIndicator();
    void UpdateHighlight();
    int CurrentArena() const;
    int LeagueStart() const;

    struct ArenaCard {
        ui::Widget* tile;
        std::string unitId;
    };
    std::vector<std::unique_ptr<ArenaInfoItem>> AllArenas;
    std::vector<ArenaCard> AllCards;
    std::vector<ui::Image*> filterImages;
    std::vector<std::vector<std::string>> arenaCardIds_;
    int index = 0;
    int highlighted_ = -1;
    float m_CenterScale = 1, m_BorderScale = 0.78f;
    bool inited_ = false;
    bool open_ = false;

    ui::Widget *ArenaInfoObject = nullptr, *ArenaInfosContainer = nullptr, *ArenaFilterContainer = nullptr,
               *filterHighlight = nullptr, *leaguesSeparator = nullptr, *LeftArrow = nullptr,
               *RightArrow = nullptr;
    ui::Pager* horizontalSnapper = nullptr;
    ui::ScrollView* filterScroll = nullptr;
    ui::Label* indicator = nullptr;
    ui::Button *CloseButton = nullptr, *BackButton = nullptr;
};

}  // namespace ombrel::progression
