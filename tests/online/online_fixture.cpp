#include "online/online_fixture.h"

#include "core/io/json_mapping.h"
#include "data/dynamic_data.h"
#include "platform/server_address.h"
#include "platform/websocket_connection.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

namespace ombrel::online::testing {

std::filesystem::path FreshFolder(const std::string& name) {
    auto folder =
        std::filesystem::temp_directory_path() /
        ("ombrel-online-" + name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

Online::Online() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    dataDir = FreshFolder(std::string(test->test_suite_name()) + "-" + test->name());
    server = std::make_unique<server::EmbeddedServer>(dataDir, OMBREL_GAME_DIR);
}

TappedConnection::TappedConnection(std::unique_ptr<platform::BackendConnection> inner)
    : inner_(std::move(inner)) {
    inner_->SetPushListener(this);
}
void TappedConnection::Send(platform::BackendCall call, ReplyHandler onReply) {
    if (!damageNextReply) return inner_->Send(std::move(call), std::move(onReply));
    inner_->Send(std::move(call), [damage = std::exchange(damageNextReply, {}),
                                   onReply = std::move(onReply)](platform::BackendReply reply) {
        damage(reply);
        onReply(std::move(reply));
    });
}
void TappedConnection::OnAvailability(bool available) {
    availability.push_back(available);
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
void TappedConnection::OnLoginResumed(const std::string& scriptDataJson) {
    if (listener_) listener_->OnLoginResumed(scriptDataJson);
}

GameClient::GameClient(std::uint16_t port, backend::BackendListeners listeners) {
    auto address = platform::ParseServerAddress("ws://127.0.0.1:" + std::to_string(port) + "/socket");
    connection = std::make_unique<TappedConnection>(platform::MakeWebSocketConnection(*address));
    http = platform::MakeCurlHttpClient();
    client = std::make_unique<backend::BackendManager>(
        *connection, *http, backend::BackendStores{player, meta, units, session}, listeners);
    pushes = std::make_unique<backend::InstantCommunications>(
        *client, backend::BackendStores{player, meta, units, session}, listeners, nullptr);
    client->SetPushedMessageListener(pushes.get());
}

GameClient::~GameClient() {
    client->SetPushedMessageListener(nullptr);
    pushes.reset();
    client.reset();
}

bool GameClient::FrameUntil(const std::function<bool()>& done) {
    for (int frame = 0; frame < 2500; ++frame) {
        client->Update();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

void GameClient::PastRepeatGuard() {
    std::this_thread::sleep_for(std::chrono::milliseconds(450));
    client->Update();
}

namespace {

std::vector<io::JsonIn> Items(const io::JsonIn& list) {
    std::vector<io::JsonIn> items;
    for (std::size_t i = 0; i < list.Size(); ++i)
        items.push_back(list.At(i));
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

// The fourth start-up download: the player's whole state, read as the start-up chain reads it.
void DownloadState(GameClient& game, data::PlayerDB& into, data::GameMetaDataDB& world) {
    bool read = false;
    game.client->GetEventsDynamicData([&](backend::Document d) {
        ASSERT_TRUE(d);
        data::ApplyDynamicData(d->Root(), into, world);
        read = true;
    });
    ASSERT_TRUE(game.FrameUntil([&] { return read; }));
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
    DownloadState(*this, player, meta);
}

namespace {

// A record that may be missing, as text.
template <class Record>
std::string Part(const char* name, const std::shared_ptr<Record>& record) {
    return std::string(name) + "=" + (record ? io::RecordToText(*record) : std::string("none")) + "\n";
}

// The countdown to the next mission refresh is the server's clock read at download time; the
// client leaves it as it came, so it is no part of the comparison.
std::string MissionsPart(const std::shared_ptr<protocol::PlayerMissions>& missions) {
    if (!missions) return Part("missions", missions);
    auto copy = std::make_shared<protocol::PlayerMissions>(*missions);
    copy->HoursToNextRefresh = copy->MinutesToNextRefresh = 0;
    return Part("missions", copy);
}

// The server notes the match a player last registered; registering answers with nothing and the
// client keeps no copy of it.
std::string InfoPart(const std::shared_ptr<protocol::PlayerInfo>& info) {
    if (!info) return Part("info", info);
    auto copy = std::make_shared<protocol::PlayerInfo>(*info);
    copy->LastMatchID.clear();
    copy->LastMatchTimeStamp = 0;
    return Part("info", copy);
}

// A friend's presence is the live news the server pushes, and the request and acceptance pushes
// bring none (the entry starts offline, or online for an acceptance), while the stored lists keep
// the moment's snapshot. Everything else of an entry must agree.
std::string FriendsPart(const std::shared_ptr<protocol::PlayerFriends>& friends) {
    if (!friends) return Part("friends", friends);
    auto copy = std::make_shared<protocol::PlayerFriends>(*friends);
    for (auto& entry : copy->PlayerFriendsReq) {
        entry.IsOnline = false;
        entry.LastConnectionDate.clear();
    }
    return Part("friends", copy);
}

// A member who joins while the player watches is built from the chat notice, which carries only
// the public fields below, and a pushed chat line is stored with the moment it arrived and no
// server number. What the notices carry must agree; the rest waits for the next squad download.
protocol::PlayerInfo NoticedMember(const protocol::PlayerInfo& member) {
    protocol::PlayerInfo noticed;
    noticed.PlayerID = member.PlayerID;
    noticed.NickName = member.NickName;
    noticed.Ranking = member.Ranking;
    noticed.CurrentArena = member.CurrentArena;
    noticed.Online = member.Online;
    noticed.InsideMatch = member.InsideMatch;
    noticed.SeasonPass = member.SeasonPass;
    noticed.SquadRank = member.SquadRank;
    return noticed;
}

std::string SquadPart(const std::shared_ptr<protocol::PlayerSquad>& squad) {
    if (!squad) return Part("squad", squad);
    auto copy = std::make_shared<protocol::PlayerSquad>(*squad);
    for (auto& member : copy->SquadMembers)
        member = NoticedMember(member);
    for (auto& line : copy->SquadMessages) {
        line.messageID.clear();
        line.messageTimestamp.clear();
    }
    return Part("squad", copy);
}

}  // namespace

std::string StoreText(const data::PlayerDB& store) {
    return store.playerID + "|" + InfoPart(store.playerInfo) + Part("units", store.playerUnits) +
           Part("chests", store.playerChests);
}

std::string WholeStoreText(const data::PlayerDB& store) {
    return StoreText(store) + MissionsPart(store.playerMissions) + FriendsPart(store.playerFriends) +
           SquadPart(store.playerSquad) + Part("events", store.playerEvents) +
           Part("medals", store.playerMedals) + Part("horde", store.playerHorde);
}

std::string GameClient::FreshDownloadText() {
    data::PlayerDB fresh;
    fresh.playerID = player.playerID;
    FetchPlayer(*this, fresh);
    return StoreText(fresh);
}

std::string GameClient::FreshWholeDownloadText() {
    data::PlayerDB fresh;
    fresh.playerID = player.playerID;
    data::GameMetaDataDB world;
    DownloadState(*this, fresh, world);
    return WholeStoreText(fresh);
}

}  // namespace ombrel::online::testing
