/*
 * Runs a Python mail server as a child process whose life is tied to a MailServer object. The
 * constructor writes the script, forks and waits for the port on the child's output; the
 * destructor closes the child's input, which ends the script, and waits for its exit. Mails come
 * back through a file that Received reads. MakeCertificate has to run on the same folder before a
 * TLS server is built, because the script loads its certificate and key from there.
 */
#pragma once
// A real local mail server for tests: it speaks SMTP on a free loopback port, insists on STARTTLS
// (with a certificate for 127.0.0.1 that only the test's authority file trusts) or, when asked,
// offers no upgrade at all, wants the sign-in "support-desk" / "p4ss", and keeps every mail it
// receives in a file.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace ombrel::testing::mail {

namespace fs = std::filesystem;

// The port is printed after start() returns, so whoever has read it can connect at once. The
// script then blocks on its input until the parent closes the pipe. Mails are stored as the raw
// bytes received, which lets tests check line ends.
inline constexpr const char* kServerScript = R"(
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

// The process id keeps test programs that run side by side apart; tests within one process share
// the folder.
inline fs::path Folder() {
    auto folder = fs::temp_directory_path() / ("ombrel-mail-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

// A certificate for 127.0.0.1 that only this test's authority file trusts.
inline void MakeCertificate(const fs::path& folder) {
    // Later tests in the same process reuse the pair and skip the key generation.
    if (fs::exists(folder / "cert.pem")) return;
    // The client connects by address, so the certificate needs the IP as an alternative name. With
    // -nodes the key has no passphrase, and the script can load it unattended.
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1 "
        "-addext subjectAltName=IP:127.0.0.1 -keyout '" +
        (folder / "key.pem").string() + "' -out '" + (folder / "cert.pem").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
}

class MailServer {
public:
    MailServer(const fs::path& folder, bool tls) : out_(folder / (tls ? "tls-mail.txt" : "plain-mail.txt")) {
        // An earlier test may have left mail under this name, which would otherwise count as
        // received by this server.
        fs::remove(out_);
        std::ofstream(folder / "server.py") << kServerScript;
        int toChild[2], fromChild[2];
        // EXPECT rather than ASSERT, because ASSERT contains a return that a constructor does not
        // allow.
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
        // This blocks until the script prints its port or exits. If python3 cannot be started, the
        // child leaves with 127, the pipe closes, fgets yields null and the port stays 0.
        if (std::fgets(line, sizeof line, in)) port_ = static_cast<std::uint16_t>(std::atoi(line));
        std::fclose(in);
    }
    // The input must be closed before the wait: the script reads it to the end, so waiting first
    // would hang.
    ~MailServer() {
        ::close(stdin_);
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
    std::uint16_t Port() const { return port_; }
    // The script writes a mail before it answers "250 kept", so after a successful send the text
    // is here. With no file the result is empty.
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

}  // namespace ombrel::testing::mail
