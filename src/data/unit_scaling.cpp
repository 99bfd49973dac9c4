/*
 * Computes the stats of a card at a given level, with damage and health growing by a factor of 1.1
 * per level and skill durations by a fixed amount. The integer results pass through Truncate, and
 * the rates through PerAttack first.
 */
#include "data/unit_scaling.h"

#include <cmath>
#include <limits>

namespace ombrel::data {
namespace {

// Drops the fraction toward zero, so 66.67 gives 66. The limit is the largest float below 2^31.
std::int32_t Truncate(float value) {
    // Beyond an int's range (or a division by zero) the conversion would be undefined.
    if (!std::isfinite(value) || std::fabs(value) >= 2147483520.0f) return 0;
    return static_cast<std::int32_t>(value);
}

float PerAttack(float damage, float interval) {
    return interval == 0.0f ? 0.0f : damage / interval;
}

}  // namespace

// Level 0 gives 1, the base value.
float LevelFactor(std::int32_t unitLevel) {
    return std::pow(1.1f, static_cast<float>(unitLevel));
}

std::int32_t GetRealValue(float value, std::int32_t unitLevel) {
    return Truncate(LevelFactor(unitLevel) * value);
}

// Subtracts two truncated values, so the gain matches the displayed numbers: a base of 55 shows
// 55, 60 and 66, with gains of 5 and 6.
std::int32_t GetRealValueIncrease(float value, std::int32_t unitLevel) {
    return GetRealValue(value, unitLevel + 1) - GetRealValue(value, unitLevel);
}

std::int32_t GetDPS(const protocol::UnitData& unit, std::int32_t unitLevel) {
    if (unit.MainDmg <= 0) return 0;
    return Truncate(PerAttack(LevelFactor(unitLevel) * static_cast<float>(unit.MainDmg), unit.MainAtckSpeed));
}

std::int32_t GetSecondaryDPS(const protocol::UnitData& unit, std::int32_t unitLevel) {
    if (unit.SecondaryDmg <= 0) return 0;
    return Truncate(
        PerAttack(LevelFactor(unitLevel) * static_cast<float>(unit.SecondaryDmg), unit.MainAtckSpeed));
}

// For 100 damage every 1.5 seconds, level 0 gives 66 and level 1 gives 73, a gain of 7.
std::int32_t GetDPSIncrease(const protocol::UnitData& unit, std::int32_t unitLevel) {
    auto at = [&](std::int32_t level) {
        return Truncate(PerAttack(LevelFactor(level) * static_cast<float>(unit.MainDmg), unit.MainAtckSpeed));
    };
    return at(unitLevel + 1) - at(unitLevel);
}

std::int32_t GetSecondaryDPSIncrease(const protocol::UnitData& unit, std::int32_t unitLevel) {
    auto at = [&](std::int32_t level) {
        return Truncate(
            PerAttack(LevelFactor(level) * static_cast<float>(unit.SecondaryDmg), unit.MainAtckSpeed));
    };
    return at(unitLevel + 1) - at(unitLevel);
}

// The attack interval plays no part: main damage 100 and secondary 40 give 110 at level 0.
std::int32_t GetFakeLaserDPS(const protocol::UnitData& unit, std::int32_t unitLevel) {
    if (unit.MainDmg <= 0) return 0;
    float factor = LevelFactor(unitLevel);
    return Truncate(factor * static_cast<float>(unit.MainDmg) +
                    factor * static_cast<float>(unit.SecondaryDmg) * 0.25f);
}

float GetRealSkillDurationIncrease(protocol::E_UnitSubType spellType) {
    return spellType == protocol::E_UnitSubType::SPELL_BUFF ? 0.5f : 0.3f;
}

// Growth is linear: a FloatParam1 of 4 at level 3 becomes 5.5 for SPELL_BUFF and 4.9 otherwise.
float GetRealSkillDuration(const protocol::SkillData& skill, protocol::E_UnitSubType spellType,
                           std::int32_t unitLevel) {
    return GetRealSkillDurationIncrease(spellType) * static_cast<float>(unitLevel) + skill.FloatParam1;
}

}  // namespace ombrel::data
