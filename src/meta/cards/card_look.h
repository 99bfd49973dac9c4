#pragma once
// How a unit card looks wherever it is shown: the frame of its rarity, its portrait (or its
// initial while it has none), greyed while the player does not own it.

#include "protocol/unit_records.h"

#include <glm/vec4.hpp>

#include <string>

namespace ombrel::ui {
class Widget;
}

namespace ombrel::cards {

// The card's name in the player's language: its entry in the unit texts, else the catalogue's name.
std::string CardName(const protocol::UnitData& unit);
// `card` holds "FrameImage" (image), "CardImage" (viewport) and "CardInitial" (label), and may hold
// an "OverlayImage" laid over the picture and a "LockShade" that darkens a card the player does not own.
void ShowCardFace(ui::Widget& card, const protocol::UnitData& unit, bool locked);
// The card bar's colours: 0 short of the next level, 1 enough to upgrade, 2 the last level.
glm::vec4 BarColour(int index);
// The colour a rarity's level badge and level text are written in.
glm::vec4 RarityColour(protocol::E_CardRarity rarity);
// The frame sprite of a rarity, and the overlay laid over the card's picture; a turret's have their
// corners cut.
std::string FrameSprite(protocol::E_CardRarity rarity, bool turret = false);
std::string OverlaySprite(protocol::E_CardRarity rarity, bool turret = false);

}  // namespace ombrel::cards
