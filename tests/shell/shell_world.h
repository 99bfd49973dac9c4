#pragma once
// A headless game for the shell's tests: the real start and menu scenes, layouts, texts and
// sounds on a virtual clock, with a server played by the test through a fake line. Each restart
// makes a fresh fake line, as the game makes a fresh connection.

#include "backend/fake_backend.h"
#include "core/clock.h"
#include "engine/audio/mixer.h"
#include "engine/audio/sound_library.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/runtime.h"
#include "engine/settings/settings.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/localization.h"
#include "engine/text/typesetter.h"
#include "engine/ui/interface.h"
#include "platform/services/advert_service.h"
#include "platform/services/analytics_gateway.h"
#include "platform/services/games_sign_in.h"
#include "platform/services/link_opener.h"
#include "platform/services/notification_scheduler.h"
#include "shell/game_services.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ombrel::shell::testing {

class ShellWorld {
public:
    // `gamesIdentity`: the games service's identity file; without one, signing in to it fails. A
    // development run turns on what the game's --development flag does.
    explicit ShellWorld(std::optional<std::filesystem::path> gamesIdentity = std::nullopt,
                        bool developmentRun = false);
    ~ShellWorld();

    void Frames(int count, float seconds = 1.0f / 60.0f);
    void Play(double seconds);

    // The line of the current run (a restart makes a new one).
    backend::testing::FakeConnection& Line() { return *lines_.back(); }
    std::size_t LineCount() const { return lines_.size(); }
    engine::World& World() { return runtime_.GetWorld(); }
    engine::Runtime& Runtime() { return runtime_; }
    GameServices& Services() { return *services_; }
    platform::services::AnalyticsGateway& Analytics() { return analytics_; }
    platform::services::LinkOpener& Links() { return links_; }
    engine::Settings& Settings() { return settings_; }
    ManualClock& Clock() { return clock_; }

    // Product-analytics events, in order.
    std::vector<std::string> Events() const;
    // Can be tapped: shown and not covered.
    bool Shown(std::string_view widget) const;
    // On screen at all (also a widget that lets taps through).
    bool Listed(std::string_view widget) const;
    std::string TextOf(std::string_view widget) const;
    void Tap(std::string_view widget);
    void Back();

private:
    ManualClock clock_;
    ScopedClock scope_{clock_};
    engine::Settings settings_;
    engine::Localization localization_;
    engine::Runtime runtime_{clock_};
    render::Graphics graphics_;
    text::FontLibrary fonts_;
    text::Typesetter typesetter_{fonts_};
    text::FontMeasure measure_{typesetter_};
    render::SpriteCatalogue catalogue_{graphics_.Sprites()};
    audio::Mixer mixer_;
    audio::SoundLibrary sounds_;
    std::unique_ptr<ui::Interface> interface_;
    platform::services::AnalyticsGateway analytics_;
    platform::services::LinkOpener links_{[](const std::string&) { return true; }};
    platform::services::AdvertService adverts_;
    platform::services::NotificationScheduler notifications_;
    platform::services::GamesSignIn signIn_;
    std::vector<backend::testing::FakeConnection*> lines_;
    std::unique_ptr<GameServices> services_;
    Lifetime life_;
};

}  // namespace ombrel::shell::testing
