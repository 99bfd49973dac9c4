/*
 * Reads the server's JSON files from one folder into a GameConfig and stops at the first fault
 * with a ConfigError that names the file and, for a failed check, the field. Load drives it: it
 * parses a file into records, then checks them, and later checks look things up in the parts
 * already filled in. The meta-data is one list of documents, kept as text and parsed again by each
 * function that reads from it. FindChest, FindUnit and StartingLevel are the lookups the checks
 * share.
 */
#include "server/game_config.h"

#include "core/file_text.h"
#include "core/io/io_error.h"
#include "core/io/json_access.h"
#include "core/io/json_mapping.h"

#include <algorithm>
#include <cmath>
#include <regex>
#include <set>

namespace ombrel::server {
namespace {

// Turns an unreadable file into a ConfigError with the bare file name, so the folder's path stays
// out of the message. The text is moved out of the optional to spare a copy of a whole file.
std::string ReadFile(const std::filesystem::path& path) {
    std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw ConfigError(path.filename().string() + ": cannot be read");
    return std::move(*text);
}

// Builds messages such as "economy.json: GoldPacks: the shop sells four gold packs". Being
// [[noreturn]], it lets a check go on after a failed test as if the value were good, and lets
// ReadArenas end without a return.
[[noreturn]] void Fail(const std::filesystem::path& file, const std::string& field,
                       const std::string& problem) {
    throw ConfigError(file.filename().string() + ": " + field + ": " + problem);
}

// Reads a file into a record and turns JSON errors into a ConfigError that carries the file name.
// When `text` is given, the same content is parsed a second time as a plain document and written
// back out as JSON text. That happens after the record has been read, so a file that does not fit
// T leaves `text` untouched.
template <class T>
T ParseFile(const std::filesystem::path& path, std::string* text = nullptr) {
    std::string content = ReadFile(path);
    try {
        T record = io::ParseRecord<T>(content, path.stem().string());
        if (text) *text = io::JsonDocument::Parse(content, path.stem().string()).Text();
        return record;
    } catch (const io::JsonError& e) {
        throw ConfigError(path.filename().string() + ": " + e.what());
    }
}

// regex_match must cover the whole string, so "1.2.3" passes while "1.2" and "1.2.3b" are refused.
// The pattern is static and so is compiled once.
void CheckVersion(const std::filesystem::path& file, const ServerVersionInfo& version) {
    static const std::regex kVersion(R"(\d+\.\d+\.\d+)");
    if (!std::regex_match(version.MinClientVersion, kVersion))
        Fail(file, "MinClientVersion", "must be x.y.z");
    if (version.ManteinanceDurationHours < 0) Fail(file, "ManteinanceDurationHours", "must not be negative");
}

// The values a battle divides by, waits on or draws arcs with.
void CheckGeneralConfig(const std::filesystem::path& file, const protocol::GeneralGameConfigData& general) {
    const std::string at = "GeneralConfig.";
    // Together the three tests leave 3 <= minimum < maximum <= 12: 3 and 4 pass, 5 and 5 do not,
    // because the two may not be equal.
    if (general.MinBattleSearchTime < 3 || general.MaxBattleSearchTime <= general.MinBattleSearchTime ||
        general.MaxBattleSearchTime > 12)
        Fail(file, at + "MaxBattleSearchTime",
             "searches last between 3 and 12 seconds, minimum below maximum");
    if (general.MatchTimeSeconds <= 0) Fail(file, at + "MatchTimeSeconds", "must be positive");
    // Zero is allowed and means no such period; in a match of 180 seconds the longest accepted
    // value is 179.
    if (general.DoubleEnergyTimeSeconds < 0 || general.DoubleEnergyTimeSeconds >= general.MatchTimeSeconds)
        Fail(file, at + "DoubleEnergyTimeSeconds", "must lie within the match");
    if (general.InitialEnergy < 0 || general.InitialEnergy > 10)
        Fail(file, at + "InitialEnergy", "must be 0 to 10");
    if (general.CoresToGoldRatio <= 0) Fail(file, at + "CoresToGoldRatio", "must be positive");
    if (general.StandardEnergyRegenTime <= 0) Fail(file, at + "StandardEnergyRegenTime", "must be positive");
    if (general.SuperSpeedEnergyMultiplier <= 0)
        Fail(file, at + "SuperSpeedEnergyMultiplier", "must be positive");
    if (general.RandomNodesTime <= 0) Fail(file, at + "RandomNodesTime", "must be positive");
    if (general.NuclearTime <= 0) Fail(file, at + "NuclearTime", "must be positive");
    if (general.MegabotCollectablesRequired < 1)
        Fail(file, at + "MegabotCollectablesRequired", "must be at least 1");
    if (general.ProjectileHeight <= 0) Fail(file, at + "ProjectileHeight", "must be positive");
    // The sign is part of the rule: gravity pulls down as a negative number, while the height
    // above must be positive, so a zero or positive gravity is refused.
    if (general.ProjectileGravity >= 0) Fail(file, at + "ProjectileGravity", "must be negative");
}

// Every entry must be the name of an E_GameSubMode value. The list may not be empty because
// GameCalendar::EventsData picks the current event by a remainder over its size. The lengths of
// the event and its rest are tested later, in CheckProgression.
void CheckEvents(const std::filesystem::path& file, const protocol::EventsConfig& events) {
    if (events.EventsOrder.empty()) Fail(file, "EventsConfig.EventsOrder", "must name the events");
    for (const auto& name : events.EventsOrder)
        if (!EnumFromName<protocol::E_GameSubMode>(name))
            Fail(file, "EventsConfig.EventsOrder", "\"" + name + "\" is not a game mode");
}

// Goes through the list twice: first the ids alone, then the contents of the two documents it
// knows how to check. Unique ids matter because ReadTables assigns each document as it meets it,
// so a second one of the same id would silently replace the first.
void CheckMetaData(const std::filesystem::path& file, const std::string& text) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "meta_data");
    io::JsonIn root = document.Root();
    if (!root.IsArray()) Fail(file, "(top)", "must be a list of documents");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < root.Size(); ++i) {
        std::string id = root.At(i).Get("DataID").String();
        // insert reports false in `second` when the id was already there, so one call both tests
        // and records it.
        if (!ids.insert(id).second)
            Fail(file, "[" + std::to_string(i) + "].DataID", "\"" + id + "\" appears twice");
    }
    if (!ids.contains("CardUpgradeCost")) Fail(file, "DataID", "no CardUpgradeCost document");
    if (!ids.contains("GeneralConfig")) Fail(file, "DataID", "no GeneralConfig document");
    for (std::size_t i = 0; i < root.Size(); ++i) {
        std::string id = root.At(i).Get("DataID").String();
        // These two documents carry their fields beside DataID, so the whole entry is read as the
        // record; the plain tables, such as CardUpgradeCost, sit under DataContent instead. A
        // missing EventsConfig passes here and is caught at the end of ReadTables.
        if (id == "GeneralConfig")
            CheckGeneralConfig(file, io::ReadRecord<protocol::GeneralGameConfigData>(root.At(i)));
        if (id == "EventsConfig") CheckEvents(file, io::ReadRecord<protocol::EventsConfig>(root.At(i)));
    }
}

