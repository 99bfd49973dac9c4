/*
 * Pays rewards into a player's state and opens chests. GrantReward sorts an item by id and type
 * into a special unit, currency, random card or chest; a chest is only noted as owed, while
 * OpenChest turns a chest type into cards and gold. OpenChest takes its totals from FiguresOf,
 * splits them by rarity, deals them into stacks and pays through AddCards and AddGold. Currency
 * additions are clamped between zero and the 32-bit maximum, so they cannot wrap.
 */
#include "server/rewards.h"

#include "server/game_config.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>

namespace ombrel::server {
namespace {

// The index is the rarity's rank, shared by RarityIndex and the four-element count and pool
// arrays, so a new order here would change them all.
constexpr std::array<const char*, 4> kRarities = {"COMMON", "RARE", "EPIC", "LEGENDARY"};

std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
}

// Units a chest may hold: collectable cards of the rarity that the arena has unlocked. The rest of
// the catalogue (pick-ups, special and summoned units) never goes into a deck.
std::vector<const protocol::UnitData*> Eligible(const GameConfig& config, const std::string& rarity,
                                                std::int32_t arena) {
    std::vector<const protocol::UnitData*> units;
    // Arenas below 1 count as 1, so a player at arena 0 still gets the cards of arena 1. The
    // pointers refer into config.units and hold only while that list is unchanged.
    for (const auto& unit : config.units)
        if (IsCard(unit) && Upper(unit.Rarity) == rarity && unit.Arena <= std::max(arena, 1))
            units.push_back(&unit);
    return units;
}

}  // namespace

bool IsCard(const protocol::UnitData& unit) {
    return unit.Collectable && Upper(unit.Type) != "TRIGGER";
}

namespace {

int RarityIndex(const std::string& rarity) {
    for (std::size_t i = 0; i < kRarities.size(); ++i)
        if (rarity == kRarities[i]) return static_cast<int>(i);
    return 0;
}

}  // namespace

// A victory chest stops growing at the arena below the first league arena.
ChestFigures FiguresOf(const GameConfig& config, const std::string& type, std::int32_t arena,
                       bool seasonPass) {
    // The same figures the client computes for its chest pop-ups.
    if (type == "VICTORY") arena = std::min(arena, config.seasons.ArenaLeagueStart - 1);
    std::int32_t a = arena <= 0 ? 1 : arena;
    // With a multiplier of 0.25, arena 3 gives 1 + 0.25 * 2 = 1.5, and 15 cards become 22.5, cut
    // to 22. Gold is then reckoned per card from the 22. Arenas up to 1 leave the figures
    // unscaled.
    float factor =
        a >= 2 ? 1.0f + config.chestRates.ArenaIncrementalMultiplier * static_cast<float>(a - 1) : 1.0f;
    ChestFigures figures;
    const protocol::ChestMetaData* chest = config.FindChest(type);
    if (!chest) return figures;
    auto scaled = [&](std::int32_t value) {
        return static_cast<std::int32_t>(factor * static_cast<float>(value));
    };
    figures.totalCards = scaled(chest->TotalCards);
    figures.minGold = chest->MinGoldPerCard * figures.totalCards;
    figures.maxGold = chest->MaxGoldPerCard * figures.totalCards;
    figures.minRares = scaled(chest->MinRares);
    figures.minEpics = scaled(chest->MinEpics);
    figures.minLegendaries = scaled(chest->MinLegendaries);
    figures.openTimeSeconds = chest->OpenTimeSeconds;
    figures.adReduceMins = chest->AdReduceMins * (seasonPass ? 2 : 1);
    return figures;
}

void AddGold(protocol::PlayerInfo& info, std::int64_t amount) {
    info.SoftCurrency = Saturate(static_cast<std::int64_t>(info.SoftCurrency) + amount);
}

void AddCores(protocol::PlayerInfo& info, std::int64_t amount) {
    info.HardCurrency = Saturate(static_cast<std::int64_t>(info.HardCurrency) + amount);
}

// On refusal the balance is left as it was. A negative price is refused too, since subtracting it
// would add money.
bool Spend(std::int32_t& balance, std::int64_t price) {
    if (price < 0 || balance < price) return false;
    balance = static_cast<std::int32_t>(balance - price);
    return true;
}

