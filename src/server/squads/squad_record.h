#pragma once
// A squad as the server keeps it: the looks and rules every member sees, the seats with their
// ranks, the applicants, the stored chat and the open card requests. Members' own figures
// (name, trophies, presence) are read from their documents whenever a squad is shown. Each
// member's document carries a copy of the looks and the member's own rank, so that profiles
// read it without the squad.

#include "protocol/shared_enums.h"
#include "protocol/squad_records.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::server {

struct SquadSeat {
    std::string PlayerID;
    std::int32_t SquadRank = 0;  // 0 member, 1 promoted, 2 co-leader, 3 leader
    std::int32_t Ranking = 0;    // the member's trophies when last seen
};
BOOST_DESCRIBE_STRUCT(SquadSeat, (), (PlayerID, SquadRank, Ranking))

struct StoredSquad {
    std::string SquadID;
    std::string SquadName;
    std::string SquadDescription;
    std::string SquadLeaderID;
    std::string SquadTag;
    std::string Country;
    protocol::E_SquadPrivacyType Privacy = protocol::E_SquadPrivacyType::PUBLIC;
    std::int32_t SquadMinimumTrophies = 0;
    std::int32_t SquadIcon = 0;
    std::int32_t SquadFrame = 0;
    std::int32_t SquadBackground = 0;
    std::int32_t ColorR = 255;
    std::int32_t ColorG = 126;
    std::int32_t ColorB = 0;
    std::string HordeChampionID = "NONE";
    std::int32_t HordeChampionWave = 0;
    std::vector<SquadSeat> Members;
    std::vector<std::string> Applicants;
    std::vector<protocol::SquadMessage> Messages;    // the lines worth replaying, oldest first
    std::vector<protocol::ActiveRequests> Requests;  // at most one per member
    std::vector<std::string> OpenChallenges;         // members whose friendly-battle challenge is up
    std::int64_t NextMessageNumber = 1;
};
BOOST_DESCRIBE_STRUCT(StoredSquad, (),
                      (SquadID, SquadName, SquadDescription, SquadLeaderID, SquadTag, Country, Privacy,
                       SquadMinimumTrophies, SquadIcon, SquadFrame, SquadBackground, ColorR, ColorG, ColorB,
                       HordeChampionID, HordeChampionWave, Members, Applicants, Messages, Requests,
                       OpenChallenges, NextMessageNumber))

}  // namespace ombrel::server