// Returns the arenas of the ArenaRankings document, or throws when there is none. The search ends
// at the first match, which is enough because CheckMetaData has already refused repeated ids.
std::vector<protocol::ArenaInfo> ReadArenas(const std::filesystem::path& file, const std::string& text) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "meta_data");
    io::JsonIn root = document.Root();
    for (std::size_t i = 0; i < root.Size(); ++i) {
        if (root.At(i).Get("DataID").String() != "ArenaRankings") continue;
        auto arenas = io::ReadRecord<std::vector<protocol::ArenaInfo>>(root.At(i).Get("DataContent"));
        if (arenas.size() < 2) Fail(file, "ArenaRankings", "needs the tutorial arena and at least one more");
        for (std::size_t a = 0; a < arenas.size(); ++a) {
            // Each id must equal its place in the list, so an arena id can serve directly as an
            // index: ids 0, 1, 2 pass, while 0, 2, 3 fail at place 1.
            if (arenas[a].ArenaID != static_cast<std::int32_t>(a))
                Fail(file, "ArenaRankings[" + std::to_string(a) + "].ArenaID",
                     "arenas are numbered from 0 in order");
            // Equal neighbours are allowed: 0, 0, 400 passes and 0, 400, 300 does not. The first
            // arena has no predecessor, hence the test on `a`.
            if (a > 0 && arenas[a].RequiredRanking < arenas[a - 1].RequiredRanking)
                Fail(file, "ArenaRankings[" + std::to_string(a) + "].RequiredRanking", "must not fall");
            if (arenas[a].GoldReward < 0)
                Fail(file, "ArenaRankings[" + std::to_string(a) + "].GoldReward", "must not be negative");
        }
        return arenas;
    }
    // Reached when the loop has skipped every document, including when the list is empty.
    Fail(file, "DataID", "no ArenaRankings document");
}

