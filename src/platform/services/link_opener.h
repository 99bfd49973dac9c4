#pragma once
// Opens the few outside addresses the game offers (the store page, the community, the support
// mail, a streamer's channel) with the desktop's own handler, never through a shell. Only web
// addresses (http, https) and mail links are opened; anything else is refused, since some of
// these addresses come from the server or from settings that a player can edit.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::platform::services {

enum class LinkKind { Web, Mail };

// True for "http://host..." and "https://host..." with a host and no blanks or control
// characters; for Mail, "mailto:" followed by an address with one "@".
bool IsOpenableLink(std::string_view link, LinkKind kind);

// Percent-encodes everything but unreserved characters, for a mail link's subject or body.
std::string PercentEncode(std::string_view text);

class LinkOpener {
public:
    using Handler = std::function<bool(const std::string& link)>;
    // Uses the desktop's handler unless given another (tests and journeys record instead).
    explicit LinkOpener(Handler handler = {});

    // False, and nothing opened, for a refused link.
    bool OpenWeb(std::string_view link);
    bool OpenMail(std::string_view address, std::string_view subject);
    const std::vector<std::string>& Opened() const { return opened_; }

private:
    bool Open(std::string link);

    Handler handler_;
    std::vector<std::string> opened_;
};

}  // namespace ombrel::platform::services
