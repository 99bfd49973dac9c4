/*
 * Compile-time tables and weights only, with no state or methods: card ids grouped by kind, two
 * size limits, and signed rewards scaled against a win of 1 and a defeat of -1.
 */
#pragma once
// The learning bot's fixed tables: the card ids in the order its observations list them, and the
// rewards it is given. The orders are part of the observation layout a trained policy expects.

#include <array>
#include <string_view>

namespace ombrel::match {

struct AgentParameters {
    // Position is meaning here: swapping or inserting ids shifts what a trained policy reads at
    // each index. The declared size must follow the list, since surplus ids fail to compile while
    // missing ones leave empty views at the end.
    static constexpr std::array<std::string_view, 30> UNITS_ID = {
        "automagun_u",     "rustyb_u",   "rush_u",   "shokers_u",  "mammoth_u",  "corex_u",
        "hehe_u",          "baited_u",   "ed208_u",  "rustking_u", "dooms_u",    "sharps_u",
        "tyler_u",         "boomer_u",   "minir_u",  "bdrone_u",   "sapper_u",   "healbot_u",
        "aidbot_u",        "watcher_u",  "walker_u", "titan_u",    "skorpion_u", "breaker_u",
        "blazingraider_u", "breacher_u", "hauler_u", "evac_u",     "edrone_u",   "reaper_u"};
    static constexpr std::array<std::string_view, 4> NON_USABLE_UNIT_ID = {"explosivemine_o", "titanite_u",
                                                                           "breacherdock_u", "megabot_u"};
    static constexpr std::array<std::string_view, 9> TURRET_ID = {
        "emp_t",   "butcher_t", "blaster_t",       "hawkeye_t", "rapidf_t",
        "drone_t", "high_t",    "blazingturret_t", "expdrone_t"};
    static constexpr std::array<std::string_view, 4> SPELLS_ID = {"fireball_s", "thunder_s", "nuclear_s",
                                                                  "barrage_s"};
    // Equals the length of UNITS_ID, so the two must change together.
    static constexpr int MAX_UNITS = 30;
    static constexpr int MAX_SPELLS = 0;

    // Rewards.
    static constexpr float WIN = 1.0f;
    static constexpr float DEFEAT = -1.0f;
    static constexpr float TIE = -0.1f;
    static constexpr float OWN_BASE_DESTROY = -0.3f;
    static constexpr float OWN_UNIT_DESTROY = -0.01f;
    // Fifteen times the size of OWN_UNIT_DESTROY, so trading one unit for one nets 0.15 - 0.01 =
    // 0.14.
    static constexpr float ENEMY_UNIT_DESTROY = 0.15f;
    static constexpr float MAKE_DAMAGE = 0.005f;
    static constexpr float DAMAGE_SPELL = 0.01f;
    static constexpr float MAKE_BUFFED = 0.002f;
    // Tiny beside the battle rewards: a thousand of these add up to -0.01, the same as one
    // OWN_UNIT_DESTROY.
    static constexpr float FAIL_SPELL = -0.00001f;
    static constexpr float INVALID_UNIT = -0.00001f;
    static constexpr float INVALID_TURRENT = -0.00001f;
    static constexpr float INVALID_LOCATION = -0.00001f;
    static constexpr float ENERGY_BLOCK = -0.3f;
};

}  // namespace ombrel::match