// Reads the meta-data documents the server's rules use, naming the document of any fault.
void ReadTables(const std::filesystem::path& file, const std::string& text, GameConfig& config) {
    io::JsonDocument document = io::JsonDocument::Parse(text, "meta_data");
    io::JsonIn root = document.Root();
    for (std::size_t i = 0; i < root.Size(); ++i) {
        io::JsonIn entry = root.At(i);
        std::string id = entry.Get("DataID").String();
        // Fetched on demand, because only the branches for plain lists use DataContent; the others
        // read the entry as a whole.
        auto content = [&] { return entry.Get("DataContent"); };
        // An id that matches no branch is passed over, as ArenaRankings is, since ReadArenas has
        // dealt with it already.
        if (id == "CardUpgradeCost")
            config.cardCost.CardUpgradeCost = io::ReadRecord<std::vector<std::int32_t>>(content());
        else if (id == "CardUpgradeGoldCost")
            config.goldCost.CardUpgradeGoldCost =
                io::ReadRecord<std::vector<protocol::RarityInfo>>(content());
        else if (id == "CardUpgradeXP")
            config.upgradeXp.CardUpgradeXP = io::ReadRecord<std::vector<protocol::RarityInfo>>(content());
        else if (id == "LevelExperience")
            config.levels.LevelExperience = io::ReadRecord<std::vector<std::int32_t>>(content());
        else if (id == "GeneralConfig")
            config.general = io::ReadRecord<protocol::GeneralGameConfigData>(entry);
        else if (id == "EventsConfig")
            config.events = io::ReadRecord<protocol::EventsConfig>(entry);
        else if (id == "SeasonsConfig")
            config.seasons = io::ReadRecord<protocol::SeasonsConfig>(entry);
        else if (id == "SeasonPassConfig")
            config.pass = io::ReadRecord<protocol::SeasonPassConfig>(entry);
        else if (id == "HordeConfig")
            config.horde = io::ReadRecord<protocol::HordeConfig>(entry);
        else if (id == "SquadsData")
            config.squads = io::ReadRecord<protocol::SquadsConfigData>(entry);
    }
    // Without this pass a missing document would go unnoticed and leave its part of the config at
    // default values. CardUpgradeCost, GeneralConfig and ArenaRankings are not listed because
    // CheckMetaData and ReadArenas have demanded them before.
    for (const char* needed : {"SeasonsConfig", "SeasonPassConfig", "HordeConfig", "SquadsData",
                               "EventsConfig", "LevelExperience", "CardUpgradeGoldCost", "CardUpgradeXP"}) {
        bool found = false;
        for (std::size_t i = 0; i < root.Size(); ++i)
            found = found || root.At(i).Get("DataID").String() == needed;
        if (!found) Fail(file, "DataID", std::string("no ") + needed + " document");
    }
}

// Each rarity needs one value per upgrade from its starting level to maxLevel. With a maxLevel of
// 13 that is 12 for COMMON, 10 for RARE, 7 for EPIC and 4 for LEGENDARY. Longer lists pass, and
// their extra values must not be negative either. Rows of other rarities are ignored.
void CheckRarityTable(const std::filesystem::path& file, const std::string& name,
                      const std::vector<protocol::RarityInfo>& table, std::int32_t maxLevel) {
    for (const char* rarity : {"COMMON", "RARE", "EPIC", "LEGENDARY"}) {
        // Takes the first row of the rarity, so a repeated row further down is not looked at.
        auto it = std::find_if(table.begin(), table.end(), [&](const auto& r) { return r.Rarity == rarity; });
        if (it == table.end()) Fail(file, name, std::string("has no ") + rarity + " row");
        auto needed = static_cast<std::size_t>(maxLevel - GameConfig::StartingLevel(rarity));
        if (it->Values.size() < needed)
            Fail(file, name + "." + rarity, "needs " + std::to_string(needed) + " values, one per upgrade");
        for (auto v : it->Values)
            if (v < 0) Fail(file, name + "." + rarity, "values must not be negative");
    }
}

// Checks one list of rewards; `at` is the field's name, and the index is added to it, giving
// "SeasonPassConfig.SeasonFreeRewards[3].ItemAmount". With allowSpecialUnits set, an ItemID
// outside the enums is accepted, but the type and the amount are still tested. An empty track
// passes, so a caller that needs entries must test that itself.
void CheckRewardTrack(const std::filesystem::path& file, const std::string& at,
                      const std::vector<protocol::EventReward>& track, bool allowSpecialUnits) {
    for (std::size_t i = 0; i < track.size(); ++i) {
        std::string where = at + "[" + std::to_string(i) + "].";
        const auto& reward = track[i];
        auto type = EnumFromName<protocol::E_ShopItemType>(reward.ItemType);
        // NONE is a real enumerator, so looking up the name succeeds and it has to be refused
        // separately.
        if (!type || *type == protocol::E_ShopItemType::NONE)
            Fail(file, where + "ItemType", "\"" + reward.ItemType + "\" is not an item type");
        // A chest reward's id must be found in both enums, as a reward item and as a chest type;
        // for other types the reward item is enough.
        bool known = EnumFromName<protocol::E_RewardItem>(reward.ItemID).has_value() &&
                     (*type != protocol::E_ShopItemType::CHEST ||
                      EnumFromName<protocol::E_ChestType>(reward.ItemID).has_value());
        if (!known && !allowSpecialUnits)
            Fail(file, where + "ItemID", "\"" + reward.ItemID + "\" is not a reward item");
        if (reward.ItemAmount <= 0) Fail(file, where + "ItemAmount", "must be positive");
    }
}

