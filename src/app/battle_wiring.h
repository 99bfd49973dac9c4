#pragma once
// The battle's place in the game program: the display, board and shell faces that the match
// client drives, the table of services that the battle HUD reads, the battle views' context, and
// the menus' battle buttons, and the line to the room service where two people meet for a battle.
// Made once, after the game's services, and gone before them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace ombrel::engine {
class Runtime;
}
namespace ombrel::render {
class Graphics;
}
namespace ombrel::shell {
class GameServices;
}

namespace ombrel::app {

class BattleWiring {
public:
    // `serverUrl` is the game server's address; its room service answers on the same port.
    // `portraits` gives a unit's card portrait, rendered once for the whole game; the battle's
    // hand shows the same.
    using PortraitTexture = std::function<std::uint32_t(const std::string& unitId)>;

    BattleWiring(engine::Runtime& runtime, render::Graphics& graphics, shell::GameServices& services,
                 const std::string& serverUrl, PortraitTexture portraits);
    ~BattleWiring();
    BattleWiring(const BattleWiring&) = delete;
    BattleWiring& operator=(const BattleWiring&) = delete;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace ombrel::app
