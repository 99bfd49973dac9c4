/*
 * Applies player commands to the battle and answers signals that create units, drop them or hand
 * out energy. Each tick it looks for a start command, then, once the match runs, handles commands,
 * energy and pending drops in that order. A command handler looks up the card, asks CommandRules,
 * and acts only if both agree. The work of spawning, charging and queueing is passed to
 * UnitFactory, PlayerEnergy and DropQueue, with lasting state held in the frame's globals. Signal
 * handlers skip the command checks, since their calls come from the simulation.
 */
#include "sim/systems/player_actions_manager.h"

#include "core/log.h"
#include "sim/systems/command_rules.h"
#include "sim/systems/drop_queue.h"
#include "sim/systems/player_energy.h"
#include "sim/systems/unit_factory.h"

namespace ombrel::sim {

namespace {

using lockstep::FP;
using lockstep::FPVector2;
namespace fp = lockstep::fp;

constexpr std::int32_t kBigBotCode = 44;

bool IsPlayer(int player) {
    return player == 0 || player == 1;
}

// Charges a card for players 0 and 1; other senders play free.
bool Charge(Frame& f, int player, std::int32_t cost) {
    // A true result means the cost has already been taken, so this has to be the last condition a
    // handler tests.
    return !IsPlayer(player) || PlayerEnergy::ChangeEnergy(f, player, -cost, false);
}

// The view points into the command's own string and must not outlive the command. A command
// without an id gives an empty view.
std::string_view IdOf(const std::optional<std::string>& unitID) {
    return unitID.has_value() ? std::string_view{*unitID} : std::string_view{};
}

}  // namespace

// Brings both players to a known state before the match. GameplaySystem raises this signal from
// SetupMatch.
void PlayerActionsManager::OnMatchSetup(Frame& f) {
    log::Info("On Match Setup, PlayerEnergy set to 0");
    Globals& g = f.Global();
    g.EnergyRegenMultiplier = fp::One;
    // Zeroed first because ChangeEnergy adds to what is there; going through it for the initial
    // amount also raises the energy event.
    g.Player0Energy = g.Player1Energy = 0;
    g.Player0IncreasingTime = g.Player1IncreasingTime = fp::Zero;
    UnitFactory::InitMultipleSpawnPositions(g);
    const std::int32_t initial = f.Config().initialEnergy;
    PlayerEnergy::ChangeEnergy(f, 0, initial, false);
    PlayerEnergy::ChangeEnergy(f, 1, initial, false);
}

// Commands run before regeneration, so a card is paid from the energy held when the tick began: a
// point earned in this tick can be spent in the next one at the earliest.
void PlayerActionsManager::Update(Frame& f) {
    // Has to stand before the MatchStarted check, or a start command could never be seen while the
    // match is waiting.
    CheckForRemoteStartMatch(f);
    if (!f.Global().MatchStarted) return;
    CheckCommandReceived(f);
    PlayerEnergy::CheckEnergyTicks(f);
    DropQueue::CheckDropStructs(f);
}

void PlayerActionsManager::CheckForRemoteStartMatch(Frame& f) {
    if (!CommandRules::AllowsRemoteStart(f.Config())) return;
    // Only player 0's command counts. GameplaySystem then makes its own checks on game mode and
    // match end.
    if (f.GetPlayerCommandAs<CommandStartMatch>(0) != nullptr) f.Signals().RemoteMatchStart();
}

// Takes at most one command per player and picks the handler by its actual type. Types without a
// branch, such as CommandStartMatch, are passed over here.
void PlayerActionsManager::CheckCommandReceived(Frame& f) {
    for (int player = 0; player < f.PlayerCount(); ++player) {
        const lockstep::Command* command = f.GetPlayerCommand(player);
        if (command == nullptr) continue;
        if (const auto* spawn = dynamic_cast<const CommandSpawnUnit*>(command)) {
            ProcessSpawnUnitCommand(f, player, *spawn);
        } else if (const auto* node = dynamic_cast<const CommandSwitchNode*>(command)) {
            ProcessSwitchNodeCommand(f, player, *node);
        } else if (const auto* drop = dynamic_cast<const CommandDropUnit*>(command)) {
            ProcessDropUnitCommand(f, player, *drop);
        } else if (const auto* turret = dynamic_cast<const CommandSpawnTurret*>(command)) {
            ProcessSpawnTurretCommand(f, player, *turret);
        } else if (const auto* hit = dynamic_cast<const CommandCheapHit*>(command)) {
            ProcessCheapHitCommand(f, player, *hit);
        } else if (const auto* enable = dynamic_cast<const CommandEnableUnits*>(command)) {
            ProcessEnableUnitsCommand(f, player, *enable);
        } else if (const auto* chat = dynamic_cast<const CommandChatMessage*>(command)) {
            ProcessChatMessageCommand(f, player, *chat);
        }
    }
}

void PlayerActionsManager::ProcessSpawnUnitCommand(Frame& f, int playerID, const CommandSpawnUnit& command) {
    const std::string_view id = IdOf(command.unitID);
    const UnitDataAsset* data = CommandRules::CardOfType(f, id, E_UnitType::TROOP);
    // The order matters: Charge stands last, so a wrong card or a full board is refused before any
    // energy is taken.
    if (data == nullptr || !CommandRules::HasRoomForUnit(f) || !Charge(f, playerID, data->EnergyCost)) return;
    const int count = data->UnitsPerCard();
    // Player 0's formation is used as it is and the other side's is turned by half a circle: an
    // offset of (1, 2) becomes (-1, -2).
    const FP mirror = playerID == 0 ? fp::One : -fp::One;
    for (int i = 0; i < count; ++i) {
        UnitSpawnRequest request;
        request.playerID = playerID;
        request.unitID = id;
        request.unitLevel = command.unitLevel;
        // A single unit has no formation and gets a zero position.
        request.position = count == 1 ? FPVector2{} : FormationOffset(f.Global(), count, i) * mirror;
        // One sound per card, however many units it brings.
        request.spawnSound = i == 0;
        UnitFactory::CreateUnit(f, request);
    }
    f.Events().PlayerUnitSpawned(PlayerRef::FromIndex(playerID));
    f.Events().SpawnCommandProcessed(PlayerRef::FromIndex(playerID), data->Code);
}

// Flips one path node for the sender, at no energy cost.
void PlayerActionsManager::ProcessSwitchNodeCommand(Frame& f, int playerID,
                                                    const CommandSwitchNode& command) {
    const std::int32_t id = command.DirectableNodeID;
    // This must come before the array access below, because the id arrives unchecked from the
    // command.
    if (!CommandRules::MaySwitchNode(f, playerID, id)) return;
    bool& state = f.Global().DirectablePathNodesState[static_cast<std::size_t>(id)];
    state = !state;
    f.Events().PlayerNodeChanged(PlayerRef::FromIndex(playerID), FP::FromInt(id));
    f.Events().SwitchCommandProcessed(PlayerRef::FromIndex(playerID));
}

void PlayerActionsManager::ProcessSpawnTurretCommand(Frame& f, int playerID,
                                                     const CommandSpawnTurret& command) {
    const std::string_view id = IdOf(command.unitID);
    const UnitDataAsset* data = CommandRules::CardOfType(f, id, E_UnitType::TURRET);
    // Card, room and location are all checked before Charge, since nothing here gives energy back.
    if (data == nullptr || !CommandRules::HasRoomForTurret(f) ||
        !CommandRules::MayBuildTurretAt(f, playerID, static_cast<std::int32_t>(command.turretLocEnum))) {
        return;
    }
    if (!Charge(f, playerID, data->EnergyCost)) return;
    const E_TurretLoc loc = command.turretLocEnum;
    f.Events().PlayerTurretBuilt(PlayerRef::FromIndex(playerID), loc);
    UnitFactory::CreateTurret(f, playerID, id, command.unitLevel, loc);
    f.Events().SpawnCommandProcessed(PlayerRef::FromIndex(playerID), data->Code);
}

void PlayerActionsManager::ProcessCheapHitCommand(Frame& f, int playerID, const CommandCheapHit&) {
    if (!CommandRules::AllowsDevelopmentCommands(f.Config())) return;
    // The hit lands on the opponent: player 0 strikes player 1, and any other sender strikes
    // player 0. It takes the same path as a real base hit, so it can cost turrets or end the
    // match.
    f.Signals().OnPlayerGetDamage(PlayerRef::FromIndex(playerID == 0 ? 1 : 0));
}

void PlayerActionsManager::ProcessEnableUnitsCommand(Frame& f, int, const CommandEnableUnits& command) {
    if (!CommandRules::AllowsDevelopmentCommands(f.Config())) return;
    f.Signals().EnableUnits(command.Enable);
}

// Needs no card, energy or rule check, as it changes nothing on the board and just raises two
// events.
void PlayerActionsManager::ProcessChatMessageCommand(Frame& f, int playerID,
                                                     const CommandChatMessage& command) {
    f.Events().PlayerChatMessage(PlayerRef::FromIndex(playerID), command.messageID);
    f.Events().ChatCommandProcessed(PlayerRef::FromIndex(playerID));
}

// Accepts troops and spells, unlike the spawn command, which takes troops alone. No energy is
// charged in this method; the checked order goes on to DropQueue.
void PlayerActionsManager::ProcessDropUnitCommand(Frame& f, int playerID, const CommandDropUnit& command) {
    const std::string_view id = IdOf(command.unitID);
    const UnitDataAsset* data = CommandRules::CardOfType(f, id, E_UnitType::TROOP, E_UnitType::SPELL);
    const FPVector2 point{command.DropPositionX, command.DropPositionY};
    if (data == nullptr || !CommandRules::MayDropAt(f, playerID, *data, point)) return;
    // A spell's level drives a loop per level when it lands, so commands are capped like units.
    const DropOrder order{id, UnitFactory::EffectiveLevel(f, command.unitLevel), point};
    DropQueue::ProcessDropUnitCommand(f, playerID, order, fp::Zero, false);
}

// Signals name units by number while UnitFactory works with string ids, so the code is translated
// first. An unknown code creates nothing.
void PlayerActionsManager::CreateUnit(Frame& f, const CreateUnitArgs& args) {
    const std::string_view id = UnitFactory::FindUnitByCode(f, args.unitID);
    if (id.empty()) return;
    UnitSpawnRequest request;
    request.playerID = args.playerID;
    request.unitID = id;
    request.unitLevel = args.unitLevel;
    request.droping = args.droping;
    request.position = {args.positionX, args.positionY};
    request.InstigatorUnit = args.InstigatorUnit;
    request.spawnSound = args.spawnSound;
    request.fromSkill = args.fromSkill;
    request.triggerSpawnPos = args.triggerSpawnPos;
    UnitFactory::CreateUnit(f, request);
}

void PlayerActionsManager::OnDropEventUnit(Frame& f, std::int32_t unitCode, std::int32_t unitLevel,
                                           std::int32_t playerID, FP positionX, FP positionY, FP delay) {
    DropQueue::OnDropEventUnit(f, unitCode, unitLevel, playerID, {positionX, positionY}, delay);
}

void PlayerActionsManager::OnTriggerEnergy(Frame& f, PlayerRef player) {
    // Owners other than 0 and 1, such as the -1 of event drops, get nothing. A player with a full
    // bar gains nothing either, as ChangeEnergy refuses.
    if (IsPlayer(player.Index())) PlayerEnergy::ChangeEnergy(f, player.Index(), +1, true);
}

// Places the reward unit for a player who has gathered enough items, with its level taken from the
// configuration.
void PlayerActionsManager::CreateBigBot(Frame& f, int player) {
    UnitSpawnRequest request;
    request.playerID = player;
    request.unitID = UnitFactory::FindUnitByCode(f, kBigBotCode);
    request.unitLevel = f.Config().megabotLevel;
    // Announced only when it stands on the board: a missing card or a full pool makes none.
    if (!request.unitID.empty() && UnitFactory::CreateUnit(f, request) != nullptr)
        f.Events().MegabotSpawned();
}

// Rewards the player who took the trigger, then frees the spot it stood on. The two players can
// differ: the reward goes by targetOwner, the spot by triggerOwner.
void PlayerActionsManager::OnTriggerCollectable(Frame& f, PlayerRef triggerOwner, PlayerRef targetOwner,
                                                std::int32_t triggerPos) {
    const RuntimeConfig& config = f.Config();
    Globals& g = f.Global();
    const int taker = targetOwner.Index();
    if (config.IsSubMode("MEGA_BOT") && IsPlayer(taker)) {
        std::int32_t& items = g.EventItems(taker);
        items += 1;
        // With three items required, a player going from 1 to 2 just gets a new counter value;
        // going from 2 to 3 enters the other branch and brings the big bot.
        if (g.Player0EventItems < config.triggersRequired && g.Player1EventItems < config.triggersRequired) {
            f.Events().SetCollectableCounter(targetOwner, items);
        } else {
            const int winner = g.Player0EventItems >= config.triggersRequired ? 0 : 1;
            CreateBigBot(f, winner);
            f.Events().SetCollectableCounter(PlayerRef::FromIndex(winner), 0);
            // The winner starts again from zero while the other player keeps the items gathered so
            // far.
            g.EventItems(winner) = 0;
        }
    } else if (config.IsSubMode("ENERGY_SUPPLY")) {
        OnTriggerEnergy(f, targetOwner);
    }
    // Skill-made pick-ups stand on no spot of their own.
    if (triggerPos < 0 || triggerPos >= Globals::kTriggerPositions) return;
    const auto spot = static_cast<std::size_t>(triggerPos);
    // Spots are tracked per owner, so clearing the taker's entry instead would leave this one
    // blocked. Once cleared, SpawnTrigger can use it again.
    if (triggerOwner.Index() == 0) g.LocalTriggerPositionsSpawned[spot] = false;
    if (triggerOwner.Index() == 1) g.RivalTriggerPositionsSpawned[spot] = false;
}

}  // namespace ombrel::sim