// Checks the tables that ReadTables filled, together with what they refer to: the arenas for the
// league and squad limits and the unit catalogue for the horde's special units. Those must be
// loaded before this runs.
void CheckProgression(const std::filesystem::path& file, const GameConfig& config) {
    std::int32_t maxLevel = config.MaxUnitLevel();
    for (auto cost : config.cardCost.CardUpgradeCost)
        if (cost <= 0) Fail(file, "CardUpgradeCost", "every upgrade needs at least one card");
    CheckRarityTable(file, "CardUpgradeGoldCost", config.goldCost.CardUpgradeGoldCost, maxLevel);
    CheckRarityTable(file, "CardUpgradeXP", config.upgradeXp.CardUpgradeXP, maxLevel);
    const auto& levels = config.levels.LevelExperience;
    if (levels.empty()) Fail(file, "LevelExperience", "must list the level thresholds");
    // Starts at 1 to compare each threshold with the one before. They must rise strictly: 0, 20,
    // 50 passes and 0, 20, 20 fails at place 2.
    for (std::size_t i = 1; i < levels.size(); ++i)
        if (levels[i] <= levels[i - 1])
            Fail(file, "LevelExperience[" + std::to_string(i) + "]", "thresholds must rise");
    const auto& seasons = config.seasons;
    // GameCalendar::Season divides by this length, so 0 must not get through.
    if (seasons.SeasonDurationDays < 1) Fail(file, "SeasonsConfig.SeasonDurationDays", "must be at least 1");
    // The league must start at an arena that exists: with 8 arenas, numbered 0 to 7, the highest
    // accepted value is 7 although the fixed limit is 9. The lower bound is tested first, so the
    // cast is not reached with a negative number.
    if (seasons.ArenaLeagueStart < 2 || seasons.ArenaLeagueStart > 9 ||
        static_cast<std::size_t>(seasons.ArenaLeagueStart) >= config.arenas.size())
        Fail(file, "SeasonsConfig.ArenaLeagueStart", "must be an arena from 2 to 9");
    if (seasons.RankingPercentageReset < 0 || seasons.RankingPercentageReset > 100)
        Fail(file, "SeasonsConfig.RankingPercentageReset", "is a percentage");
    const auto& events = config.events;
    // An event of at least one day and a rest of zero or more make a cycle of at least one day,
    // which GameCalendar::Event divides by. A rest of 0 is legal and means that events follow each
    // other without a break.
    if (events.EventDurationDays < 1) Fail(file, "EventsConfig.EventDurationDays", "must be at least 1");
    if (events.EventRestDays < 0) Fail(file, "EventsConfig.EventRestDays", "must not be negative");
    if (events.CoresToResetDefeats <= 0) Fail(file, "EventsConfig.CoresToResetDefeats", "must be positive");
    const auto& pass = config.pass;
    if (pass.CoresToPurchasePass <= 0) Fail(file, "SeasonPassConfig.CoresToPurchasePass", "must be positive");
    if (pass.CoresToUnlockTier <= 0) Fail(file, "SeasonPassConfig.CoresToUnlockTier", "must be positive");
    // The two tracks are parallel lists: step i has a free reward and a pass reward at the same
    // index, so their lengths must agree.
    if (pass.SeasonFreeRewards.empty() || pass.SeasonFreeRewards.size() != pass.SeasonPassRewards.size())
        Fail(file, "SeasonPassConfig.SeasonPassRewards", "both tracks need one reward per step");
    CheckRewardTrack(file, "SeasonPassConfig.SeasonFreeRewards", pass.SeasonFreeRewards, false);
    CheckRewardTrack(file, "SeasonPassConfig.SeasonPassRewards", pass.SeasonPassRewards, false);
    const auto& horde = config.horde;
    if (horde.MatchesPerLevel < 1) Fail(file, "HordeConfig.MatchesPerLevel", "must be at least 1");
    if (horde.MaxHordeLevel < 1) Fail(file, "HordeConfig.MaxHordeLevel", "must be at least 1");
    if (horde.UnitEnableTime <= 0 || horde.UnitReenableTime <= 0)
        Fail(file, "HordeConfig.UnitEnableTime", "both times must be positive");
    // BuildHordeTrack adds one row per entry of this list for every level. The equality makes the
    // finished track exactly MaxHordeLevel * MatchesPerLevel rows long, the range the override
    // indexes are tested against below.
    if (static_cast<std::int32_t>(horde.MatchesReward.size()) != horde.MatchesPerLevel)
        Fail(file, "HordeConfig.MatchesReward", "needs one reward per match of a level");
    CheckRewardTrack(file, "HordeConfig.MatchesReward", horde.MatchesReward, false);
    for (const auto& special : horde.SpecialUnits) {
        if (!config.FindUnit(special.SpecialUnitID))
            Fail(file, "HordeConfig.SpecialUnits",
                 "\"" + special.SpecialUnitID + "\" is not in the catalogue");
        if (special.Currency != "SOFT_CURRENCY" && special.Currency != "HARD_CURRENCY")
            Fail(file, "HordeConfig.SpecialUnits.Currency", "must be SOFT_CURRENCY or HARD_CURRENCY");
        if (special.CurrencyAmount <= 0)
            Fail(file, "HordeConfig.SpecialUnits.CurrencyAmount", "must be positive");
    }
    // An override's index counts matches across all levels from 0; with 10 levels of 5 matches it
    // runs from 0 to 49.
    for (const auto& o : horde.OverridedMatchesReward)
        if (o.Index < 0 || o.Index >= horde.MaxHordeLevel * horde.MatchesPerLevel)
            Fail(file, "HordeConfig.OverridedMatchesReward.Index", "must lie on the track");
    const auto& squads = config.squads;
    if (squads.MaxSquadMembers < 2) Fail(file, "SquadsData.MaxSquadMembers", "must be at least 2");
    // More limits than arenas are accepted, fewer are not, so every arena id has an entry.
    if (squads.ArenaLimits.size() < config.arenas.size())
        Fail(file, "SquadsData.ArenaLimits", "needs one entry per arena");
    if (squads.RequestHoursReset < 1) Fail(file, "SquadsData.RequestHoursReset", "must be at least 1");
}

