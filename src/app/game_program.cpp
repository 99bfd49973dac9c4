/*
 * Builds one whole game in a single Parts object, runs its frames and takes it down again. The
 * constructor installs the settings and texts, makes the interface, the server, the shell's
 * services and the battle, and loads the first scene last. From then on a frame passes through
 * callbacks on the runtime: the event source paces it and polls input, the pointer stage drops the
 * last frame's effects, and the draw stage paints the cameras with the interface over them. The
 * destructor undoes this wiring in a fixed order before the remaining members go.
 */
#include "app/game_program.h"

#include "app/battle_wiring.h"
#include "app/game_components.h"
#include "app/server_line.h"
#include "core/file_text.h"
#include "core/io/json_value.h"
#include "core/log.h"
#include "data/unit_db.h"
#include "engine/assets.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/input/sdl_input.h"
#include "engine/render/gl.h"
#include "engine/render/graphics.h"
#include "engine/render/interface_painter.h"
#include "engine/render/render_components.h"
#include "engine/render/render_target.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/window.h"
#include "engine/runtime.h"
#include "engine/scene/world.h"
#include "engine/settings/settings.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/localization.h"
#include "engine/text/typesetter.h"
#include "engine/ui/canvas.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout_library.h"
#include "meta/cards/card_portraits.h"
#include "platform/http_client.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_gateway.h"
#include "platform/services/games_sign_in.h"
#include "platform/services/link_opener.h"
#include "platform/services/notification_scheduler.h"
#include "platform/services/system_clipboard.h"
#include "server/embedded_server.h"
#include "shell/analytics_manager.h"
#include "shell/audio_manager.h"
#include "shell/debug_console.h"
#include "shell/device_id.h"
#include "shell/game_services.h"
#include "shell/messaging_gui.h"
#include "social/social_pushes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

namespace ombrel::app {
namespace {

// Runs in the Parts initialiser list, ahead of the members that take the folder's path. A folder
// that already exists is no error; one that cannot be made becomes a sentence that main prints
// before it exits with 1.
std::filesystem::path ProfileOf(const ProgramOptions& options) {
    auto folder = engine::Settings::ProfileFolder(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error)
        throw std::runtime_error("The profile folder " + folder.string() +
                                 " cannot be made: " + error.message());
    return folder;
}

std::unique_ptr<render::Window> OpenWindow(const ProgramOptions& options) {
    render::WindowOptions window;
    window.size = options.size;
    window.fullscreen = options.fullscreen;
    window.hidden = options.hiddenWindow;
    return std::make_unique<render::Window>(window);
}

// When frames are drawn only now and then, a screen that has just come up is drawn within this
// many frames all the same, once it has had a moment to fade in.
constexpr int kNewScreenDrawnWithin = 8;

// The screen canvases shown, in the interface's order (the ones that follow things in the world,
// such as health bars, come and go too often to count).
std::vector<const ui::Canvas*> ShownScreens(ui::Interface& interface) {
    // The draw stage only compares this list with the last frame's, so the pointers serve as
    // identities and are not followed later.
    std::vector<const ui::Canvas*> shown;
    for (const ui::Canvas* canvas : interface.Events().Canvases()) {
        if (canvas->Shown() && !canvas->IsWorldSpace()) shown.push_back(canvas);
    }
    return shown;
}

// A scene opened straight from the command line has not been through the launcher's downloads:
// the development viewers show the unit catalogue the game ships with instead.
void LoadShippedCatalogue(data::UnitDB& units) {
    const std::filesystem::path file = engine::Assets::Root() / "game" / "units.json";
    try {
        const io::JsonDocument document =
            io::JsonDocument::Parse(ReadWholeFile(file).value_or(""), file.filename().string());
        std::vector<io::JsonIn> list;
        for (std::size_t i = 0; i < document.Root().Size(); ++i)
            list.push_back(document.Root().At(i));
        units.InitUnitsData(list);
    } catch (const std::exception& error) {
        log::Error("The shipped unit catalogue cannot be read: " + std::string(error.what()));
    }
}

}  // namespace

// Members are built in the order they are declared and destroyed in reverse, and several
// initialisers read earlier members: the profile needs the options, the settings need the profile,
// and the glyph cache needs the fonts and the atlas of the graphics. Moving a declaration can hand
// a constructor something not yet built. Apart from the window, the unique_ptr members start empty
// and are filled in the GameProgram constructor, the server only when no other is chosen.
struct GameProgram::Parts {
    ProgramOptions options;
    Clock& clock;
    std::filesystem::path profile;
    engine::Settings settings;
    engine::Localization localization;
    std::unique_ptr<render::Window> window;
    engine::Runtime runtime;
    render::Graphics graphics;
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::GlyphCache glyphs{fonts, graphics.Atlas()};
    text::FontMeasure measure{typesetter};
    render::SpriteCatalogue catalogue{graphics.Sprites()};
    platform::services::SystemClipboard clipboard;
    audio::Mixer mixer;
    audio::SoundLibrary sounds{engine::Assets::Root() / "sounds"};
    std::unique_ptr<ui::Interface> interface;
    platform::services::AnalyticsGateway analytics;
    platform::services::LinkOpener links;
    platform::services::AdvertService adverts;
    platform::services::NotificationScheduler notifications;
    platform::services::GamesSignIn signIn;
    std::unique_ptr<server::EmbeddedServer> server;
    std::string serverUrl;
    std::unique_ptr<shell::GameServices> services;
    std::unique_ptr<BattleWiring> battle;
    render::DrawList drawList;
    std::unique_ptr<render::InterfacePainter> painter;
    // Each unit's card picture is rendered once and kept while the game runs.
    std::unique_ptr<cards::CardPortraits> portraits;
    // Set by Screenshot around its own draw, so that the draw stage paints even on a frame it
    // would have skipped.
    bool drawingScreenshot = false;
    std::chrono::steady_clock::time_point journeyFrameStarted;
    // Counts down to the next drawn frame; from 1 it reaches 0 on the first frame, which is
    // therefore drawn when drawing is on.
    int framesUntilDrawn = 1;
    // The screens up in the last frame, so that a new one is drawn soon after it shows.
    std::vector<const ui::Canvas*> shownScreens;
    // Passed with each callback added to the runtime's stages. As the last member it is destroyed
    // first, while the runtime and the graphics still exist.
    Lifetime life;

