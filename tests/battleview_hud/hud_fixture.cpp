/*
 * Builds the HUD on a clock that moves only when told, feeds it a fixed set of units and one deck,
 * and writes its outgoing calls into a log. The constructor works from the bottom up: text and
 * sprite services, the interface, the data, the links that fill the log, and last the HUD object
 * and the driver. Time moves in frames of 1/60 s, while scripts and pointer events go through the
 * driver. The services and texts are installed as plain pointers to members, so the destructor
 * withdraws them before those members die.
 */
#include "hud_fixture.h"

#include "core/io/json_value.h"
#include "drive/driver.h"
#include "drive/script.h"
#include "engine/gl_fixture.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/interface_painter.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/render/sprite_library.h"
#include "engine/render/texture_atlas.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/text/font_library.h"
#include "engine/text/font_measure.h"
#include "engine/text/glyph_cache.h"
#include "engine/text/typesetter.h"
#include "engine/ui/interface.h"
#include "engine/ui/layout_library.h"
#include "shell/screen_shape.h"

#include <cmath>
#include <sstream>

namespace ombrel::battleview::hud::testing {

namespace {

const std::filesystem::path kAssets = OMBREL_ASSET_DIR;

// The tests count on these costs: A at 3, B at 2 and C at 5 decide how much energy they hand out.
// S is the one spell, T1 and T2 are the turrets.
constexpr const char* kUnits = R"([
  {"ID":"A","Name":"Rivet","Code":1,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","EnergyCost":3},
  {"ID":"B","Name":"Sprocket","Code":2,"Type":"TROOP","SubType":"MELEE","Rarity":"RARE","EnergyCost":2},
  {"ID":"C","Name":"Howitzer","Code":3,"Type":"TROOP","SubType":"MELEE","Rarity":"EPIC","EnergyCost":5},
  {"ID":"D","Name":"Spark","Code":4,"Type":"TROOP","SubType":"MELEE","Rarity":"LEGENDARY","EnergyCost":4},
  {"ID":"E","Name":"Tread","Code":5,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","EnergyCost":3},
  {"ID":"F","Name":"Gyro","Code":6,"Type":"TROOP","SubType":"MELEE","Rarity":"RARE","EnergyCost":4},
  {"ID":"G","Name":"Piston","Code":7,"Type":"TROOP","SubType":"MELEE","Rarity":"COMMON","EnergyCost":2},
  {"ID":"S","Name":"Meteor","Code":8,"Type":"SPELL","SubType":"MELEE","Rarity":"EPIC","EnergyCost":3},
  {"ID":"T1","Name":"Bastion","Code":9,"Type":"TURRET","SubType":"MELEE","Rarity":"COMMON","EnergyCost":4},
  {"ID":"T2","Name":"Bulwark","Code":10,"Type":"TURRET","SubType":"MELEE","Rarity":"RARE","EnergyCost":5}])";

// The order of DeckUnits is the order of an unshuffled deal, so A to D form the hand and E is the
// next card.
constexpr const char* kPlayerUnits = R"({"ActiveDeckID":0,"Decks":[
  {"DeckID":"x","TopTurret":"T1","BotTurret":"T2","DeckUnits":["A","B","C","D","E","F","G","S"]}],
  "UnlockedUnits":[]})";

}  // namespace

// The real renderer's text and sprite services, and what it takes to draw a frame.
struct HudFixture::Graphics {
    // The order of these members matters. Each is built from those above it, the sprites and
    // glyphs from the atlas and the typesetter from the fonts, and they are destroyed in reverse.
    render::TextureAtlas atlas;
    render::SpriteLibrary sprites{kAssets / "sprites", atlas};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::GlyphCache glyphs{fonts, atlas};
    text::FontMeasure measure{typesetter};
    render::SpriteCatalogue catalogue{sprites};
    // Made in the fixture's constructor once the services it needs are filled in; as the last
    // member it is also the first to go.
    std::unique_ptr<ui::Interface> interface;
};

