/*
 * Builds and completes a player's state and converts it between the form used in memory, with
 * whole reward tracks, and the stored form, with only the collected positions. UnpackTracks copies
 * the tracks from the configuration and marks those positions; PackTracks and PackedText read the
 * marks back into the book. Packing therefore needs a state whose tracks are laid out: packing one
 * already packed would overwrite the positions with empty lists.
 */
#include "server/player_state.h"

#include "core/enum_names.h"
#include "core/io/json_mapping.h"
#include "server/game_config.h"

#include <algorithm>
#include <utility>

namespace ombrel::server {
namespace {

// Four digits that stay the same for a player, for the default name and the friend tag.
std::string FourDigits(const std::string& userId) {
    std::uint32_t hash = 2166136261u;
    for (char c : userId)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    // Adding 1000 to a remainder of 0 to 8999 gives 1000 to 9999, so there are four digits without
    // padding. Two players may share them.
    std::string digits = std::to_string(1000 + hash % 9000);
    return digits;
}

void CompleteMedals(protocol::PlayerMedals& medals) {
    // Any count but three is rebuilt from nothing, and what the list held is not carried over.
    if (medals.Medals.size() == 3) return;
    medals.Medals.clear();
    for (auto medal : {protocol::E_Medals::ARENA_CHAMPION, protocol::E_Medals::TOURNAMENT_CHAMPION,
                       protocol::E_Medals::HORDE_CHAMPION})
        medals.Medals.push_back({"MEDAL", {}, std::string(EnumName(medal)), {}, 0, ""});
}

// The inverse of Marked: flags true, false, true give positions 0 and 2.
std::vector<std::int32_t> Collected(const std::vector<protocol::EventReward>& track) {
    std::vector<std::int32_t> positions;
    for (std::size_t i = 0; i < track.size(); ++i)
        if (track[i].Collected) positions.push_back(static_cast<std::int32_t>(i));
    return positions;
}

// Takes the track by value, so the configuration's own copy keeps its flags. Positions are plain
// indexes: one past the end of a shortened track is skipped, and reordering a configured track
// would move the marks to other rewards.
std::vector<protocol::EventReward> Marked(std::vector<protocol::EventReward> track,
                                          const std::vector<std::int32_t>& collected) {
    for (auto& reward : track)
        reward.Collected = false;
    for (auto i : collected)
        if (i >= 0 && static_cast<std::size_t>(i) < track.size())
            track[static_cast<std::size_t>(i)].Collected = true;
    return track;
}

}  // namespace

void PackTracks(PlayerState& state) {
    auto& book = state.book;
    book.SeasonFreeCollected = Collected(std::exchange(state.info.CurrentSeasonFreeRewards, {}));
    book.SeasonPassCollected = Collected(std::exchange(state.info.CurrentSeasonPassRewards, {}));
    book.HordeCollected = Collected(std::exchange(state.horde.CurrentHordeRewards, {}));
    book.EventCollected = Collected(std::exchange(state.events.CurrentEventsRewards, {}));
}

std::string PackedText(PlayerState& state) {
    auto& book = state.book;
    book.SeasonFreeCollected = Collected(state.info.CurrentSeasonFreeRewards);
    book.SeasonPassCollected = Collected(state.info.CurrentSeasonPassRewards);
    book.HordeCollected = Collected(state.horde.CurrentHordeRewards);
    book.EventCollected = Collected(state.events.CurrentEventsRewards);
    // The tracks step aside while the text is written, and come back unchanged however it ends.
    struct Aside {
        std::vector<protocol::EventReward>& track;
        // `track` is declared first because members are initialised in that order and this one
        // empties it. The destructor puts the rewards back even if writing throws.
        std::vector<protocol::EventReward> kept = std::exchange(track, {});
        ~Aside() { track = std::move(kept); }
    };
    Aside seasonFree{state.info.CurrentSeasonFreeRewards};
    Aside seasonPass{state.info.CurrentSeasonPassRewards};
    Aside horde{state.horde.CurrentHordeRewards};
    Aside event{state.events.CurrentEventsRewards};
    // The text is complete before the four Aside objects are destroyed, so it holds empty tracks
    // while the caller's state gets its rewards back.
    return io::RecordToText(state);
}

void UnpackTracks(PlayerState& state, const GameConfig& config) {
    const auto& book = state.book;
    state.info.CurrentSeasonFreeRewards = Marked(config.pass.SeasonFreeRewards, book.SeasonFreeCollected);
    state.info.CurrentSeasonPassRewards = Marked(config.pass.SeasonPassRewards, book.SeasonPassCollected);
    state.horde.CurrentHordeRewards = Marked(config.hordeTrack, book.HordeCollected);
    state.horde.MaxHordeLevel = config.horde.MaxHordeLevel;
    state.events.CurrentEventsRewards = Marked(config.economy.EventRewards, book.EventCollected);
}

std::string DefaultNickname(const std::string& userId) {
    return "Pilot" + FourDigits(userId);
}
std::string FriendTag(const std::string& nickname, const std::string& userId) {
    return nickname + "#" + FourDigits(userId);
}

protocol::ChestSlotInfo EmptySlot() {
    return protocol::ChestSlotInfo{"NONE", {}, -1, "NONE", {}, -1, -1, false};
}

void CompleteState(PlayerState& state, const std::string& userId) {
    // Slots within the count keep their contents; a longer list is cut and a shorter one padded.
    if (state.chests.Slots.size() != protocol::PlayerChests::kSlotCount) {
        state.chests.Slots.resize(protocol::PlayerChests::kSlotCount, EmptySlot());
    }
    std::int32_t free = 0;
    for (const auto& slot : state.chests.Slots)
        free += slot.ChestType == "NONE" ? 1 : 0;
    state.chests.FreeSlots = free;
    state.chests.PlayerID = userId;
    CompleteMedals(state.medals);
    state.horde.EquipedSpecialUnits.resize(2, "NONE");
    if (state.squad.SquadID.empty()) {
        state.squad.SquadID = protocol::kNoSquad;
        state.squad.SquadPrivacyType = "PUBLIC";
        state.squad.HordeChampionID = "NONE";
    }
    if (state.friends.PlayerID.empty()) state.friends.PlayerID = userId;
    // Made only when missing, from the nickname at that moment, so a new player's NickName must be
    // set before this runs.
    if (state.friends.MorvikTag.empty()) state.friends.MorvikTag = FriendTag(state.info.NickName, userId);
    if (state.info.CreatorCode.empty()) state.info.CreatorCode = "NONE";
    if (state.info.CreatorNickname.empty()) state.info.CreatorNickname = "NONE";
}

PlayerState NewPlayerState(const GameConfig& config, const std::string& userId, std::int64_t nowMs) {
    const NewPlayerRules& rules = config.newPlayer;
    PlayerState state;
    state.info.PlayerID = userId;
    state.info.NickName = DefaultNickname(userId);
    state.info.SoftCurrency = rules.SoftCurrency;
    state.info.HardCurrency = rules.HardCurrency;
    state.info.Level = 1;
    state.info.TutorialStep = 0;
    state.info.CurrentArena = 0;
    state.info.LastSeen = nowMs;

    state.chests.Slots.assign(protocol::PlayerChests::kSlotCount, EmptySlot());
    state.chests.FreeChestNextTimeStamp = nowMs;

    for (std::int32_t i = 0; i < rules.DeckCount; ++i)
        state.units.Decks.push_back({std::to_string(i), rules.TopTurret, rules.BotTurret, rules.DeckUnits});
    for (const auto& id : rules.DeckUnits)
        state.units.UnlockedUnits.push_back({id, 0, rules.StartingUnitLevel, false});
    state.units.UnlockedUnits.push_back({rules.TopTurret, 0, rules.StartingUnitLevel, false});
    // One turret may serve both positions. It must not be listed twice, since AddCards adds to
    // every entry with a matching id.
    if (rules.BotTurret != rules.TopTurret)
        state.units.UnlockedUnits.push_back({rules.BotTurret, 0, rules.StartingUnitLevel, false});
    // front() needs both lists to hold at least one entry.
    state.missions.CurrentChestType = config.economy.MissionChests.front();
    state.missions.NeededMissionChestPoints = config.economy.MissionChestPoints.front();
    CompleteState(state, userId);
    UnpackTracks(state, config);
    return state;
}

}  // namespace ombrel::server
