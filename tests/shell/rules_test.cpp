// The shell's small rules, each a table: screen shapes, version order, placeholders, timer texts,
// the result loading bar and which links may be opened.

#include "platform/services/link_opener.h"
#include "shell/client_version.h"
#include "shell/main_menu_controller.h"
#include "shell/main_menu_gui.h"
#include "shell/messaging_gui.h"
#include "shell/screen_shape.h"
#include "shell/text_format.h"

#include <gtest/gtest.h>

namespace ombrel::shell {
namespace {

// A height of 1 makes the ratio exactly the width given, so the bounds are tested without rounding
// from a division. The pixel sizes cover real screens: 1024x768 is 1.33 (class 0), 1920x1080 is
// 1.78 (class 1), 2160x1080 is 2.0 (class 2) and 2560x1080 is 2.37 (class 4).
TEST(ScreenShape, BoundsBelongToTheClassAbove) {
    struct Case {
        float width, height;
        int rate;
    };
    for (const Case& c : {Case{1024, 768, 0}, Case{1.59f, 1, 1}, Case{1920, 1080, 1}, Case{1.85f, 1, 2},
                          Case{2160, 1080, 2}, Case{2.05f, 1, 3}, Case{2.3f, 1, 4}, Case{2560, 1080, 4}}) {
        EXPECT_EQ(ScreenShapeOf(c.width, c.height).rate, c.rate) << c.width << "x" << c.height;
    }
    EXPECT_EQ(ScreenShapeOf(2560, 1080).label, "21/9");
}

// Compared as text, "1.10.0" would sort before "1.9.5" because '1' precedes '9'; as numbers, 10 is
// above 9. The leftmost difference decides, so 0.9.9 is older than 1.0.0, and equal versions are
// not older.
TEST(ClientVersion, ComparesNumbersNotText) {
    EXPECT_FALSE(IsOlderVersion("1.10.0", "1.9.5"));
    EXPECT_TRUE(IsOlderVersion("1.2.3", "1.2.4"));
    EXPECT_FALSE(IsOlderVersion("1.2.4", "1.2.4"));
    EXPECT_TRUE(IsOlderVersion("0.9.9", "1.0.0"));
    // A damaged minimum from the server never locks the player out.
    EXPECT_FALSE(IsOlderVersion("1.0.0", "x.y"));
    EXPECT_FALSE(IsOlderVersion("1.0.0", "0"));
}

TEST(TextFormat, FillsPlaceholdersInOnePassAndKeepsParametersInert) {
    const std::string name = "<color=#FF0000>Eve {1}";
    const std::string parameters[] = {name, "7"};
    const std::string text = FormatText("{0} sent you {1} cores, {0}! {2}", parameters);
    // "{1}" inside the name is not expanded again, and the name cannot open a colour tag.
    EXPECT_EQ(text.find("<color=#FF0000>"), std::string::npos);
    // The match starts after the colour tag, so the test does not fix how the tag is made
    // harmless, only that the rest of the name survives.
    EXPECT_NE(text.find("Eve {1} sent you 7 cores"), std::string::npos) << text;
    // A placeholder without a parameter stays as written, and so does every placeholder when the
    // list is empty.
    EXPECT_NE(text.find("{2}"), std::string::npos);
    EXPECT_EQ(FormatText("Arena {0}", std::span<const std::string>{}), "Arena {0}");
}

// Zero minutes are left out after hours, but the space after "h" stays. A wait of nothing at all
// reads as "1m", so the player never sees an empty text or a zero.
TEST(MessagingRules, WaitTextsAndNames) {
    EXPECT_EQ(MessagingGUI::WaitText(2, 0), "2h ");
    EXPECT_EQ(MessagingGUI::WaitText(0, 15), "15m");
    EXPECT_EQ(MessagingGUI::WaitText(1, 5), "1h 5m");
    EXPECT_EQ(MessagingGUI::WaitText(0, 0), "1m");
    EXPECT_EQ(MessageName(E_Messages::UNLOCKS_AT), "UNLOCKS_AT");
    EXPECT_EQ(MessageName(E_Messages::MEMBER_NOT_IN), "MEMBER_NOT_IN");
}

// The arguments are the start and the current time: 85 - 10 = 75 seconds, which shows as 15.
// Fractions are cut off, not rounded, so 59.9 still shows 59, and 60 wraps to 0.
TEST(HomePage, SearchTimerRunsModuloAMinute) {
    EXPECT_EQ(MainMenuGUI::SearchSeconds(10, 85), 15);
    EXPECT_EQ(MainMenuGUI::SearchSeconds(0, 59.9), 59);
    EXPECT_EQ(MainMenuGUI::SearchSeconds(0, 60), 0);
}

// The percentage comes in steps and not as a smooth curve: 37, 78, 96 and 100. Moments between the
// steps, such as 0.3 or 1.2 seconds, give no value, which differs from a value of 0.
TEST(Hub, ResultLoadingBarSteps) {
    struct Case {
        float seconds;
        std::optional<int> percent;
    };
    for (const Case& c : {Case{0.05f, std::nullopt}, Case{0.2f, 37}, Case{0.3f, std::nullopt}, Case{0.5f, 78},
                          Case{1.0f, 96}, Case{1.2f, std::nullopt}, Case{1.3f, 100}}) {
        EXPECT_EQ(MainMenuController::ResultLoadingPercent(c.seconds), c.percent) << c.seconds;
    }
}

TEST(Links, OnlyWebAndMailAddressesOpen) {
    using platform::services::IsOpenableLink;
    using platform::services::LinkKind;
    EXPECT_TRUE(IsOpenableLink("https://example.org/watch?v=1", LinkKind::Web));
    EXPECT_TRUE(IsOpenableLink("http://example.org", LinkKind::Web));
    // Each entry breaks a different rule, among them a scheme other than http or https, a missing
    // host, a space or semicolon, text before the scheme, and a user name before the host.
    for (const char* bad :
         {"file:///etc/passwd", "javascript:alert(1)", "https://", "https://a b", "https://x;rm -rf",
          "xdg-open https://x", "https://user@evil.example", "ftp://example.org"}) {
        EXPECT_FALSE(IsOpenableLink(bad, LinkKind::Web)) << bad;
    }
    EXPECT_TRUE(IsOpenableLink("mailto:help@example.org?subject=x", LinkKind::Mail));
    EXPECT_FALSE(IsOpenableLink("mailto:nobody", LinkKind::Mail));
    // Spaces become %20 and not a plus sign, while letters, digits and dots pass unchanged.
    EXPECT_EQ(platform::services::PercentEncode("[QVX 1.0.0] Feedback & more"),
              "%5BQVX%201.0.0%5D%20Feedback%20%26%20more");

    std::vector<std::string> opened;
    // The callback stands in for the system's opener and records what would have been opened;
    // returning true reports success.
    platform::services::LinkOpener links([&opened](const std::string& link) {
        opened.push_back(link);
        return true;
    });
    EXPECT_FALSE(links.OpenWeb("steam://run/1"));
    EXPECT_TRUE(links.OpenMail("help@example.org", "[QVX 1.0.0] Feedback from P1"));
    // One entry, not two: the refused web link must never reach the callback. In the mail link
    // only the subject is encoded, and the address keeps its "@".
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "mailto:help@example.org?subject=%5BQVX%201.0.0%5D%20Feedback%20from%20P1");
}

}  // namespace
}  // namespace ombrel::shell
