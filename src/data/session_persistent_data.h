#pragma once
// What the game remembers across scene changes during one run and that is not the player's
// server state: the running match, the two players' names for the versus screen, the last
// results, the screen shape, the versions, and a friendly invitation that arrived outside the
// menus. Nothing here is saved, and a restart of the game does not reset it.

#include "protocol/battle_replies.h"
#include "protocol/card_records.h"
#include "protocol/shared_enums.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::data {

struct FriendlyMatchPending {
    bool IsMatchPending = false;
    std::string FriendID;
    std::string MatchID;
};

// A side's cards for a battle; built by the game, never read from a document.
struct BattleDeck {
    protocol::DeckUnit TopTurret;
    protocol::DeckUnit BotTurret;
    std::vector<protocol::DeckUnit> Units;
};

struct SessionPersistentData {
    std::string ClientVersion;
    std::string SimVersion;
    bool IS_BOT_TRAINING = false;
    std::string LOCAL_PLAYER_NICKNAME;
    std::int32_t LOCAL_PLAYER_RANKING = 0;
    std::int32_t LOCAL_PLAYER_LEVEL = 0;
    bool IM_HOST = false;  // this device created the room and saves the replay
    std::string RIVAL_PLAYER_NICKNAME;
    std::int32_t RIVAL_PLAYER_RANKING = 0;
    std::int32_t RIVAL_PLAYER_LEVEL = 0;
    BattleDeck RIVAL_DECK;
    std::string RIVAL_BOT_ID;
    protocol::E_GameMode GAME_MODE = protocol::E_GameMode::NONE;
    protocol::E_GameSubMode GAME_SUBMODE = protocol::E_GameSubMode::NONE;
    // The mode and sub-mode of the replay being watched, kept apart from the live match's.
    protocol::E_GameMode REPLAY_GAME_MODE = protocol::E_GameMode::NONE;
    protocol::E_GameSubMode REPLAY_GAME_SUBMODE = protocol::E_GameSubMode::NONE;
    std::string MAP_GUID;
    std::string MATCH_ID;
    protocol::BattleResultOutputData LastBattleResult;
    protocol::BattleHordeResultOutputData LastHordeBattleResult;
    float secondsForNextOffer = 0;
    bool cachedSecondsForNextOffer = false;
    float secondsForNextQuest = 0;
    bool cachedSecondsForNextQuest = false;
    float currentHoursForNextQuest = 0;
    float currentMinsForNextQuest = 0;
    float currentHoursForNextRequest = 0;
    float currentMinsForNextRequest = 0;
    bool invertedCamera = false;
    bool matchRunning = false;
    std::int32_t aspectRatio = 0;  // screen-shape class 0..4
    bool ForceRefreshShopOnBackToMenu = false;
    bool DevelopmentBuild = false;
    bool usingAdvancedIA = false;
    bool IS_WRITING = false;  // the squad chat's text field has focus
    bool HadSeasonRewardBeforeBattle = false;
    std::string BuyingSpecialUnitName;
    FriendlyMatchPending MatchPendingData;
    // How far the server's clock runs ahead of this device's. Countdowns to the server's time
    // stamps count on the server's clock, so a device set to another date still shows them right.
    std::int64_t serverClockAheadMs = 0;

    // Now on the server's clock, in milliseconds since 1970-01-01 UTC.
    std::int64_t ServerNowMs() const;
    // Takes the server's time as it answered a request sent at `sentMs` and answered at
    // `receivedMs` (both on this device's clock). A time of 0 or less is the server's failure
    // value and teaches nothing. Returns whether the difference changed.
    bool LearnServerTime(std::int64_t serverMs, std::int64_t sentMs, std::int64_t receivedMs);
};

// A difference this small is the line's own delay, not a wrong clock: whole-second countdowns
// do not wobble with every start.
inline constexpr std::int64_t kServerClockToleranceMs = 2000;

// Milliseconds since 1970-01-01 UTC, truncated toward zero: the form in which the game compares
// its time with the server's timestamps. The time comes from the injected clock.
std::int64_t TimestampMs(std::chrono::system_clock::time_point now);

// The seed of a match's card draws: the sum (wrapping) of the first two "-"-separated pieces of
// the match id read as 32-bit integers, an unreadable piece counting 0. An id without "-" is
// std::invalid_argument.
std::int32_t MatchRandomSeed(std::string_view matchId);

}  // namespace ombrel::data