HudFixture::HudFixture(HudOptions options)
    : options_(options),
      scope_(clock_),
      runtime_(std::make_unique<engine::Runtime>(clock_)),
      graphics_(std::make_unique<Graphics>()),
      texts_(kAssets / "texts", std::nullopt) {
    engine::Localization::Install(&texts_);
    ui::UiServices ui;
    ui.text = &graphics_->measure;
    ui.sprites = &graphics_->catalogue;
    ui.findText = [this](std::string_view term) { return texts_.Find(term); };
    graphics_->interface =
        std::make_unique<ui::Interface>(*runtime_, ui::LayoutLibrary::Create(kAssets / "ui", ui));
    runtime_->Input().SetScreenSize(options.screen);

    auto units = io::JsonDocument::Parse(kUnits, "units");
    std::vector<io::JsonIn> list;
    for (std::size_t i = 0; i < units.Root().Size(); ++i)
        list.push_back(units.Root().At(i));
    units_.InitUnitsData(list);
    // The temporary document lives until the end of this statement, which covers the parsing.
    player_.ParsePlayerUnitsData(io::JsonDocument::Parse(kPlayerUnits, "PlayerUnits").Root());
    player_.playerChests = std::make_shared<protocol::PlayerChests>();
    player_.playerChests->FreeSlots = options.freeChestSlots;
    meta_.GeneralGameConfig = std::make_shared<protocol::GeneralGameConfigData>();
    // The numbers in the tests follow from these: a clock that starts at 3:00, 60 s of overtime
    // and one energy segment in 2.8 s, or in 1.4 s at super speed.
    meta_.GeneralGameConfig->MatchTimeSeconds = 180;
    meta_.GeneralGameConfig->OvertimeSeconds = 60;
    meta_.GeneralGameConfig->StandardEnergyRegenTime = 2.8f;
    meta_.GeneralGameConfig->SuperSpeedEnergyMultiplier = 2;
    meta_.GeneralGameConfig->OvertimeRegenMultiplier = options.overtimeRegenMultiplier;
    meta_.GeneralGameConfig->MegabotCollectablesRequired = 5;
    // Without equipped units neither horde object is created, so a plain battle runs without them.
    if (!options.equippedSpecialUnits.empty()) {
        auto horde = std::make_shared<protocol::HordeConfig>();
        horde->UnitEnableTime = 30;
        horde->UnitReenableTime = 60;
        for (const char* id : {"G", "S", "F"}) {
            protocol::SpecialUnitData special;
            special.SpecialUnitID = id;
            horde->SpecialUnits.push_back(special);
        }
        meta_.HordeConfig = horde;
        player_.playerHorde = std::make_shared<protocol::PlayerHorde>();
        player_.playerHorde->EquipedSpecialUnits = options.equippedSpecialUnits;
    }
    session_.GAME_MODE = options.mode;
    session_.GAME_SUBMODE = options.subMode;
    session_.MATCH_ID = options.matchId;
    session_.IM_HOST = options.imHost;
    session_.MAP_GUID = "Arena2";
    session_.aspectRatio =
        shell::ScreenShapeOf(static_cast<float>(options.screen.x), static_cast<float>(options.screen.y)).rate;

    // The services keep addresses of this fixture's members, so they are valid only as long as the
    // fixture is.
    services_.player = &player_;
    services_.units = &units_;
    services_.meta = &meta_;
    services_.session = &session_;
    services_.portraitTexture = options.portraits;
    HudLinks& links = services_.links;
    links.unitButtonAction = [this](const std::string& id) { calls.push_back("tap:" + id); };
    links.unitBeginDrag = [this](const std::string& id) { calls.push_back("drag:" + id); };
    links.baseTurretAction = [this](const std::string& id, sim::E_TurretLoc at) {
        calls.push_back("turret:" + id + ":" + std::to_string(static_cast<int>(at)));
    };
    links.blockCamera = [this](bool blocked) { calls.push_back(blocked ? "camera:held" : "camera:free"); };
    // The limit is read at each call, so a test can move it after construction. With the default,
    // a pixel at height 600 is a drop and one at exactly 420 is not.
    links.dropSurfaceAt = [this](glm::vec2 pixels) {
        return pixels.y > dropAreaAbove ? DropSurface::Drop : DropSurface::None;
    };
    links.sendChatMessage = [this](int id) { calls.push_back("chat:" + std::to_string(id)); };
    links.useSpecialUnit = [this](int slot) { calls.push_back("use:" + std::to_string(slot)); };
    links.loadScene = [this](std::string_view scene) { calls.push_back("scene:" + std::string(scene)); };
    links.playerEnterExitBattle = [this](bool exit) {
        calls.push_back(exit ? "left-battle" : "entered-battle");
    };
    // The text form has six decimals and is cut to three characters: 0.5 is logged as 0.5 and 2 as
    // 2.0.
    links.setReplaySpeed = [this](float speed) {
        calls.push_back("replay-speed:" + std::to_string(speed).substr(0, 3));
    };
    links.playStinger = [this](protocol::E_StingerMusic stinger, float) {
        calls.push_back("stinger:" + std::to_string(static_cast<int>(stinger)));
    };
    links.playBackground = [this](protocol::E_BackgroundMusic, bool) { calls.push_back("music:result"); };
    HudServices::Install(&services_);

    engine::SceneObject& object = runtime_->GetWorld().Create("HUD");
    // The object stays off while the component is added and given its layout name, so that both
    // are in place when it is switched on.
    object.SetActive(false);
    hud_ = &object.Add<GameplayGUIManager>();
    hud_->Configure(engine::Fields("Arena.xml", 1, {{"layout", GameplayGUIManager::kLayout}}));
    // The destructor does not run when a constructor throws, so the world is cleared and the
    // services are withdrawn by hand here before the exception goes on.
    try {
        object.SetActive(true);
    } catch (...) {
        // The screens leave the interface before it goes.
        runtime_->GetWorld().Clear();
        HudServices::Install(nullptr);
        throw;
    }
    driver_ = std::make_unique<drive::Driver>(
        drive::DrivenGame{*runtime_, clock_, *graphics_->interface, nullptr}, driverLog_, "hud");
    // One frame has already passed when a test begins, so the clock is 1/60 s in.
    Frames(1);
}