bool OwnsUnit(const PlayerState& player, const std::string& unitId) {
    const auto& owned = player.units.UnlockedUnits;
    return std::any_of(owned.begin(), owned.end(), [&](const auto& unit) { return unit.UnitID == unitId; });
}

protocol::UnitReward AddCards(const GameConfig& config, PlayerState& player, const std::string& unitId,
                              std::int32_t amount) {
    protocol::UnitReward reward{unitId, amount, !OwnsUnit(player, unitId)};
    if (reward.IsNew) {
        const protocol::UnitData* unit = config.FindUnit(unitId);
        std::int32_t level = unit ? std::max(1, unit->InitLevel) : 1;
        player.units.UnlockedUnits.push_back({unitId, amount, level, true});
        return reward;
    }
    for (auto& owned : player.units.UnlockedUnits)
        if (owned.UnitID == unitId)
            owned.UnitAmount = Saturate(static_cast<std::int64_t>(owned.UnitAmount) + amount);
    return reward;
}

// Falls back to commoner cards, never rarer ones: ask for EPIC where the arena has none and it
// tries RARE, then COMMON. Nothing comes back if all of those are empty. An unknown rarity counts
// as COMMON.
std::optional<std::string> RandomCardId(RequestContext& context, std::string rarity, std::int32_t arena) {
    for (int r = RarityIndex(Upper(rarity)); r >= 0; --r) {
        auto units = Eligible(context.config, kRarities[static_cast<std::size_t>(r)], arena);
        if (units.empty()) continue;
        return units[static_cast<std::size_t>(context.Draw(0, static_cast<std::int64_t>(units.size()) - 1))]
            ->ID;
    }
    return std::nullopt;
}

namespace {

// How many cards of each rarity a chest holds: the guaranteed ones, the rare share of the
// rest, and a chance of one epic and one legendary more.
std::array<std::int32_t, 4> SplitByRarity(RequestContext& context, const protocol::ChestMetaData& chest,
                                          const ChestFigures& figures) {
    std::array<std::int32_t, 4> counts{};
    std::int32_t total = figures.totalCards;
    // A draw of 1 to 100 against the ratio makes it a percentage: 0 never adds a card, 100 always
    // does. The epic ratio counts in tens, so 3 means 30 percent.
    counts[3] = figures.minLegendaries + (context.Draw(1, 100) <= chest.LegendaryBaseRatio ? 1 : 0);
    counts[2] = figures.minEpics + (context.Draw(1, 100) <= chest.EpicRatio * 10 ? 1 : 0);
    counts[1] = std::max(figures.minRares, total * chest.RareRatio / 100);
    // The rarest are capped first and commons take what is left, so the four counts add up to the
    // total. With a total of 3, and 1 legendary, 3 epics and 1 rare wanted, the result is 1
    // legendary, 2 epics and nothing else.
    counts[3] = std::min(counts[3], total);
    counts[2] = std::min(counts[2], total - counts[3]);
    counts[1] = std::min(counts[1], total - counts[3] - counts[2]);
    counts[0] = total - counts[1] - counts[2] - counts[3];
    return counts;
}

}  // namespace

GrantedReward GrantReward(RequestContext& context, const std::string& itemType, const std::string& itemId,
                          std::int32_t amount, std::string_view chestFamily) {
    GrantedReward granted;
    auto& player = context.player;
    const auto& specials = context.config.horde.SpecialUnits;
    bool special = std::any_of(specials.begin(), specials.end(),
                               [&](const auto& s) { return s.SpecialUnitID == itemId; });
    // Tested before the item type, so a special unit's id wins whatever type comes with it.
    if (special) {
        granted.specialUnit = true;
        protocol::PlayerSpecialUnits* held = nullptr;
        for (auto& unit : player.horde.SpecialUnits)
            if (unit.SpecialUnitID == itemId) held = &unit;
        if (!held) held = &player.horde.SpecialUnits.emplace_back(protocol::PlayerSpecialUnits{itemId, 0, 0});
        held->Amount = Saturate(std::int64_t{held->Amount} + amount);
        granted.card = {itemId, amount, false};
        return granted;
    }
    if (itemType == "CHEST") {
        for (std::int32_t i = 0; i < amount; ++i)
            player.book.OwedChests.push_back(
                {std::string(chestFamily), itemId, player.info.CurrentArena, false});
        return granted;
    }
    if (itemId == "SOFT_CURRENCY") {
        granted.gold = amount;
        AddGold(player.info, amount);
    } else if (itemId == "HARD_CURRENCY") {
        granted.cores = amount;
        AddCores(player.info, amount);
    } else if (itemId.size() > 7 && itemId.ends_with("_RANDOM")) {
        // Cuts the 7 characters of "_RANDOM", so "EPIC_RANDOM" leaves "EPIC"; the length test
        // before it keeps the rarity from being empty. If no card fits, nothing is added and no
        // error is raised.
        auto id = RandomCardId(context, itemId.substr(0, itemId.size() - 7), player.info.CurrentArena);
        if (id) granted.card = AddCards(context.config, player, *id, amount);
    } else if (context.config.FindChest(itemId)) {
        for (std::int32_t i = 0; i < amount; ++i)
            player.book.OwedChests.push_back(
                {std::string(chestFamily), itemId, player.info.CurrentArena, false});
    } else {
        throw Refused("the reward " + itemId + " cannot be paid");
    }
    return granted;
}

