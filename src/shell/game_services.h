#pragma once
// The long-lived services of one run of the game, reached from any scene through `Instance`: the
// backend client with its line to the server, the stores it fills, the audio, analytics, links,
// adverts, notifications and sign-in. The program makes it once, before the first scene; screens
// of every folder reach the backend and the stores here rather than through globals of their own.
//
// A restart keeps the stores, the audio and the services, but drops the backend client together
// with every reply still on its way, and makes a fresh client on a fresh line, so no answer meant
// for the previous run can reach the new one.

#include "backend/backend_manager.h"
#include "backend/instant_communications.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/resources_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "shell/social_relay.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace ombrel::engine {
class Runtime;
}
namespace ombrel::audio {
class Mixer;
class SoundLibrary;
}  // namespace ombrel::audio
namespace ombrel::platform {
class BackendConnection;
class HttpClient;
}  // namespace ombrel::platform
namespace ombrel::platform::services {
class AnalyticsGateway;
class LinkOpener;
class AdvertService;
class NotificationScheduler;
class GamesSignIn;
}  // namespace ombrel::platform::services

namespace ombrel::shell {

class ShellBackendListeners;

// Addresses and versions a designer or an operator sets, not the code.
struct GameAddresses {
    std::string storePage = "https://ombrel.example.org/get";
    std::string communityInvite = "https://ombrel.example.org/community";
    std::string supportMail = "support@ombrel.example.org";
};

struct GameServicesSetup {
    engine::Runtime* runtime = nullptr;
    audio::Mixer* mixer = nullptr;
    audio::SoundLibrary* sounds = nullptr;
    platform::services::AnalyticsGateway* analytics = nullptr;
    platform::services::LinkOpener* links = nullptr;
    platform::services::AdvertService* adverts = nullptr;
    platform::services::NotificationScheduler* notifications = nullptr;
    platform::services::GamesSignIn* signIn = nullptr;
    // A fresh line to the server and a fresh transfer client, for the first run and each restart.
    std::function<std::unique_ptr<platform::BackendConnection>()> connect;
    std::function<std::unique_ptr<platform::HttpClient>()> http;
    // Whether the game's pictures hold a sprite of that name.
    std::function<bool(std::string_view name)> spriteExists;
    // Who hears of a friendly invitation's fate when the server is lost or a friend refuses.
    backend::MatchListener* match = nullptr;
    std::string deviceId;
    std::filesystem::path profileFolder;
    GameAddresses addresses;
    bool developmentBuild = false;
    // Bots play each other, battle after battle, once the menus open.
    bool botTraining = false;
};

class GameServices {
public:
    explicit GameServices(GameServicesSetup setup);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    static GameServices& Instance();
    static bool Exists();

    backend::BackendManager& Backend() { return *backend_; }
    data::PlayerDB& Player() { return player_; }
    data::GameMetaDataDB& Meta() { return meta_; }
    data::UnitDB& Units() { return units_; }
    data::ResourcesDB& Resources() { return resources_; }
    data::SessionPersistentData& Session() { return session_; }
    // The friends and squad screens register here to hear the server's pushes.
    SocialRelay& Social() { return social_; }

    engine::Runtime& Runtime() { return *setup_.runtime; }
    audio::Mixer& Mixer() { return *setup_.mixer; }
    audio::SoundLibrary& Sounds() { return *setup_.sounds; }
    platform::services::AnalyticsGateway& AnalyticsSinks() { return *setup_.analytics; }
    platform::services::LinkOpener& Links() { return *setup_.links; }
    platform::services::AdvertService& Adverts() { return *setup_.adverts; }
    platform::services::NotificationScheduler& Notifications() { return *setup_.notifications; }
    platform::services::GamesSignIn& SignIn() { return *setup_.signIn; }

    bool SpriteExists(std::string_view name) const {
        return setup_.spriteExists && setup_.spriteExists(name);
    }
    const std::string& DeviceId() const { return setup_.deviceId; }
    const std::filesystem::path& ProfileFolder() const { return setup_.profileFolder; }
    const GameAddresses& Addresses() const { return setup_.addresses; }
    bool DevelopmentBuild() const { return setup_.developmentBuild; }
    bool BotTrainingRun() const { return setup_.botTraining; }

    // Asks the program to stop at the end of this frame, as the player's decline or exit does.
    void Quit();
    bool QuitAsked() const { return quitAsked_; }

    // Drops the backend client with every callback still waiting and starts a fresh one.
    void RenewBackend();
    int BackendGeneration() const { return generation_; }

private:
    void MakeBackend();

    GameServicesSetup setup_;
    data::PlayerDB player_;
    data::GameMetaDataDB meta_;
    data::UnitDB units_;
    data::ResourcesDB resources_;
    data::SessionPersistentData session_;
    std::unique_ptr<ShellBackendListeners> listeners_;
    std::unique_ptr<platform::BackendConnection> connection_;
    std::unique_ptr<platform::HttpClient> http_;
    std::unique_ptr<backend::BackendManager> backend_;
    SocialRelay social_;
    std::unique_ptr<backend::InstantCommunications> pushes_;
    int generation_ = 0;
    bool quitAsked_ = false;
    Lifetime life_;
};

}  // namespace ombrel::shell
