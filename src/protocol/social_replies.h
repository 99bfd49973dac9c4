/*
 * Plain data records for answers about other players and squads: friend requests, profiles,
 * rankings, squad searches and card donations. They have no methods; each is filled by its sender
 * and described to Boost.Describe right after its definition, so generic code can visit the
 * members by name. Lists travel inside a struct of their own, and records defined in the included
 * headers, such as PlayerSquad and DeckUnit, are held by value.
 */
#pragma once
// Replies about friends, profiles, leaderboards, squads, card requests and donations.

#include "protocol/card_records.h"
#include "protocol/friend_records.h"
#include "protocol/progress_records.h"
#include "protocol/shared_enums.h"
#include "protocol/squad_records.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct FriendRequestOutputData {
    // The description takes this name letter for letter, so renaming the member also changes the
    // name that generic code sees.
    bool MorviktagExist = false;
    bool RequestSuccessful = false;
    std::string FriendID;
};
BOOST_DESCRIBE_STRUCT(FriendRequestOutputData, (), (MorviktagExist, RequestSuccessful, FriendID))

struct AnswerFriendRequestOutputData {
    std::string AcceptedFriendID;
    std::int32_t FriendRanking = 0;
    // Needs a 64-bit number once parsed: a value such as 1700000000000 is far above the 32-bit
    // limit of 2147483647.
    std::string FriendLastConnection;  // milliseconds since 1970 as text
    // Compare the text itself. "False" is not an empty string, so a test for emptiness would take
    // it for a yes, and the starting value is neither of the two words.
    std::string FriendIsOnline;        // "True" or "False" as text
};
BOOST_DESCRIBE_STRUCT(AnswerFriendRequestOutputData, (),
                      (AcceptedFriendID, FriendRanking, FriendLastConnection, FriendIsOnline))

struct FriendDeleteOutputData {
    std::string FriendID;
};
BOOST_DESCRIBE_STRUCT(FriendDeleteOutputData, (), (FriendID))

struct PlayerFriendsInfo {
    // Wrapped in a struct so that the reply is a record with one named member; no friends is
    // simply an empty vector.
    std::vector<FriendInfo> FriendsInfo;
};
BOOST_DESCRIBE_STRUCT(PlayerFriendsInfo, (), (FriendsInfo))

struct OtherPlayerProfileData {
    std::string PlayerID;
    std::vector<DeckUnit> DeckUnits;
    // The two turrets are members of their own, so a loop over DeckUnits does not reach these
    // slots.
    DeckUnit TopTurret;
    DeckUnit BotTurret;
    std::string ClanName;
    std::int32_t Level = 0;
    std::string NickName;
    std::int32_t Ranking = 0;
    std::int32_t MaxRanking = 0;
    std::int32_t Wins = 0;
    std::int32_t CardsFound = 0;
    std::int32_t WinStreak = 0;
    std::int32_t Arena = 0;
    std::int32_t TotalDonatedCards = 0;
    std::int32_t Donations = 0;
    bool SeasonPass = false;
    PlayerSquad PlayerSquadData;
    // Qualified because the member shares its type's name. PlayerSquadData above has a name of its
    // own and needs no such prefix.
    protocol::PlayerMedals PlayerMedals;
};
BOOST_DESCRIBE_STRUCT(OtherPlayerProfileData, (),
                      (PlayerID, DeckUnits, TopTurret, BotTurret, ClanName, Level, NickName, Ranking,
                       MaxRanking, Wins, CardsFound, WinStreak, Arena, TotalDonatedCards, Donations,
                       SeasonPass, PlayerSquadData, PlayerMedals))

