/*
 * Runs the real menus against the game server's own code in one process, with a database in a
 * temporary folder. A request from the menus goes through the backend client to
 * InProcessServer::Send, which queues the answer; callers then run frames until their callback has
 * fired. Boot fills the stores and the shared Services(), so it has to come before a page is
 * opened. The client, the menus and the tests work on the same stores, while Redownload builds
 * separate ones from what the server holds. Scripts and plain frames both go through the driver.
 */
#include "menu_game.h"

#include "engine/gl_fixture.h"
#include "engine/render/interface_painter.h"
#include "engine/render/model_library.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/renderer_3d.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/scene_object.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/typesetter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout_library.h"
#include "meta/cards/card_portraits.h"
#include "meta/cards/chest_pop_up_gui.h"
#include "meta/cards/chest_slots_gui.h"
#include "meta/cards/currencies_reward_gui.h"
#include "meta/cards/deck_menu_gui.h"
#include "meta/cards/menu_services.h"
#include "meta/cards/open_chest_gui.h"
#include "meta/cards/unit_info_gui.h"
#include "protocol/envelope.h"
#include "script.h"
#include "server/storage/player_store.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <sstream>

#include <unistd.h>

namespace ombrel::cards::testing {
namespace {

const std::filesystem::path kAssets = OMBREL_ASSET_DIR;

// The process id keeps test programs running side by side apart, and the counter does so for games
// within one process: process 4242 gets ombrel-menus-4242-0, then ombrel-menus-4242-1. Removing
// the folder first matters when a process id comes round again and an old folder still has that
// name.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto folder = std::filesystem::temp_directory_path() /
                  ("ombrel-menus-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

// Success passes the script data on unchanged. An error becomes JSON text with its code and
// message, the same form Send uses for requests it doesn't support.
platform::BackendReply ToClient(const protocol::wire::Reply& reply) {
    if (!reply.error) return platform::BackendReply::Success(reply.scriptData);
    return platform::BackendReply::Failure(
        nlohmann::json{{"code", reply.error->code}, {"message", reply.error->message}}.dump());
}

// Steps the backend client first in every frame, as the game's loop does.
class BackendPump : public engine::Component {
public:
    // Holds only a reference, so the manager must outlive this component; the MenuGame destructor
    // clears the world before it destroys the manager.
    explicit BackendPump(backend::BackendManager& backend) : backend_(backend) {}

protected:
    void OnUpdate() override { backend_.Update(); }

private:
    backend::BackendManager& backend_;
};

// The parsers of the game's meta data and units take a list of entries, not the array itself. An
// empty array gives an empty list.
std::vector<io::JsonIn> Elements(const io::JsonIn& root) {
    std::vector<io::JsonIn> list;
    for (std::size_t i = 0; i < root.Size(); ++i)
        list.push_back(root.At(i));
    return list;
}

}  // namespace

// ---- the server in this process

InProcessServer::InProcessServer(const std::filesystem::path& dataDir)
    : db_(dataDir), config_(server::GameConfig::Load(kAssets / "game")), service_(db_, config_, true) {}

void InProcessServer::Start() {
    queue_.PostPush([](platform::BackendPushListener& listener) { listener.OnAvailability(true); });
}

// Counts only what came through Send, including events answered by a stand. Events that Redownload
// and WinBattle hand straight to the service are not in the list.
int InProcessServer::Count(std::string_view key) const {
    int n = 0;
    for (const auto& e : events)
        n += e.Key() == key ? 1 : 0;
    return n;
}

// Every path posts one reply under the id registered here, so no handler is left waiting. The
// login stores the user for whom later events are handled and therefore has to come first.
void InProcessServer::Send(platform::BackendCall call, ReplyHandler onReply) {
    const std::int64_t id = queue_.Register(std::move(onReply));
    if (const auto* login = std::get_if<platform::DeviceLogin>(&call)) {
        const server::Login account = service_.Authenticate(login->deviceId);
        user_ = account.userId;
        queue_.PostReply(id,
                         platform::BackendReply::Success(nlohmann::json{{"userId", account.userId}}.dump()));
        return;
    }
    if (const auto* event = std::get_if<protocol::EventRequest>(&call)) {
        events.push_back(*event);
        // A stand replaces the service for its key: its text goes back as a success and the
        // service never sees the event, though it has already been recorded for Count.
        if (auto stand = stands_.find(event->Key()); stand != stands_.end()) {
            queue_.PostReply(id, platform::BackendReply::Success(stand->second(*event)));
            return;
        }
        queue_.PostReply(id, ToClient(service_.Handle(user_, id, *event).reply));
        return;
    }
    queue_.PostReply(
        id, platform::BackendReply::Failure(R"({"code":"UNSUPPORTED","message":"no transfers here"})"));
}

// ---- drawing

struct MenuGame::Graphics {
    // The order of these members matters: each is built from ones above it and destroyed before
    // them. The atlas comes first because the renderers, the sprites and the glyph cache all take
    // it.
    render::TextureAtlas atlas;
    render::Renderer2D renderer{atlas};
    render::SpriteLibrary sprites{kAssets / "sprites", atlas};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::GlyphCache glyphs{fonts, atlas};
    text::FontMeasure measure{typesetter};
    render::SpriteCatalogue catalogue{sprites};
    render::Renderer3D renderer3D{atlas};
    render::ModelLibrary models{kAssets / "models"};
    CardPortraits portraits{renderer3D, renderer, models};
};

MenuGame::MenuGame() : scope_(clock_), dataDir_(FreshFolder()), texts_(kAssets / "texts", std::nullopt) {
    // The window brings the GL context, so it has to exist before the atlas and renderers in
    // Graphics are made.
    ombrel::testing::TestWindow();
    graphics_ = std::make_unique<Graphics>();
    engine::Localization::Install(&texts_);
    runtime_ = std::make_unique<engine::Runtime>(clock_);
    ui::UiServices services;
    services.text = &graphics_->measure;
    services.sprites = &graphics_->catalogue;
    services.findText = [this](std::string_view term) { return texts_.Find(term); };
    interface_ =
        std::make_unique<ui::Interface>(*runtime_, ui::LayoutLibrary::Create(kAssets / "ui", services));
    server_ = std::make_unique<InProcessServer>(dataDir_ / "server");
    stores_ = std::make_unique<Stores>();
    // The manager is given the stores' parts that Boot fills and Services() points to, so a test
    // that changes them through Data() changes what the menus read.
    backend_ = std::make_unique<backend::BackendManager>(
        *server_, http_,
        backend::BackendStores{stores_->player, stores_->meta, stores_->units, stores_->session},
        backend::BackendListeners{.deck = &deckPlacement_});
    runtime_->GetWorld().Create("Backend").Add<BackendPump>(*backend_);
    drive::DrivenGame driven{*runtime_, clock_, *interface_,
                             [this](const std::filesystem::path& file) { return Draw(file); }};
    driver_ = std::make_unique<drive::Driver>(driven, driverOut_, "journey");
}

MenuGame::~MenuGame() {
    // Services() outlives this game, so its pointers are emptied before what they point to goes.
    // Components destroyed by Clear therefore find no services. The world is cleared before the
    // manager because the pump refers to it, and Localization lets go of texts_ before that member
    // is destroyed.
    Services() = MenuServices{};
    runtime_->SetEventSource(nullptr);
    driver_.reset();
    runtime_->GetWorld().Clear();
    backend_.reset();
    engine::Localization::Install(nullptr);
}

// The client's word that a chest put a card into the decks. With no deck page registered it is
// dropped.
void MenuGame::DeckPagePlacement::PlaceCardWhenEmpty(const std::string& unitId, bool inAllDecks) {
    if (auto* deck = Screens().deck) deck->PlaceCardWhenEmpty(unitId, inAllDecks);
}

// Tests done before each frame, so an answer already there costs no frame, and gives up after 600.
// The assertion returns from Pump alone: a timeout is recorded as a failure, but the caller
// carries on.
void MenuGame::Pump(const std::function<bool()>& done, const char* what) {
    for (int i = 0; i < 600 && !done(); ++i)
        Frames(1);
    ASSERT_TRUE(done()) << "no answer for " << what;
}

// The data folder is new for each game, so this fixed device id meets an empty database at the
// first login. A refused login leaves the flag false and shows up as a timeout.
void MenuGame::LogIn() {
    bool logged = false;
    backend_->DeviceAuth("journey-device-000000000001", [&](bool ok) { logged = ok; });
    Pump([&] { return logged; }, "the login");
}

void MenuGame::Boot() {
    bool ready = false;
    backend_->Init([&](bool ok) { ready = ok; });
    Pump([&] { return ready; }, "the availability check");
    LogIn();
    // Must equal the number of downloads requested below. With one too many Pump would time out;
    // with one too few it could return before the last store is filled.
    int left = 6;
    // The handlers run after take has returned, so each keeps its own copy of parse. The reference
    // to left holds because Pump waits inside this function. A missing document returns before the
    // countdown, so the wait then fails.
    auto take = [&](auto parse) {
        return [&left, parse](const backend::Document& doc) {
            ASSERT_TRUE(doc.has_value());
            parse(doc->Root());
            --left;
        };
    };
    Stores& s = *stores_;
    backend_->GetGameMetaData(
        take([&s](const io::JsonIn& root) { s.meta.ParseGameMetaData(Elements(root)); }));
    backend_->GetChestsRatesData(take([&s](const io::JsonIn& root) { s.meta.ParseChestsRatesData(root); }));
    backend_->GetGameUnits(take([&s](const io::JsonIn& root) { s.units.InitUnitsData(Elements(root)); }));
    backend_->GetPlayerInfo(take([&s](const io::JsonIn& root) { s.player.ParsePlayerInfoData(root); }));
    backend_->GetPlayerChests(take([&s](const io::JsonIn& root) { s.player.ParsePlayerChestsData(root); }));
    backend_->GetPlayerUnits(take([&s](const io::JsonIn& root) { s.player.ParsePlayerUnitsData(root); }));
    Pump([&] { return left == 0; }, "the start-up downloads");
    // The shop isn't among the downloads; an empty one keeps the pointer from being null.
    s.player.playerShop = std::make_shared<protocol::PlayerShop>();
    // Sprite paths come without an extension: "a/b" is looked up as sprites/a/b.svg.
    const auto exists = [](std::string_view path) {
        return std::filesystem::exists(kAssets / "sprites" / (std::string(path) + ".svg"));
    };
    // Works from the downloaded meta data, so it has to follow the wait above. An exception
    // becomes a test failure and the boot continues.
    try {
        s.resources.InitLoadResources(s.meta, exists);
    } catch (const std::exception& e) {
        ADD_FAILURE() << "resources: " << e.what();
    }
    s.pictures.Load(s.units, exists);
    MenuServices& m = Services();
    // Starting from a blank set means that a service not assigned below is empty, not left over
    // from an earlier game.
    m = MenuServices{};
    m.backend = backend_.get();
    m.player = &s.player;
    m.meta = &s.meta;
    m.units = &s.units;
    m.resources = &s.resources;
    m.pictures = &s.pictures;
    m.session = &s.session;
    m.portraitTexture = [this](const std::string& id) { return graphics_->portraits.Texture(id); };
}

// Asks the service directly, so no frames run, Count stays the same and the stores on screen are
// untouched. Only the player's info, chests and units are filled; the meta and unit stores of the
// result remain empty. Needs a logged-in user.
std::unique_ptr<Stores> MenuGame::Redownload() {
    auto fresh = std::make_unique<Stores>();
    auto info =
        server_->Service().Handle(server_->UserId(), 1, protocol::EventRequest("GetPlayerInfo")).reply;
    auto chests =
        server_->Service().Handle(server_->UserId(), 2, protocol::EventRequest("GetPlayerChests")).reply;
    auto units =
        server_->Service().Handle(server_->UserId(), 3, protocol::EventRequest("GetPlayerUnits")).reply;
    // The parsed document is a temporary that lives only until this statement ends, so the store
    // can't keep views into it.
    fresh->player.ParsePlayerInfoData(
        io::JsonDocument::Parse(info.scriptData, "info").Root().Get("PlayerInfoData"));
    fresh->player.ParsePlayerChestsData(
        io::JsonDocument::Parse(chests.scriptData, "chests").Root().Get("PlayerChestsData"));
    fresh->player.ParsePlayerUnitsData(
        io::JsonDocument::Parse(units.scriptData, "units").Root().Get("PlayerUnitsData"));
    return fresh;
}

// The world owns these components; the members only point to them for the accessors. The two
// frames let them start before a test touches them.
void MenuGame::OpenMenus() {
    engine::SceneObject& menus = runtime_->GetWorld().Create("Menus");
    counters_ = &menus.Add<CurrenciesRewardGUI>();
    slots_ = &menus.Add<ChestSlotsGUI>();
    popUp_ = &menus.Add<ChestPopUpGUI>();
    openChest_ = &menus.Add<OpenChestGUI>();
    Frames(2);
}

// Sets counters_ but none of the chest members that OpenMenus sets. The reference returned is good
// until the world drops the page.
DeckMenuGUI& MenuGame::OpenDeckPage() {
    engine::SceneObject& page = runtime_->GetWorld().Create("DeckPage");
    counters_ = &page.Add<CurrenciesRewardGUI>();
    auto& deck = page.Add<DeckMenuGUI>();
    page.Add<UnitInfoGUI>();
    Frames(3);
    return deck;
}

engine::SceneObject& MenuGame::CreateObject(const std::string& name) {
    return runtime_->GetWorld().Create(name);
}

// Changes the server's copy only; the client's stores keep the old values until something is
// downloaded again. If the player isn't found, the assertion leaves the lambda before anything is
// edited or saved.
void MenuGame::EditPlayer(const std::function<void(nlohmann::json&)>& edit) {
    auto& db = server_->Database();
    db.Transact([&] {
        server::storage::PlayerStore store(db);
        auto row = store.LoadPlayer(server_->UserId());
        ASSERT_TRUE(row.has_value());
        auto document = nlohmann::json::parse(row->document);
        edit(document);
        row->document = document.dump();
        store.SavePlayer(*row);
    });
}

// Unlike Redownload, this goes through the client and overwrites the live store's units, which is
// how cards changed by EditPlayer reach the menus.
void MenuGame::RedownloadUnits() {
    bool done = false;
    backend_->GetPlayerUnits([&](const backend::Document& doc) {
        ASSERT_TRUE(doc.has_value());
        stores_->player.ParsePlayerUnitsData(doc->Root());
        done = true;
    });
    Pump([&] { return done; }, "the cards' download");
}

// The battle is set up and the other side joined by direct calls to the service; only the result
// goes through the client and needs frames. The same match id ties the three together, so their
// order and the id must stay in step.
void MenuGame::WinBattle() {
    auto& service = server_->Service();
    const std::string match = "journey-match-" + std::to_string(clock_.UtcMilliseconds());
    protocol::EventRequest set("SET_PLAYER_BATTLE");
    set.Set("MATCH_ID", match).Set("GAME_MODE", "ONLINE").Set("GAME_SUBMODE", "NONE").Set("DECK_ID", 0);
    ASSERT_FALSE(service.Handle(server_->UserId(), 1, set).reply.error);
    protocol::EventRequest joined("UPDATE_BATTLE_PLAYER_JOINED");
    joined.Set("IS_PLAYER", 0).Set("MATCH_ID", match).Set("GAME_MODE", "ONLINE");
    ASSERT_FALSE(service.Handle(server_->UserId(), 2, joined).reply.error);
    bool done = false;
    backend_->SetMatchResultGetRewards("ONLINE", 3, 0, match, 0, 0,
                                       [&](std::optional<protocol::BattleResultOutputData> result) {
                                           ASSERT_TRUE(result.has_value());
                                           stores_->session.LastBattleResult = *result;
                                           done = true;
                                       });
    Pump([&] { return done; }, "the battle's result");
}

// ---- playing

void MenuGame::Frames(int count) {
    for (int i = 0; i < count; ++i)
        driver_->Frame();
}

// Time passes frame by frame, so everything on screen is stepped along the way. The count is cut
// down to whole frames: if a frame were 0.02 seconds, 0.05 would run two, and anything shorter
// than a frame none.
void MenuGame::Skip(double seconds) {
    Frames(static_cast<int>(seconds / drive::Driver::kFrameSeconds));
}

// Returns an empty string on success, so a test compares with "" and a failure prints the reason.
// Output of earlier scripts is cleared first, leaving only this one's after the error. Other
// exceptions than DriveError pass through.
std::string MenuGame::Play(const std::string& script) {
    std::istringstream in(script);
    driverOut_.str("");
    try {
        driver_->Run(drive::ReadScript(in, "journey"));
    } catch (const drive::DriveError& error) {
        return std::string(error.what()) + "\n" + driverOut_.str();
    }
    return "";
}

bool MenuGame::Draw(const std::filesystem::path& file) {
    const glm::ivec2 screen{1280, 720};
    render::DrawList list;
    render::InterfacePainter painter(list, graphics_->sprites, graphics_->typesetter, graphics_->glyphs);
    // The interface is laid out 1920 units wide and drawn 1280 pixels wide, a scale of about
    // 0.667: a widget of 300 units covers 200 pixels. Painter and glyph cache must get the same
    // value, or text would be prepared for another size than it is drawn at.
    const float scale = static_cast<float>(screen.x) / 1920.0f;
    painter.SetPixelScale(scale);
    graphics_->glyphs.SetPixelScale(scale);
    interface_->Paint(painter);
    render::RenderTarget target(screen, false);
    // glClear acts on whatever is bound, so the target is bound before the clear and the drawing.
    target.Bind();
    glClearColor(0.055f, 0.086f, 0.19f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    graphics_->renderer.Draw(list, {1920.0f, 1080.0f}, {{0, 0}, screen});
    const render::Image image = target.Read();
    // Makes the window the drawing target again, since this one is destroyed on return.
    render::RenderTarget::BindWindow(ombrel::testing::TestWindow().DrawableSize());
    image.SavePng(file);
    return true;
}

// Without a screenshot folder nothing is drawn, so the calls in the tests cost next to nothing in
// an ordinary run.
void MenuGame::Screenshot(const std::string& name) {
    if (auto folder = ombrel::testing::ScreenshotFolder()) Draw(*folder / (name + ".png"));
}

}  // namespace ombrel::cards::testing
