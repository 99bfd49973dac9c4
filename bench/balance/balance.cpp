// The catalogue's balance: seeded matches between random decks at equal levels, played headless
// by a simple commander on each side, on the shipped catalogue and lane plan. It prints the share
// of matches with a winner, each side's share of the won matches, and each collectible card's
// share of wins among the decks that held it, as "name value" lines.
//
//   bench_balance [MATCHES]   (default 2000)

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/io/json_value.h"
#include "core/log.h"
#include "data/unit_db.h"
#include "lockstep/local_runner.h"
#include "sim/assets/lane_graph_loader.h"
#include "sim/battle_driver.h"
#include "sim/battle_simulation.h"
#include "sim/commands.h"
#include "sim/frame.h"

namespace ombrel::balance {
namespace {

using lockstep::FP;
using sim::Frame;

// The settings the game is played with (the downloaded meta-data), with the match in seconds.
sim::RuntimeConfig MatchConfig(std::int32_t seed) {
    sim::RuntimeConfig c = sim::driving::BattleConfig({"ONLINE_BOT", nullptr}, seed, 180);
    c.initialEnergy = 5;
    c.doubleElixirTime = 120;
    c.overTimeTime = 60;
    c.k_energyRegenTime = FP::FromRaw(FP::FromInt(28).Raw() / 10);
    c.OvertimeEnergyRegenMultiplier = FP::FromInt(2);
    c.OvertimeMovementSpeedMultiplier = lockstep::fp::One;
    c.OvertimeAttackSpeedMultiplier = lockstep::fp::One;
    c.OvertimeDisableTurrets = false;
    return c;
}

struct Card {
    std::string id;
    std::int32_t cost = 0;
    bool spell = false;
    bool friendly = false;  // a spell for one's own units: healing or power
};

struct Catalogue {
    std::shared_ptr<lockstep::AssetDatabase> assets;
    std::vector<Card> deckCards;  // collectible troops and spells
    std::vector<Card> turrets;    // collectible turrets
};

Catalogue LoadCatalogue() {
    std::ifstream in(std::string(OMBREL_ASSET_DIR) + "/game/units.json");
    std::stringstream text;
    text << in.rdbuf();
    const io::JsonDocument doc = io::JsonDocument::Parse(text.str(), "units.json");
    std::vector<io::JsonIn> documents;
    for (std::size_t i = 0; i < doc.Root().Size(); ++i)
        documents.push_back(doc.Root().At(i));
    data::UnitDB db;
    db.InitUnitsData(documents, {2.0f, -9.8f, 0.2f});
    Catalogue out;
    out.assets = std::make_shared<lockstep::AssetDatabase>();
    static_cast<void>(
        sim::LoadLaneGraphFile(std::string(OMBREL_ASSET_DIR) + "/game/lane_graph.txt", *out.assets));
    static_cast<void>(db.FillAssets(*out.assets));
    static_cast<void>(out.assets->Load());
    for (const protocol::UnitData& u : db.UnitsData()) {
        if (!u.Collectable) continue;
        const bool friendly = u.SubTypeEnum == protocol::E_UnitSubType::SPELL_BUFF ||
                              u.SubTypeEnum == protocol::E_UnitSubType::SPELL_HEAL;
        const Card card{u.ID, u.EnergyCost, u.TypeEnum == protocol::E_UnitType::SPELL, friendly};
        (u.TypeEnum == protocol::E_UnitType::TURRET ? out.turrets : out.deckCards).push_back(card);
    }
    return out;
}

// One side's commander: two turrets first, then the next card of a four-card hand whenever the
// energy allows, dropped into its own half (troops) or onto the units a spell is for, and now and
// then a junction switched.
class Commander {
public:
    Commander(int player, std::vector<Card> deck, std::vector<Card> turrets, std::uint32_t seed)
        : player_(player), deck_(std::move(deck)), turrets_(std::move(turrets)), rng_(seed) {
        std::shuffle(deck_.begin(), deck_.end(), rng_);
    }

