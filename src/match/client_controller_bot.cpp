/*
 * Plays one side of a battle without a person. Init deals a hand and a queue from a deck, sets the
 * spawn and switch timers and chooses between two ways of acting. From then on UpdateLogic either
 * turns an action vector into commands through AgentIA or runs ScriptedStep, which goes by the
 * timers and random draws. Both work on the same hand, queue, turret flags and pending turret
 * request, and the turret callbacks keep those flags in step with the board.
 */
#include "match/client_controller_bot.h"

#include <algorithm>

#include "core/log.h"
#include "data/game_meta_data_db.h"
#include "data/player_db.h"
#include "data/session_persistent_data.h"
#include "data/unit_db.h"
#include "engine/random.h"
#include "engine/scene/world.h"
#include "match/agent_parameters.h"
#include "match/battle_services.h"
#include "match/card_ids.h"
#include "match/game_mode_rules.h"
#include "match/player_client.h"

namespace ombrel::match {

namespace {

using protocol::DeckUnit;
using protocol::E_GameMode;
using protocol::E_GameSubMode;
using sim::E_TurretLoc;

// The rival deck of the tutorial battles that have no deck of their own.
const std::vector<DeckUnit>& TutorialDeck() {
    static const std::vector<DeckUnit> deck = {
        {"rustyb_u", 1}, {"automagun_u", 1}, {"minir_u", 1},  {"mammoth_u", 3},
        {"rush_u", 1},   {"evac_u", 6},      {"walker_u", 3}, {"healbot_u", 1},
    };
    return deck;
}

}  // namespace

void ClientControllerBot::Init(PlayerClient& client) {
    // This must come first: it stores the client that PrepareDeck and SetTimers reach through
    // Client() and Now(), and it disables the controller, which PrepareDeck enables again at its
    // end.
    ClientController::Init(client);
    avoidBuildTop_ = false;
    avoidBuildBot_ = false;
    PrepareDeck();
    const data::SessionPersistentData& session = Session();
    mySimNodes_.clear();
    // Each pair is a simulation node id and the path type to ask for there. Side 0 of bot training
    // gets the local nodes; in the other modes the bot gets the rival ones.
    if (session.GAME_MODE != E_GameMode::BOT_TRAINING || client.PlayerID() == 1) {
        mySimNodes_ = {
            {5, E_PathNodeType::BASE_RIVAL}, {2, E_PathNodeType::BOT_RIVAL}, {3, E_PathNodeType::TOP_RIVAL}};
    } else if (client.PlayerID() == 0) {
        mySimNodes_ = {
            {0, E_PathNodeType::BASE_LOCAL}, {4, E_PathNodeType::BOT_LOCAL}, {1, E_PathNodeType::TOP_LOCAL}};
    }
    // Runs after PrepareDeck, so the first random waits come from the seed it may have set.
    SetTimers();
    randomLaunchPositions_ = {{1.11f, -0.2f, -6.37f}, {0.6f, -0.2f, 7.9f}, {3.56f, -0.2f, 3.0f}};
    if (session.GAME_MODE == E_GameMode::TUTORIAL4) avoidBuildTop_ = true;
    const BattleServices& services = BattleServices::Current();
    const E_GameMode mode = session.GAME_MODE;
    const std::int32_t trigger = services.meta != nullptr && services.meta->GeneralGameConfig != nullptr
                                     ? services.meta->GeneralGameConfig->RankingTriggerAI
                                     : 0;
    const std::int32_t ranking =
        services.player != nullptr && services.player->playerInfo ? services.player->playerInfo->Ranking : 0;
    const bool agentModes = mode == E_GameMode::ONLINE_BOT || mode == E_GameMode::ONLINE_EVENT_BOT ||
                            mode == E_GameMode::BOT_TRAINING;
    // Horde takes the agent whatever the ranking. The other listed modes need the ranking to reach
    // the trigger: 300 against 500 plays the script, 500 against 500 the agent. A missing
    // configuration or player counts as 0, and 0 against 0 is the agent too.
    usingAgent_ = mode == E_GameMode::HORDE || (agentModes && ranking >= trigger);
    data::SessionPersistentData& writable = Session();
    writable.usingAdvancedIA = usingAgent_;
    log::Debug(usingAgent_ ? "AGENT AI" : "DEFAULT AI");
}

void ClientControllerBot::PrepareDeck() {
    data::SessionPersistentData& session = Session();
    unitsID_ = session.RIVAL_DECK.Units;
    bool dealsFromRivalDeck = false;
    handUnits_.clear();
    deckedUnits_.clear();
    if (session.GAME_MODE == E_GameMode::BOT_TRAINING) {
        log::Warning("IS BOT TRAINING> INIT CUSTOM UNITS DECK");
        unitsID_.clear();
        std::vector<std::string_view> pool(AgentParameters::UNITS_ID.begin(),
                                           AgentParameters::UNITS_ID.end());
        const data::UnitDB* units = BattleServices::Current().units;
        // Keeps the troops that the catalogue knows. Without a catalogue the pool ends up empty,
        // and so does the deck.
        std::erase_if(pool, [units](std::string_view id) {
            try {
                return units == nullptr ||
                       units->GetUnitData(CatalogueId(id)).TypeEnum != protocol::E_UnitType::TROOP;
            } catch (const std::out_of_range&) {
                return true;
            }
        });
        for (int i = 0; i < 8 && !pool.empty(); ++i) {
            const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(pool.size())));
            unitsID_.push_back({CatalogueId(pool[at]), 1});
            pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(at));
        }
        topTurret_ = {CatalogueId("blaster_t"), 1};
        botTurret_ = {CatalogueId("rapidf_t"), 1};
        session.RIVAL_DECK.TopTurret = topTurret_;
        session.RIVAL_DECK.BotTurret = botTurret_;
        // Now() counts scaled seconds, so the bot's waits speed up with the battle: 20 seconds
        // pass in half a real one.
        if (Client() != nullptr) Client()->GetWorld().SetTimeScale(40.0f);
        engine::Random::Seed(static_cast<std::uint64_t>(Now() * 1000.0));
    } else if (!unitsID_.empty()) {
        topTurret_ = session.RIVAL_DECK.TopTurret;
        botTurret_ = session.RIVAL_DECK.BotTurret;
        if (unitsID_.size() > 1) unitsID_[1].DeckIUnitID = CatalogueId("thunder_s");
        dealsFromRivalDeck = true;
    } else {
        unitsID_ = TutorialDeck();
        for (DeckUnit& card : unitsID_)
            card.DeckIUnitID = CatalogueId(card.DeckIUnitID);
        session.RIVAL_DECK.TopTurret = {CatalogueId("blaster_t"), 1};
        session.RIVAL_DECK.BotTurret = {CatalogueId("rapidf_t"), 1};
        try {
            // The same match id gives the same deal. Going through 32 bits keeps a negative seed
            // from being sign-extended: -1 becomes 4294967295. An id that is rejected as invalid
            // falls back to seed 0.
            engine::Random::Seed(static_cast<std::uint64_t>(
                static_cast<std::uint32_t>(data::MatchRandomSeed(session.MATCH_ID))));
        } catch (const std::invalid_argument&) {
            engine::Random::Seed(0);
        }
    }
    FillHandAndQueue();
    // The bot deals from the rival deck itself: what it takes into its hand and queue leaves that
    // deck, so the next battle that finds the deck (a practice battle) plays what is left.
    if (dealsFromRivalDeck) session.RIVAL_DECK.Units = unitsID_;
    EnableController();
}

