#pragma once
// The game's copy of the local player's server state while it runs. The server is the authority:
// the start-up download fills every record, replies update them, and nothing is saved here.
//
// Each record is held through shared ownership. A parse replaces the whole record with a new one,
// so a screen that kept the old record still holds a valid (stale) one and must fetch the new one
// to see the change; updates change the current record in place. A parse either succeeds whole
// or throws and leaves the store as it was.

#include "core/io/json_value.h"
#include "protocol/battle_replies.h"
#include "protocol/card_records.h"
#include "protocol/card_replies.h"
#include "protocol/chest_records.h"
#include "protocol/friend_records.h"
#include "protocol/mission_records.h"
#include "protocol/player_info.h"
#include "protocol/progress_records.h"
#include "protocol/shop_records.h"
#include "protocol/shop_replies.h"
#include "protocol/social_replies.h"
#include "protocol/squad_records.h"
#include "sim/battle_enums.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::data {

class UnitDB;

struct NotificationSettings {
    bool freeChestUnlocked = false;
    float freeChestRemainingSeconds = 0;
    bool chestUnqueued = false;
    bool chestReady = false;
    float chestRemainingSeconds = 0;
    std::string notificationChest;    // lower-case chest type name
    float eventRemainingSeconds = 0;  // -1 when no event is pending
};

// The deck screen, while the menus are shown: places a card that a chest put into the decks.
class DeckPlacementListener {
public:
    virtual ~DeckPlacementListener() = default;
    virtual void PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) = 0;
};

class PlayerDB {
public:
    // Looks up a localisation term; the store asks for "MainMenusTexts/You".
    using TextLookup = std::function<std::string(std::string_view term)>;

    explicit PlayerDB(TextLookup texts = {});

    std::string playerID;
    std::shared_ptr<protocol::PlayerUnits> playerUnits;
    std::shared_ptr<protocol::PlayerInfo> playerInfo;
    std::shared_ptr<protocol::PlayerChests> playerChests;
    std::shared_ptr<protocol::PlayerShop> playerShop;
    std::shared_ptr<protocol::PlayerFriends> playerFriends;
    std::shared_ptr<protocol::PlayerMissions> playerMissions;
    std::shared_ptr<protocol::PlayerSquad> playerSquad;
    std::shared_ptr<protocol::PlayerEvents> playerEvents;
    std::shared_ptr<protocol::PlayerMedals> playerMedals;
    std::shared_ptr<protocol::PlayerHorde> playerHorde;
    NotificationSettings notificationSettings;
    bool HasSeasonChanged = false;
    bool HasCupsReset = false;
    std::int32_t LastSeasonBankGold = 0;

    // Each parse reads one sub-document of the player's data. The two that may be absent take an
    // optional document and keep the previous record when it is absent.
    void ParsePlayerUnitsData(const io::JsonIn& document);
    void ParsePlayerEventsData(const io::JsonIn& document);
    void ParsePlayerHordeData(const std::optional<io::JsonIn>& document);
    void ParsePlayerInfoData(const io::JsonIn& document);
    void ParsePlayerChestsData(const io::JsonIn& document);
    void ParsePlayerShopData(const io::JsonIn& document);
    void ParsePlayerFriendsData(const io::JsonIn& document);
    void ParsePlayerMissions(const io::JsonIn& document);
    void ParsePlayerSquadData(const io::JsonIn& document);
    void ParsePlayersMedalsData(const std::optional<io::JsonIn>& document);

    std::string LocalisedYou() const;
    // The name other players see in a battle: the chosen nickname or, before one is chosen (this
    // device then shows "You"), the default name the player's tag begins with.
    std::string PublicNickName() const;

    // Owned-card queries walk UnlockedUnits in order; an unowned unit is no error.
    // The owned entry (the last one, should an id repeat), or nothing.
    protocol::PlayerUnitData* GetPlayerUnitData(std::string_view unitId) const;
    std::int32_t GetPlayerUnitLevel(std::string_view unitId) const;  // 1 when unowned
    std::int32_t GetPlayerUnitInternalLevel(std::string_view unitId,
                                            const UnitDB& units) const;  // -1 when unowned
    // The fixed level of tournament battles, by the catalogue rarity: 9, 7, 4, 1; -1 for none.
    std::int32_t GetPlayerUnitTournamentLevel(std::string_view unitId, const UnitDB& units) const;
    bool UnitIsNew(std::string_view unitId) const;

