#pragma once
// A whole battle client on a virtual clock, without a window: the world with the engine's, the
// interface's and the match client's components, headless rendering for the board's colliders,
// the interface, a unit catalogue, a player with a deck, and the stand-in display. A journey
// drives it through the same pointer road a player's mouse takes.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "backend/backend_listeners.h"
#include "core/clock.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "driver.h"
#include "engine/render/graphics.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/runtime.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/localization.h"
#include "engine/text/typesetter.h"
#include "engine/ui/interface.h"
#include "test_hud.h"

namespace ombrel::match {
class MatchLauncher;
}

namespace ombrel::match::testing {

// The analytics events a battle sends, by name, in order.
struct EventLog final : backend::AnalyticsListener {
    void SendEvent(const std::string& name, const Properties&) override { names.push_back(name); }
    void SetCustomId(const std::string&) override {}
    void Progression(const std::string&) override {}
    bool Has(std::string_view name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    std::vector<std::string> names;
};

class BattleGame {
public:
    // A player at this tutorial step, with this deck.
    explicit BattleGame(int tutorialStep,
                        std::vector<std::string> deck = {"rush_u", "automagun_u", "rustyb_u", "minir_u",
                                                         "mammoth_u", "walker_u", "healbot_u", "evac_u"});
    ~BattleGame();

    drive::DrivenGame Driven();
    // Plays a script of the journey driver through the pointer; `name` is the script's name in
    // the driver's messages. A step that fails throws, naming the line.
    void Play(const std::string& script, const std::string& name = "script.txt");
    void Frames(int count);
    // Runs frames until done, at most `seconds` of game time; false when it never happened.
    bool RunUntil(const std::function<bool()>& done, double seconds);

    engine::World& World() { return runtime_.GetWorld(); }
    MatchLauncher& Launcher() { return *launcher_; }
    TestHud& Hud() { return *hud_; }
    data::SessionPersistentData& Session() { return session_; }
    const EventLog& Analytics() const { return analytics_; }
    data::PlayerDB& Player() { return player_; }
    data::GameMetaDataDB& Meta() { return meta_; }
    data::UnitDB& Units() { return units_; }
    ui::Interface& Interface() { return *interface_; }
    render::Graphics& Graphics() { return graphics_; }
    // The window pixel at which a board point shows through the battle camera.
    glm::vec2 ScreenPointOf(glm::vec3 world);

    static constexpr glm::ivec2 kScreen{1280, 720};

private:
    ManualClock clock_;
    ScopedClock scope_{clock_};
    engine::Runtime runtime_{clock_};
    render::Graphics graphics_;
    text::FontLibrary fonts_;
    text::Typesetter typesetter_{fonts_};
    text::FontMeasure measure_{typesetter_};
    render::SpriteCatalogue catalogue_{graphics_.Sprites()};
    engine::Localization texts_;
    std::unique_ptr<ui::Interface> interface_;
    std::unique_ptr<TestHud> hud_;
    data::SessionPersistentData session_;
    data::PlayerDB player_;
    data::GameMetaDataDB meta_;
    data::UnitDB units_;
    EventLog analytics_;
    MatchLauncher* launcher_ = nullptr;
    std::vector<std::string> deck_;
    Lifetime life_;
};

}  // namespace ombrel::match::testing
