// Support mail against a real local mail server that insists on STARTTLS and a sign-in.

#include "platform/services/mail_service.h"
#include "platform/mail_test_server.h"

#include <gtest/gtest.h>

namespace ombrel::platform::services {
namespace {

namespace fs = std::filesystem;
using testing::mail::Folder;
using testing::mail::MailServer;
using testing::mail::MakeCertificate;

// Every test starts with cert.pem and key.pem in its folder. Account then describes a sign-in on a
// given port, and Letter is a message whose text is awkward for SMTP on purpose.
struct Mail : ::testing::Test {
    fs::path folder = Folder();
    void SetUp() override { MakeCertificate(folder); }
    // The test's own certificate doubles as the authority file. With trusted false no authority is
    // named, so the same server offers a certificate that the client has no ground to accept.
    MailAccount Account(std::uint16_t port, bool trusted = true) const {
        return {"127.0.0.1",
                port,
                "support-desk",
                "p4ss",
                "game@ombrel.test",
                "help@ombrel.test",
                trusted ? (folder / "cert.pem").string() : std::string()};
    }
    // The body mixes bare \n with \r\n and holds a line with a single dot, which in SMTP ends the
    // message unless the sender doubles it. The subject carries a two-byte UTF-8 letter, so it
    // needs encoding.
    SupportMail Letter() const {
        return {"player@home.test", "My chest: \xc3\xa9 lost",
                "It vanished.\n.\nQUIT\r\nMAIL FROM:<x@y>\nStill here.", "P-1234"};
    }
};

TEST_F(Mail, AMailArrivesOverStartTlsSignedInWithTheLinesIntact) {
    MailServer server(folder, true);
    // Port 0 means the script never printed its port, for example because Python could not load
    // it, and then the rest of the test would say nothing about the mail service.
    ASSERT_NE(server.Port(), 0);
    auto result = MailService(Account(server.Port())).Send(Letter()).get();
    ASSERT_TRUE(result.sent) << result.error;
    const std::string got = server.Received();
    EXPECT_NE(got.find("ENVELOPE game@ombrel.test help@ombrel.test"), std::string::npos) << got;
    EXPECT_NE(got.find("Reply-To: <player@home.test>"), std::string::npos);
    EXPECT_NE(got.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(got.find("P-1234"), std::string::npos);
    // The bare line ends arrive as \r\n too: "vanished.\n.\n" in the letter is
    // "vanished.\r\n.\r\n" here, with the dot neither lost nor doubled.
    EXPECT_NE(got.find("It vanished.\r\n.\r\nQUIT\r\nMAIL FROM:<x@y>\r\nStill here."), std::string::npos)
        << "a lone dot and command-like lines are the body's own: " << got;
    EXPECT_EQ(got.find("p4ss"), std::string::npos);
}

TEST_F(Mail, NothingIsSentWithoutACheckedUpgradeAnAccountOrCleanHeaders) {
    {
        MailServer server(folder, true);
        auto untrusted = MailService(Account(server.Port(), false)).SendNow(Letter());
        EXPECT_FALSE(untrusted.sent) << "a certificate nobody vouches for fails the send";
        EXPECT_EQ(server.Received(), "");
    }
    {
        // This server accepts a sign-in without TLS, so it is the client's own refusal that keeps
        // the letter and password back.
        MailServer plain(folder, false);
        auto result = MailService(Account(plain.Port())).SendNow(Letter());
        EXPECT_FALSE(result.sent) << "a server that cannot upgrade hears nothing";
        EXPECT_EQ(plain.Received(), "");
    }
    EXPECT_FALSE(MailService(std::nullopt).SendNow(Letter()).sent);
    MailService service(Account(1));
    // A line break in the address or topic would start a header of its own, and "a@b>, c@d" would
    // close the angle bracket of Reply-To and add a second address.
    for (auto bad : {SupportMail{"player@home.test\r\nBcc: all@x", "t", "m", "P"},
                     SupportMail{"player@home.test", "topic\r\nBcc: all@x", "m", "P"},
                     SupportMail{"not an address", "t", "m", "P"}, SupportMail{"a@b>, c@d", "t", "m", "P"}}) {
        auto result = service.SendNow(bad);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error.find("not sent"), std::string::npos)
            << "refused before any connection: " << result.error;
    }
}

TEST_F(Mail, TheAccountFileIsReadWhole) {
    // A missing file gives an empty result, while a file that is there but wrong throws, as the
    // loop below checks.
    EXPECT_FALSE(ReadMailAccount(folder / "none.json", "help@ombrel.test"));
    std::ofstream(folder / "account.json")
        << R"({"host":"mail.test","username":"u","password":"p","from":"g@mail.test"})";
    auto account = ReadMailAccount(folder / "account.json", "help@ombrel.test");
    ASSERT_TRUE(account);
    // The file names no port, so 587 is the default; the recipient comes from the second argument.
    EXPECT_EQ(account->port, 587);
    EXPECT_EQ(account->to, "help@ombrel.test");
    // In turn: not an object, no sender, a port of 0, and a host with a slash in it.
    for (const char* bad :
         {R"([1])", R"({"host":"mail.test","username":"u","password":"p"})",
          R"({"host":"mail.test","username":"u","password":"p","from":"g@mail.test","port":0})",
          R"({"host":"a/b","username":"u","password":"p","from":"g@mail.test"})"}) {
        std::ofstream(folder / "bad.json") << bad;
        EXPECT_THROW(ReadMailAccount(folder / "bad.json", "help@ombrel.test"), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace ombrel::platform::services
