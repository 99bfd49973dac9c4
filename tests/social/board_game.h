#pragma once
// The social page's rankings, battle lists and news as a player meets them: the game server's own
// rules in this process over a fresh data folder, other players on the same server, the backend
// client and stores filled by the start-up downloads, and the screens on a real interface drawn
// offscreen. Taps go through the journey driver's real pointer events.

#include "backend/backend_manager.h"
#include "backend/fake_backend.h"
#include "core/clock.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/resources_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "data/unit_pictures.h"
#include "driver.h"
#include "engine/runtime.h"
#include "engine/text/localization.h"
#include "engine/ui/interface.h"
#include "platform/reply_queue.h"
#include "server/game_config.h"
#include "server/game_service.h"
#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace ombrel::social {
class BoardsTabGUI;
class LeaderboardGUI;
class HordeLeaderboardGUI;
class HistoryGUI;
class TopHistoryGUI;
class SpecificHistoryGUI;
class CommunityGUI;
class EmailGUI;
}  // namespace ombrel::social

namespace ombrel::social::testing {

class InProcessServer final : public platform::BackendConnection {
public:
    using Stand = std::function<std::string(const protocol::EventRequest&)>;

    explicit InProcessServer(const std::filesystem::path& dataDir);

    void Start() override;
    void SetPushListener(platform::BackendPushListener* listener) override { listener_ = listener; }
    void Send(platform::BackendCall call, ReplyHandler onReply) override;
    void Poll() override { queue_.Deliver(listener_); }
    void Shutdown() override { queue_.Clear(); }

    // Answers an event the server does not serve yet with the given script data.
    void StandIn(std::string eventKey, Stand answer) { stands_[std::move(eventKey)] = std::move(answer); }
    // Every event sent, in order.
    std::vector<protocol::EventRequest> events;
    int Count(std::string_view key) const;
    server::GameService& Service() { return service_; }
    server::storage::Database& Database() { return db_; }
    const std::string& UserId() const { return user_; }

private:
    server::storage::Database db_;
    server::GameConfig config_;
    server::GameService service_;
    platform::ReplyQueue queue_;
    platform::BackendPushListener* listener_ = nullptr;
    std::string user_;
    std::map<std::string, Stand, std::less<>> stands_;
};

// The player's stores and the backend client, filled the way the game starts.
struct Stores {
    data::PlayerDB player;
    data::GameMetaDataDB meta;
    data::UnitDB units;
    data::ResourcesDB resources;
    data::UnitPictures pictures;
    data::SessionPersistentData session;
};

class MenuGame {
public:
    MenuGame();
    ~MenuGame();
    MenuGame(const MenuGame&) = delete;
    MenuGame& operator=(const MenuGame&) = delete;

    // Logs in and downloads everything; a failure stops the test.
    void Boot();
    // A second client of the same account, downloading afresh: what a new start would show.
    std::unique_ptr<Stores> Redownload();
    // Builds the social screens in the world and lets them start.
    void OpenMenus();
    // Another player on the same server, by device; returns their user id.
    std::string OtherPlayer(const std::string& device, const std::string& nickname);
    // An event answered by the server for a user, failing the test on an error.
    nlohmann::json Ask(const std::string& userId, const protocol::EventRequest& request);
    // A finished battle between two accounts (the guest a bot when empty): stars each, and the
    // replay the host stored, when asked for.
    std::string PlayBattle(const std::string& hostId, const std::string& guestId, int hostStars, int guestStars,
                           bool withReplay = false, const std::string& mode = "ONLINE");

    // Plays a journey script; returns the error text, empty when it passed.
    std::string Play(const std::string& script);
    void Frames(int count);
    void Skip(double seconds);
    // The same time in few, long frames.
    void Leap(double seconds);
    // Draws a frame into $OMBREL_SCREENSHOT_DIR/<name>.png, when screenshots are asked for.
    void Screenshot(const std::string& name);

    ManualClock& Clock() { return clock_; }
    InProcessServer& Server() { return *server_; }
    Stores& Data() { return *stores_; }
    backend::BackendManager& Backend() { return *backend_; }
    ui::Interface& Interface() { return *interface_; }
    BoardsTabGUI& Tab() { return *tab_; }
    LeaderboardGUI& Leaderboard() { return *leaderboard_; }
    HordeLeaderboardGUI& Horde() { return *horde_; }
    HistoryGUI& History() { return *history_; }
    TopHistoryGUI& ReplayTV() { return *tv_; }
    SpecificHistoryGUI& Friendly() { return *friendly_; }
    CommunityGUI& News() { return *news_; }
    EmailGUI& Email() { return *email_; }

private:
    struct Graphics;
    bool Draw(const std::filesystem::path& file);
    void Pump(const std::function<bool()>& done, const char* what);

    ManualClock clock_;
    ScopedClock scope_;
    std::filesystem::path dataDir_;
    std::unique_ptr<Graphics> graphics_;
    engine::Localization texts_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<ui::Interface> interface_;
    std::unique_ptr<InProcessServer> server_;
    backend::testing::FakeHttp http_;
    std::unique_ptr<Stores> stores_;
    std::unique_ptr<backend::BackendManager> backend_;
    BoardsTabGUI* tab_ = nullptr;
    LeaderboardGUI* leaderboard_ = nullptr;
    HordeLeaderboardGUI* horde_ = nullptr;
    HistoryGUI* history_ = nullptr;
    TopHistoryGUI* tv_ = nullptr;
    SpecificHistoryGUI* friendly_ = nullptr;
    CommunityGUI* news_ = nullptr;
    EmailGUI* email_ = nullptr;
    int battles_ = 0;
    // One driver for the whole game: it feeds the frame's input for as long as it lives.
    std::ostringstream driverOut_;
    std::unique_ptr<drive::Driver> driver_;
    Lifetime life_;
};

}  // namespace ombrel::social::testing
