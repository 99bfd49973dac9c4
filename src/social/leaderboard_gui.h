#pragma once
// The rankings. `LeaderboardGUI` has three tabs: players by trophies, squads by squad trophies,
// and the hall of fame of past seasons' winners; `HordeLeaderboardGUI` ranks players by the horde
// wave they reached. Both ranked lists switch between the whole world and the player's country,
// and each list of each scope is kept for 59 seconds before it is asked for again. Rows are made
// once, a hundred of each, and only refilled.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/social_replies.h"
#include "shell/menu_screen.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::social {

class PlayerLeaderboardItem {
public:
    enum class E_LeaderboardType { NONE = 0, PLAYER = 1, HORDE = 2 };
    explicit PlayerLeaderboardItem(ui::Widget& root);
    void Initialise(const protocol::RankingPlayerData& data, E_LeaderboardType type);
    void SetWave(std::int32_t wave);
    ui::Widget& Root() const { return root_; }
    const std::string& PlayerID() const { return playerID_; }
    // The place colours: first, second, third, and every other place.
    static glm::vec4 RankingColor(std::int32_t position);

private:
    ui::Widget& root_;
    std::string playerID_;
    std::unique_ptr<Lifetime> taps_ = std::make_unique<Lifetime>();
};

// What both ranking screens share: the pop-up, the scope switch, the spinner and the player rows.
class RankingScreen : public ui::Screen, public shell::MenuScreen {
public:
    static constexpr std::size_t kPoolSize = 100;
    static constexpr double kCacheSeconds = 59.0;

    using ui::Screen::Screen;
    bool IsOpen() const;
    bool IsLocal() const { return isLocalLeaderboard; }
    bool SpinnerShown() const;
    // The rows on show, in order.
    std::vector<const PlayerLeaderboardItem*> ShownPlayers() const;

protected:
    struct Cached {
        std::optional<protocol::GetLeaderboardOutputData> data;
        double time = -60;
    };
    void OnWake() override;
    void OnUpdate() override;
    void WireCommon();
    void Show(bool open);
    void MoveKnob();
    void HidePlayers();
    void GetPlayerRankingData();
    void ResponseGetPlayerRankingData(bool local, bool response,
                                      const protocol::GetLeaderboardOutputData& data);
    virtual void SetPlayers();
    virtual bool ShowsPlayers() const { return true; }
    virtual void AskPlayers(bool local,
                            std::function<void(bool, protocol::GetLeaderboardOutputData)> done) = 0;
    virtual PlayerLeaderboardItem::E_LeaderboardType RowType() const = 0;
    Cached& Cache(bool local) { return local ? localPlayers_ : globalPlayers_; }
    double Now() const;

    bool isLocalLeaderboard = false;
    ui::Widget* root_ = nullptr;
    ui::Widget* panel_ = nullptr;
    ui::Image* backdrop_ = nullptr;
    ui::Widget* spinner_ = nullptr;
    ui::Widget* container_ = nullptr;
    ui::Widget* emptyText_ = nullptr;
    ui::Widget* knob_ = nullptr;
    std::vector<std::unique_ptr<PlayerLeaderboardItem>> players_;
    Cached localPlayers_, globalPlayers_;
};

class LeaderboardGUI final : public RankingScreen, public engine::Singleton<LeaderboardGUI> {
public:
    LeaderboardGUI() : RankingScreen("social/leaderboard.xml") {}
    ~LeaderboardGUI() override;
    std::string_view HubName() const override { return "LeaderboardGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void Awake();

    void OpenAnimation(bool open);
    void SwitchTab(int tab);
    void SwitchGlobalLocal();
    int ActiveTab() const { return activeTab; }
    // The squad rows on show, in order, by squad id.
    std::vector<std::string> ShownSquads() const;
    std::size_t SeasonBlocks() const { return seasonBlocks_.size(); }
    // The season's countdown under the lists, as the season screen counts it.
    void SetSeasonEndText(const std::string& text);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    struct SquadCache {
        std::optional<protocol::GetSquadsOutputData> data;
        double time = -60;
    };
    bool ShowsPlayers() const override { return activeTab == 0; }
    void AskPlayers(bool local, std::function<void(bool, protocol::GetLeaderboardOutputData)> done) override;
    PlayerLeaderboardItem::E_LeaderboardType RowType() const override {
        return PlayerLeaderboardItem::E_LeaderboardType::PLAYER;
    }
    void GetClanRankingData();
    void OnSquadListReceived(bool local, bool response, const protocol::GetSquadsOutputData& data);
    void SetSquads();
    void GetHallRankingData();
    void HideSquads();

    bool awake_ = false;
    int activeTab = 0;
    ui::Widget* hallOfFame_ = nullptr;
    ui::Widget* listView_ = nullptr;
    ui::Widget* scopeSwitch_ = nullptr;
    std::vector<ui::Widget*> squads_;
    std::vector<std::string> squadIds_;
    std::vector<ui::Widget*> seasonBlocks_;
    std::vector<std::unique_ptr<PlayerLeaderboardItem>> winners_;
    SquadCache localSquads_, globalSquads_;
};

class HordeLeaderboardGUI final : public RankingScreen {
public:
    HordeLeaderboardGUI() : RankingScreen("social/horde_leaderboard.xml") {}
    std::string_view HubName() const override { return "HordeLeaderboardGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void Awake();

    void OpenAnimation(bool open);
    void SwitchGlobalLocal();

private:
    void AskPlayers(bool local, std::function<void(bool, protocol::GetLeaderboardOutputData)> done) override;
    PlayerLeaderboardItem::E_LeaderboardType RowType() const override {
        return PlayerLeaderboardItem::E_LeaderboardType::HORDE;
    }
    bool awake_ = false;
};

}  // namespace ombrel::social