    std::unique_ptr<lockstep::Command> Next(const Frame& f) {
        const std::int32_t energy = player_ == 0 ? f.Global().Player0Energy : f.Global().Player1Energy;
        if (built_ < 2) {
            if (energy < turrets_[built_].cost) return nullptr;
            auto c = std::make_unique<sim::CommandSpawnTurret>();
            c->unitID = turrets_[built_].id;
            c->unitLevel = kLevel;
            const bool top = built_ == 0;
            c->turretLocEnum = player_ == 0
                                   ? (top ? sim::E_TurretLoc::LOCAL_TOP : sim::E_TurretLoc::LOCAL_BOT)
                                   : (top ? sim::E_TurretLoc::RIVAL_TOP : sim::E_TurretLoc::RIVAL_BOT);
            ++built_;
            return c;
        }
        if (Pick(600) == 0) {
            auto c = std::make_unique<sim::CommandSwitchNode>();
            const std::int32_t own[2][3] = {{0, 1, 4}, {5, 3, 2}};
            c->DirectableNodeID = own[player_][Pick(3)];
            return c;
        }
        const std::size_t slot = static_cast<std::size_t>(Pick(4));
        const Card& card = deck_[slot];
        if (energy < card.cost + 1 || Pick(20) != 0) return nullptr;  // waits a little, as a player would
        std::unique_ptr<lockstep::Command> command = card.spell ? Spell(f, card) : Troop(card);
        if (!command) return nullptr;
        std::rotate(deck_.begin() + static_cast<std::ptrdiff_t>(slot),
                    deck_.begin() + static_cast<std::ptrdiff_t>(slot) + 1, deck_.end());
        return command;
    }

private:
    static constexpr std::int32_t kLevel = 1;

    int Pick(int n) { return static_cast<int>(rng_() % static_cast<std::uint32_t>(n)); }
    FP Between(int lo, int hi) { return FP::FromRaw(FP::FromInt(lo).Raw() + Pick((hi - lo) * 64) * 1024); }

    std::unique_ptr<lockstep::Command> Troop(const Card& card) {
        if (Pick(2) == 0) {
            auto c = std::make_unique<sim::CommandSpawnUnit>();
            c->unitID = card.id;
            c->unitLevel = kLevel;
            return c;
        }
        auto c = std::make_unique<sim::CommandDropUnit>();
        c->unitID = card.id;
        c->unitLevel = kLevel;
        const std::int32_t lanes[] = {-6, 0, 6};
        c->DropPositionX = player_ == 0 ? Between(-12, -3) : Between(3, 12);
        c->DropPositionY = FP::FromInt(lanes[Pick(3)]);
        return c;
    }

    // Where the most of the units a spell is for stand within its circle (rival units, or own ones
    // for healing and power), as a player aims; nothing while fewer than two stand together.
    std::unique_ptr<lockstep::Command> Spell(const Frame& f, const Card& card) {
        std::vector<lockstep::FPVector2> targets;
        for (const sim::Unit& u : f.Entities().Units) {
            if (!u.header.IsActive() || (u.fields.PlayerOwner.Index() == player_) != card.friendly) continue;
            targets.push_back(u.transform.Position);
        }
        const FP reach = FP::FromInt(3);
        std::size_t best = 0;
        int most = 0;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            int near = 0;
            for (const auto& other : targets) {
                const FP dx = other.X - targets[i].X, dy = other.Y - targets[i].Y;
                near += dx * dx + dy * dy <= reach * reach;
            }
            if (near > most) {
                most = near;
                best = i;
            }
        }
        if (most < 2) return nullptr;
        auto c = std::make_unique<sim::CommandDropUnit>();
        c->unitID = card.id;
        c->unitLevel = kLevel;
        c->DropPositionX = targets[best].X;
        c->DropPositionY = targets[best].Y;
        return c;
    }