void ClientControllerBot::FillHandAndQueue() {
    // A hand holds no spell; a deck with fewer than four troops deals what it has.
    auto troops = [this] {
        return std::count_if(unitsID_.begin(), unitsID_.end(),
                             [this](const DeckUnit& u) { return !IsSpell(u.DeckIUnitID); });
    };
    // Drawn spells stay in the deck and the draw is repeated, so without the troop count the loop
    // would never end once only spells were left.
    while (handUnits_.size() < 4 && troops() > 0) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unitsID_.size())));
        if (IsSpell(unitsID_[at].DeckIUnitID)) continue;
        handUnits_.push_back(unitsID_[at]);
        unitsID_.erase(unitsID_.begin() + static_cast<std::ptrdiff_t>(at));
    }
    // The queue takes spells too. A deck of 8 with 1 spell gives 4 troops in hand, then 3 troops
    // and the spell in the queue, and leaves unitsID_ empty.
    for (int i = 0; i < 4 && !unitsID_.empty(); ++i) {
        const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(unitsID_.size())));
        deckedUnits_.push_back(unitsID_[at]);
        unitsID_.erase(unitsID_.begin() + static_cast<std::ptrdiff_t>(at));
    }
}

void ClientControllerBot::SetTimers() {
    const data::SessionPersistentData& session = Session();
    if (session.GAME_MODE == E_GameMode::TUTORIAL4 || session.GAME_MODE == E_GameMode::TUTORIAL5) {
        spawnTimeMin_ = 17, spawnTimeMax_ = 23, switchNodeTimeMin_ = 8, switchNodeTimeMax_ = 14;
        nextSpawnTime_ = Now() + RandomIn(spawnTimeMin_, spawnTimeMax_);
    } else {
        const data::GameMetaDataDB* meta = BattleServices::Current().meta;
        if (meta != nullptr && meta->GeneralGameConfig != nullptr) {
            const auto& config = *meta->GeneralGameConfig;
            spawnTimeMin_ = config.BotSpawnTimeMin, spawnTimeMax_ = config.BotSpawnTimeMax;
            switchNodeTimeMin_ = config.BotSwitchTimeMin, switchNodeTimeMax_ = config.BotSwitchTimeMax;
            // Dividing shortens the waits: a multiplier of 2 turns 10 to 20 seconds into 5 to 10.
            // A multiplier of 0 or less is passed over, which also avoids a division by zero.
            float divisor = 1.0f;
            if (session.GAME_MODE == E_GameMode::ONLINE_EVENT_BOT &&
                session.GAME_SUBMODE == E_GameSubMode::SUPER_SPEED && config.SuperSpeedEnergyMultiplier > 0) {
                divisor = config.SuperSpeedEnergyMultiplier;
            }
            if (session.GAME_MODE == E_GameMode::ONLINE_EVENT_BOT &&
                session.GAME_SUBMODE == E_GameSubMode::ENERGY_SUPPLY)
                divisor = 1.15f;
            spawnTimeMin_ /= divisor, spawnTimeMax_ /= divisor, switchNodeTimeMin_ /= divisor,
                switchNodeTimeMax_ /= divisor;
        }
        nextSpawnTime_ = Now() + 2.0;
    }
    nextSwitchNodeTime_ = Now() + RandomIn(switchNodeTimeMin_, switchNodeTimeMax_);
}

