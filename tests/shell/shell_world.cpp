/*
 * Runs the game's runtime, interface and services without a window, so that tests can drive whole
 * scenes. The constructor installs the shared settings, localization and analytics, builds the
 * interface and the services on top, and registers the component types; the destructor takes this
 * apart again. Tests then load a scene, pass time with Frames() or Play(), and act through Tap()
 * and Back(), which push input and run frames themselves. Results are read from the widgets laid
 * out in the last frame and from the recorded analytics. Only one world should exist at a time,
 * because the installed instances are shared by the whole process.
 */
#include "shell_world.h"

#include "shell/debug_show_clicked_item.h"

#include "battleview/battleview_components.h"
#include "engine/assets.h"
#include "engine/input/input_event.h"
#include "engine/render/render_components.h"
#include "engine/scene/world.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/painter.h"
#include "engine/ui/widget.h"
#include "match/match_components.h"
#include "meta/cards/cards_components.h"
#include "meta/progression/progression_components.h"
#include "shell/analytics_manager.h"
#include "shell/debug_show_clicked_item.h"
#include "shell/menu_wiring.h"
#include "shell/shell_components.h"
#include "social/social_components.h"

#include <algorithm>
#include <stdexcept>

namespace ombrel::shell::testing {
namespace {

// Lays the canvases out each frame, as drawing does in the game, without drawing anything.
class LayoutOnly final : public ui::Painter {
public:
    void Image(const ui::ImageDraw&) override {}
    void Text(const ui::TextDraw&) override {}
    void Texture(const ui::TextureDraw&) override {}
    void PushClip(const ui::Rect&, float = 0) override {}
    void PopClip() override {}
};

}  // namespace

ShellWorld::ShellWorld(std::optional<std::filesystem::path> gamesIdentity, bool developmentRun)
    : localization_(engine::Assets::Root() / "texts", std::nullopt),
      graphics_(engine::Assets::Root()),
      sounds_(engine::Assets::Root() / "sounds"),
      signIn_(std::move(gamesIdentity)) {
    // These are pointers to members, not copies, so the destructor has to withdraw them before the
    // members go.
    engine::Settings::Install(&settings_);
    engine::Localization::Install(&localization_);
    // A fixed language keeps the texts that tests compare the same on every machine.
    localization_.SetLanguage(engine::Language::English);
    runtime_.Input().SetScreenSize({1920, 1080});
    ui::UiServices ui;
    ui.text = &measure_;
    ui.sprites = &catalogue_;
    // Looks the localization up at each call, so it must be installed before the layouts are
    // created and stay until the interface is gone.
    ui.findText = [](std::string_view term) { return engine::Localization::Instance().Find(term); };
    interface_ = std::make_unique<ui::Interface>(
        runtime_, ui::LayoutLibrary::Create(engine::Assets::Root() / "ui", ui));
    AnalyticsManager::Install(&analytics_);

    GameServicesSetup setup;
    setup.runtime = &runtime_;
    setup.mixer = &mixer_;
    setup.sounds = &sounds_;
    setup.analytics = &analytics_;
    setup.links = &links_;
    setup.adverts = &adverts_;
    setup.notifications = &notifications_;
    setup.signIn = &signIn_;
    // The services own the connection, and only a plain pointer is kept here. After a restart the
    // last entry is the one to use; the older ones serve only for the count. Line() therefore
    // needs at least one connection to have been made.
    setup.connect = [this] {
        auto line = std::make_unique<backend::testing::FakeConnection>();
        lines_.push_back(line.get());
        return line;
    };
    setup.http = [] { return std::make_unique<backend::testing::FakeHttp>(); };
    setup.spriteExists = [this](std::string_view name) { return graphics_.Sprites().Exists(name); };
    setup.deviceId = "0123456789abcdef0123456789abcdef";
    setup.profileFolder = std::filesystem::temp_directory_path();
    setup.developmentBuild = developmentRun;
    // The setup is moved from here on. The services still hold pointers to this object's members,
    // which is why the destructor resets them first.
    services_ = std::make_unique<GameServices>(std::move(setup));
    // Without this step widgets would have no up-to-date places, and TapPoint() and Shown() depend
    // on them.
    runtime_.drawStage.Add(life_, [this] {
        LayoutOnly painter;
        interface_->Paint(painter);
    });
    render::RegisterRenderComponents(runtime_.GetWorld().Types(), graphics_);
    RegisterShellComponents(runtime_.GetWorld().Types());
    // Registered apart from the other shell components because its factory needs the graphics. All
    // types must be known before a test loads a scene.
    runtime_.GetWorld().Types().Register(
        "DebugShowClickedItem", [this] { return std::make_unique<DebugShowClickedItem>(graphics_); });
    cards::RegisterCardComponents(runtime_.GetWorld().Types());
    // The card information pop-up's stage shows the battle's own unit views.
    battleview::RegisterBattleViewComponents(runtime_.GetWorld().Types());
    // The lessons' pointing hand is the battle's own.
    match::RegisterMatchComponents(runtime_.GetWorld().Types());
    progression::RegisterProgressionComponents(runtime_.GetWorld().Types());
    social::RegisterSocialComponents(runtime_.GetWorld().Types());
    RegisterMenuWiring(runtime_.GetWorld().Types(), {});
}

// The order matters. The scene is cleared while the services, texts and settings still exist, so
// components can use them as they go. The services follow, then the analytics they report to, then
// the interface, and last the localization and settings.
ShellWorld::~ShellWorld() {
    runtime_.GetWorld().Clear();
    services_.reset();
    AnalyticsManager::Install(nullptr);
    interface_.reset();
    engine::Localization::Install(nullptr);
    engine::Settings::Install(nullptr);
}

void ShellWorld::Frames(int count, float seconds) {
    for (int i = 0; i < count; ++i) {
        // Time moves before the frame runs, so the frame already sees the new time. A count of
        // zero does nothing.
        clock_.AdvanceSeconds(seconds);
        runtime_.Frame();
    }
}

void ShellWorld::Play(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame: 0.01 seconds is 0.6 of a frame and
    // plays one, while anything under half a frame plays none.
    Frames(static_cast<int>(seconds * 60.0 + 0.5));
}

std::vector<std::string> ShellWorld::Events() const {
    std::vector<std::string> names;
    for (const auto& record : analytics_.Recorded()) {
        // Records for other services and product records of other kinds are skipped.
        if (record.service == platform::services::AnalyticsService::Product && record.kind == "event") {
            names.push_back(record.name);
        }
    }
    return names;
}

bool ShellWorld::Shown(std::string_view widget) const {
    return interface_->TapPoint(widget).has_value();
}

bool ShellWorld::Listed(std::string_view widget) const {
    // Kept in a variable so that begin and end come from the same list.
    const auto shown = interface_->Shown();
    return std::any_of(shown.begin(), shown.end(),
                       [widget](const ui::ShownWidget& w) { return w.name == widget; });
}

// Takes the first widget of that name. An empty result means either no text or no such widget;
// Listed() tells the two apart.
std::string ShellWorld::TextOf(std::string_view widget) const {
    for (const auto& shown : interface_->Shown()) {
        if (shown.name == widget) return shown.text;
    }
    return {};
}

void ShellWorld::Tap(std::string_view widget) {
    auto point = interface_->TapPoint(widget);
    // Throwing makes the test stop with the widget's name, where a silent miss would show up later
    // as a puzzling failure.
    if (!point) throw std::runtime_error("cannot tap " + std::string(widget) + ": it is not shown");
    using engine::input::PointerEvent;
    // Press and release fall in separate frames, as with a real finger. Both use the point found
    // at the start, even if the first frame moves the widget.
    runtime_.Input().Push(PointerEvent{engine::input::PointerPhase::Down, 0, *point});
    Frames(1);
    runtime_.Input().Push(PointerEvent{engine::input::PointerPhase::Up, 0, *point});
    Frames(1);
}

void ShellWorld::Back() {
    // The key is also released, so that the next call is a new press and not a key still held.
    runtime_.Input().Push(engine::input::KeyEvent{engine::input::Key::Back, true});
    Frames(1);
    runtime_.Input().Push(engine::input::KeyEvent{engine::input::Key::Back, false});
    Frames(1);
}

}  // namespace ombrel::shell::testing
