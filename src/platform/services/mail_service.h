#pragma once
// Mail to the game's support. The account (server, sign-in, sender and support address) is the
// operator's, read from a file in the profile folder; nothing of it is built into the game, and
// its password is never logged. A mail goes over SMTP on the submission port, upgraded with
// STARTTLS before anything is said, with the server's certificate checked as usual; a server
// that cannot upgrade, or whose certificate does not check, gets nothing.
//
// What the player typed never reaches a header unchecked: an address or a topic with a line
// break is refused, the topic is encoded, and the body's lines are sent so that none can end the
// mail early.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>

namespace ombrel::platform::services {

struct MailAccount {
    std::string host;
    std::uint16_t port = 587;
    std::string username;
    std::string password;
    std::string from;    // the sender the account may use
    std::string to;      // the support address
    std::string caFile;  // a private authority to trust as well, for a server of one's own
};

// Reads the account file: JSON with "host", "port", "username", "password", "from", "to" and
// "caFile" ("port", "to" and "caFile" may be left out). Nothing when there is no file; an
// unreadable one is an error naming the field.
std::optional<MailAccount> ReadMailAccount(const std::filesystem::path& file, const std::string& defaultTo);

struct SupportMail {
    std::string playerAddress;  // where the answer goes
    std::string topic;
    std::string message;
    std::string playerId;
};

struct MailResult {
    bool sent = false;
    std::string error;  // why not, for the log; never holds the account's secret
};

// Whether a text may stand in a header: no line breaks or other control characters.
bool IsHeaderSafe(const std::string& text);
bool IsMailAddress(const std::string& text);
// The mail as it goes over the wire after the envelope: headers, a blank line, the body with
// every line ending in CR LF.
std::string ComposeMail(const MailAccount& account, const SupportMail& mail, std::int64_t nowMs);

class MailService {
public:
    static constexpr std::chrono::seconds kTimeout{20};

    explicit MailService(std::optional<MailAccount> account) : account_(std::move(account)) {}

    bool HasAccount() const { return account_.has_value(); }
    // Sends on a worker thread; the result is ready once the exchange has ended or timed out.
    std::future<MailResult> Send(SupportMail mail) const;
    // The same, on the caller's thread.
    MailResult SendNow(const SupportMail& mail) const;

private:
    std::optional<MailAccount> account_;
};

}  // namespace ombrel::platform::services
