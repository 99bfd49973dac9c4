#pragma once
// Reading the player's state documents into fresh records, with their enumeration twins filled.
// Each reader either returns a whole, valid record or throws io::JsonError naming the field;
// the stores swap a record in only after its reader succeeded, so a bad document never leaves a
// half-filled store behind.

#include "core/io/json_value.h"
#include "protocol/card_records.h"
#include "protocol/chest_records.h"
#include "protocol/friend_records.h"
#include "protocol/mission_records.h"
#include "protocol/player_info.h"
#include "protocol/progress_records.h"
#include "protocol/shop_records.h"
#include "protocol/squad_records.h"
#include "protocol/world_records.h"

namespace ombrel::data {

protocol::PlayerUnits ReadPlayerUnits(const io::JsonIn& document);
protocol::PlayerEvents ReadPlayerEvents(const io::JsonIn& document);
protocol::PlayerHorde ReadPlayerHorde(const io::JsonIn& document);
// `localisedYou` replaces the name while the player has not chosen one.
protocol::PlayerInfo ReadPlayerInfo(const io::JsonIn& document, std::string_view localisedYou);
protocol::PlayerChests ReadPlayerChests(const io::JsonIn& document);
protocol::PlayerShop ReadPlayerShop(const io::JsonIn& document);
protocol::PlayerFriends ReadPlayerFriends(const io::JsonIn& document);
protocol::PlayerMissions ReadPlayerMissions(const io::JsonIn& document);
protocol::PlayerSquad ReadPlayerSquad(const io::JsonIn& document);
protocol::PlayerMedals ReadPlayerMedals(const io::JsonIn& document);

protocol::EventsDynamicData ReadEventsDynamicData(const io::JsonIn& document);
protocol::HordesDynamicData ReadHordesDynamicData(const io::JsonIn& document);
protocol::SeasonsDynamicData ReadSeasonsDynamicData(const io::JsonIn& document);
protocol::GameCommunications ReadGameCommunications(const io::JsonIn& document);

// Twins of single records that replies carry (a new mission, a squad).
void FillMissionTwins(protocol::Mission& mission, std::string_view where);

}  // namespace ombrel::data
