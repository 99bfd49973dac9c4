#pragma once
// The state of the game world that comes with the player's data: the running event, horde and
// season, the hall of fame and the community messages.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct EventsDynamicData {
    std::int32_t LastDayEventActivate = 0;
    std::string CurrentEventState;  // E_EventState name
    E_EventState CurrentEventStateEnum = E_EventState::NONE;
    std::int32_t LastDayEventRest = 0;
    std::string CurrentEvent;  // E_GameSubMode name of the event's rule
    E_GameSubMode CurrentEventEnum = E_GameSubMode::NONE;
    std::int32_t CurrentEventNumber = 0;
    std::int32_t TotalCompletedEvents = 0;
    std::int64_t CurrentEventExpireTimestamp = 0;
    std::int64_t NextEventStartTimestamp = 0;
};
BOOST_DESCRIBE_STRUCT(EventsDynamicData, (),
                      (LastDayEventActivate, CurrentEventState, CurrentEventStateEnum, LastDayEventRest,
                       CurrentEvent, CurrentEventEnum, CurrentEventNumber, TotalCompletedEvents,
                       CurrentEventExpireTimestamp, NextEventStartTimestamp))

struct HordesDynamicData {
    std::string CurrentHorde;  // E_GameSubMode name
    E_GameSubMode CurrentHordeEnum = E_GameSubMode::NONE;
    std::int32_t CurrentHordeNumber = 0;
};
BOOST_DESCRIBE_STRUCT(HordesDynamicData, (), (CurrentHorde, CurrentHordeEnum, CurrentHordeNumber))

struct SeasonWinner {
    std::string UserClan;
    std::string UserName;
    std::int32_t UserLevel = 0;
    std::int32_t UserRanking = 0;
    std::string UserID;
};
BOOST_DESCRIBE_STRUCT(SeasonWinner, (), (UserClan, UserName, UserLevel, UserRanking, UserID))

struct SeasonTopPlayers {
    std::string SeasonDate;
    std::vector<SeasonWinner> SeasonWinners;
    // The finished season's number, which names it; 0 from a server that does not send it.
    std::int32_t SeasonNumber = 0;
};
BOOST_DESCRIBE_STRUCT(SeasonTopPlayers, (), (SeasonDate, SeasonWinners, SeasonNumber))

struct SeasonsDynamicData {
    std::int32_t LastDaySeasonStart = 0;
    std::int32_t CurrentSeasonNumber = 0;
    std::int64_t CurrentSeasonExpireTimestamp = 0;
    std::vector<protocol::SeasonTopPlayers> SeasonsTopPlayers;
};
BOOST_DESCRIBE_STRUCT(SeasonsDynamicData, (),
                      (LastDaySeasonStart, CurrentSeasonNumber, CurrentSeasonExpireTimestamp,
                       SeasonsTopPlayers))

struct GameComm {
    std::int32_t ID = 0;  // compared with PlayerInfo.LastProcessedGameComm
    std::string Title;
    std::string Message;
    std::string Date;
};
BOOST_DESCRIBE_STRUCT(GameComm, (), (ID, Title, Message, Date))

struct GameCommunications {
    std::vector<GameComm> Communications;
};
BOOST_DESCRIBE_STRUCT(GameCommunications, (), (Communications))

}  // namespace ombrel::protocol
