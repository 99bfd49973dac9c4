#pragma once
// Sign-in through a platform games service, which yields a display name, a server authentication
// code and an identity token. This desktop build has no such service: every sign-in answers, one
// frame later and on the main thread, that the service is unavailable, so the caller falls back
// to the device's own login exactly as it would on a phone without the service.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::platform::services {

struct GamesAccount {
    std::string displayName;
    std::string userId;
    // Secrets: handed to the backend only, never logged or shown.
    std::string serverAuthCode;
    std::string identityToken;
};

class GamesSignIn {
public:
    using Answer = std::function<void(bool success, const std::string& error)>;

    // Asks the service to sign the local user in; the answer comes from Poll().
    void Authenticate(Answer answer);
    bool SignedIn() const { return account_.has_value(); }
    const std::optional<GamesAccount>& Account() const { return account_; }
    void SignOut() { account_.reset(); }
    // Delivers the answers that are due, once per frame.
    void Poll();
    int Attempts() const { return attempts_; }

private:
    std::vector<Answer> waiting_;
    std::optional<GamesAccount> account_;
    int attempts_ = 0;
};

}  // namespace ombrel::platform::services
