/*
 * Holds data records without methods, each a struct followed by a Boost.Describe list that lets
 * generic code walk its members by name. Numbers, flags and enumerations all have initialisers, so
 * a default-built record is zero, false, NONE or empty text throughout. BattleHistoryData is the
 * shared piece: the same record serves a player's history, the per-arena lists and the fetch of a
 * single battle, so a change to it reaches all three.
 */
#pragma once
// Replies about battles: the rewards of a finished match, the opponent chosen for a match, and
// stored battles for the history and the replay TV. In a stored battle the host is the player
// who created the match; its badge fields are decimal text, unlike the squad records'.

#include "protocol/card_records.h"
#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

// A default-built ReplayUploadID is empty and does not compare equal to this. Compare it with a
// std::string, since == between two char pointers compares addresses.
inline constexpr const char* kNoReplay = "0";

// Fields marked "game" are set by the game on its stored copy, never sent.
struct BattleResultOutputData {
    bool RewardPending = false;  // game
    bool LoadPending = false;    // game
    std::int32_t VictoryPointsReward = 0;
    std::int32_t RankingReward = 0;
    std::string ChestReward;  // E_ChestType name, "NONE" for none
    // The typed twin of ChestReward. Nothing in the struct keeps the two in step, so code that
    // sets one must set the other; in a default record the text is empty while this is NONE.
    E_ChestType ChestTypeRewardEnum = E_ChestType::NONE;
    std::int32_t GoldReward = 0;
    std::int32_t ChestSlotFilled = 0;
    std::int64_t ChestObtainedTimeStamp = 0;
    std::int32_t ChestObtainedArena = 0;
    std::string MatchResult;  // E_GameResults name
    E_GameResults MatchResultEnum = E_GameResults::NONE;
    std::string GameMode;  // E_GameMode name
    E_GameMode GameModeEnum = E_GameMode::NONE;
    float MatchDuration = 0;  // game
    bool ArenaPromotion = false;
    bool ArenaDemotion = false;
    bool BackEndRewardsMissing = false;  // game
    std::int32_t CurrentVictoryPoints = 0;
    std::int32_t CurrentSeasonStep = 0;
    bool NewSeasonStepUnlocked = false;
    std::int32_t BankGoldTotal = 0;
};
// A field added to the struct but left out of this list still compiles, yet generic code does not
// see it. The fields marked "game" are listed too, so such code meets them like the rest.
BOOST_DESCRIBE_STRUCT(BattleResultOutputData, (),
                      (RewardPending, LoadPending, VictoryPointsReward, RankingReward, ChestReward,
                       ChestTypeRewardEnum, GoldReward, ChestSlotFilled, ChestObtainedTimeStamp,
                       ChestObtainedArena, MatchResult, MatchResultEnum, GameMode, GameModeEnum,
                       MatchDuration, ArenaPromotion, ArenaDemotion, BackEndRewardsMissing,
                       CurrentVictoryPoints, CurrentSeasonStep, NewSeasonStepUnlocked, BankGoldTotal))

struct BattleHordeResultOutputData {
    // Several fields repeat those of BattleResultOutputData without a common base, so a change to
    // one of them has to be made in both structs.
    bool RewardPending = false;  // game
    bool LoadPending = false;    // game
    std::int32_t GoldReward = 0;
    std::string MatchResult;
    E_GameResults MatchResultEnum = E_GameResults::NONE;
    std::string GameMode;
    E_GameMode GameModeEnum = E_GameMode::NONE;
    std::int32_t CurrentHordeLevel = 0;
    bool BackEndRewardsMissing = false;  // game
};
BOOST_DESCRIBE_STRUCT(BattleHordeResultOutputData, (),
                      (RewardPending, LoadPending, GoldReward, MatchResult, MatchResultEnum, GameMode,
                       GameModeEnum, CurrentHordeLevel, BackEndRewardsMissing))

// The opponent the server chose (a player or a bot passing for one).
struct PlayerJoinedData {
    std::string RivalNickName;
    std::int32_t RivalRanking = 0;
    std::int32_t RivalLevel = 0;
    // The type sets no size, so check it before indexing. The turrets are single members; one that
    // was not filled in shows as an empty DeckIUnitID with level 0.
    std::vector<DeckUnit> RivalBattleUnits;
    DeckUnit RivalTopTurret;
    DeckUnit RivalBotTurret;
    std::string BotID;
};
BOOST_DESCRIBE_STRUCT(PlayerJoinedData, (),
                      (RivalNickName, RivalRanking, RivalLevel, RivalBattleUnits, RivalTopTurret,
                       RivalBotTurret, BotID))

