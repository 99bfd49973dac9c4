#pragma once
// One finished battle in a list: both players (names, trophies, squad badges, decks, stars), the
// result as the local player saw it, how long ago it was, and the replay button. The first side
// is the local player's when they played, the host's otherwise. Tapping a name opens that
// player's profile; the replay button fetches the recorded battle and plays it.

#include "core/lifetime.h"
#include "engine/ui/widget.h"
#include "protocol/battle_replies.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ombrel::engine {
class Component;
}

namespace ombrel::social {

class PlayerHistoryItem {
public:
    enum class Result { Victory, Defeat, Draw };
    static constexpr float kReplayWaitSeconds = 30.0f;

    // `owner` is the screen the row belongs to; the row's waits end with it.
    PlayerHistoryItem(const engine::Component& owner, ui::Widget& root);

    // `ombrelTV` shows neither result nor trophies; `specificTV` offers the replay whatever the
    // configuration says.
    void Initialize(const protocol::BattleHistoryData& battle, bool ombrelTV, bool specificTV);
    // The battle's age, recomputed whenever the row shows again.
    void SetTime();

    ui::Widget& Root() const { return *root_; }
    bool InvertData() const { return invertData_; }
    const protocol::BattleHistoryData& Battle() const { return battle_; }
    bool ReplayOffered() const;

    // The age text of a battle `elapsedMs` old: days and hours, hours and minutes, or minutes.
    static std::string AgeText(std::int64_t elapsedMs);
    // The stars and trophy change, as the local side (guest when inverted) saw them.
    static Result ResultOf(const protocol::BattleHistoryData& battle, bool invertData);

private:
    void SetWinnerAndStars();
    void SetPlayerData();
    void SetPlayerSquad();
    void SetCards();
    void SetReplay();
    void GetPlayerInfo(bool firstSide);
    void OnReplayClick();
    void OnReplayDownloadCompleted(bool success, const std::string* replay);
    ui::Widget& Side(int index) const;

    const engine::Component& owner_;
    ui::Widget* root_;
    protocol::BattleHistoryData battle_;
    bool hasBattle_ = false;
    bool invertData_ = false;
    bool ombrelTV_ = false;
    bool specificTV_ = false;
    std::uint64_t replayAsk_ = 0;
    // Renewed by every Initialize, so a reused row drops the taps and answers of its last battle.
    std::unique_ptr<Lifetime> life_ = std::make_unique<Lifetime>();
};

}  // namespace ombrel::social
