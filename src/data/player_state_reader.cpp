/*
 * Turns downloaded state documents into protocol records. The usual path is Read, which maps the
 * JSON fields, then any checks and defaults a record needs, then FillTwins over the parts that
 * carry enumeration values. The document's path travels along as text and grows with each nested
 * list, so an error can name the exact element. The readers share no state and can be called in
 * any order; FillMissionTwins also serves callers that already hold a mission.
 */
#include "data/player_state_reader.h"

#include "core/io/json_mapping.h"
#include "protocol/item_twins.h"

#include <string>

namespace ombrel::data {
namespace {

using io::FillTwins;

// Appends an index to a path: At("Slots", 2) gives "Slots[2]". Nested calls build the deeper paths
// of the shop.
std::string At(std::string_view where, std::size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

template <class Record>
Record Read(const io::JsonIn& document) {
    return io::ReadRecord<Record>(document);
}

}  // namespace

protocol::PlayerUnits ReadPlayerUnits(const io::JsonIn& document) {
    return Read<protocol::PlayerUnits>(document);
}

protocol::PlayerEvents ReadPlayerEvents(const io::JsonIn& document) {
    auto events = Read<protocol::PlayerEvents>(document);
    FillTwins(events.CurrentEventsRewards, document.Path() + ".CurrentEventsRewards");
    return events;
}

protocol::PlayerHorde ReadPlayerHorde(const io::JsonIn& document) {
    return Read<protocol::PlayerHorde>(document);
}

protocol::PlayerInfo ReadPlayerInfo(const io::JsonIn& document, std::string_view localisedYou) {
    auto info = Read<protocol::PlayerInfo>(document);
    // While NickChanged is false even a name present in the document is overwritten, so screens
    // can show NickName without looking at the flag.
    if (!info.NickChanged) info.NickName = std::string(localisedYou);
    return info;
}

protocol::PlayerChests ReadPlayerChests(const io::JsonIn& document) {
    auto chests = Read<protocol::PlayerChests>(document);
    // Only too few slots are refused; a longer list passes and goes to FillTwins whole.
    if (chests.Slots.size() < protocol::PlayerChests::kSlotCount)
        document.Fail("a player has four chest slots, the document holds " +
                      std::to_string(chests.Slots.size()));
    FillTwins(chests.Slots, document.Path() + ".Slots");
    return chests;
}

protocol::PlayerShop ReadPlayerShop(const io::JsonIn& document) {
    auto shop = Read<protocol::PlayerShop>(document);
    // Checked before the twins are filled. A count equal to the minimum passes, and so does a
    // larger one.
    if (shop.PlayerDailyOffers.size() < protocol::PlayerShop::kMinimumDailyOffers)
        document.Fail("the shop needs at least five daily offers, the document holds " +
                      std::to_string(shop.PlayerDailyOffers.size()));
    std::string offersPath = document.Path() + ".PlayerDailyOffers";
    for (std::size_t i = 0; i < shop.PlayerDailyOffers.size(); ++i)
        protocol::FillItemTwins(shop.PlayerDailyOffers[i], At(offersPath, i));
    std::string dynamicPath = document.Path() + ".ActiveDynamicOffers";
    for (std::size_t i = 0; i < shop.ActiveDynamicOffers.size(); ++i) {
        // A reference, so the twins land in the shop that is returned and not in a copy.
        auto& data = shop.ActiveDynamicOffers[i].OfferData;
        std::string dataPath = At(dynamicPath, i) + ".OfferData";
        FillTwins(data, dataPath);
        // The items sit three lists deep and the path is extended at each level, as in
        // ActiveDynamicOffers[0].OfferData.OfferStoreIDs[2].OfferItems[1].
        for (std::size_t v = 0; v < data.OfferStoreIDs.size(); ++v) {
            auto& items = data.OfferStoreIDs[v].OfferItems;
            for (std::size_t k = 0; k < items.size(); ++k)
                protocol::FillItemTwins(items[k], At(At(dataPath + ".OfferStoreIDs", v) + ".OfferItems", k));
        }
    }
    FillTwins(shop.QueuedOfferChests, document.Path() + ".QueuedOfferChests");
    return shop;
}

protocol::PlayerFriends ReadPlayerFriends(const io::JsonIn& document) {
    auto friends = Read<protocol::PlayerFriends>(document);
    FillTwins(friends.PlayerFriendsReq, document.Path() + ".PlayerFriendsReq");
    return friends;
}

// Fills the mission, its MissionData and the rewards inside it with one call each, every call
// given the path of its own level. `where` must be the path of the mission itself, because the two
// deeper paths are built from it.
void FillMissionTwins(protocol::Mission& mission, std::string_view where) {
    FillTwins(mission, where);
    std::string dataPath = std::string(where) + ".MissionData";
    FillTwins(mission.MissionData, dataPath);
    FillTwins(mission.MissionData.MissionRewards, dataPath + ".MissionRewards");
}

protocol::PlayerMissions ReadPlayerMissions(const io::JsonIn& document) {
    auto missions = Read<protocol::PlayerMissions>(document);
    // The record's own twins come first, then those of each mission by index, then the daily
    // rewards. With no active missions the loop is simply skipped.
    FillTwins(missions, document.Path());
    std::string activePath = document.Path() + ".ActiveMissions";
    for (std::size_t i = 0; i < missions.ActiveMissions.size(); ++i)
        FillMissionTwins(missions.ActiveMissions[i], At(activePath, i));
    FillTwins(missions.DailyRewards, document.Path() + ".DailyRewards");
    return missions;
}

protocol::PlayerSquad ReadPlayerSquad(const io::JsonIn& document) {
    auto squad = Read<protocol::PlayerSquad>(document);
    // An absent privacy counts as public; a present one must name a member.
    if (document.Find("SquadPrivacyType")) {
        FillTwins(squad, document.Path());
    } else {
        // Text and twin are set together because FillTwins is not called on this branch; setting
        // just one would leave the two disagreeing.
        squad.SquadPrivacyType = "PUBLIC";
        squad.SquadPrivacyTypeEnum = protocol::E_SquadPrivacyType::PUBLIC;
    }
    return squad;
}

protocol::PlayerMedals ReadPlayerMedals(const io::JsonIn& document) {
    auto medals = Read<protocol::PlayerMedals>(document);
    FillTwins(medals.Medals, document.Path() + ".Medals");
    return medals;
}

protocol::EventsDynamicData ReadEventsDynamicData(const io::JsonIn& document) {
    auto events = Read<protocol::EventsDynamicData>(document);
    // These twins belong to the record's own fields, so the document's path is passed without a
    // suffix.
    FillTwins(events, document.Path());
    return events;
}

protocol::HordesDynamicData ReadHordesDynamicData(const io::JsonIn& document) {
    auto hordes = Read<protocol::HordesDynamicData>(document);
    FillTwins(hordes, document.Path());
    return hordes;
}

protocol::SeasonsDynamicData ReadSeasonsDynamicData(const io::JsonIn& document) {
    return Read<protocol::SeasonsDynamicData>(document);
}

protocol::GameCommunications ReadGameCommunications(const io::JsonIn& document) {
    return Read<protocol::GameCommunications>(document);
}

}  // namespace ombrel::data
