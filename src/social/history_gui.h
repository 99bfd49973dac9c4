#pragma once
// The three lists of finished battles. The own history asks the server once per visit to the
// menus and builds its rows one a frame, newest first. The replay TV keeps the best battles of
// every arena and shows one arena at a time, with buttons that go round the ordinary arenas.
// The friendly-battle search lists the friendly battles of any player whose id is typed in.

#include "engine/scene/routine.h"
#include "engine/ui/screen.h"
#include "protocol/battle_replies.h"
#include "shell/menu_screen.h"
#include "social/player_history_item.h"

#include <memory>
#include <optional>
#include <vector>

namespace ombrel::ui {
class Button;
class Image;
class InputField;
class Label;
}  // namespace ombrel::ui

namespace ombrel::social {

// What the three lists share: the pop-up, its spinner and its rows.
class HistoryList : public ui::Screen, public shell::MenuScreen {
public:
    using ui::Screen::Screen;
    bool IsOpen() const;
    bool SpinnerShown() const;
    const std::vector<std::unique_ptr<PlayerHistoryItem>>& Rows() const { return rows_; }
    bool NoHistoryShown() const;

protected:
    void OnWake() override;
    void OnUpdate() override;
    void ShowPanel(bool open, std::string_view hubName);
    PlayerHistoryItem& AddRow(const protocol::BattleHistoryData& battle, bool ombrelTV, bool specificTV);
    static std::vector<protocol::BattleHistoryData> NewestFirst(
        std::vector<protocol::BattleHistoryData> battles);

    ui::Widget* root_ = nullptr;
    ui::Widget* container_ = nullptr;
    ui::Widget* panel_ = nullptr;
    ui::Image* backdrop_ = nullptr;
    ui::Widget* spinner_ = nullptr;
    ui::Widget* noHistory_ = nullptr;
    std::vector<std::unique_ptr<PlayerHistoryItem>> rows_;
};

class HistoryGUI final : public HistoryList {
public:
    HistoryGUI() : HistoryList("social/history.xml") {}
    std::string_view HubName() const override { return "HistoryGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void Awake();

    void OpenAnimation(bool open);
    bool BattlesLoaded() const { return battlesLoaded_; }

private:
    void ReceiveOutputData(bool response, std::optional<protocol::PlayerBattlesOutputData> data);
    engine::Routine InstantiateBattles(std::vector<protocol::BattleHistoryData> battles);
    void EnableBattles(bool enable);

    bool awake_ = false;
    bool battlesLoaded_ = false;
};

class TopHistoryGUI final : public HistoryList {
public:
    TopHistoryGUI() : HistoryList("social/top_history.xml") {}
    std::string_view HubName() const override { return "TopHistoryGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { OpenAnimation(false); }
    void Awake();

    void OpenAnimation(bool open);
    void SwitchArena(std::int32_t arena);
    void SwitchArena(bool next);
    std::int32_t CurrentArena() const { return currentArena_; }
    bool BattlesLoaded() const { return battlesLoaded_; }
    // Rows of every arena, by arena as the reply ordered them.
    const std::vector<std::vector<PlayerHistoryItem*>>& ArenaRows() const { return arenaRows_; }

private:
    void GetBattles();
    void ReceiveOutputData(bool response, std::optional<protocol::OmbrelTVOutputData> data);
    void InstantiateBattles(const protocol::OmbrelTVOutputData& data);
    void EnableArenaBattles(std::int32_t arena);
    std::int32_t LeagueStart() const;
    std::int32_t StartingArena() const;
    void WriteTitle(std::int32_t arena);

    bool awake_ = false;
    bool battlesLoaded_ = false;
    std::int32_t currentArena_ = 0;
    std::vector<std::vector<PlayerHistoryItem*>> arenaRows_;
};

class SpecificHistoryGUI final : public HistoryList {
public:
    SpecificHistoryGUI() : HistoryList("social/specific_history.xml") {}
    std::string_view HubName() const override { return "SpecificHistoryGUI"; }
    void MyAwake(shell::MainMenuController& hub) override;
    void CloseFromBack() override { Open(false); }
    void Awake();

    void Open(bool open);
    void SearchBattles();

protected:
    void OnStart() override { Awake(); }

private:
    void ReceiveOutputData(bool response, std::optional<protocol::PlayerBattlesOutputData> data);

    bool awake_ = false;
    ui::InputField* input_ = nullptr;
};

}  // namespace ombrel::social