struct RankingPlayerData {
    std::string PlayerID;
    // The place travels in the row itself, so a row still knows it after being sorted, filtered or
    // copied out of RankingData.
    std::int32_t LeaderBoardPosition = 0;
    std::string UserName;
    std::int32_t Ranking = 0;
    std::string SquadName;
    // The privacy type is held twice, as an enum and as text. Nothing in the struct keeps the two
    // in step, so whoever fills the row sets both.
    E_SquadPrivacyType SquadPrivacyTypeEnum = E_SquadPrivacyType::NONE;
    std::string SquadPrivacyType;
    std::int32_t SquadMinimumTrophies = 0;
    std::int32_t SquadIcon = 0;
    std::int32_t SquadFrame = 0;
    std::int32_t SquadBackground = 0;
    // The colour is three separate whole numbers, and the type sets no upper bound on them.
    std::int32_t ColorR = 0;
    std::int32_t ColorG = 0;
    std::int32_t ColorB = 0;
    bool SeasonPass = false;
};
BOOST_DESCRIBE_STRUCT(RankingPlayerData, (),
                      (PlayerID, LeaderBoardPosition, UserName, Ranking, SquadName, SquadPrivacyTypeEnum,
                       SquadPrivacyType, SquadMinimumTrophies, SquadIcon, SquadFrame, SquadBackground, ColorR,
                       ColorG, ColorB, SeasonPass))

struct GetLeaderboardOutputData {
    std::vector<RankingPlayerData> RankingData;
};
BOOST_DESCRIBE_STRUCT(GetLeaderboardOutputData, (), (RankingData))

struct CreatorSquadOutputData {
    PlayerSquad SquadData;
};
BOOST_DESCRIBE_STRUCT(CreatorSquadOutputData, (), (SquadData))

struct SquadReducedData {
    std::string SquadID;
    std::string SquadName;
    std::string SquadDescription;
    std::string SquadLeaderID;
    E_SquadPrivacyType SquadPrivacyTypeEnum = E_SquadPrivacyType::NONE;
    std::string SquadPrivacyType;
    std::int32_t SquadIcon = 0;
    std::int32_t SquadFrame = 0;
    std::int32_t SquadBackground = 0;
    std::int32_t SquadRanking = 0;
    std::int32_t ColorR = 0;
    std::int32_t ColorG = 0;
    std::int32_t ColorB = 0;
    // A count in place of the members themselves, which keeps each entry of a squad list small.
    std::int32_t MembersCount = 0;
    std::int32_t SquadMinimumTrophies = 0;
};
BOOST_DESCRIBE_STRUCT(SquadReducedData, (),
                      (SquadID, SquadName, SquadDescription, SquadLeaderID, SquadPrivacyTypeEnum,
                       SquadPrivacyType, SquadIcon, SquadFrame, SquadBackground, SquadRanking, ColorR, ColorG,
                       ColorB, MembersCount, SquadMinimumTrophies))

struct GetSquadsOutputData {
    std::vector<SquadReducedData> SquadLists;
};
BOOST_DESCRIBE_STRUCT(GetSquadsOutputData, (), (SquadLists))

struct RequestUnitOutputData {
    ActiveRequests ActiveRequest;
};
BOOST_DESCRIBE_STRUCT(RequestUnitOutputData, (), (ActiveRequest))

struct UnitDonatedOutputData {
    std::int32_t IncreasedExp = 0;
    bool PlayerLevelUp = false;
    // Currency from the donation and from a level gained by it are kept apart. With 50 here and
    // 200 in LevelUpSoftCurrencyReward, the player gains 250 soft currency in total.
    std::int32_t DonateSoftCurrencyReward = 0;
    std::int32_t LevelUpSoftCurrencyReward = 0;
    std::int32_t LevelUpHardCurrencyReward = 0;
    std::int32_t CurrentPlayerLevel = 0;
    std::int32_t UnitCardsSpent = 0;
    std::string DonatedUnitID;
    std::int32_t RequestLimitIncrease = 0;
};
// Members are listed here in the order of the struct. A misspelt name fails to compile, while a
// forgotten one goes unnoticed.
BOOST_DESCRIBE_STRUCT(UnitDonatedOutputData, (),
                      (IncreasedExp, PlayerLevelUp, DonateSoftCurrencyReward, LevelUpSoftCurrencyReward,
                       LevelUpHardCurrencyReward, CurrentPlayerLevel, UnitCardsSpent, DonatedUnitID,
                       RequestLimitIncrease))

}  // namespace ombrel::protocol
