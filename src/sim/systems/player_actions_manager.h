#pragma once
// The players' hands on the battle: energy, and the commands that spend it.
//
// Every tick the manager watches for the host's start command; once the match runs it applies each
// player's command of the tick (player 0's fully, events included, before player 1's), advances
// both energy clocks and moves the pending drops along. Commands are peer input: each is checked
// by CommandRules and refused, before any charge, when it names the wrong kind of card, a spot or
// junction that is not the sender's, or a point off the board.
//
// The manager keeps nothing of its own between ticks; the lane graph and spawn points are looked up
// in the assets when needed, so a frame restored from bytes plays exactly as the original.

#include "sim/commands.h"
#include "sim/frame.h"

namespace ombrel::sim {

class PlayerActionsManager final : public SystemBase,
                                   public ISignalOnMatchSetup,
                                   public ISignalCreateUnit,
                                   public ISignalOnDropEventUnit,
                                   public ISignalOnTriggerEnergy,
                                   public ISignalOnTriggerCollectable {
public:
    std::string_view Name() const override { return "PlayerActionsManager"; }
    void Update(Frame& f) override;

    void OnMatchSetup(Frame& f) override;
    void CreateUnit(Frame& f, const CreateUnitArgs& args) override;
    void OnDropEventUnit(Frame& f, std::int32_t unitCode, std::int32_t unitLevel, std::int32_t playerID,
                         FP positionX, FP positionY, FP delay) override;
    void OnTriggerEnergy(Frame& f, PlayerRef player) override;
    void OnTriggerCollectable(Frame& f, PlayerRef triggerOwner, PlayerRef targetOwner,
                              std::int32_t triggerPos) override;

    static void CheckForRemoteStartMatch(Frame& f);
    static void CheckCommandReceived(Frame& f);

    static void ProcessSpawnUnitCommand(Frame& f, int playerID, const CommandSpawnUnit& command);
    static void ProcessSwitchNodeCommand(Frame& f, int playerID, const CommandSwitchNode& command);
    static void ProcessSpawnTurretCommand(Frame& f, int playerID, const CommandSpawnTurret& command);
    static void ProcessCheapHitCommand(Frame& f, int playerID, const CommandCheapHit& command);
    static void ProcessEnableUnitsCommand(Frame& f, int playerID, const CommandEnableUnits& command);
    static void ProcessChatMessageCommand(Frame& f, int playerID, const CommandChatMessage& command);
    static void ProcessDropUnitCommand(Frame& f, int playerID, const CommandDropUnit& command);

private:
    static void CreateBigBot(Frame& f, int player);
};

}  // namespace ombrel::sim