double ClientControllerBot::RandomIn(float min, float max) const {
    // The bounds are put in order, so a configuration with min above max still gives a valid
    // range.
    return static_cast<double>(engine::Random::Range(std::min(min, max), std::max(min, max)));
}

std::int32_t ClientControllerBot::Energy() const {
    return Client() != nullptr ? Client()->GetEnergy() : 0;
}

bool ClientControllerBot::IsSpell(const std::string& unitID) const {
    const data::UnitDB* units = BattleServices::Current().units;
    // Without a catalogue the ending of the id decides. An id the catalogue lacks counts as no
    // spell, so it can be dealt into the hand, where the price from Cost keeps it from being
    // played.
    if (units == nullptr) return unitID.ends_with("_s");
    try {
        return units->GetUnitData(unitID).TypeEnum == protocol::E_UnitType::SPELL;
    } catch (const std::out_of_range&) {
        return false;
    }
}

std::int32_t ClientControllerBot::Cost(const std::string& unitID) const {
    const data::UnitDB* units = BattleServices::Current().units;
    if (units == nullptr) return 0;
    try {
        return units->GetUnitData(unitID).EnergyCost;
    } catch (const std::out_of_range&) {
        // Unknown cards are never affordable, so the bot skips them.
        return k_maxEnergy + 2;
    }
}

std::int32_t ClientControllerBot::InternalLevel(const DeckUnit& unit) const {
    const data::UnitDB* units = BattleServices::Current().units;
    return units != nullptr ? units->GetUnitInternalLevel(unit.DeckIUnitID, unit.Level) : unit.Level;
}