    // The active deck is Decks[ActiveDeckID]; without the units record or with a position
    // outside the list these throw std::logic_error.
    std::vector<protocol::DeckUnit> GetPlayerDeckUnits() const;
    // LOCAL_TOP and LOCAL_BOT give the active deck's turrets; any other place an empty id, level 0.
    protocol::DeckUnit GetPlayerTurretUnit(sim::E_TurretLoc location) const;

    void SetNotificationSettings(bool freeChestUnlocked, float freeChestRemainingSeconds, bool chestUnqueued,
                                 bool chestReady, float chestRemainingSeconds, std::string notificationChest,
                                 float eventRemainingSeconds);

    // Updates after a successful reply bring the store in line with the server without a new
    // download. Each checks first that the records and positions it touches exist (else
    // std::logic_error or std::out_of_range) and then applies all of its changes, or none.
    // Currencies are not clamped: the server's figures stand.
    // `friendly` is whether the battle manager recorded the match as FRIENDLY.
    void UpdatePlayerDataAfterBattle(const protocol::BattleResultOutputData& result, bool tutorial,
                                     bool friendly);
    void UpdatePlayerDataAfterHordeBattle(const protocol::BattleHordeResultOutputData& result);
    void UpdatePlayerDataAfterGoldShopReward(const protocol::GoldPurchaseOutputData& reply);
    void UpdatePlayerDataAfterCurrencyExchange(const protocol::ExchangeCurrencyOutputData& reply);
    void UpdatePlayerDataAfterCoresShopReward(const protocol::CoresPurchaseOutputData& reply);
    // Applies nothing when the purchase did not go through.
    void UpdatePlayerDataAfterDailyOfferReward(const protocol::DailyOfferPurchaseOutputData& reply,
                                               const UnitDB& units);
    void UpdatePlayerDataAfterChestReward(const protocol::ChestRewardOutputData& reply, const UnitDB& units,
                                          DeckPlacementListener* deckScreen);
    void UpdatePlayerDataAfterDynamicOfferPurchaseReceived(protocol::DynamicOfferPurchaseOutputData reply,
                                                           const UnitDB& units);
    void UpdatePlayerDataAfterMissionRefreshed(protocol::RefreshMissionOutputData reply);
    void UpdatePlayerDataAfterNewForcedMission(protocol::ForceMissionOutputData reply);
    void UpdateMissionProgress(std::string_view missionId, std::int32_t amount);
    void UpdatePlayerDataAfterMissionReward(const protocol::MissionRewardOutputData& reply,
                                            const UnitDB& units);
    // `pass` 1 picks the season's pass track; the horde track when `horde`; else the event's.
    void UpdatePlayerDataAfterEventReward(const protocol::EventRewardOutputData& reply, bool season,
                                          std::int32_t pass, bool horde, const UnitDB& units);
    void UpdatePlayerDataAfterMissionChest(const protocol::GetMissionChestOutputData& reply);
    void UpdatePlayerChestAfterTimerReduce(std::int64_t activationTime, std::int32_t slot);
    void UpdatePlayerDataAfterUnitUpgraded(std::string_view unitId,
                                           const protocol::UnitUpgrdeOutputData& reply);
    void UpdatePlayerDataAfterUnitDonated(const protocol::UnitDonatedOutputData& reply);
    void UpdatePlayerDataAfterUnitNoveltyUpdate(std::string_view unitId);
    void UpdatePlayerDataAfterOfferNoveltyUpdate();
    void UpdateChestStatus(std::int32_t slot, protocol::E_ChestStatus status, std::int64_t activationTime);
    void RemoveFriendLocally(std::string_view friendId);
    void UpdateFriendStatus(std::string_view friendId, const std::string& matchId, bool insideMatch,
                            std::int32_t ranking, bool online, std::int64_t nowMs);
    void UpdateSquadInfo(const std::string& description, protocol::E_SquadPrivacyType privacy,
                         std::int32_t minimumTrophies, std::int32_t frame, std::int32_t icon,
                         std::int32_t background, std::int32_t red, std::int32_t green, std::int32_t blue);

private:
    const protocol::PlayerDeck& ActiveDeck() const;
    std::int32_t OwnedLevelOrZero(std::string_view unitId) const;

    TextLookup texts_;
};

}  // namespace ombrel::data
