#pragma once
// The friends list's rules, free of any screen: what a typed friend tag must look like, the order
// and places of the rows, how long ago an offline friend was seen, and which characters a
// nickname may hold.

#include "protocol/friend_records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::social {

enum class TagCheck { Valid, Invalid, AlreadyAdded };

// A tag is a name part, "#" and four characters that read as a whole number (blanks around it
// and a sign allowed); never the player's own, and not one already on the list.
TagCheck ValidateTag(std::string_view tag, std::string_view ownTag,
                     const std::vector<protocol::FriendInfo>& known);

struct FriendRowFacts {
    bool accepted = false;  // a friend (the own row counts as one); otherwise a received request
    bool online = false;
    std::int32_t ranking = 0;
};

struct FriendOrder {
    std::vector<std::size_t> display;  // row indices, top to bottom
    std::vector<std::int32_t> place;   // per row: its place by trophies, 0 for requests
};

// Online friends, then offline friends, then requests, each by trophies (highest first, ties in
// list order). Places number all friends together by trophies, online first on equal trophies.
FriendOrder OrderFriends(const std::vector<FriendRowFacts>& rows);

// "3d", "5h", "12m", or "1m" under a minute: the time since a moment, in milliseconds.
std::string ElapsedText(std::int64_t nowMs, std::int64_t thenMs);

// Letters and numbers of any script, and "-": what a nickname is made of.
bool NicknameCharacter(char32_t c);

// A typed name or code without line breaks and zero-width spaces.
std::string CleanTyped(std::string text);

}  // namespace ombrel::social
