#pragma once
// The player profile: the header's name, level and trophies, and the pop-up showing the player's
// own profile (no record) or another player's (the server's record): name, level, trophies,
// arena and league, squad badge, figures, deck and medals. The badge opens that squad's page;
// the own profile also offers the one free name change and the creator link.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/social_replies.h"
#include "protocol/squad_records.h"
#include "shell/menu_screen.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::progression {
class MedalItemGUI;
}

namespace ombrel::social {

class ProfileGUI : public ui::Screen, public shell::MenuScreen, public engine::Singleton<ProfileGUI> {
public:
    static constexpr std::size_t kDeckTiles = 10;  // eight cards, then the top and bottom turrets
    ProfileGUI();
    ~ProfileGUI() override;

    std::string_view HubName() const override { return "ProfileGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false, nullptr); }
    void Refresh() override { SetAll(nullptr); }

    // Another player's record, or none for the player's own profile.
    void OpenAnimation(bool open, const protocol::OtherPlayerProfileData* profile);
    bool IsOpen() const;
    bool ShowingOwn() const { return !shown_.has_value(); }
    void SetAll(const protocol::OtherPlayerProfileData* profile);
    void SetPlayerName(const protocol::OtherPlayerProfileData* profile);
    void OpenStats();
    bool StatsOpen() const;

    // What the pop-up shows, for checks.
    struct DeckTile {
        bool shown = false;
        std::string unitId;
        std::int32_t level = 0;
    };
    const std::vector<DeckTile>& Tiles() const { return tiles_; }
    const std::vector<bool>& MedalsUnlocked() const { return medalsUnlocked_; }

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    void SetLevel(const protocol::OtherPlayerProfileData* profile);
    void SetCups(const protocol::OtherPlayerProfileData* profile);
    void SetArena(const protocol::OtherPlayerProfileData* profile);
    void SetSquad(const protocol::OtherPlayerProfileData* profile);
    void SetBadgesData(const protocol::OtherPlayerProfileData* profile);
    void SetCards(const protocol::OtherPlayerProfileData* profile);
    void SetMedals(const protocol::OtherPlayerProfileData* profile);
    void ShowTile(std::size_t index, const std::string& unitId, std::int32_t level);
    void OnOpenSquadButtonClick();
    void SetHeader();

    std::optional<protocol::OtherPlayerProfileData> shown_;
    protocol::PlayerSquad squadInfo;
    std::vector<DeckTile> tiles_;
    std::vector<bool> medalsUnlocked_;
    std::vector<ui::Widget*> tileWidgets_;
    std::vector<std::unique_ptr<progression::MedalItemGUI>> medals_;
    ui::Widget *popUpGameObject_ = nullptr, *popUpContainer_ = nullptr, *statsGO_ = nullptr,
               *leagueImage_ = nullptr;
    ui::Image *background_ = nullptr, *arenaImage_ = nullptr, *badgeColor_ = nullptr, *badgeFrame_ = nullptr,
              *badgeSymbol_ = nullptr;
    ui::Button *changeNickButton_ = nullptr, *badgeButton_ = nullptr;
    ui::Label *nameText_ = nullptr, *levelText_ = nullptr, *cupsText_ = nullptr, *squadName_ = nullptr,
              *winsText_ = nullptr, *cardsFoundText_ = nullptr, *donationsText_ = nullptr,
              *highestText_ = nullptr;
    bool inited_ = false;
};

}  // namespace ombrel::social
