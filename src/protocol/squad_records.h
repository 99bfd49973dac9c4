#pragma once
// The player's squad: its badge, members and applicants, chat history and open card requests.
// A player in no squad has the SquadID "NONE" and empty lists. Badge indices are integers here
// and decimal text in battle histories.

#include "protocol/player_info.h"
#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

inline constexpr const char* kNoSquad = "NONE";

struct Donator {
    std::string PlayerID;
    std::string PlayerNick;
    std::int32_t DonatedAmount = 0;
};
BOOST_DESCRIBE_STRUCT(Donator, (), (PlayerID, PlayerNick, DonatedAmount))

struct ActiveRequests {
    std::string PlayerID;  // the requester
    std::string UnitID;
    std::int64_t RequestTimestamp = 0;
    std::int32_t RequestedAmount = 0;
    std::int32_t ReceivedAmount = 0;
    std::vector<Donator> Donators;
};
BOOST_DESCRIBE_STRUCT(ActiveRequests, (),
                      (PlayerID, UnitID, RequestTimestamp, RequestedAmount, ReceivedAmount, Donators))

// One chat line: plain chat or a squad notice (see squad_chat.h).
struct SquadMessage {
    std::string senderID;
    std::string senderName;
    std::string squadID;
    std::string message;
    std::string messageID;
    std::string messageTimestamp;  // milliseconds since 1970 as decimal text
};
BOOST_DESCRIBE_STRUCT(SquadMessage, (), (senderID, senderName, squadID, message, messageID, messageTimestamp))

struct PlayerSquad {
    std::string SquadID;
    std::string SquadName;
    std::string SquadDescription;
    std::string SquadLeaderID;
    std::string SquadTag;
    std::string SquadPendingInvite;  // the squad the player has applied to
    E_SquadPrivacyType SquadPrivacyTypeEnum = E_SquadPrivacyType::NONE;
    std::string SquadPrivacyType;
    std::int32_t SquadMinimumTrophies = 0;
    std::int32_t SquadIcon = 0;        // symbol 0..9
    std::int32_t SquadFrame = 0;       // frame 0..8
    std::int32_t SquadBackground = 0;  // colour 0..15
    std::int32_t ColorR = 0;
    std::int32_t ColorG = 0;
    std::int32_t ColorB = 0;
    std::int32_t SquadRank = 0;  // the player's own rank; a squad's creator gets 3
    std::string HordeChampionID;
    std::int32_t HordeChampionWave = 0;
    std::int32_t DailyDonatedCards = 0;
    std::int32_t LastDayDonationsReset = 0;
    std::int64_t LastUnitRequestTimestamp = 0;
    std::vector<PlayerInfo> SquadMembers;
    std::vector<PlayerInfo> SquadPendingMembers;
    std::vector<SquadMessage> SquadMessages;
    std::vector<protocol::ActiveRequests> ActiveRequests;
    std::vector<Donator> OfflineDonations;
};
BOOST_DESCRIBE_STRUCT(PlayerSquad, (),
                      (SquadID, SquadName, SquadDescription, SquadLeaderID, SquadTag, SquadPendingInvite,
                       SquadPrivacyTypeEnum, SquadPrivacyType, SquadMinimumTrophies, SquadIcon, SquadFrame,
                       SquadBackground, ColorR, ColorG, ColorB, SquadRank, HordeChampionID, HordeChampionWave,
                       DailyDonatedCards, LastDayDonationsReset, LastUnitRequestTimestamp, SquadMembers,
                       SquadPendingMembers, SquadMessages, ActiveRequests, OfflineDonations))

}  // namespace ombrel::protocol
