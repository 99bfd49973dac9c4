#pragma once
// Sign-in through a platform games service, which yields a display name, a server authentication
// code and an identity token. On this desktop build the service is a local identity: the first
// sign-in makes one, with a random secret, in a file of the profile that only its owner can read,
// and later sign-ins read it back. Each sign-in hands out a fresh one-time server code. Without an
// identity file, or when the file cannot be made or read, the sign-in fails with the reason, and a
// damaged file is left as it was. Answers come one frame later, on the main thread.

#include <filesystem>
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

    explicit GamesSignIn(std::optional<std::filesystem::path> identityFile = std::nullopt);

    // Asks the service to sign the local user in; the answer comes from Poll().
    void Authenticate(Answer answer);
    bool SignedIn() const { return account_.has_value(); }
    const std::optional<GamesAccount>& Account() const { return account_; }
    void SignOut() { account_.reset(); }
    // Delivers the answers that are due, once per frame.
    void Poll();
    int Attempts() const { return attempts_; }

private:
    // The reason when the identity cannot be had.
    std::optional<std::string> SignIn();

    std::optional<std::filesystem::path> identityFile_;
    std::vector<Answer> waiting_;
    std::optional<GamesAccount> account_;
    int attempts_ = 0;
};

}  // namespace ombrel::platform::services