// Checks the shop, chests, supplies and offers of economy.json. Chest names are looked up in the
// chest rates, which therefore have to be loaded first.
void CheckEconomy(const std::filesystem::path& file, const GameConfig& config) {
    const EconomyRules& rules = config.economy;
    // Shared by every field that names a chest. The type must have a row in the chest rates, which
    // is stricter than being a known enum name, as an unlisted type would have no contents or
    // opening time.
    auto chest = [&](const std::string& at, const std::string& type) {
        if (!config.FindChest(type)) Fail(file, at, "\"" + type + "\" is not a chest of the chest rates");
    };
    chest("FreeChestType", rules.FreeChestType);
    chest("TutorialChestType", rules.TutorialChestType);
    if (rules.VictoryChestStars < 1) Fail(file, "VictoryChestStars", "must be at least 1");
    if (rules.VictoryChestsPerDay < 1) Fail(file, "VictoryChestsPerDay", "must be at least 1");
    if (rules.EarlyOpeningMs < 0 || rules.EarlyOpeningMs > 10000)
        Fail(file, "EarlyOpeningMs", "must be 0 to 10000");
    if (rules.GoldPacks.size() != 4) Fail(file, "GoldPacks", "the shop sells four gold packs");
    for (const auto& pack : rules.GoldPacks) {
        auto reward = EnumFromName<protocol::E_GoldReward>(pack.Reward);
        if (!reward || *reward == protocol::E_GoldReward::NONE)
            Fail(file, "GoldPacks.Reward", "\"" + pack.Reward + "\" is not a gold pack");
        if (pack.Gold <= 0 || pack.Cores <= 0)
            Fail(file, "GoldPacks." + pack.Reward, "gold and cores must be positive");
    }
    if (rules.CorePacks.empty()) Fail(file, "CorePacks", "must list the store's core packs");
    // Six is the least; further slots are accepted and go through the same checks.
    if (rules.DailyOffers.size() < 6) Fail(file, "DailyOffers", "the shop shows six daily offers");
    for (std::size_t s = 0; s < rules.DailyOffers.size(); ++s) {
        std::string at = "DailyOffers[" + std::to_string(s) + "]";
        if (rules.DailyOffers[s].Choices.empty()) Fail(file, at, "needs at least one choice");
        for (const auto& choice : rules.DailyOffers[s].Choices) {
            if (choice.ItemType == "CHEST")
                chest(at + ".ItemID", choice.ItemID);
            else if (choice.ItemType == "CURRENCY") {
                if (choice.ItemID != "SOFT_CURRENCY" && choice.ItemID != "HARD_CURRENCY")
                    Fail(file, at + ".ItemID", "not a currency");
            } else if (choice.ItemType == "CARD") {
                if (!EnumFromName<protocol::E_CardRarity>(choice.ItemID) || choice.ItemID == "NONE")
                    Fail(file, at + ".ItemID", "a card offer names a rarity");
            } else
                Fail(file, at + ".ItemType", "must be CHEST, CURRENCY or CARD");
            if (choice.ItemAmount <= 0) Fail(file, at + ".ItemAmount", "must be positive");
            // The first slot and chests in any slot are exempt from the price rule. Elsewhere
            // exactly one price must be above zero: 100 and -1 passes, while -1 and -1, or 100 and
            // 500, make both sides equal and fail. A price of 0 counts as no price.
            bool free = s == 0 || choice.ItemType == "CHEST";
            if (!free && (choice.PriceGems > 0) == (choice.PriceGold > 0))
                Fail(file, at, "a bought offer has exactly one price");
        }
    }
    if (rules.SupplyIntervalHours < 1) Fail(file, "SupplyIntervalHours", "must be at least 1");
    if (rules.DailySupplies.empty()) Fail(file, "DailySupplies", "must list the supplies");
    for (const auto& supply : rules.DailySupplies)
        if (!EnumFromName<protocol::E_RewardItem>(supply.ItemID) || supply.ItemAmount <= 0)
            Fail(file, "DailySupplies.ItemID", "\"" + supply.ItemID + "\" with a positive amount");
    // The chests and their point targets are matched by index, so the lists must be equally long.
    if (rules.MissionChests.empty() || rules.MissionChests.size() != rules.MissionChestPoints.size())
        Fail(file, "MissionChestPoints", "one point target per mission chest");
    for (const auto& type : rules.MissionChests)
        chest("MissionChests", type);
    for (auto points : rules.MissionChestPoints)
        if (points < 1) Fail(file, "MissionChestPoints", "must be positive");
    // The upper limit goes with CheckMissions, which asks for at least 4 missions, so with 3
    // active there is at least one other to choose.
    if (rules.ActiveMissions < 1 || rules.ActiveMissions > 3) Fail(file, "ActiveMissions", "must be 1 to 3");
    if (rules.NewMissionCores <= 0) Fail(file, "NewMissionCores", "must be positive");
    // Declared outside the loop over the offers, so that a store id used in two different offers
    // is caught as well as one repeated within a single offer.
    std::set<std::string> storeIds;
    for (const auto& offer : rules.SpecialOffers) {
        std::string at = "SpecialOffers." + offer.OfferID;
        if (offer.OfferHoursDuration < 1) Fail(file, at + ".OfferHoursDuration", "must be at least 1");
        if (offer.OfferStoreIDs.empty() || offer.OfferStoreIDs.size() > 3)
            Fail(file, at + ".OfferStoreIDs", "holds 1 to 3 items");
        for (const auto& item : offer.OfferStoreIDs) {
            if (!storeIds.insert(item.OfferStoreID).second)
                Fail(file, at + ".OfferStoreID", "\"" + item.OfferStoreID + "\" is sold twice");
            if (item.OfferItems.empty()) Fail(file, at + "." + item.OfferStoreID, "sells nothing");
            // Counted afresh for each store item, since the limits below apply to what one
            // purchase holds.
            int cards = 0, chests = 0;
            for (const auto& content : item.OfferItems) {
                if (content.ItemType == "CARD")
                    ++cards;
                else if (content.ItemType == "CHEST") {
                    ++chests;
                    chest(at + ".ItemID", content.ItemID);
                } else if (content.ItemType != "CURRENCY")
                    Fail(file, at + ".ItemType", "must be CHEST, CURRENCY or CARD");
                if (content.ItemAmount <= 0) Fail(file, at + ".ItemAmount", "must be positive");
            }
            if (cards > 1) Fail(file, at + "." + item.OfferStoreID, "holds at most one card");
            // The pairing is refused only in offers of three items. The same item with one card
            // and one chest passes in an offer of one or two, where just the limit of one card
            // applies.
            if (offer.OfferStoreIDs.size() == 3 && cards > 0 && chests > 0)
                Fail(file, at + "." + item.OfferStoreID, "a three-item offer never holds a card and a chest");
        }
    }
    // The gift travels in a squad line, read back by every member's game as an int.
    if (rules.SquadPassGiftCores < 0 || rules.SquadPassGiftCores > 1000)
        Fail(file, "SquadPassGiftCores", "must be 0 to 1000");
}

