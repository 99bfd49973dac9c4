#include "online/online_fixture.h"

#include "core/io/json_mapping.h"
#include "platform/server_address.h"
#include "platform/websocket_connection.h"

#include <chrono>
#include <thread>
#include <vector>

namespace ombrel::online::testing {

std::filesystem::path FreshFolder(const std::string& name) {
    auto folder = std::filesystem::temp_directory_path() / ("ombrel-online-" + name + "-" +
                                                            std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

Online::Online() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = FreshFolder(std::string(test->test_suite_name()) + "-" + test->name());
    server = std::make_unique<server::EmbeddedServer>(dataDir, OMBREL_GAME_DIR);
}

TappedConnection::TappedConnection(std::unique_ptr<platform::BackendConnection> inner) : inner_(std::move(inner)) {
    inner_->SetPushListener(this);
}
void TappedConnection::OnAvailability(bool available) {
    if (listener_) listener_->OnAvailability(available);
}
void TappedConnection::OnScriptMessage(const std::string& dataJson) {
    messages.push_back(dataJson);
    if (listener_) listener_->OnScriptMessage(dataJson);
}
void TappedConnection::OnUploadComplete(const std::string& uploadId, const std::string& matchId) {
    uploads.push_back(uploadId + "@" + matchId);
    if (listener_) listener_->OnUploadComplete(uploadId, matchId);
}
void TappedConnection::OnLoginEnded() {
    if (listener_) listener_->OnLoginEnded();
}

GameClient::GameClient(std::uint16_t port, backend::BackendListeners listeners) {
    auto address = platform::ParseServerAddress("ws://127.0.0.1:" + std::to_string(port) + "/socket");
    connection = std::make_unique<TappedConnection>(platform::MakeWebSocketConnection(*address));
    http = platform::MakeCurlHttpClient();
    client = std::make_unique<backend::BackendManager>(*connection, *http,
                                                       backend::BackendStores{player, meta, units, session}, listeners);
}

GameClient::~GameClient() { client.reset(); }

bool GameClient::FrameUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 2500; ++frame) {
        client->Update();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

namespace {

std::vector<io::JsonIn> Items(const io::JsonIn& list) {
    std::vector<io::JsonIn> items;
    for (std::size_t i = 0; i < list.Size(); ++i) items.push_back(list.At(i));
    return items;
}

// Reads the player's records the way the start-up chain does, from the three single fetches.
void FetchPlayer(GameClient& game, data::PlayerDB& into) {
    int fetched = 0;
    game.client->GetPlayerInfo([&](backend::Document d) {
        ASSERT_TRUE(d);
        into.ParsePlayerInfoData(d->Root());
        ++fetched;
    });
    game.client->GetPlayerChests([&](backend::Document d) {
        ASSERT_TRUE(d);
        into.ParsePlayerChestsData(d->Root());
        ++fetched;
    });
    game.client->GetPlayerUnits([&](backend::Document d) {
        ASSERT_TRUE(d);
        into.ParsePlayerUnitsData(d->Root());
        ++fetched;
    });
    ASSERT_TRUE(game.FrameUntil([&] { return fetched == 3; }));
}

}  // namespace

void GameClient::StartUp(const std::string& deviceId) {
    std::optional<bool> available;
    client->Init([&](bool ok) { available = ok; });
    ASSERT_TRUE(FrameUntil([&] { return available.has_value(); }));
    ASSERT_TRUE(*available);

    std::optional<bool> loggedIn;
    client->DeviceAuth(deviceId, [&](bool ok) { loggedIn = ok; });
    ASSERT_TRUE(FrameUntil([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);

    int downloads = 0;
    client->GetGameMetaData([&](backend::Document d) {
        ASSERT_TRUE(d);
        auto documents = Items(d->Root());
        meta.ParseGameMetaData(documents);
        ++downloads;
    });
    client->GetChestsRatesData([&](backend::Document d) {
        ASSERT_TRUE(d);
        meta.ParseChestsRatesData(d->Root());
        ++downloads;
    });
    client->GetGameUnits([&](backend::Document d) {
        ASSERT_TRUE(d);
        auto documents = Items(d->Root());
        units.InitUnitsData(documents);
        ++downloads;
    });
    ASSERT_TRUE(FrameUntil([&] { return downloads == 3; }));
    FetchPlayer(*this, player);
}

std::string StoreText(const data::PlayerDB& store) {
    return store.playerID + "|" + io::RecordToText(*store.playerInfo) + io::RecordToText(*store.playerUnits) +
           io::RecordToText(*store.playerChests);
}

std::string GameClient::FreshDownloadText() {
    data::PlayerDB fresh;
    fresh.playerID = player.playerID;
    FetchPlayer(*this, fresh);
    return StoreText(fresh);
}

}  // namespace ombrel::online::testing