// The world is cleared while the interface still exists, because the screens have to leave it
// first. The interface goes later, with the members.
HudFixture::~HudFixture() {
    HudServices::Install(nullptr);
    runtime_->GetWorld().Clear();
    runtime_.reset();
    driver_.reset();
    engine::Localization::Install(nullptr);
}

void HudFixture::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        // The clock moves before the frame runs, so the frame already sees the new time.
        clock_.AdvanceSeconds(1.0 / 60.0);
        runtime_->Frame();
    }
}

void HudFixture::Play(double seconds) {
    // Rounds to the nearest frame: 1.02 s is 61.2 and gives 61 frames. Without the half, a product
    // that lands just under a whole number would lose a frame.
    Frames(static_cast<int>(seconds * 60 + 0.5));
}

void HudFixture::Drive(const std::string& script) {
    std::istringstream in(script);
    driver_->Run(drive::ReadScript(in, "hud"));
}

void HudFixture::Pointer(engine::input::PointerPhase phase, glm::vec2 pixels) {
    driver_->Frame({engine::input::PointerEvent{phase, 0, pixels}});
}

glm::vec2 HudFixture::PixelOf(std::string_view widget) const {
    // A widget without a tap point raises an error that names it, instead of an empty value being
    // read.
    auto point = graphics_->interface->TapPoint(widget);
    if (!point) throw std::runtime_error("no tap point for " + std::string(widget));
    return *point;
}

float HudFixture::Screenshot(const std::string& name) {
    // The window is asked for before the renderer and the target, which need its GL context.
    ombrel::testing::TestWindow();
    const glm::ivec2 screen = options_.screen;
    render::Renderer2D renderer(graphics_->atlas);
    render::DrawList list;
    render::InterfacePainter painter(list, graphics_->sprites, graphics_->typesetter, graphics_->glyphs);
    ui::Canvas& canvas = Hud().GetLayout().Root();
    // The scale is read only after the screen size is set, and the painter and the glyph cache are
    // given the same one.
    canvas.SetScreenSize(glm::vec2(screen));
    painter.SetPixelScale(canvas.Scale());
    graphics_->glyphs.SetPixelScale(canvas.Scale());
    graphics_->interface->Paint(painter);
    render::RenderTarget target(screen, false);
    target.Bind();
    // The battlefield stands behind the HUD in the game; a plain ground colour stands in for it.
    glClearColor(0.16f, 0.30f, 0.22f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    renderer.Draw(list, canvas.Extent(), {{0, 0}, screen});
    lastDrawCalls = renderer.DrawCallsLastFrame();
    const render::Image image = target.Read();
    // The target dies at the end of this function, so drawing is sent back to the window first.
    render::RenderTarget::BindWindow(ombrel::testing::TestWindow().DrawableSize());
    if (auto folder = ombrel::testing::ScreenshotFolder()) image.SavePng(*folder / (name + ".png"));
    // Looks at each eighth pixel both ways, 160 by 90 samples at 1280x720. A sample is lit when
    // its channels differ from the ground colour by more than 0.1 in sum, so the three numbers
    // below must stay equal to those of glClearColor.
    int lit = 0;
    for (int y = 0; y < screen.y; y += 8) {
        for (int x = 0; x < screen.x; x += 8) {
            const auto c = image.At(x, y);
            lit += std::abs(c.r - 0.16f) + std::abs(c.g - 0.30f) + std::abs(c.b - 0.22f) > 0.1f ? 1 : 0;
        }
    }
    return static_cast<float>(lit) / static_cast<float>((screen.x / 8) * (screen.y / 8));
}

}  // namespace ombrel::battleview::hud::testing
