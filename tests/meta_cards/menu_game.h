#pragma once
// The menus as a player meets them, for journeys: the game server's own rules in this process
// over a fresh data folder, the backend client and stores filled by the start-up downloads, and
// the card screens on a real interface drawn offscreen. Taps go through the journey driver's real
// pointer events. A journey sets up what it needs by editing the player's stored document, as the
// server keeps it; events the server does not serve can be given a stand-in answer.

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

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace ombrel::cards {
class ChestSlotsGUI;
class ChestPopUpGUI;
class OpenChestGUI;
class CurrenciesRewardGUI;
class DeckMenuGUI;
}  // namespace ombrel::cards

namespace ombrel::cards::testing {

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
    // Logs the same device in again, as each start does.
    void LogIn();
    // A second client of the same account, downloading afresh: what a new start would show.
    std::unique_ptr<Stores> Redownload();
    // Builds the menu's card screens in the world and lets them start.
    void OpenMenus();
    // Builds the deck page alone, as the pager shows it.
    DeckMenuGUI& OpenDeckPage();

    // Plays a journey script; returns the error text, empty when it passed.
    std::string Play(const std::string& script);
    void Frames(int count);
    void Skip(double seconds);
    // Draws a frame into $OMBREL_SCREENSHOT_DIR/<name>.png, when screenshots are asked for.
    void Screenshot(const std::string& name);

    ManualClock& Clock() { return clock_; }
    engine::Runtime& Runtime() { return *runtime_; }
    InProcessServer& Server() { return *server_; }
    Stores& Data() { return *stores_; }
    backend::BackendManager& Backend() { return *backend_; }
    ui::Interface& Interface() { return *interface_; }
    ChestSlotsGUI& ChestSlots() { return *slots_; }
    ChestPopUpGUI& ChestPopUp() { return *popUp_; }
    OpenChestGUI& OpenChest() { return *openChest_; }
    CurrenciesRewardGUI& Counters() { return *counters_; }

    // A bare object of the menu's world, for screens a journey adds itself.
    engine::SceneObject& CreateObject(const std::string& name);

    // Changes the player's document as the server stores it; the client sees it on its next download.
    void EditPlayer(const std::function<void(nlohmann::json& document)>& edit);
    // Downloads the player's cards and decks again into the client's store.
    void RedownloadUnits();
    // Wins a battle on the server, as the match would report it, so a chest lands in a slot.
    void WinBattle();

private:
    struct Graphics;
    // As the program wires it: cards a chest put into the decks reach the deck page, if one is shown.
    struct DeckPagePlacement final : data::DeckPlacementListener {
        void PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) override;
    };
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
    DeckPagePlacement deckPlacement_;
    std::unique_ptr<backend::BackendManager> backend_;
    ChestSlotsGUI* slots_ = nullptr;
    ChestPopUpGUI* popUp_ = nullptr;
    OpenChestGUI* openChest_ = nullptr;
    CurrenciesRewardGUI* counters_ = nullptr;
    // One driver for the whole game: it feeds the frame's input for as long as it lives.
    std::ostringstream driverOut_;
    std::unique_ptr<drive::Driver> driver_;
    Lifetime life_;
};

}  // namespace ombrel::cards::testing
