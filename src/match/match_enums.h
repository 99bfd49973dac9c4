#pragma once
// The small enumerations of the match client: whose a view or an action is, which lane junction a
// tap names, what kind of action a command record describes and which controller drives a side.

#include <cstdint>

#include <boost/describe.hpp>

namespace ombrel::match {

// The side of the board a view or an action belongs to, as the viewing device sees it.
enum class E_Owner : std::int32_t { NONE = 0, LOCAL = 1, RIVAL = 2 };
BOOST_DESCRIBE_ENUM(E_Owner, NONE, LOCAL, RIVAL)

// The six switchable junctions of the board, by the side that owns them.
enum class E_PathNodeType : std::int32_t {
    NONE = 0,
    BASE_LOCAL = 1,
    BASE_RIVAL = 2,
    TOP_LOCAL = 3,
    TOP_RIVAL = 4,
    BOT_LOCAL = 5,
    BOT_RIVAL = 6,
};
BOOST_DESCRIBE_ENUM(E_PathNodeType, NONE, BASE_LOCAL, BASE_RIVAL, TOP_LOCAL, TOP_RIVAL, BOT_LOCAL, BOT_RIVAL)

enum class E_CommandType : std::int32_t {
    NONE = 0,
    SWITCH_NODE = 1,
    SPAWN_UNIT = 2,
    SPAWN_BASE_TURRET = 3,
    LAUNCH_UNIT = 4,
    LAUNCH_SPELL = 5,
};
BOOST_DESCRIBE_ENUM(E_CommandType, NONE, SWITCH_NODE, SPAWN_UNIT, SPAWN_BASE_TURRET, LAUNCH_UNIT,
                    LAUNCH_SPELL)

enum class E_ClientControllerType : std::int32_t {
    NONE = 0,
    TUTORIAL = 1,
    LOCAL = 2,
    RIVAL_ONLINE = 3,
    BOT = 4,
    REPLAY = 5,
};
BOOST_DESCRIBE_ENUM(E_ClientControllerType, NONE, TUTORIAL, LOCAL, RIVAL_ONLINE, BOT, REPLAY)

// The junctions' lane-graph ids, paired with their node types. The lane graph, the board's
// junctions, the bot and the tutorial all rely on this pairing.
inline constexpr int kJunctionCount = 6;
constexpr E_PathNodeType JunctionType(int simId) {
    constexpr E_PathNodeType kBySimId[kJunctionCount] = {
        E_PathNodeType::BASE_LOCAL, E_PathNodeType::TOP_LOCAL, E_PathNodeType::BOT_RIVAL,
        E_PathNodeType::TOP_RIVAL,  E_PathNodeType::BOT_LOCAL, E_PathNodeType::BASE_RIVAL,
    };
    return simId >= 0 && simId < kJunctionCount ? kBySimId[simId] : E_PathNodeType::NONE;
}
// The player index that owns a junction of the lane graph.
constexpr int JunctionOwner(int simId) {
    return simId == 0 || simId == 1 || simId == 4 ? 0 : 1;
}

}  // namespace ombrel::match
