#pragma once
// What the backend client tells the screens above it. The client knows these only as small
// interfaces, so it builds and is tested without any screen; the shell, the match launcher and
// the social screens implement them. Every pointer may be empty: then nobody is told.

#include <cstdint>
#include <map>
#include <string>

namespace ombrel::data {
class DeckPlacementListener;
}

namespace ombrel::backend {

// The no-connection overlay: it times the latest request and shows itself after a few seconds.
class ConnectionOverlayListener {
public:
    virtual ~ConnectionOverlayListener() = default;
    virtual void AddRequest(std::int32_t id) = 0;
    virtual void RemoveRequest(std::int32_t id) = 0;
};

enum class PopUpKind {
    Critical,  // cannot be dismissed; offers the support links
    Timeout,   // its button restarts the game
};

class ShellListener {
public:
    virtual ~ShellListener() = default;
    virtual void ShowErrorPopUp(PopUpKind kind) = 0;
    virtual void SetPlayerId(const std::string& userId) = 0;
    virtual void RestartGame() = 0;
    virtual void ShowUnavailableReplay() = 0;
    // The menus' hand turns to the battle button after the given delay, when the lessons call for it.
    virtual void SetTutorialHandOverBattle(float delay) = 0;
};

class AnalyticsListener {
public:
    virtual ~AnalyticsListener() = default;
    using Properties = std::map<std::string, std::string>;
    virtual void SendEvent(const std::string& name, const Properties& properties) = 0;
    virtual void SetCustomId(const std::string& userId) = 0;
    virtual void Progression(const std::string& progression) = 0;
};

// The match launcher and the friendly-battle panel, for what the server says about invitations.
class MatchListener {
public:
    virtual ~MatchListener() = default;
    virtual void ResetLaunchState() = 0;
    virtual void FriendlyInvitationWithdrawn() = 0;  // the service was lost with a panel open
};

// The shop, for a gold exchange the server refused: it closes its pop-ups and offers core packs.
class ShopListener {
public:
    virtual ~ShopListener() = default;
    virtual void ShowCoresNeeded(std::int32_t cores) = 0;
};

struct BackendListeners {
    ConnectionOverlayListener* overlay = nullptr;
    ShellListener* shell = nullptr;
    AnalyticsListener* analytics = nullptr;
    MatchListener* match = nullptr;
    ShopListener* shop = nullptr;
    // The deck page, for cards a chest put into the decks.
    data::DeckPlacementListener* deck = nullptr;
};

}  // namespace ombrel::backend