// Checks the missions against the unit catalogue, so the units must be loaded first. Four is the
// least because a player holds up to three at once.
void CheckMissions(const std::filesystem::path& file, const GameConfig& config) {
    std::set<std::string> ids;
    if (config.missions.size() < 4) Fail(file, "(top)", "needs more missions than a player holds at once");
    for (std::size_t i = 0; i < config.missions.size(); ++i) {
        const auto& m = config.missions[i];
        std::string at = "[" + std::to_string(i) + "].";
        // The insertion stands last in the chain, so an empty or reserved id is refused before it
        // reaches the set, and a repeated one is seen by insert reporting false.
        if (m.MissionID.empty() || m.MissionID == "DAILY" || !ids.insert(m.MissionID).second)
            Fail(file, at + "MissionID", "must be unique and not DAILY");
        if (!EnumFromName<protocol::E_MissionType>(m.MissionType))
            Fail(file, at + "MissionType", "not a mission type");
        if (!EnumFromName<protocol::E_MissionSubType>(m.MissionSubType))
            Fail(file, at + "MissionSubType", "not a mission kind");
        if (m.MissionRequiredAmount < 1) Fail(file, at + "MissionRequiredAmount", "must be positive");
        // The mission's texts are named by the id's first two parts.
        if (m.MissionID.find('_') == std::string::npos)
            Fail(file, at + "MissionID", "needs two parts joined by _");
        // The card is checked for this kind alone; in the others CardID may hold anything. The
        // null test has to come before Collectable is read.
        if (m.MissionSubType == "SPECIFIC") {
            const auto* unit = config.FindUnit(m.CardID);
            if (unit == nullptr || !unit->Collectable)
                Fail(file, at + "CardID", "\"" + m.CardID + "\" is not a card a player can play");
        }
        if (m.MissionRewards.empty()) Fail(file, at + "MissionRewards", "needs a reward");
        for (const auto& reward : m.MissionRewards) {
            // The lookup by name accepts NONE and SPECIFIC_CARD as they are real enumerators, so
            // both are ruled out by value.
            auto item = EnumFromName<protocol::E_RewardItem>(reward.ItemID);
            if (!item || *item == protocol::E_RewardItem::NONE ||
                *item == protocol::E_RewardItem::SPECIFIC_CARD)
                Fail(file, at + "MissionRewards.ItemID", "\"" + reward.ItemID + "\" is not a reward item");
            if (reward.ItemStacks.empty())
                Fail(file, at + "MissionRewards.ItemStacks", "needs the amounts by arena");
            for (auto amount : reward.ItemStacks)
                if (amount <= 0) Fail(file, at + "MissionRewards.ItemStacks", "amounts must be positive");
        }
    }
}