    Parts(ProgramOptions chosen, Clock& programClock)
        : options(std::move(chosen)),
          clock(programClock),
          profile(ProfileOf(options)),
          settings(profile),
          localization(engine::Assets::Root() / "texts", profile),
          window(OpenWindow(options)),
          runtime(clock),
          graphics(engine::Assets::Root()),
          analytics(profile / "analytics.jsonl"),
          // A journey's game opens no browser or mail program; it only keeps what it was asked to open.
          links(options.hiddenWindow
                    ? platform::services::LinkOpener::Handler([](const std::string&) { return true; })
                    : platform::services::LinkOpener::Handler{}),
          notifications(profile / "notifications.json"),
          signIn(profile / "games_identity.json") {}
};

// The callbacks set up here keep references into the Parts object. It sits on the heap and
// GameProgram cannot be copied, so those references hold until the destructor.
GameProgram::GameProgram(ProgramOptions options, Clock& clock)
    : parts_(std::make_unique<Parts>(std::move(options), clock)) {
    Parts& p = *parts_;
    engine::Settings::Install(&p.settings);
    engine::Localization::Install(&p.localization);
    if (p.options.language) {
        if (auto language = engine::Localization::FromName(*p.options.language))
            p.localization.SetLanguage(*language);
    }
    p.graphics.StartDrawing();
    p.portraits = std::make_unique<cards::CardPortraits>(*p.graphics.Scenes(), *p.graphics.Interface(),
                                                         p.graphics.Models());
    p.runtime.Input().SetScreenSize(p.window->DrawableSize());
    if (const auto dpi = p.window->Dpi()) {
        p.runtime.Input().SetDpi(*dpi);
        log::Info("The screen has " + std::to_string(static_cast<int>(std::lround(*dpi))) + " dots an inch.");
    } else {
        log::Info("The display does not tell its density; reckoning with " +
                  std::to_string(static_cast<int>(engine::input::Input::kDefaultDpi)) + " dots an inch.");
    }
    p.runtime.SetEventSource([&p](engine::input::Input& input) {
        // With 5000 microseconds, a frame that started at 100 ms is due to end at 105 ms. Arriving
        // at 103 ms, the thread sleeps and the next frame counts from 105; arriving at 107 ms, it
        // does not sleep and the next counts from 107, so lost time is not made up by shorter
        // frames later. Zero turns the pacing off.
        if (p.options.journeyFrameMicroseconds > 0) {
            // A frame whose own work took that long already gave the server its time.
            const auto now = std::chrono::steady_clock::now();
            const auto due =
                p.journeyFrameStarted + std::chrono::microseconds(p.options.journeyFrameMicroseconds);
            if (now < due) std::this_thread::sleep_until(due);
            p.journeyFrameStarted = std::max(now, due);
        }
        engine::input::PollSdl(input);
        input.SetScreenSize(p.window->DrawableSize());
    });

    ui::UiServices ui;
    ui.text = &p.measure;
    ui.sprites = &p.catalogue;
    ui.clipboard = &p.clipboard;
    ui.playSound = [](std::string_view sound) {
        // The interface is made before the services and outlives them in the destructor, so a
        // sound can be asked for while there are none; it is then dropped.
        if (shell::GameServices::Exists()) shell::AudioManager::Instance().PlayInterfaceSound(sound, 0.4f);
    };
    ui.findText = [](std::string_view term) { return engine::Localization::Instance().Find(term); };
    ui.openLink = [&p](std::string_view address) { return p.links.OpenWeb(address); };
    ui.copied = [] { shell::MessagingGUI::ShowMessage(shell::E_Messages::ID_COPIED); };
    p.interface = std::make_unique<ui::Interface>(
        p.runtime, ui::LayoutLibrary::Create(engine::Assets::Root() / "ui", ui));
    p.painter =
        std::make_unique<render::InterfacePainter>(p.drawList, p.graphics.Sprites(), p.typesetter, p.glyphs);

    if (p.options.server) {
        p.serverUrl = *p.options.server;
    } else {
        p.server =
            std::make_unique<server::EmbeddedServer>(p.profile / "server", engine::Assets::Root() / "game");
        // The port is asked of the server once it is made, since none is chosen here; the backend
        // line and the battle's room service both use this address.
        p.serverUrl = "ws://127.0.0.1:" + std::to_string(p.server->Port()) + "/";
        log::Info("Playing on the game's own server at " + p.serverUrl);
    }
    shell::AnalyticsManager::Install(&p.analytics);

    shell::GameServicesSetup setup;
    setup.runtime = &p.runtime;
    setup.mixer = &p.mixer;
    setup.sounds = &p.sounds;
    setup.analytics = &p.analytics;
    setup.links = &p.links;
    setup.adverts = &p.adverts;
    setup.notifications = &p.notifications;
    setup.signIn = &p.signIn;
    setup.connect = [url = p.serverUrl] { return MakeServerLine(url); };
    setup.http = [] { return platform::MakeCurlHttpClient(); };
    setup.spriteExists = [&p](std::string_view name) { return p.graphics.Sprites().Exists(name); };
    setup.match = &social::PushRouter();
    setup.deviceId = shell::LoadOrCreateDeviceId(p.profile);
    setup.profileFolder = p.profile;
    setup.developmentBuild = p.options.development;
    setup.botTraining = p.options.botTraining;
    p.services = std::make_unique<shell::GameServices>(std::move(setup));
    // The portraits are looked up through p at each call, so the battle must be gone before they
    // are; the destructor keeps to that.
    p.battle = std::make_unique<BattleWiring>(
        p.runtime, p.graphics, *p.services, p.serverUrl,
        [&p](const std::string& unitId) { return p.portraits->Texture(unitId); });

    // Must come before LoadScene below, since scene files name the components they hold.
    RegisterGameComponents(p.runtime.GetWorld().Types(), p.graphics, *p.portraits);
    // Each frame starts without the pieces of the last one, drawn or not; an undrawn frame keeps its
    // own until then, for a screenshot taken after it.
    p.runtime.pointerStage.Add(p.life, [&p](engine::input::Input&) { p.graphics.DropFrameEffects(); });
    p.runtime.drawStage.Add(p.life, [this] {
        Parts& parts = *parts_;
        // Zero or a negative number counts as 1, which draws each frame and needs no watch for new
        // screens.
        const int drawEvery = std::max(parts.options.drawOneFrameIn, 1);
        if (parts.options.drawFrames && drawEvery > 1) {
            std::vector<const ui::Canvas*> screens = ShownScreens(*parts.interface);
            // Any difference counts, a closed screen as much as a new one. If 60 frames were left,
            // the countdown drops to 8, the decrement below makes it 7, and the draw comes seven
            // frames after this one. A draw that was already nearer, say at 3, keeps its place.
            if (screens != parts.shownScreens) {
                parts.shownScreens = std::move(screens);
                parts.framesUntilDrawn = std::min(parts.framesUntilDrawn, kNewScreenDrawnWithin);
            }
        }
        // While drawFrames is off the && skips the decrement, so the countdown stands still. With
        // one frame in 3 drawn, it is set to 3 after a draw and runs 2, 1, 0, so the third frame
        // is the next one drawn.
        const bool drawn = parts.options.drawFrames && --parts.framesUntilDrawn <= 0;
        if (!drawn && !parts.drawingScreenshot) {
            // Undrawn, the interface is still laid out as the frame ends, so that what a journey
            // taps next is where a drawn frame would show it.
            parts.interface->LayOut();
            return;
        }
        parts.framesUntilDrawn = drawEvery;
        const glm::ivec2 drawable = parts.window->DrawableSize();
        render::RenderTarget::BindWindow(drawable);
        glClearColor(0.055f, 0.086f, 0.188f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        parts.graphics.DrawCameras(drawable);
        parts.drawList.Clear();
        // The interface is 1920 units wide on any window and its height follows the window's
        // shape: 1280x720 pixels give a scale of 0.667 and an extent of 1920 by 1080, while
        // 1600x1200 give 0.833 and 1920 by 1440. The painter and the glyph cache are given the
        // same scale and must stay in step.
        const float scale = static_cast<float>(drawable.x) / 1920.0f;
        parts.painter->SetPixelScale(scale);
        parts.glyphs.SetPixelScale(scale);
        parts.interface->Paint(*parts.painter);
        const glm::vec2 extent{1920.0f,
                               1920.0f * static_cast<float>(drawable.y) / static_cast<float>(drawable.x)};
        parts.graphics.Interface()->Draw(parts.drawList, extent, {{0, 0}, drawable});
    });
    if (p.options.scene) {
        LoadShippedCatalogue(p.services->Units());
        // The launcher, which makes the console of a development run, is skipped.
        shell::DebugConsole::Initialize(p.runtime.GetWorld());
    }
    p.runtime.GetWorld().LoadScene(p.options.scene.value_or("Launcher"));
}

// The world's components go first, while the services, battle and portraits still exist; then the
// battle, which was given the services and asks for portraits; then those two. The installed
// pointers are cleared before the settings, texts and analytics they point to are destroyed with
// the remaining members. The embedded server is one of these, so it is still there while the
// services shut down.
GameProgram::~GameProgram() {
    Parts& p = *parts_;
    p.runtime.GetWorld().Clear();
    p.battle.reset();
    p.services.reset();
    p.portraits.reset();
    shell::AnalyticsManager::Install(nullptr);
    p.interface.reset();
    engine::Localization::Install(nullptr);
    engine::Settings::Install(nullptr);
}

// Presenting is added only here, after the constructor's drawing callback, so a game on which Run
// is not called draws without presenting. Call it once: a second call would add a second Present
// to each frame.
void GameProgram::Run() {
    Parts& p = *parts_;
    p.runtime.drawStage.Add(p.life, [&p] { p.window->Present(); });
    p.runtime.Run();
}

engine::Runtime& GameProgram::Runtime() {
    return parts_->runtime;
}
ui::Interface& GameProgram::Interface() {
    return *parts_->interface;
}
shell::GameServices& GameProgram::Services() {
    return *parts_->services;
}
platform::services::AnalyticsGateway& GameProgram::Analytics() {
    return parts_->analytics;
}
platform::services::LinkOpener& GameProgram::Links() {
    return parts_->links;
}
const std::filesystem::path& GameProgram::ProfileFolder() const {
    return parts_->profile;
}

// Invokes the draw stage by itself and then reads the window's pixels back. The current frame's
// effects are still there, because it is the next pointer stage that drops them. Returns false,
// after logging the reason, when the PNG cannot be saved.
bool GameProgram::Screenshot(const std::filesystem::path& file) {
    Parts& p = *parts_;
    p.drawingScreenshot = true;
    p.runtime.drawStage.Invoke();
    p.drawingScreenshot = false;
    const render::Image image = render::ReadPixels(p.window->DrawableSize());
    try {
        image.SavePng(file);
    } catch (const std::exception& error) {
        log::Error(std::string("The screenshot could not be saved: ") + error.what());
        return false;
    }
    return true;
}

}  // namespace ombrel::app