struct PlayerBattleDeckData {
    std::string PlayerID;
    // The deck has the same shape as the rival's in PlayerJoinedData, but the described names
    // differ, so code keyed by name cannot read one as the other.
    std::vector<DeckUnit> BattleUnits;
    DeckUnit TopTurret;
    DeckUnit BotTurret;
};
BOOST_DESCRIBE_STRUCT(PlayerBattleDeckData, (), (PlayerID, BattleUnits, TopTurret, BotTurret))

struct BattleHistoryData {
    std::string MatchID;
    std::string GameMode;
    std::int32_t Arena = 0;
    E_GameMode GameModeEnum = E_GameMode::NONE;
    std::string GameSubMode;
    E_GameSubMode GameSubModeEnum = E_GameSubMode::NONE;
    // The sides are fixed by the match, not by who views it: to show a battle as one player's own,
    // compare that player's id with HostID and GuestID first.
    std::string HostID;
    std::string GuestID;
    std::int32_t HostVictoryPoints = 0;
    std::int32_t GuestVictoryPoints = 0;
    std::int32_t HostLevel = 0;
    std::int32_t GuestLevel = 0;
    std::string HostNickName;
    std::string GuestNickName;
    std::string HostClanName;
    std::string GuestClanName;
    std::int32_t HostRanking = 0;
    std::int32_t GuestRanking = 0;
    std::int32_t HostRankingReward = 0;
    std::int32_t GuestRankingReward = 0;
    std::vector<DeckUnit> HostUnits;
    std::vector<DeckUnit> GuestUnits;
    std::int64_t MatchTimeStamp = 0;
    std::string ReplayUploadID;  // kNoReplay when there is none
    std::string SimVersion;      // a replay plays only with the same version
    // The spelling is also the described name, so respelling it changes the key for code that maps
    // records by field name.
    bool MissmatchedInformation = false;
    std::int32_t HostSimID = 0;
    std::int32_t GuestSimID = 0;
    std::string HostSquadName;
    std::string HostSquadBackground;
    std::string HostSquadFrame;
    std::string HostSquadIcon;
    // Being text, a colour part has to be parsed before any arithmetic, and a default record holds
    // an empty string here rather than "0".
    std::string HostColorR;
    std::string HostColorG;
    std::string HostColorB;
    std::string GuestSquadName;
    std::string GuestSquadBackground;
    std::string GuestSquadFrame;
    std::string GuestSquadIcon;
    std::string GuestColorR;
    std::string GuestColorG;
    std::string GuestColorB;
};
BOOST_DESCRIBE_STRUCT(BattleHistoryData, (),
                      (MatchID, GameMode, Arena, GameModeEnum, GameSubMode, GameSubModeEnum, HostID, GuestID,
                       HostVictoryPoints, GuestVictoryPoints, HostLevel, GuestLevel, HostNickName,
                       GuestNickName, HostClanName, GuestClanName, HostRanking, GuestRanking,
                       HostRankingReward, GuestRankingReward, HostUnits, GuestUnits, MatchTimeStamp,
                       ReplayUploadID, SimVersion, MissmatchedInformation, HostSimID, GuestSimID,
                       HostSquadName, HostSquadBackground, HostSquadFrame, HostSquadIcon, HostColorR,
                       HostColorG, HostColorB, GuestSquadName, GuestSquadBackground, GuestSquadFrame,
                       GuestSquadIcon, GuestColorR, GuestColorG, GuestColorB))

struct PlayerBattlesOutputData {
    std::vector<BattleHistoryData> PlayerBattlesHistory;
};
BOOST_DESCRIBE_STRUCT(PlayerBattlesOutputData, (), (PlayerBattlesHistory))

struct BestArenaBattles {
    std::vector<BattleHistoryData> TopBattles;
};
BOOST_DESCRIBE_STRUCT(BestArenaBattles, (), (TopBattles))

// One entry per arena, from arena 0.
struct OmbrelTVOutputData {
    // The position is the arena number, so ArenaBattles[2].TopBattles belongs to arena 2. An arena
    // without battles needs an empty entry, or the later ones shift down.
    std::vector<BestArenaBattles> ArenaBattles;
};
BOOST_DESCRIBE_STRUCT(OmbrelTVOutputData, (), (ArenaBattles))

struct GetBattleOutputData {
    // Held by value, so there is no null state: a record that nothing was read into shows an empty
    // MatchID.
    BattleHistoryData BattleData;
};
BOOST_DESCRIBE_STRUCT(GetBattleOutputData, (), (BattleData))

}  // namespace ombrel::protocol