// Checks each chest row by itself. Two rows of one type are not refused, because FindChest settles
// that case by taking the last.
void CheckChestRates(const std::filesystem::path& file, const protocol::ChestRatesData& rates) {
    if (rates.HardCurrencyTimeReducerSeconds <= 0)
        Fail(file, "HardCurrencyTimeReducerSeconds", "must be positive");
    if (rates.ChestData.empty()) Fail(file, "ChestData", "must list the chests");
    for (std::size_t i = 0; i < rates.ChestData.size(); ++i) {
        const auto& chest = rates.ChestData[i];
        std::string at = "ChestData[" + std::to_string(i) + "].";
        if (!EnumFromName<protocol::E_ChestType>(chest.ChestType) || chest.ChestType == "NONE")
            Fail(file, at + "ChestType", "\"" + chest.ChestType + "\" is not a chest type");
        if (chest.OpenTimeSeconds < 0) Fail(file, at + "OpenTimeSeconds", "must not be negative");
        if (chest.TotalCards <= 0) Fail(file, at + "TotalCards", "must be positive");
        // With no more stacks than cards, every stack can hold at least one card: 10 cards fill at
        // most 10 stacks.
        if (chest.TotalUnitCardStacks <= 0 || chest.TotalUnitCardStacks > chest.TotalCards)
            Fail(file, at + "TotalUnitCardStacks", "must be between 1 and TotalCards");
        // The two may be equal, which fixes the gold per card; 0 and 0 is a chest without such
        // gold.
        if (chest.MinGoldPerCard < 0 || chest.MaxGoldPerCard < chest.MinGoldPerCard)
            Fail(file, at + "MaxGoldPerCard", "must be at least MinGoldPerCard, which must not be negative");
    }
}

// Unique ids let FindUnit stop at its first match. The pattern keeps them to plain ASCII letters,
// digits and underscores, and an empty id fails since at least one character is needed.
void CheckUnits(const std::filesystem::path& file, const std::vector<protocol::UnitData>& units) {
    static const std::regex kId("[A-Za-z0-9_]+");
    if (units.empty()) Fail(file, "(top)", "the catalogue is empty");
    std::set<std::string> ids;
    for (std::size_t i = 0; i < units.size(); ++i) {
        std::string at = "[" + std::to_string(i) + "].";
        if (!std::regex_match(units[i].ID, kId))
            Fail(file, at + "ID", "must be letters, digits and underscores");
        if (!ids.insert(units[i].ID).second) Fail(file, at + "ID", "\"" + units[i].ID + "\" appears twice");
    }
}

// Checks what a new player starts with. The deck's cards and both turrets must be in the
// catalogue, which is why the config is passed in with its units already loaded.
void CheckNewPlayer(const std::filesystem::path& file, const NewPlayerRules& rules,
                    const GameConfig& config) {
    if (rules.SoftCurrency < 0) Fail(file, "SoftCurrency", "must not be negative");
    if (rules.HardCurrency < 0) Fail(file, "HardCurrency", "must not be negative");
    if (rules.DeckCount < 1) Fail(file, "DeckCount", "must be at least 1");
    if (rules.StartingUnitLevel < 1) Fail(file, "StartingUnitLevel", "must be at least 1");
    std::set<std::string> seen;
    for (const auto& id : rules.DeckUnits) {
        if (!config.FindUnit(id)) Fail(file, "DeckUnits", "\"" + id + "\" is not in the catalogue");
        if (!seen.insert(id).second) Fail(file, "DeckUnits", "\"" + id + "\" appears twice");
    }
    if (rules.DeckUnits.empty()) Fail(file, "DeckUnits", "a deck needs cards");
    // Looping over pointers lets the message tell the two fields apart by address, even when both
    // hold the same id.
    for (const auto* turret : {&rules.TopTurret, &rules.BotTurret})
        if (!config.FindUnit(*turret))
            Fail(file, turret == &rules.TopTurret ? "TopTurret" : "BotTurret",
                 "\"" + *turret + "\" is not in the catalogue");
}

}  // namespace

// Goes through all rows without stopping, which is what makes a later row win. The result points
// into this config and is null for a type without a row, so callers must test it.
const protocol::ChestMetaData* GameConfig::FindChest(std::string_view type) const {
    const protocol::ChestMetaData* found = nullptr;
    for (const auto& chest : chestRates.ChestData)
        if (chest.ChestType == type) found = &chest;  // the last row of a type holds, as on the client
    return found;
}

// Anything but the three named rarities starts at 1, COMMON and unknown names alike.
// CheckRarityTable subtracts this from the maximum level, so changing a number here also changes
// how many values the upgrade tables need.
std::int32_t GameConfig::StartingLevel(std::string_view rarity) {
    if (rarity == "RARE") return 3;
    if (rarity == "EPIC") return 6;
    if (rarity == "LEGENDARY") return 9;
    return 1;
}

