#pragma once
// Enumerations used only inside the game program (sides, chest slot displays, lane nodes, battle
// commands, who drives a side, the trained bot's actions, the realtime channel's codes, shop
// confirmations, notification channels). They sit with the shared ones because their names reach
// analytics and logs in the same exact spelling.

#include <boost/describe/enum.hpp>

#include <cstdint>

namespace ombrel::protocol {

enum class E_Owner : std::int32_t { NONE, LOCAL, RIVAL };
BOOST_DESCRIBE_ENUM(E_Owner, NONE, LOCAL, RIVAL)

enum class E_AOEType : std::int32_t { NONE, DAMAGE, SPEED_CHANGE, FREEZE };
BOOST_DESCRIBE_ENUM(E_AOEType, NONE, DAMAGE, SPEED_CHANGE, FREEZE)

enum class E_UIChestSlotStatus : std::int32_t { NONE, EMPTY, START, OPENING, READY, ADDING };
BOOST_DESCRIBE_ENUM(E_UIChestSlotStatus, NONE, EMPTY, START, OPENING, READY, ADDING)

enum class E_PathNodeType : std::int32_t {
    NONE,
    BASE_LOCAL,
    BASE_RIVAL,
    TOP_LOCAL,
    TOP_RIVAL,
    BOT_LOCAL,
    BOT_RIVAL
};
BOOST_DESCRIBE_ENUM(E_PathNodeType, NONE, BASE_LOCAL, BASE_RIVAL, TOP_LOCAL, TOP_RIVAL, BOT_LOCAL, BOT_RIVAL)

enum class E_CommandType : std::int32_t {
    NONE,
    SWITCH_NODE,
    SPAWN_UNIT,
    SPAWN_BASE_TURRET,
    LAUNCH_UNIT,
    LAUNCH_SPELL
};
BOOST_DESCRIBE_ENUM(E_CommandType, NONE, SWITCH_NODE, SPAWN_UNIT, SPAWN_BASE_TURRET, LAUNCH_UNIT,
                    LAUNCH_SPELL)

enum class E_ClientControllerType : std::int32_t { NONE, TUTORIAL, LOCAL, RIVAL_ONLINE, BOT, REPLAY };
BOOST_DESCRIBE_ENUM(E_ClientControllerType, NONE, TUTORIAL, LOCAL, RIVAL_ONLINE, BOT, REPLAY)

enum class E_IAAction : std::int32_t {
    NONE,
    CARD_1,
    CARD_2,
    CARD_3,
    CARD_4,
    LAUNCH_CARD_1,
    LAUNCH_CARD_2,
    LAUNCH_CARD_3,
    LAUNCH_CARD_4,
    TOWER_1,
    TOWER_2,
    SWITCHER_1,
    SWITCHER_2,
    SWITCHER_3
};
BOOST_DESCRIBE_ENUM(E_IAAction, NONE, CARD_1, CARD_2, CARD_3, CARD_4, LAUNCH_CARD_1, LAUNCH_CARD_2,
                    LAUNCH_CARD_3, LAUNCH_CARD_4, TOWER_1, TOWER_2, SWITCHER_1, SWITCHER_2, SWITCHER_3)

// One byte on the realtime match channel.
enum class E_RealtimeCommandCodes : std::uint8_t {
    NONE,
    SCENE_LOADED_EV,
    START_MATCH_EV,
    SPAWN_UNIT_CMD,
    SWITCH_NODE_CMD,
    SPAWN_BASE_TURRET_CMD,
    LAUNCH_UNIT_CMD
};
BOOST_DESCRIBE_ENUM(E_RealtimeCommandCodes, NONE, SCENE_LOADED_EV, START_MATCH_EV, SPAWN_UNIT_CMD,
                    SWITCH_NODE_CMD, SPAWN_BASE_TURRET_CMD, LAUNCH_UNIT_CMD)

enum class E_ShopPurchaseType : std::int32_t {
    NONE,
    GOLD1,
    GOLD2,
    GOLD3,
    GOLD4,
    CARD,
    GOLD_CUSTOM,
    CORES_CUSTOM
};
BOOST_DESCRIBE_ENUM(E_ShopPurchaseType, NONE, GOLD1, GOLD2, GOLD3, GOLD4, CARD, GOLD_CUSTOM, CORES_CUSTOM)

enum class E_NotificationChanels : std::int32_t {
    NONE,
    TUTORIAL,
    D1,
    D7,
    FREE_REWARD,
    CHEST_OPEN,
    UNQUED_CHEST,
    COME_BACK,
    EVENTS
};
BOOST_DESCRIBE_ENUM(E_NotificationChanels, NONE, TUTORIAL, D1, D7, FREE_REWARD, CHEST_OPEN, UNQUED_CHEST,
                    COME_BACK, EVENTS)

}  // namespace ombrel::protocol