protocol::ChestRewardOutputData OpenChest(RequestContext& context, const std::string& type,
                                          std::int32_t arena) {
    const GameConfig& config = context.config;
    const protocol::ChestMetaData* chest = config.FindChest(type);
    if (!chest) throw Refused("no chest of type " + type);
    ChestFigures figures = FiguresOf(config, type, arena, context.player.info.SeasonPass);
    auto counts = SplitByRarity(context, *chest, figures);

    // Cards of a rarity the arena lacks move down to the next rarity it has.
    std::array<std::vector<const protocol::UnitData*>, 4> pools;
    for (std::size_t r = 0; r < 4; ++r)
        pools[r] = Eligible(config, kRarities[r], arena);
    // Runs from legendary down, so cards cascade: a legendary with no pool joins the epics, and if
    // those have none either, both move on to the rares.
    for (std::size_t r = 3; r > 0; --r)
        if (pools[r].empty()) counts[r - 1] += std::exchange(counts[r], 0);

    // Stacks: one for each rarer kind present, the rest for commons, never more than units exist.
    std::vector<std::pair<std::string, std::int32_t>> stacks;
    std::int32_t stacksLeft = std::max(1, chest->TotalUnitCardStacks);
    for (std::size_t r = 4; r-- > 0;) {
        if (counts[r] == 0 || pools[r].empty()) continue;
        // Counts the commoner kinds still to come, despite its name; a stack is held back for
        // each.
        std::int32_t rarer = 0;
        for (std::size_t below = 0; below < r; ++below)
            rarer += counts[below] > 0 ? 1 : 0;
        // With 5 stacks, enough units, and counts of 12 commons, 5 rares and 1 epic: the epic
        // takes 1, rares take min(4 - 1, 2) = 2, and commons get the last 2.
        std::int32_t wanted =
            r == 0 ? stacksLeft : std::max(1, std::min(stacksLeft - rarer, 1 + (r == 1 ? 1 : 0)));
        // Capped by the cards, so no stack is empty, and by the units, so none repeats. The skip
        // above keeps the upper bound at 1 or more, as clamp requires.
        wanted = std::clamp<std::int32_t>(
            wanted, 1, std::min<std::int32_t>(counts[r], static_cast<std::int32_t>(pools[r].size())));
        auto& pool = pools[r];
        std::shuffle(pool.begin(), pool.end(), context.random);
        for (std::int32_t s = 0; s < wanted; ++s) {
            // The remainder goes one each to the first stacks: 5 cards in 2 stacks make 3 and 2.
            std::int32_t share = counts[r] / wanted + (s < counts[r] % wanted ? 1 : 0);
            stacks.emplace_back(pool[static_cast<std::size_t>(s)]->ID, share);
        }
        // Never falls to 0, so a commoner kind still gets a stack when the rarer ones have used up
        // the budget.
        stacksLeft = std::max(1, stacksLeft - wanted);
    }

    protocol::ChestRewardOutputData reply;
    reply.SoftCurrencyAmount = static_cast<std::int32_t>(context.Draw(figures.minGold, figures.maxGold));
    for (const auto& [id, amount] : stacks)
        reply.UnitsRewarded.push_back(AddCards(config, context.player, id, amount));
    AddGold(context.player.info, reply.SoftCurrencyAmount);
    return reply;
}

}  // namespace ombrel::server
