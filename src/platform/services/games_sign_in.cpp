#include "platform/services/games_sign_in.h"

#include "core/file_text.h"
#include "core/io/json_value.h"
#include "engine/settings/atomic_file.h"

#include <openssl/rand.h>

#include <pwd.h>
#include <unistd.h>
#include <exception>

namespace ombrel::platform::services {
namespace {

// Random bytes as hex text; nothing when the system's random source fails.
std::optional<std::string> RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) return std::nullopt;
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : raw) {
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}

// The name the desktop's own account goes by, as a phone's service shows its player's name.
std::string LocalName() {
    if (const passwd* user = getpwuid(getuid()); user && user->pw_name && *user->pw_name)
        return user->pw_name;
    return "Player";
}

}  // namespace

GamesSignIn::GamesSignIn(std::optional<std::filesystem::path> identityFile)
    : identityFile_(std::move(identityFile)) {}

void GamesSignIn::Authenticate(Answer answer) {
    ++attempts_;
    waiting_.push_back(std::move(answer));
}

void GamesSignIn::Poll() {
    auto due = std::move(waiting_);
    waiting_.clear();
    for (auto& answer : due) {
        const std::optional<std::string> failure = SignIn();
        if (answer) answer(!failure, failure.value_or(""));
    }
}

std::optional<std::string> GamesSignIn::SignIn() {
    if (!identityFile_) return "No games service on this device";
    const std::string fileName = identityFile_->filename().string();
    GamesAccount account;
    std::string secret;
    if (const auto text = ReadWholeFile(*identityFile_)) {
        try {
            const io::JsonDocument document = io::JsonDocument::Parse(*text, fileName);
            const io::JsonIn root = document.Root();
            account.displayName = root.Get("displayName").String();
            account.userId = root.Get("userId").String();
            secret = root.Get("secret").String();
        } catch (const std::exception& error) {
            return "The games-service identity is damaged: " + std::string(error.what());
        }
        if (account.userId.empty() || secret.empty())
            return "The games-service identity in " + fileName + " is empty";
    } else {
        const auto id = RandomHex(8);
        const auto made = RandomHex(32);
        if (!id || !made) return std::string("No random source for a games-service identity");
        account.displayName = LocalName();
        account.userId = "L" + *id;
        secret = *made;
        io::JsonDocument document;
        auto out = document.Out();
        out.Member("displayName").Set(account.displayName);
        out.Member("userId").Set(account.userId);
        out.Member("secret").Set(secret);
        if (auto failed = engine::WriteFileAtomically(*identityFile_, document.Text()))
            return "The games-service identity could not be saved: " + *failed;
    }
    const auto code = RandomHex(16);
    if (!code) return std::string("No random source for a games-service code");
    account.serverAuthCode = *code;
    account.identityToken = std::move(secret);
    account_ = std::move(account);
    return std::nullopt;
}

}  // namespace ombrel::platform::services
