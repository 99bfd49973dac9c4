// The bot as an agent: its observations of the battle, the actions a decision gives it, and the
// heuristic that decides when no trained policy is loaded.

#include <algorithm>
#include <charconv>
#include <cmath>

#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/random.h"
#include "engine/scene/scene_object.h"
#include "match/agent_parameters.h"
#include "match/battle_runner.h"
#include "match/battle_services.h"
#include "match/card_ids.h"
#include "match/client_controller_bot.h"
#include "match/directable_path_node.h"
#include "match/game_mode_rules.h"
#include "match/game_play_manager.h"
#include "match/player_client.h"
#include "platform/agents/agent.h"
#include "sim/assets/unit_data_asset.h"
#include "sim/frame.h"

namespace ombrel::match {

namespace {

using protocol::DeckUnit;
using protocol::E_GameMode;
using sim::E_TurretLoc;

template <std::size_t N>
int IndexIn(const std::array<std::string_view, N>& ids, std::string_view id) {
    // A linear search that ignores letter case through SameCard. The first match gives its
    // position, and an id absent from the table gives -1.
    const auto found =
        std::find_if(ids.begin(), ids.end(), [id](std::string_view entry) { return SameCard(entry, id); });
    return found == ids.end() ? -1 : static_cast<int>(found - ids.begin());
}

// A card's 46 values (44 without the two that only a hand card has).
void AddCard(platform::ObservationSink& sink, const std::string& id, bool handCard) {
    const int unit = IndexIn(AgentParameters::UNITS_ID, id);
    const int other = IndexIn(AgentParameters::NON_USABLE_UNIT_ID, id);
    const int spell = IndexIn(AgentParameters::SPELLS_ID, id);
    sink.AddOneHot(unit, static_cast<std::int32_t>(AgentParameters::UNITS_ID.size()));
    sink.AddOneHot(other, static_cast<std::int32_t>(AgentParameters::NON_USABLE_UNIT_ID.size()));
    sink.AddOneHot(spell, static_cast<std::int32_t>(AgentParameters::SPELLS_ID.size()));
    // Null stands for no catalogue or an unknown card. The figures are then written as zeros
    // rather than left out, because leaving them out would shift the values behind them.
    const protocol::UnitData* data = nullptr;
    if (const data::UnitDB* units = BattleServices::Current().units) {
        try {
            data = &units->GetUnitData(id);
        } catch (const std::out_of_range&) {
            data = nullptr;
        }
    }
    if (handCard) {
        sink.Add(data != nullptr ? data->EnergyCost : 0);
        sink.Add(spell >= 0);
    }
    sink.Add(data != nullptr ? data->HP : 0);
    sink.Add(data != nullptr ? data->Speed : 0.0f);
    sink.Add(data != nullptr ? data->MainDmg : 0);
    sink.Add(data != nullptr ? data->MainAtckSpeed : 0.0f);
    sink.Add(data != nullptr ? data->AtckRange : 0.0f);
    sink.Add(data != nullptr ? data->AreaDmgRange : 0.0f);
}

const sim::Frame* BattleFrame() {
    const lockstep::Runner* runner = BattleRunner::Instance().Current();
    return runner != nullptr ? dynamic_cast<const sim::Frame*>(&runner->VerifiedFrame()) : nullptr;
}

std::string UnitIdOf(const sim::Frame& frame, lockstep::AssetRef<sim::UnitDataAsset> ref) {
    const sim::UnitDataAsset* asset = frame.Context().Assets().Get(ref);
    return asset != nullptr ? asset->ID : std::string();
}

}  // namespace

std::vector<glm::vec3> ClientControllerBot::LaunchPoints(bool spell) const {
    const GamePlayManager* manager = GamePlayManager::Find();
    if (manager == nullptr) return {};
    const bool player0 = Client() != nullptr && Client()->PlayerID() == 0;
    const auto& own = player0 ? manager->LocalLaunchableNodes() : manager->RivalLaunchableNodes();
    const auto& other = player0 ? manager->RivalLaunchableNodes() : manager->LocalLaunchableNodes();
    // The side's own points stay at the front, so a low index means the same spot for a troop and
    // a spell. With 5 own points and 4 of the other side, a troop may use indexes 0 to 4 and a
    // spell 0 to 8.
    std::vector<glm::vec3> points = own;
    if (spell) points.insert(points.end(), other.begin(), other.end());
    return points;
}

// The first value, rounded, picks the action: 0 does nothing, 1 to 4 spawn hand card 0 to 3, 5 to
// 8 launch card 0 to 3 at the point given by the second value, 9 and 10 ask for the top and bottom
// turret, and 11 to 13 switch node entry 0 to 2. Other numbers are ignored. For example 6.8 rounds
// to 7, which launches card 2.
void ClientControllerBot::AgentIA(std::span<const float> v) {
    energyAction_ = false;
    if (!v.empty()) {
        const data::SessionPersistentData& session = Session();
        if (session.GAME_MODE == E_GameMode::HORDE) {
            // SendTurret reads the ids and levels that this copies from the rival deck, so it must
            // run before the requests below.
            RefreshTurrets();
            // Horde turrets are topped up as soon as a spot is free, one request at a time.
            if (!avoidBuildTop_ && avoidBuildBot_) {
                // Marking the spot as taken before asking keeps the next call from asking again.
                // UpdateTurretsFlags can open it later.
                avoidBuildTop_ = true;
                SendTurret(true);
            } else if (!avoidBuildTop_ && !avoidBuildBot_) {
                const bool bottom = engine::Random::Range(0, 2) == 0;
                (bottom ? avoidBuildBot_ : avoidBuildTop_) = true;
                SendTurret(!bottom);
            } else if (!avoidBuildBot_) {
                avoidBuildBot_ = true;
                SendTurret(false);
            }
        }
        int action = 0;
        const std::string text = std::to_string(static_cast<int>(std::lround(v[0])));
        std::from_chars(text.data(), text.data() + text.size(), action);
        if (action >= 1 && action <= 8) {
            energyAction_ = true;
            const int launchPoint = v.size() > 1 ? static_cast<int>(v[1]) : 0;
            LaunchCard(action <= 4 ? action - 1 : action - 5, action >= 5, launchPoint);
        } else if (action >= 11 && action <= 13) {
            const auto entry = static_cast<std::size_t>(action - 11);
            // A switch that is not allowed is dropped without a reward. Action 12 gives entry 1;
            // the pairs hold the node id first and the path type second, so the command takes them
            // in reverse.
            if (MaySwitch() && entry < mySimNodes_.size()) {
                Client()->ForwardGameCommand(
                    CreateSwitchNodeCommand(mySimNodes_[entry].second, mySimNodes_[entry].first));
            }
        } else if (action == 9 || action == 10) {
            energyAction_ = true;
            LaunchTurrent(action == 9);
        }
    }
    if (energyAction_) return;
    // Reached when the vector asked for neither a card nor a turret, which includes a switch and
    // an empty vector: holding energy at its maximum then earns ENERGY_BLOCK. An attempt that was
    // refused has already returned above.
    if (Energy() >= k_maxEnergy) Reward(AgentParameters::ENERGY_BLOCK);
}

void ClientControllerBot::LaunchCard(int unit, bool launch, int launchPosition) {
    if (unit < 0 || static_cast<std::size_t>(unit) >= handUnits_.size())
        return Reward(AgentParameters::INVALID_UNIT);
    const auto index = static_cast<std::size_t>(unit);
    const DeckUnit card = handUnits_[index];
    const bool spell = IsSpell(card.DeckIUnitID);
    const std::int32_t cost = Cost(card.DeckIUnitID);
    // A spell takes this path even when a plain spawn was asked for, with launchPosition naming
    // its target point.
    if (launch || spell) {
        if (Energy() < cost) return Reward(AgentParameters::INVALID_UNIT);
        // Launching a troop needs one more energy than its cost, while a spell needs just the
        // cost. With a cost of 4, a troop can be spawned at 4 energy but launched only from 5; at
        // exactly 4 the launch ends in INVALID_UNIT below.
        if (spell || Energy() >= cost + 1) {
            const std::vector<glm::vec3> points = LaunchPoints(spell);
            if (launchPosition < 0 || static_cast<std::size_t>(launchPosition) >= points.size()) {
                return Reward(AgentParameters::INVALID_LOCATION);
            }
            Client()->ForwardGameCommand(CreateLaunchUnitCommand(
                card.DeckIUnitID, points[static_cast<std::size_t>(launchPosition)], InternalLevel(card)));
            // Shared with the scripted play and Decide: the spawn count starts over, and the next
            // heuristic choice waits for the new time.
            currentSpawn_ = 0;
            nextSpawnTime_ = Now() + RandomIn(spawnTimeMin_, spawnTimeMax_);
            CycleCard(index);
            return;
        }
        return Reward(AgentParameters::INVALID_UNIT);
    }
    if (Energy() < cost) return Reward(AgentParameters::INVALID_UNIT);
    energyAction_ = true;
    Client()->ForwardGameCommand(CreateSpawnUnitCommand(card.DeckIUnitID, InternalLevel(card)));
    CycleCard(index);
}

void ClientControllerBot::LaunchTurrent(bool isTopTurrent) {
    const data::BattleDeck& deck = Session().RIVAL_DECK;
    // The ids and levels both come from the side's deck, which always names its turrets.
    topTurretID_ = !topTurret_.DeckIUnitID.empty() ? topTurret_.DeckIUnitID : deck.TopTurret.DeckIUnitID;
    botTurretID_ = !botTurret_.DeckIUnitID.empty() ? botTurret_.DeckIUnitID : deck.BotTurret.DeckIUnitID;
    topTurretLevel_ = InternalLevel(deck.TopTurret);
    botTurretLevel_ = InternalLevel(deck.BotTurret);
    // A taken spot, a missing id and too little energy all give the same reward. Passing these
    // checks does not guarantee a command, since SendTurret drops a repeat of a request that is
    // still pending.
    if (isTopTurrent ? avoidBuildTop_ : avoidBuildBot_) return Reward(AgentParameters::INVALID_TURRENT);
    const std::string& id = isTopTurrent ? topTurretID_ : botTurretID_;
    if (id.empty() || Energy() < Cost(id)) return Reward(AgentParameters::INVALID_TURRENT);
    SendTurret(isTopTurrent);
}

void ClientControllerBot::Decide(std::span<float> actionsOut) {
    std::fill(actionsOut.begin(), actionsOut.end(), 0.0f);
    if (actionsOut.empty()) return;
    if (Now() >= nextSpawnTime_) {
        const bool topFree = !avoidBuildTop_;
        const bool botFree = !avoidBuildBot_;
        E_IAAction action = E_IAAction::NONE;
        // Turrets come before cards: a card is considered only once both spots are marked as
        // taken, and then in half of the draws.
        if (topFree && botFree) {
            action = engine::Random::Range(0, 2) == 0 ? E_IAAction::TOWER_1 : E_IAAction::TOWER_2;
        } else if (topFree) {
            action = E_IAAction::TOWER_1;
        } else if (botFree) {
            action = E_IAAction::TOWER_2;
        } else if (engine::Random::Range(0, 2) == 1 && !handUnits_.empty()) {
            // With four cards in hand this gives 1 to 4, the spawn actions; the launch actions 5
            // to 8 are not picked here.
            action =
                static_cast<E_IAAction>(engine::Random::Range(1, static_cast<int>(handUnits_.size()) + 1));
        }
        actionsOut[0] = static_cast<float>(static_cast<int>(action));
    }
    // A due switch replaces the card or turret chosen above, and without a choice there is no
    // switch. Three entries give SWITCHER_1 plus 0 to 2. The timer moves on at the choice, before
    // AgentIA checks MaySwitch.
    if (Now() >= nextSwitchNodeTime_ && actionsOut[0] != 0.0f && !mySimNodes_.empty()) {
        actionsOut[0] = static_cast<float>(static_cast<int>(E_IAAction::SWITCHER_1) +
                                           engine::Random::Range(0, static_cast<int>(mySimNodes_.size())));
        nextSwitchNodeTime_ = Now() + RandomIn(switchNodeTimeMin_, switchNodeTimeMax_);
    }
}

// The place of a value in this sequence is what gives it its meaning, so a change of order here
// must be matched by the policy that reads it.
void ClientControllerBot::CollectObservations(platform::ObservationSink& sink) const {
    const BattleHud* hud = BattleServices::Current().hud;
    sink.Add(hud != nullptr ? hud->MatchSecondsLeft() : 0);
    sink.Add(Energy());
    for (const DeckUnit& card : handUnits_)
        AddCard(sink, card.DeckIUnitID, true);
    for (const DeckUnit& card : deckedUnits_)
        AddCard(sink, card.DeckIUnitID, true);
    constexpr auto kTurrets = static_cast<std::int32_t>(AgentParameters::TURRET_ID.size());
    const data::BattleDeck& deck = Session().RIVAL_DECK;
    // The deck's turrets are named only while both spots are open. Otherwise, or for an unknown
    // id, the extra last position is set: with 5 ids the one-hot would have 6 places, and place 5
    // would mean none.
    const bool listed = !avoidBuildTop_ && !avoidBuildBot_;
    auto turretSlot = [&](const std::string& id) {
        const int at = listed ? IndexIn(AgentParameters::TURRET_ID, id) : -1;
        sink.AddOneHot(at >= 0 ? at : kTurrets, kTurrets + 1);
    };
    turretSlot(deck.TopTurret.DeckIUnitID);
    turretSlot(deck.BotTurret.DeckIUnitID);
    const std::int32_t own = Client() != nullptr ? Client()->PlayerID() : 1;
    if (const GamePlayManager* manager = GamePlayManager::Find()) {
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& node : manager->Junctions()) {
                // The first pass takes the bot's own junctions and the second the others, so own
                // values come first whatever the order of the list.
                if (!node || (node->OwnerIndex() == own) != (pass == 0)) continue;
                sink.Add(node->Object().LocalPosition().x);
                sink.Add(node->Object().LocalPosition().z);
                sink.Add(node->CurrentPathIndex());
            }
        }
        for (const glm::vec3& point :
             own == 0 ? manager->LocalLaunchableNodes() : manager->RivalLaunchableNodes()) {
            sink.Add(point.x);
            sink.Add(point.z);
        }
    }
    const sim::Frame* frame = BattleFrame();
    // Two turret slots a side, the own side first, each slot always the same spot (the bottom one
    // first, as the views keep them), so a slot means one place on the board whatever was built
    // first. A spot with no working turret, never built or lost to a hit, is an empty slot.
    for (int side : {own, 1 - own}) {
        for (const bool top : {false, true}) {
            const sim::Turret* found = nullptr;
            if (frame != nullptr) {
                for (const sim::Turret& turret : frame->Entities().Turrets) {
                    const E_TurretLoc loc = turret.fields.Loc;
                    const bool atTop = loc == E_TurretLoc::LOCAL_TOP || loc == E_TurretLoc::RIVAL_TOP;
                    if (turret.header.IsActive() && turret.fields.Enabled &&
                        turret.fields.PlayerOwner.Index() == side && loc != E_TurretLoc::NONE &&
                        atTop == top) {
                        found = &turret;
                    }
                }
            }
            sink.Add(found != nullptr ? 1.0f : 0.0f);
            // The turret found can only come from the frame, so the frame is not null where it is
            // dereferenced.
            sink.AddOneHot(found != nullptr ? IndexIn(AgentParameters::TURRET_ID,
                                                      UnitIdOf(*frame, found->fields._UnitData))
                                            : -1,
                           kTurrets);
        }
    }
    for (int side = 0; side < 2; ++side) {
        int slots = 0;
        if (frame != nullptr) {
            for (const sim::Unit& unit : frame->Entities().Units) {
                // Units past MAX_UNITS on a side are left out, so the block has the same length
                // however many there are.
                if (!unit.header.IsActive() || unit.fields.PlayerOwner.Index() != side ||
                    slots >= AgentParameters::MAX_UNITS)
                    continue;
                AddCard(sink, UnitIdOf(*frame, unit.fields._UnitData), false);
                sink.Add(unit.transform.Position.X.AsFloat());
                sink.Add(unit.transform.Position.Y.AsFloat());
                ++slots;
            }
        }
        for (; slots < AgentParameters::MAX_UNITS; ++slots) {
            // An empty slot is as wide as a filled one: 44 card values and 2 coordinates.
            for (int i = 0; i < 46; ++i)
                sink.Add(0.0f);
        }
    }
}

}  // namespace ombrel::match
