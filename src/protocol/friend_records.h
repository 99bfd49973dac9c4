#pragma once
// Friends and friend requests, kept in one list: a PENDING entry is a request, an ACCEPTED one a
// friend. Times of the last connection travel as decimal text.

#include "protocol/shared_enums.h"

#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace ombrel::protocol {

struct FriendInfo {
    std::string FriendID;
    std::string FriendNickName;
    std::string FriendMorvikTag;
    std::int32_t FriendRanking = 0;
    std::string LastConnectionDate;  // milliseconds since 1970 as decimal text
    bool IsOnline = false;
    std::string Status;  // E_FriendRequestStatus name
    E_FriendRequestStatus StatusEnum = E_FriendRequestStatus::NONE;
    bool SeasonPass = false;
    bool InsideMatch = false;
    std::string LastMatchID;
};
BOOST_DESCRIBE_STRUCT(FriendInfo, (),
                      (FriendID, FriendNickName, FriendMorvikTag, FriendRanking, LastConnectionDate, IsOnline,
                       Status, StatusEnum, SeasonPass, InsideMatch, LastMatchID))

struct PlayerFriends {
    std::string PlayerID;
    std::string MorvikTag;  // the player's own tag, which others use to send requests
    std::vector<FriendInfo> PlayerFriendsReq;
};
BOOST_DESCRIBE_STRUCT(PlayerFriends, (), (PlayerID, MorvikTag, PlayerFriendsReq))

}  // namespace ombrel::protocol
