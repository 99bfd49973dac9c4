#pragma once
// The mission counter. Battles, chest openings and the shop tell it what the player did; it keeps
// a count per active mission that the server has not heard of yet, sends every count in one batch
// at the moments the game chooses (a battle's result, a closed chest, a bought card), and then
// shows one banner per mission that slides in, counts the mission's bar up and slides away. The
// last banner of a batch in the menus redraws the quests screen.
//
// Counts are kept by mission id: a mission that was claimed or replaced meanwhile simply stops
// being counted, and a redraw of the missions keeps what was counted but not yet sent. One
// counter lives in each scene that counts (the menus and the battle); `Find` is the live one.

#include "engine/scene/singleton.h"
#include "engine/ui/screen.h"
#include "protocol/shared_enums.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace ombrel::protocol {
struct Mission;
}
namespace ombrel::ui {
class Image;
class Label;
}  // namespace ombrel::ui

namespace ombrel::progression {

class QuestsObserver : public ui::Screen, public engine::Singleton<QuestsObserver> {
public:
    static constexpr float kSlideSeconds = 0.15f;
    static constexpr float kFillDelaySeconds = 0.75f;
    static constexpr float kFillIntervalSeconds = 1.0f / 14.0f;
    static constexpr float kHoldSeconds = 2.0f;

    QuestsObserver();
    explicit QuestsObserver(std::string layoutFile);
    ~QuestsObserver() override;

    // Counting, ignored until the tutorial is over.
    void PlayUnit(const std::string& cardID);
    void Win();
    void Fight();
    void OpenChest();
    void CollectCard(std::int32_t cards);
    void Donate();
    void Request();

    // Takes the store's active missions, keeping the counts not yet sent of those still active.
    void SetQuests();
    // Sends every count and, once every one was accepted, shows their banners.
    void UpdateAllProgress();
    void ShowProgress(const std::string& missionId, std::int32_t value);

    std::int32_t Pending(std::string_view missionId) const;
    bool ShowingProgress() const { return showingProgress; }
    std::size_t BannersWaiting() const { return QuestsToShow.size(); }
    const std::string& BannerGain() const;
    const std::string& BannerFill() const;
    // The fill steps of a banner's count: 1 below 8, else a seventh rounded up.
    static std::int32_t FillStep(std::int32_t value);

protected:
    void OnWake() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void Count(protocol::E_MissionSubType subType, std::int32_t amount, const std::string* cardID = nullptr);
    bool Counting() const;
    void ResetView();
    void OnUpdatedProgress(std::uint64_t batch, bool response);
    void CheckShowProgress();
    void EndBanner();
    const protocol::Mission* FindMission(std::string_view missionId) const;
    void InstallHooks();

    struct Pending_ {
        std::string id;
        std::int32_t count = 0;
    };
    std::vector<Pending_> Quests;
    std::vector<std::pair<std::string, std::int32_t>> QuestsToShow;
    bool showingProgress = false;
    std::int32_t updatingQuests = 0;
    std::int32_t updatedQuests = 0;
    std::uint64_t batch_ = 0;

    // The banner and its fill.
    ui::Widget* banner = nullptr;
    ui::Label *nameText = nullptr, *objectiveText = nullptr, *fillText = nullptr, *valueText = nullptr;
    ui::Image* fillImage = nullptr;
    glm::vec2 TopPosition{0}, BotPosition{0};
    enum class Phase { Idle, SlidingIn, Waiting, Filling, Holding, SlidingOut };
    Phase phase_ = Phase::Idle;
    double phaseClock_ = 0;
    std::int32_t fillCurrent_ = 0, fillTarget_ = 0, fillStep_ = 1, fillRequired_ = 1;
};

}  // namespace ombrel::progression