namespace {

// Lays the horde's rewards out as one flat list, level after level, so match m of level l sits at
// l * MatchesPerLevel + m, both counted from 0. Overrides are applied at the end.
std::vector<protocol::EventReward> BuildHordeTrack(const protocol::HordeConfig& horde) {
    std::vector<protocol::EventReward> track;
    for (std::int32_t level = 0; level < horde.MaxHordeLevel; ++level) {
        // Each level grows the amounts by the percentage again, rounded to the nearest (halves to
        // even), as the horde screen shows them.
        float growth = 1.0f;
        // Level 0 skips this loop and keeps the base amounts. At 50 percent, a base of 3 becomes
        // 4.5 at level 1, rounded to 4, and 6.75 at level 2, rounded to 7.
        for (std::int32_t l = 0; l < level; ++l)
            growth *= 1.0f + horde.IncrementalRewardPercentage / 100.0f;
        for (const auto& base : horde.MatchesReward) {
            protocol::EventReward reward = base;
            // nearbyint follows the current rounding mode, which by default sends halves to even.
            // The lower limit of 1 keeps a shrinking percentage from producing an empty reward.
            reward.ItemAmount = std::max(
                1, static_cast<std::int32_t>(std::nearbyint(growth * static_cast<float>(base.ItemAmount))));
            reward.Collected = false;
            track.push_back(reward);
        }
    }
    // Replaces whole rows after the growth was applied, so an override's amount is final and does
    // not grow with its level. With 5 matches per level, index 7 is the third match of the second
    // level. If two overrides share an index, the later one stays.
    for (const auto& o : horde.OverridedMatchesReward)
        if (o.Index >= 0 && static_cast<std::size_t>(o.Index) < track.size())
            track[static_cast<std::size_t>(o.Index)] = {o.ItemType, {}, o.ItemID, {}, o.ItemAmount, false};
    return track;
}

}  // namespace

// Searches from the front and returns a pointer into `units`, or null when the id is unknown.
// Changing the list can leave that pointer dangling.
const protocol::UnitData* GameConfig::FindUnit(std::string_view id) const {
    auto it =
        std::find_if(units.begin(), units.end(), [&](const protocol::UnitData& u) { return u.ID == id; });
    return it == units.end() ? nullptr : &*it;
}

// The order of the steps is fixed by what they look up: new-player rules and missions need the
// units, the economy needs the chest rates, and the progression check needs arenas, units and the
// tables. A fault leaves by exception, so a caller gets a complete config or none.
GameConfig GameConfig::Load(const std::filesystem::path& folder) {
    GameConfig config;
    auto versionFile = folder / "server_version.json";
    config.version = ParseFile<ServerVersionInfo>(versionFile);
    CheckVersion(versionFile, config.version);

    auto metaFile = folder / "meta_data.json";
    try {
        // The document's own text is kept rather than the raw file, and the steps below parse
        // that, so they all work from the same content as metaDataJson.
        config.metaDataJson = io::JsonDocument::Parse(ReadFile(metaFile), "meta_data").Text();
        CheckMetaData(metaFile, config.metaDataJson);
        config.arenas = ReadArenas(metaFile, config.metaDataJson);
    } catch (const io::JsonError& e) {
        throw ConfigError(metaFile.filename().string() + ": " + e.what());
    }

    auto ratesFile = folder / "chest_rates.json";
    config.chestRates = ParseFile<protocol::ChestRatesData>(ratesFile, &config.chestRatesJson);
    CheckChestRates(ratesFile, config.chestRates);

    auto unitsFile = folder / "units.json";
    config.units = ParseFile<std::vector<protocol::UnitData>>(unitsFile, &config.unitsJson);
    CheckUnits(unitsFile, config.units);

    auto newPlayerFile = folder / "new_player.json";
    config.newPlayer = ParseFile<NewPlayerRules>(newPlayerFile);
    CheckNewPlayer(newPlayerFile, config.newPlayer, config);

    // Needs its own conversion of JSON errors, because a document can be valid JSON and still not
    // fit its record.
    try {
        ReadTables(metaFile, config.metaDataJson, config);
    } catch (const io::JsonError& e) {
        throw ConfigError(metaFile.filename().string() + ": " + e.what());
    }
    CheckProgression(metaFile, config);
    // Built after the check, which has settled the number of rewards per level and the range of
    // the overrides.
    config.hordeTrack = BuildHordeTrack(config.horde);

    auto economyFile = folder / "economy.json";
    config.economy = ParseFile<EconomyRules>(economyFile);
    CheckEconomy(economyFile, config);
    auto missionsFile = folder / "missions.json";
    config.missions = ParseFile<std::vector<protocol::MissionData>>(missionsFile);
    CheckMissions(missionsFile, config);
    auto newsFile = folder / "news.json";
    config.news = ParseFile<protocol::GameCommunications>(newsFile);
    for (std::size_t i = 0; i < config.news.Communications.size(); ++i)
        if (config.news.Communications[i].ID <= 0)
            Fail(newsFile, "Communications[" + std::to_string(i) + "].ID", "must be positive");
    auto creatorsFile = folder / "creators.json";
    config.creators = ParseFile<std::vector<CreatorCode>>(creatorsFile);
    for (const auto& creator : config.creators) {
        // The whole code must match: "AB" is too short, and "abc" fails for its lower case.
        static const std::regex kCode("[A-Z0-9]{3,20}");
        if (!std::regex_match(creator.Code, kCode))
            Fail(creatorsFile, "Code", "\"" + creator.Code + "\" must be 3-20 upper-case letters or digits");
        if (creator.NickName.empty()) Fail(creatorsFile, "NickName", "a creator needs a name");
    }
    return config;
}

}  // namespace ombrel::server