    int player_;
    std::vector<Card> deck_;
    std::vector<Card> turrets_;
    std::mt19937 rng_;
    int built_ = 0;
};

struct Result {
    int winner = -1;  // -1 for a draw
    int ticks = 0;
    int units = 0;  // troops that took the board, both sides
};

Result Play(const Catalogue& catalogue, const std::vector<Card> (&decks)[2],
            const std::vector<Card> (&turrets)[2], std::int32_t seed) {
    lockstep::StartParameters start;
    start.Config = MatchConfig(seed).ToByteArray();
    start.PlayerCount = 2;
    auto runner =
        lockstep::LocalRunner::Create(sim::BattleSimulation::Factory(catalogue.assets), start, {}, 0);
    if (!runner.Ok()) {
        std::fprintf(stderr, "%s\n", runner.Error().c_str());
        std::exit(1);
    }
    Commander sides[2] = {{0, decks[0], turrets[0], static_cast<std::uint32_t>(seed) * 7919u},
                          {1, decks[1], turrets[1], static_cast<std::uint32_t>(seed) * 104729u}};
    // Three minutes and overtime at 60 ticks a second, with a margin.
    int units = 0;
    for (int tick = 0; tick < 60 * 300; ++tick) {
        const Frame& f = static_cast<const Frame&>((*runner)->VerifiedFrame());
        if (f.Global().MatchEnded) {
            const std::int32_t h0 = f.Global().Player0Health, h1 = f.Global().Player1Health;
            return {h0 == h1 ? -1 : (h0 > h1 ? 0 : 1), tick, units};
        }
        if (tick % 60 == 0) {
            int live = 0;
            for (const sim::Unit& u : f.Entities().Units)
                live += u.header.IsActive();
            units = std::max(units, live);
        }
        for (int player = 0; player < 2; ++player) {
            if (auto c = sides[player].Next(f)) static_cast<void>((*runner)->SendCommand(player, *c));
        }
        (*runner)->RunTicks(1);
    }
    return {-1, 60 * 300, units};
}

std::vector<Card> RandomPick(const std::vector<Card>& from, std::size_t count, std::mt19937& rng) {
    std::vector<Card> pool = from;
    std::shuffle(pool.begin(), pool.end(), rng);
    pool.resize(std::min(count, pool.size()));
    return pool;
}

int Main(int matches) {
    const Catalogue catalogue = LoadCatalogue();
    std::mt19937 rng(20261229u);
    log::SetMinimumLevel(log::Level::Warning);  // the battle's own notes would drown the table
    int decided = 0, wins[2] = {0, 0};
    double seconds = 0, crowd = 0;
    std::map<std::string, std::pair<int, int>> byCard;  // wins, decided matches
    for (int m = 0; m < matches; ++m) {
        std::vector<Card> decks[2], turrets[2];
        for (int side = 0; side < 2; ++side) {
            decks[side] = RandomPick(catalogue.deckCards, 8, rng);
            turrets[side] = RandomPick(catalogue.turrets, 2, rng);
        }
        const Result r = Play(catalogue, decks, turrets, m + 1);
        seconds += r.ticks / 60.0;
        crowd += r.units;
        if (r.winner < 0) continue;
        ++decided;
        ++wins[r.winner];
        for (int side = 0; side < 2; ++side) {
            for (const auto* list : {&decks[side], &turrets[side]}) {
                for (const Card& card : *list) {
                    auto& [won, played] = byCard[card.id];
                    won += side == r.winner;
                    ++played;
                }
            }
        }
    }
    std::printf("balance.matches %d\n", matches);
    std::printf("balance.decided_share %.3f\n", static_cast<double>(decided) / matches);
    std::printf("balance.mean_match_seconds %.1f\n", seconds / matches);
    std::printf("balance.mean_most_units_on_board %.1f\n", crowd / matches);
    std::printf("balance.left_side_win_share %.3f\n", decided ? static_cast<double>(wins[0]) / decided : 0.0);
    std::printf("balance.right_side_win_share %.3f\n",
                decided ? static_cast<double>(wins[1]) / decided : 0.0);
    for (const auto& [id, counts] : byCard)
        std::printf("balance.card.%s %.3f\nbalance.card.%s.decks %d\n", id.c_str(),
                    static_cast<double>(counts.first) / counts.second, id.c_str(), counts.second);
    return 0;
}

}  // namespace
}  // namespace ombrel::balance

int main(int argc, char** argv) {
    return ombrel::balance::Main(argc > 1 ? std::atoi(argv[1]) : 2000);
}
