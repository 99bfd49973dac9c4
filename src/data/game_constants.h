#pragma once
// Fixed numbers of the game that no document changes.

namespace ombrel::data::GameConstants {

inline constexpr int k_tutorialBattles = 5;
inline constexpr int k_initialPlayerHealth = 3;  // bases per side
inline constexpr int k_activeDeckUnits = 4;      // cards in hand
inline constexpr float k_globalCooldown = 1.0f;  // seconds
inline constexpr int k_initialEnergyTutorial1 = 8;
inline constexpr int k_initialEnergyTutorial2 = 7;
inline constexpr int k_initialEnergyTutorial3 = 7;
inline constexpr int k_initialEnergyTutorial4 = 5;
inline constexpr int k_initialEnergyTutorial5 = 5;
inline constexpr int k_maxEnergy = 10;

}  // namespace ombrel::data::GameConstants
