#pragma once
// The game's own client against the real server on a loopback port: the WebSocket connection,
// the libcurl transfers and the BackendManager over fresh stores, stepped frame by frame as the
// game steps them.

#include "backend/backend_manager.h"
#include "backend/instant_communications.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "platform/backend_connection.h"
#include "platform/http_client.h"
#include "server/embedded_server.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::online::testing {

std::filesystem::path FreshFolder(const std::string& name);

// The real connection, with an ear on what the server pushes.
class TappedConnection final : public platform::BackendConnection, platform::BackendPushListener {
public:
    explicit TappedConnection(std::unique_ptr<platform::BackendConnection> inner);
    void Start() override { inner_->Start(); }
    void SetPushListener(platform::BackendPushListener* listener) override { listener_ = listener; }
    void Send(platform::BackendCall call, ReplyHandler onReply) override;
    void Poll() override { inner_->Poll(); }
    void Shutdown() override { inner_->Shutdown(); }

    std::vector<std::string> uploads;  // "uploadId@matchId"
    std::vector<std::string> messages;
    std::vector<bool> availability;
    // Changes the reply to the next call sent, as a faulty line or server would, then lapses.
    std::function<void(platform::BackendReply&)> damageNextReply;

private:
    void OnAvailability(bool available) override;
    void OnScriptMessage(const std::string& dataJson) override;
    void OnUploadComplete(const std::string& uploadId, const std::string& matchId) override;
    void OnLoginEnded() override;
    void OnLoginResumed(const std::string& scriptDataJson) override;

    std::unique_ptr<platform::BackendConnection> inner_;
    platform::BackendPushListener* listener_ = nullptr;
};

// One player's game: its own connection, stores and client.
struct GameClient {
    explicit GameClient(std::uint16_t port, backend::BackendListeners listeners = {});
    ~GameClient();

    // Runs frames until `done` holds or about five seconds passed.
    bool FrameUntil(const std::function<bool()>& done);
    // Waits out the 0.4 s in which a repeated call of a held-back operation is dropped.
    void PastRepeatGuard();
    // Availability, device login and the four start-up downloads, each parsed into the stores.
    void StartUp(const std::string& deviceId);
    // The player's records as the server holds them now, read into fresh stores: from the three
    // single fetches (info, units, chests), or from the whole-state download (every record).
    std::string FreshDownloadText();
    std::string FreshWholeDownloadText();

    data::PlayerDB player;
    data::GameMetaDataDB meta;
    data::UnitDB units;
    data::SessionPersistentData session;
    std::unique_ptr<TappedConnection> connection;
    std::unique_ptr<platform::HttpClient> http;
    std::unique_ptr<backend::BackendManager> client;
    // What the server pushes is applied to the store as in the game, with no screens to tell.
    std::unique_ptr<backend::InstantCommunications> pushes;
};

// The player's info, units and chests, as text; and every record of the store.
std::string StoreText(const data::PlayerDB& store);
std::string WholeStoreText(const data::PlayerDB& store);

class Online : public ::testing::Test {
protected:
    Online();
    std::filesystem::path dataDir;
    std::unique_ptr<server::EmbeddedServer> server;
};

}  // namespace ombrel::online::testing