bool ClientControllerBot::IsTrainingSide0() const {
    return Session().GAME_MODE == E_GameMode::BOT_TRAINING && Client() != nullptr &&
           Client()->PlayerID() == 0;
}

E_TurretLoc ClientControllerBot::Spot(bool top) const {
    const bool player1 = !IsTrainingSide0();
    if (top) return player1 ? E_TurretLoc::RIVAL_TOP : E_TurretLoc::LOCAL_TOP;
    return player1 ? E_TurretLoc::RIVAL_BOT : E_TurretLoc::LOCAL_BOT;
}

void ClientControllerBot::RefreshTurrets() {
    const data::BattleDeck& deck = Session().RIVAL_DECK;
    topTurretID_ = deck.TopTurret.DeckIUnitID;
    botTurretID_ = deck.BotTurret.DeckIUnitID;
    topTurretLevel_ = InternalLevel(deck.TopTurret);
    botTurretLevel_ = InternalLevel(deck.BotTurret);
}

void ClientControllerBot::UpdateLogic(std::span<const float> vectorAction) {
    if (Disabled()) return;
    if (usingAgent_) return AgentIA(vectorAction);
    ScriptedStep();
}

void ClientControllerBot::SendTurret(bool top) {
    const std::string& id = top ? topTurretID_ : botTurretID_;
    if (id.empty()) return;
    const E_TurretLoc loc = Spot(top);
    // A repeat for the same spot is dropped until OnTurretBuilt clears it or kTurretRequestSeconds
    // have passed, since the callers may ask on each step. One request is remembered, so asking
    // for the other spot replaces it.
    if (pendingTurret_ == loc && Now() < pendingTurretUntil_) return;
    pendingTurret_ = loc;
    pendingTurretUntil_ = Now() + kTurretRequestSeconds;
    // Energy is not looked at here: LaunchTurrent has checked it before calling, while the horde
    // and scripted paths ask without a check.
    Client()->ForwardGameCommand(
        CreateSpawnBaseTurretCommand(id, loc, top ? topTurretLevel_ : botTurretLevel_));
}

void ClientControllerBot::TurretChoice() {
    const bool topFree = !avoidBuildTop_;
    const bool botFree = !avoidBuildBot_;
    if (topFree && botFree) return SendTurret(engine::Random::Range(0, 2) == 0);
    if (topFree) return SendTurret(true);
    if (botFree) SendTurret(false);
}

void ClientControllerBot::ScriptedStep() {
    // Within this step the spawn time moves on only when a card is played. A step that is due but
    // short of energy therefore comes back on the next call with a new random card, and asks for
    // turrets again.
    if (Now() >= nextSpawnTime_ && !handUnits_.empty()) {
        RefreshTurrets();
        TurretChoice();
        const auto index =
            static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(handUnits_.size())));
        const DeckUnit card = handUnits_[index];
        // Ends the whole step, the node switch below included; the next call draws again.
        if (IsSpell(card.DeckIUnitID)) return log::Debug("SKIPPING SPELL> " + card.DeckIUnitID);
        // The count goes up with each spawn and back to 0 after a launch. If launchAfterSpawns
        // were 3, four spawns would pass before a launch is due. The launch then needs one energy
        // more than the card's cost.
        if (currentSpawn_ > launchAfterSpawns) {
            if (Energy() >= Cost(card.DeckIUnitID) + 1) {
                const auto at = static_cast<std::size_t>(
                    engine::Random::Range(0, static_cast<int>(randomLaunchPositions_.size())));
                Client()->ForwardGameCommand(CreateLaunchUnitCommand(
                    card.DeckIUnitID, randomLaunchPositions_[at], InternalLevel(card)));
                currentSpawn_ = 0;
                nextSpawnTime_ = Now() + RandomIn(spawnTimeMin_, spawnTimeMax_);
                // The drop-pod turn cycles without skipping spells.
                deckedUnits_.push_back(handUnits_[index]);
                handUnits_.erase(handUnits_.begin() + static_cast<std::ptrdiff_t>(index));
                // The played card is already at the back of the queue, so the front one replaces
                // it: with a, b queued, playing x gives a to the hand and leaves b, x.
                if (!deckedUnits_.empty()) {
                    handUnits_.push_back(deckedUnits_.front());
                    deckedUnits_.erase(deckedUnits_.begin());
                }
            }
        } else if (Energy() >= Cost(card.DeckIUnitID)) {
            Client()->ForwardGameCommand(CreateSpawnUnitCommand(card.DeckIUnitID, InternalLevel(card)));
            ++currentSpawn_;
            nextSpawnTime_ = Now() + RandomIn(spawnTimeMin_, spawnTimeMax_);
            CycleCard(index);
        }
    }
    // The timer is reset only after a switch was sent. While MaySwitch refuses, it stays due, and
    // the bot switches as soon as it is allowed again.
    if (Now() >= nextSwitchNodeTime_ && MaySwitch()) {
        SwitchRandomNode();
        nextSwitchNodeTime_ = Now() + RandomIn(switchNodeTimeMin_, switchNodeTimeMax_);
    }
}

