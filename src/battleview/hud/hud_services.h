#pragma once
// What the battle HUD reads and calls outside itself. The HUD shows the battle and hands the
// player's gestures on; it never decides anything. The stores it reads (the player's deck, the
// unit catalogue, the match settings) and the calls it makes out (a tapped card, a begun drag, a
// sound, the way back to the menus) come in through this one table, filled by whoever runs the
// battle, so the HUD builds and is tested with no battle behind it. Every call has a harmless
// default: a HUD left unwired shows its panels and does nothing.

#include "protocol/shared_enums.h"
#include "protocol/sound_enums.h"
#include "sim/battle_enums.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace ombrel::data {
class PlayerDB;
class UnitDB;
class UnitPictures;
class ResourcesDB;
class GameMetaDataDB;
struct SessionPersistentData;
}  // namespace ombrel::data

namespace ombrel::battleview::hud {

// What lies under the pointer on the board while a card is dragged.
enum class DropSurface {
    None,    // outside the drop layers: the card stays visible
    Drop,    // over the drop area: the card gives way to the board's launch marker
    Cancel,  // over a part of the drop layers that cancels the drop
};

// Calls out of the HUD. The battle's input, camera, audio and shell fill in what they offer.
struct HudLinks {
    // The battle input: a tapped card, a card picked up for a drag, a pressed turret button.
    std::function<void(const std::string& unitId)> unitButtonAction;
    std::function<void(const std::string& unitId)> unitBeginDrag;
    std::function<void(const std::string& unitId, sim::E_TurretLoc location)> baseTurretAction;
    // Holds the camera still while a card is dragged, so the drag does not pan the board.
    std::function<void(bool blocked)> blockCamera;
    // The drop layers under a window pixel (origin bottom-left).
    std::function<DropSurface(glm::vec2 pixels)> dropSurfaceAt;
    // A world point on the viewport, 0..1 on both axes; none when it is behind the camera.
    std::function<std::optional<glm::vec2>(glm::vec3 world)> worldToViewport;
    // The battlefield place over which a flying star appears: board side 0 or 1, star 0..2.
    std::function<std::optional<glm::vec3>(int boardSide, int star)> starAnchor;
    // The device's own player index in the battle (0 on the host and in one-device games).
    std::function<int()> localPlayerIndex;
    // A quick-chat message chosen by the player, sent to the battle as a chat command.
    std::function<void(int messageId)> sendChatMessage;
    // Replay playback speed of the battle's runner (0 pauses); the HUD sets the time scale itself.
    std::function<void(float speed)> setReplaySpeed;

    // Audio.
    std::function<void(protocol::E_UISound sound, float volume)> playUISound;
    std::function<void(protocol::E_StingerMusic stinger, float volume)> playStinger;
    std::function<void(protocol::E_GenericSFX sound, float volume)> playGenericSound;
    std::function<void(protocol::E_BackgroundMusic music, bool loop)> playBackground;
    std::function<void()> stopMusic;
    std::function<void(bool on, float seconds)> switchMusicVolume;

    // Backend notices that need no answer.
    std::function<void(bool isExit)> playerEnterExitBattle;
    std::function<void(int slot)> useSpecialUnit;

    // Leaving the battle: the shell's loading screen, the battle's shutdown, the menus.
    std::function<void()> showLoadingScreen;
    std::function<void()> shutdownBattle;  // every runner stopped, the realtime room left
    std::function<void()> loadMainMenu;    // the battle manager's return with a result
    std::function<void(std::string_view scene)> loadScene;
};

struct HudServices {
    const data::PlayerDB* player = nullptr;
    const data::UnitDB* units = nullptr;
    const data::UnitPictures* pictures = nullptr;
    const data::ResourcesDB* resources = nullptr;
    const data::GameMetaDataDB* meta = nullptr;
    data::SessionPersistentData* session = nullptr;
    // The texture of a unit's card portrait, its own model as the menus show it; 0 when it has
    // none, and the card then shows its sprite.
    std::function<std::uint32_t(const std::string& unitId)> portraitTexture;
    // Whether music is switched on in the saved settings.
    std::function<bool()> musicOn;
    HudLinks links;

    // The game's table; an empty one until the program installs its own.
    static HudServices& Current();
    static void Install(HudServices* services);
};

}  // namespace ombrel::battleview::hud
