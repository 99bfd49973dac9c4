#pragma once
// The player's profile: currencies, experience, ranking, tutorial and season-pass progress. The
// same record describes squad members and applicants; the server fills only the public fields
// for those (id, name, ranking, arena, level, online and match state, rank, donations, pass).

#include "protocol/reward_records.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct PlayerInfo {
    std::string PlayerID;
    std::int32_t Experience = 0;  // total, compared with the cumulative level thresholds
    std::int32_t Ranking = 0;     // trophies
    std::int32_t MaxRanking = 0;
    std::int32_t HardCurrency = 0;  // cores
    std::int32_t SoftCurrency = 0;  // gold
    std::int32_t Level = 0;
    std::int32_t Loses = 0;
    std::int32_t Wins = 0;
    std::int32_t WinStreak = 0;
    std::int32_t MaxWinStreak = 0;
    std::string NickName;
    bool NickChanged = false;  // while false the name shows as the localised "you"
    std::int32_t TutorialStep = 0;
    std::int32_t TutorialUnitUpgradeStep = 0;
    std::int32_t CurrentArena = 0;
    std::string LastMatchID;
    std::int64_t LastMatchTimeStamp = 0;
    bool InsideMatch = false;
    std::string Country;
    std::string CreatorCode;
    std::int64_t CreatorLinkTimestamp = 0;
    std::string CreatorNickname;
    std::int32_t LastProcessedSeason = 0;
    std::int32_t LastSeasonRanking = 0;
    std::int32_t LastSeasonArena = 0;
    bool SeasonChestOpened = false;
    std::int32_t LastProcessedGameComm = 0;
    bool Online = false;
    std::int32_t TotalDonatedCards = 0;
    std::int64_t LastSeen = 0;
    bool Banned = false;
    std::int32_t SquadRank = 0;  // 0 a plain member, 3 the leader
    std::int32_t CurrentSeasonStep = 0;
    bool SeasonPass = false;
    std::int32_t CurrentSeasonBankGold = 0;
    std::vector<EventReward> CurrentSeasonPassRewards;
    std::vector<EventReward> CurrentSeasonFreeRewards;
};
BOOST_DESCRIBE_STRUCT(PlayerInfo, (),
                      (PlayerID, Experience, Ranking, MaxRanking, HardCurrency, SoftCurrency, Level, Loses,
                       Wins, WinStreak, MaxWinStreak, NickName, NickChanged, TutorialStep,
                       TutorialUnitUpgradeStep, CurrentArena, LastMatchID, LastMatchTimeStamp, InsideMatch,
                       Country, CreatorCode, CreatorLinkTimestamp, CreatorNickname, LastProcessedSeason,
                       LastSeasonRanking, LastSeasonArena, SeasonChestOpened, LastProcessedGameComm, Online,
                       TotalDonatedCards, LastSeen, Banned, SquadRank, CurrentSeasonStep, SeasonPass,
                       CurrentSeasonBankGold, CurrentSeasonPassRewards, CurrentSeasonFreeRewards))

}  // namespace ombrel::protocol