bool ClientControllerBot::MaySwitch() const {
    const data::SessionPersistentData& session = Session();
    if (session.GAME_MODE == E_GameMode::HORDE && HordePathLocked()) return false;
    // An empty list is refused too, which SwitchRandomNode relies on for its index.
    return session.GAME_SUBMODE != E_GameSubMode::RANDOM_NODES && !mySimNodes_.empty();
}

void ClientControllerBot::SwitchRandomNode() {
    const auto at = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(mySimNodes_.size())));
    Client()->ForwardGameCommand(CreateSwitchNodeCommand(mySimNodes_[at].second, mySimNodes_[at].first));
}

// Puts the played card at the back of the queue and draws from the front until the draw is no
// spell; a drawn spell goes to the back in its turn. Playing x with s, b queued, where s is a
// spell, draws s, returns it, then draws b and leaves x, s.
void ClientControllerBot::CycleCard(std::size_t index) {
    // Played cards come back in queue order; the loop ends at the latest when the card just played,
    // which is no spell, reaches the front again.
    for (std::size_t guard = 0; guard <= handUnits_.size() + deckedUnits_.size() + 1; ++guard) {
        if (index >= handUnits_.size()) return;
        deckedUnits_.push_back(handUnits_[index]);
        handUnits_.erase(handUnits_.begin() + static_cast<std::ptrdiff_t>(index));
        if (deckedUnits_.empty()) return;
        handUnits_.push_back(deckedUnits_.front());
        deckedUnits_.erase(deckedUnits_.begin());
        if (!IsSpell(handUnits_.back().DeckIUnitID)) return;
        index = handUnits_.size() - 1;
    }
}

void ClientControllerBot::OnTurretBuilt(E_TurretLoc loc) {
    if (loc == E_TurretLoc::RIVAL_BOT || loc == E_TurretLoc::LOCAL_BOT) avoidBuildBot_ = true;
    if (loc == E_TurretLoc::RIVAL_TOP || loc == E_TurretLoc::LOCAL_TOP) avoidBuildTop_ = true;
    // Ends the wait, so a later request for this spot is not held back by the old one.
    if (pendingTurret_ == loc) pendingTurret_.reset();
}

void ClientControllerBot::OnBaseTurretDestroyed(E_TurretLoc loc) {
    if (loc == E_TurretLoc::RIVAL_BOT || loc == E_TurretLoc::LOCAL_BOT) {
        // A lost turret leaves its spot closed, so the bot does not rebuild there until
        // UpdateTurretsFlags opens it.
        avoidBuildBot_ = true;
    } else if (loc != E_TurretLoc::NONE) {
        avoidBuildTop_ = true;
    }
    Reward(AgentParameters::OWN_BASE_DESTROY);
}

void ClientControllerBot::UpdateTurretsFlags(bool topTurretBuilt, bool botTurretBuilt) {
    avoidBuildTop_ = topTurretBuilt;
    avoidBuildBot_ = botTurretBuilt;
    // Makes a spawn due on the next step, so the scripted play can use a spot just opened without
    // waiting.
    nextSpawnTime_ = 0;
}

void ClientControllerBot::DisableTurretBuild() {
    avoidBuildTop_ = true;
    avoidBuildBot_ = true;
}

void ClientControllerBot::Reward(float reward) {
    if (Client() != nullptr) Client()->AddReward(reward);
}

}  // namespace ombrel::match
