#pragma once
// How the card screens show a unit's stats at a level: 1.1 per level step, compounded, in single
// precision, truncated to a whole number once at the end. `unitLevel` counts steps above the
// card's first level. This is for display only; the battle scales with its own fixed-point rule.
// A zero attack interval, or a value too large for an int, answers 0 rather than overflowing.

#include "protocol/unit_records.h"

#include <cstdint>

namespace ombrel::data {

float LevelFactor(std::int32_t unitLevel);  // 1.1 to the power unitLevel, in single precision
std::int32_t GetRealValue(float value, std::int32_t unitLevel);
std::int32_t GetRealValueIncrease(float value, std::int32_t unitLevel);
std::int32_t GetDPS(const protocol::UnitData& unit, std::int32_t unitLevel);
// The secondary weapon's damage per second, over the main attack interval as the cards show it.
std::int32_t GetSecondaryDPS(const protocol::UnitData& unit, std::int32_t unitLevel);
std::int32_t GetDPSIncrease(const protocol::UnitData& unit, std::int32_t unitLevel);
std::int32_t GetSecondaryDPSIncrease(const protocol::UnitData& unit, std::int32_t unitLevel);
std::int32_t GetFakeLaserDPS(const protocol::UnitData& unit, std::int32_t unitLevel);
float GetRealSkillDuration(const protocol::SkillData& skill, protocol::E_UnitSubType spellType,
                           std::int32_t unitLevel);
float GetRealSkillDurationIncrease(protocol::E_UnitSubType spellType);

}  // namespace ombrel::data
