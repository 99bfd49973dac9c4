#pragma once
// One reward of a track (the season pass's two rows, the event ladder, the horde path): its
// picture, its state (not reached, claimable, collected), and the claim a tap sends. After a
// claim the owning screen runs the claim chain below: a granted card or chest is played through
// the chest opening, currencies fly into the top bar, the tile is punched and the track rebuilt.
//
// The tile never changes its own state after a claim; the rebuild at the end of the chain does,
// from the store the reply has already updated.

#include "engine/scene/component.h"
#include "protocol/card_replies.h"
#include "protocol/reward_records.h"
#include "protocol/shared_enums.h"
#include "protocol/shop_replies.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::ui {
class Button;
class Image;
class Label;
class Widget;
}  // namespace ombrel::ui
namespace ombrel::cards {
class MiniChestPopup;
}

namespace ombrel::progression {

class EventRewardContainer;

enum class E_EventRewardStatus { PENDING = 0, COMPLETED = 1, COLLECTED = 2 };
enum class E_RewardOrigin { NONE = 0, EVENT = 1, SEASON_PASS_FREE = 2, SEASON_PASS_PREM = 3, HORDE = 4 };
enum class E_RewardType { CARD, SOFT_CURRENCY, HARD_CURRENCY, CHEST };

std::string_view RewardTypeName(E_RewardType type);
// Whether an item id names one unit ("_u") or turret ("_t"), in either case.
bool NamesOneUnit(std::string_view itemId);
// What an item id shows: a card ("RANDOM" or one named unit), gold, cores or a chest.
E_RewardType RewardTypeOf(std::string_view itemId);
// The rarity colour a card reward is tinted with (0 common .. 3 legendary); -1 for one named unit.
int RarityWordIndex(std::string_view itemId);
// An event tile is claimable once the player has more wins than its index, until collected.
E_EventRewardStatus EventTileStatus(bool collected, int wins, int index);

// What a tile asks of the screen that owns its track.
class RewardTrackOwner {
public:
    virtual ~RewardTrackOwner() = default;
    virtual void OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply,
                                   EventRewardContainer& tile) = 0;
};

// The season pass and event screens each run one claim chain at a time; while either runs, no
// tile of theirs claims (a horde chain does not hold them up).
struct TrackClaims {
    bool passGiving = false;
    bool eventsGiving = false;
    bool AnyGiving() const { return passGiving || eventsGiving; }
    // The one chest tooltip opened from a pass tile.
    cards::MiniChestPopup* passOpenedPopup = nullptr;
    bool playerHasPass = false;
};
TrackClaims& Claims();

class EventRewardContainer {
public:
    // `root` is an instance of the "TrackRewardTile" template; its taps and tweens belong to `owner`.
    EventRewardContainer(engine::Component& owner, ui::Widget& root, RewardTrackOwner& track);
    ~EventRewardContainer();
    EventRewardContainer(const EventRewardContainer&) = delete;
    EventRewardContainer& operator=(const EventRewardContainer&) = delete;

    void ConfigureReward(const protocol::EventReward& reward, int i, E_RewardOrigin origin);
    void ReconfigureReward() { ConfigureReward(rewardData, index, rewardOrigin); }
    void SetStatus(E_EventRewardStatus status);
    void SetPending() { SetStatus(E_EventRewardStatus::PENDING); }
    void SetCompleted() { SetStatus(E_EventRewardStatus::COMPLETED); }
    void SetCollected() { SetStatus(E_EventRewardStatus::COLLECTED); }
    E_EventRewardStatus GetCurrentStatus() const { return currentStatus; }
    void Collect();

    ui::Widget& Root() { return root_; }
    const protocol::EventReward& Reward() const { return rewardData; }
    int Index() const { return index; }
    E_RewardType Type() const { return type; }
    E_RewardOrigin Origin() const { return rewardOrigin; }
    bool Collecting() const { return collecting; }
    std::string AmountText() const;
    cards::MiniChestPopup* Tooltip() { return miniChestPopup.get(); }

private:
    void OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply);

    engine::Component& owner_;
    ui::Widget& root_;
    RewardTrackOwner& track_;
    ui::Widget* CompletedGO = nullptr;
    ui::Widget* CollectedGO = nullptr;
    ui::Widget* RewardImage = nullptr;
    ui::Image* RewardPicture = nullptr;
    ui::Widget* UnitPortrait = nullptr;  // a named unit's card: its portrait, or its initial
    ui::Image* FrameImage = nullptr;
    ui::Label* RewardAmmount = nullptr;
    ui::Widget* ShineEffect = nullptr;
    std::unique_ptr<cards::MiniChestPopup> miniChestPopup;
    protocol::EventReward rewardData;
    int index = 0;
    E_RewardType type = E_RewardType::CHEST;
    bool collecting = false;
    bool specificUnit = false;
    E_EventRewardStatus currentStatus = E_EventRewardStatus::PENDING;
    E_RewardOrigin rewardOrigin = E_RewardOrigin::NONE;
};

// The shared end of a claim, carried by each owning screen.
class ClaimChain {
public:
    // `rebuild` redraws the track; `giving` is the screen's flag in `Claims()` (or none).
    ClaimChain(engine::Component& owner, bool* giving, float punchSeconds, std::function<void()> rebuild);

    void OnRewardCollected(bool success, const protocol::EventRewardOutputData& reply, ui::Widget& tile);
    void ContinueRewards();
    void OpenChestGUI(bool success, protocol::ChestRewardOutputData contents);

    bool SubstractingCurrencies() const { return substractingCurrencies; }
    protocol::E_ChestType OpeningChest() const { return openingChest; }

private:
    engine::Component& owner_;
    bool* giving_;
    float punch_;
    std::function<void()> rebuild_;
    std::optional<protocol::EventRewardOutputData> outputData;
    ui::Widget* punchingScale = nullptr;
    bool substractingCurrencies = false;
    protocol::E_ChestType openingChest = protocol::E_ChestType::NONE;
};

}  // namespace ombrel::progression
