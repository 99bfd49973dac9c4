#pragma once
// A battle HUD on a virtual clock with the game's real layouts, fonts, sprites and texts, a small
// deck of eight cards and a log of every call the HUD makes out. Pointer events go through the
// journey driver, so a covered or hidden card cannot be played. Frames can be drawn into PNG
// files at the three screen shapes the game supports.

#include "battleview/hud/gameplay_gui_manager.h"
#include "battleview/hud/hud_services.h"
#include "core/clock.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/input/input_event.h"
#include "engine/runtime.h"
#include "engine/text/localization.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ombrel::drive {
class Driver;
}

namespace ombrel::battleview::hud::testing {

struct HudOptions {
    protocol::E_GameMode mode = protocol::E_GameMode::ONLINE_BOT;
    protocol::E_GameSubMode subMode = protocol::E_GameSubMode::NONE;
    std::string matchId = "1234-5678-player";
    bool imHost = true;
    glm::ivec2 screen{1280, 720};
    float overtimeRegenMultiplier = 1.5f;
    int freeChestSlots = 2;
    // Horde special units by slot ("NONE" for an empty one); the horde offers G, S and F, ready
    // 30 s after the start and 60 s after each use.
    std::vector<std::string> equippedSpecialUnits;
    // The card portraits' textures by unit; none draws every card from its sprite.
    std::function<std::uint32_t(const std::string& unitId)> portraits;
};

class HudFixture {
public:
    explicit HudFixture(HudOptions options = {});
    ~HudFixture();

    GameplayGUIManager& Hud() const { return *hud_; }
    engine::Runtime& Runtime() { return *runtime_; }
    ManualClock& Clock() { return clock_; }
    data::SessionPersistentData& Session() { return session_; }
    data::GameMetaDataDB& Meta() { return meta_; }

    void Frames(int count = 1);
    void Play(double seconds);
    // Runs a journey script ("tap UnitButton0", "drag UnitButton1 to 640 400").
    void Drive(const std::string& script);
    // One frame with one pointer event (window pixels, origin bottom-left).
    void Pointer(engine::input::PointerPhase phase, glm::vec2 pixels);
    // The window pixel at the middle of a shown widget.
    glm::vec2 PixelOf(std::string_view widget) const;
    // Draws the frame into $OMBREL_SCREENSHOT_DIR/<name>.png when that folder is set, and answers
    // the share of the screen the HUD covers, so a test can tell that something was drawn.
    float Screenshot(const std::string& name);

    int lastDrawCalls = 0;  // of the last screenshot

    // What the HUD asked of the battle, in order ("tap:A", "drag:B", "turret:T1:3", ...).
    std::vector<std::string> calls;
    // Window pixels above this height count as the drop area while dragging.
    float dropAreaAbove = 420;

    static std::vector<std::string> Deck() { return {"A", "B", "C", "D", "E", "F", "G", "S"}; }

private:
    struct Graphics;
    HudOptions options_;
    ManualClock clock_;
    ScopedClock scope_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<Graphics> graphics_;
    engine::Localization texts_;
    data::UnitDB units_;
    data::PlayerDB player_;
    data::GameMetaDataDB meta_;
    data::SessionPersistentData session_;
    HudServices services_;
    GameplayGUIManager* hud_ = nullptr;
    std::ostringstream driverLog_;
    std::unique_ptr<drive::Driver> driver_;
};

}  // namespace ombrel::battleview::hud::testing
