// Support mail against a real local mail server that insists on STARTTLS and a sign-in.

#include "platform/services/mail_service.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ombrel::platform::services {
namespace {

namespace fs = std::filesystem;

constexpr const char* kServerScript = R"(
import socket, ssl, sys
from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword
out, cert, key, tls = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == 'tls'
probe = socket.socket(); probe.bind(('127.0.0.1', 0)); port = probe.getsockname()[1]; probe.close()
class Keep:
    async def handle_DATA(self, server, session, envelope):
        with open(out, 'ab') as f:
            f.write(b'ENVELOPE ' + envelope.mail_from.encode() + b' ' + ','.join(envelope.rcpt_tos).encode() + b'\n')
            f.write(envelope.original_content)
            f.write(b'\nEND OF MAIL\n')
        return '250 kept'
def check(server, session, envelope, mechanism, data):
    return AuthResult(success=isinstance(data, LoginPassword) and data.login == b'support-desk' and data.password == b'p4ss')
args = dict(hostname='127.0.0.1', port=port, authenticator=check, auth_required=True)
if tls:
    context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    context.load_cert_chain(cert, key)
    args.update(tls_context=context, require_starttls=True)
else:
    args.update(auth_require_tls=False)
c = Controller(Keep(), **args)
c.start()
print(port, flush=True)
sys.stdin.read()
c.stop()
)";

fs::path Folder() {
    auto folder = fs::temp_directory_path() / ("ombrel-mail-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// A certificate for 127.0.0.1 that only this test's authority file trusts.
void MakeCertificate(const fs::path& folder) {
    if (fs::exists(folder / "cert.pem")) return;
    const std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
                                "-addext subjectAltName=IP:127.0.0.1 -keyout '" + (folder / "key.pem").string() +
                                "' -out '" + (folder / "cert.pem").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

class MailServer {
public:
    MailServer(const fs::path& folder, bool tls) : out_(folder / (tls ? "tls-mail.txt" : "plain-mail.txt")) {
        fs::remove(out_);
        std::ofstream(folder / "server.py") << kServerScript;
        int toChild[2], fromChild[2];
        EXPECT_EQ(::pipe(toChild), 0);
        EXPECT_EQ(::pipe(fromChild), 0);
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toChild[0], 0);
            ::dup2(fromChild[1], 1);
            ::close(toChild[1]);
            ::close(fromChild[0]);
            const std::string script = (folder / "server.py").string(), out = out_.string();
            const std::string cert = (folder / "cert.pem").string(), key = (folder / "key.pem").string();
            ::execl("/usr/bin/python3", "python3", script.c_str(), out.c_str(), cert.c_str(), key.c_str(),
                    tls ? "tls" : "plain", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(toChild[0]);
        ::close(fromChild[1]);
        stdin_ = toChild[1];
        FILE* in = ::fdopen(fromChild[0], "r");
        char line[32] = {};
        if (std::fgets(line, sizeof line, in)) port_ = static_cast<std::uint16_t>(std::atoi(line));
        std::fclose(in);
    }
    ~MailServer() {
        ::close(stdin_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::uint16_t Port() const { return port_; }
    std::string Received() const {
        std::ifstream in(out_, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    fs::path out_;
    pid_t pid_ = -1;
    int stdin_ = -1;
    std::uint16_t port_ = 0;
};

struct Mail : ::testing::Test {
    fs::path folder = Folder();
    void SetUp() override { MakeCertificate(folder); }
    MailAccount Account(std::uint16_t port, bool trusted = true) const {
        return {"127.0.0.1", port, "support-desk", "p4ss", "game@ombrel.test", "help@ombrel.test",
                trusted ? (folder / "cert.pem").string() : std::string()};
    }
    SupportMail Letter() const {
        return {"player@home.test", "My chest: \xc3\xa9 lost", "It vanished.\n.\nQUIT\r\nMAIL FROM:<x@y>\nStill here.", "P-1234"};
    }
};

TEST_F(Mail, AMailArrivesOverStartTlsSignedInWithTheLinesIntact) {
    MailServer server(folder, true);
    ASSERT_NE(server.Port(), 0);
    auto result = MailService(Account(server.Port())).Send(Letter()).get();
    ASSERT_TRUE(result.sent) << result.error;
    const std::string got = server.Received();
    EXPECT_NE(got.find("ENVELOPE game@ombrel.test help@ombrel.test"), std::string::npos) << got;
    EXPECT_NE(got.find("Reply-To: <player@home.test>"), std::string::npos);
    EXPECT_NE(got.find("Subject: =?UTF-8?B?"), std::string::npos);
    EXPECT_NE(got.find("P-1234"), std::string::npos);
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
        MailServer plain(folder, false);
        auto result = MailService(Account(plain.Port())).SendNow(Letter());
        EXPECT_FALSE(result.sent) << "a server that cannot upgrade hears nothing";
        EXPECT_EQ(plain.Received(), "");
    }
    EXPECT_FALSE(MailService(std::nullopt).SendNow(Letter()).sent);
    MailService service(Account(1));
    for (auto bad : {SupportMail{"player@home.test\r\nBcc: all@x", "t", "m", "P"},
                     SupportMail{"player@home.test", "topic\r\nBcc: all@x", "m", "P"},
                     SupportMail{"not an address", "t", "m", "P"}, SupportMail{"a@b>, c@d", "t", "m", "P"}}) {
        auto result = service.SendNow(bad);
        EXPECT_FALSE(result.sent);
        EXPECT_EQ(result.error.find("not sent"), std::string::npos) << "refused before any connection: " << result.error;
    }
}

TEST_F(Mail, TheAccountFileIsReadWhole) {
    EXPECT_FALSE(ReadMailAccount(folder / "none.json", "help@ombrel.test"));
    std::ofstream(folder / "account.json") << R"({"host":"mail.test","username":"u","password":"p","from":"g@mail.test"})";
    auto account = ReadMailAccount(folder / "account.json", "help@ombrel.test");
    ASSERT_TRUE(account);
    EXPECT_EQ(account->port, 587);
    EXPECT_EQ(account->to, "help@ombrel.test");
    for (const char* bad : {R"([1])", R"({"host":"mail.test","username":"u","password":"p"})",
                            R"({"host":"mail.test","username":"u","password":"p","from":"g@mail.test","port":0})",
                            R"({"host":"a/b","username":"u","password":"p","from":"g@mail.test"})"}) {
        std::ofstream(folder / "bad.json") << bad;
        EXPECT_THROW(ReadMailAccount(folder / "bad.json", "help@ombrel.test"), std::runtime_error) << bad;
    }
}

}  // namespace
}  // namespace ombrel::platform::services
