/*
 * Puts plain values through the rules of the friends list: which tags may be sent, how rows are
 * ordered and placed, how an absence reads and which characters a nickname holds. Inputs are
 * passed as arguments, the current time included, so the tests set up no scene or server. In the
 * table loops the text after the expectation names the failing case, since one line checks the
 * whole table.
 */
#include "social/friend_rules.h"

#include <gtest/gtest.h>

namespace ombrel::social {
namespace {

// Sets nothing but the tag, so an AlreadyAdded result cannot depend on a friend's status or id.
protocol::FriendInfo Known(const std::string& tag) {
    protocol::FriendInfo info;
    info.FriendMorvikTag = tag;
    return info;
}

TEST(FriendTags, AreCheckedBeforeAnythingIsSent) {
    const std::vector<protocol::FriendInfo> known{Known("Bob#1234"), Known("Cid#0042")};
    struct Case {
        const char* tag;
        TagCheck expected;
    };
    for (const Case& c : std::initializer_list<Case>{
             {"Ann#5678", TagCheck::Valid},
             {"#5678", TagCheck::Valid},        // no name part
             {"Ann# 123 ", TagCheck::Invalid},  // five characters after "#"
             {"Ann# 12 ", TagCheck::Valid},     // blanks around the number read as a number
             {"Ann#+123", TagCheck::Valid},
             {"Ann#-123", TagCheck::Valid},
             {"Ann#567", TagCheck::Invalid},
             {"Ann#56789", TagCheck::Invalid},
             {"Ann#12a4", TagCheck::Invalid},
             {"Ann#+-12", TagCheck::Invalid},
             {"Ann#    ", TagCheck::Invalid},
             {"A#n#1234", TagCheck::Invalid},  // two "#"
             {"Ann1234", TagCheck::Invalid},
             {"Me#1111", TagCheck::Invalid},        // the player's own tag
             {"Bob#1234", TagCheck::AlreadyAdded},  // a friend
             {"Cid#0042", TagCheck::AlreadyAdded},  // a request received
             {"bob#1234", TagCheck::Valid},         // tags compare exactly
         }) {
        // The player's own tag is handed in apart from the known ones, and a match with it gives
        // Invalid, not AlreadyAdded.
        EXPECT_EQ(ValidateTag(c.tag, "Me#1111", known), c.expected) << c.tag;
    }
}

TEST(FriendOrder, ShowsOnlineThenOfflineThenRequestsWhilePlacesFollowTrophies) {
    // 0 own row (online), 1 offline with the most trophies, 2 online, 3 a request, 4 online tied with 2,
    // 5 offline tied with 2.
    const std::vector<FriendRowFacts> rows{{true, true, 300},    {true, false, 900}, {true, true, 500},
                                           {false, false, 2000}, {true, true, 500},  {true, false, 500}};
    // The two results are indexed differently: display lists row numbers from top to bottom, while
    // place is read by row number. Rows 2 and 4 tie at 500 and keep their input order in both.
    const FriendOrder order = OrderFriends(rows);
    EXPECT_EQ(order.display, (std::vector<std::size_t>{2, 4, 0, 1, 5, 3}));
    // The offline friend with most trophies holds place 1; on equal trophies online comes first.
    EXPECT_EQ(order.place, (std::vector<std::int32_t>{5, 1, 2, 0, 3, 4}));
}

TEST(FriendStatus, SaysHowLongAgoAFriendWasSeen) {
    constexpr std::int64_t now = 10'000'000'000;
    struct Case {
        std::int64_t agoSeconds;
        const char* text;
    };
    for (const Case& c : std::initializer_list<Case>{{0, "1m"},
                                                     {59, "1m"},
                                                     {60, "1m"},
                                                     {125, "2m"},
                                                     {3599, "59m"},
                                                     {3600, "1h"},
                                                     {23 * 3600 + 59, "23h"},
                                                     {86400, "1d"},
                                                     {3 * 86400 + 7200, "3d"},
                                                     {-500, "1m"}}) {
        // Both times are in milliseconds, hence the factor of 1000. Units round down, so 125 s
        // reads "2m", and the floor is "1m" even for -500, a last visit that lies in the future.
        EXPECT_EQ(ElapsedText(now, now - c.agoSeconds * 1000), c.text) << c.agoSeconds;
    }
}

TEST(Nicknames, HoldLettersAndNumbersOfAnyScriptAndHyphens) {
    for (char32_t c : {U'a', U'Z', U'7', U'-', U'é', U'ß', U'Ж', U'λ', U'ç', U'日', U'한'})
        EXPECT_TRUE(NicknameCharacter(c)) << int(c);
    for (char32_t c :
         {U' ', U'_', U'#', U'<', U'>', U'{', U':', U'\'', U'\u200B', U'\n', U'\U0001F600', U'+', U'$'})
        EXPECT_FALSE(NicknameCharacter(c)) << int(c);
    EXPECT_EQ(CleanTyped("An\r\nn\n\u200Ba\r"), "Anna");
}

}  // namespace
}  // namespace ombrel::social
