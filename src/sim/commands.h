#pragma once
// The eight commands: the only way a player acts on the battle. A command's position in the list
// below is its identity on the wire (kind = position + 1, written as 16 bits before its fields),
// so the list and each field order are a format shared by every peer and every replay file.
// Never reorder them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lockstep/command.h"
#include "lockstep/command_codec.h"
#include "lockstep/fixed_point.h"
#include "lockstep/result.h"
#include "sim/battle_enums.h"

namespace ombrel::sim {

using lockstep::FP;

enum class CommandKind : std::uint16_t {
    SpawnTurret = 1,
    SpawnUnit = 2,
    SwitchNode = 3,
    DropUnit = 4,
    CheapHit = 5,
    EnableUnits = 6,
    StartMatch = 7,
    ChatMessage = 8,
};
inline constexpr int kCommandKindCount = 8;

// Registers the eight commands with a codec, in their fixed order.
void RegisterCommands(lockstep::CommandCodec& codec);

// Build the turret unitID at the turret spot turretLocEnum.
struct CommandSpawnTurret final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::SpawnTurret;
    std::optional<std::string> unitID;
    E_TurretLoc turretLocEnum = E_TurretLoc::NONE;  // held here, but written after unitLevel
    std::int32_t unitLevel = 0;

    void Serialize(lockstep::BitStream& s) override {
        s.Serialize(unitID);
        s.Serialize(unitLevel);
        s.Serialize(turretLocEnum);
    }
};

// Deploy the card unitID at the sender's own spawn point.
struct CommandSpawnUnit final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::SpawnUnit;
    std::optional<std::string> unitID;
    std::int32_t unitLevel = 0;

    void Serialize(lockstep::BitStream& s) override {
        s.Serialize(unitID);
        s.Serialize(unitLevel);
    }
};

// Toggle the directable lane node with this number.
struct CommandSwitchNode final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::SwitchNode;
    std::int32_t DirectableNodeID = 0;

    void Serialize(lockstep::BitStream& s) override { s.Serialize(DirectableNodeID); }
};

// Launch a troop drop pod or a spell at a point of the board.
struct CommandDropUnit final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::DropUnit;
    std::optional<std::string> unitID;
    std::int32_t unitLevel = 0;
    FP DropPositionX;
    FP DropPositionY;

    void Serialize(lockstep::BitStream& s) override {
        s.Serialize(unitID);
        s.Serialize(unitLevel);
        s.Serialize(DropPositionX);
        s.Serialize(DropPositionY);
    }
};

// Take one base health point from the sender's opponent (development builds only send it).
struct CommandCheapHit final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::CheapHit;
    std::int32_t PlayerID = 0;  // carried, never read

    void Serialize(lockstep::BitStream& s) override { s.Serialize(PlayerID); }
};

// Enable or disable every unit on the field.
struct CommandEnableUnits final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::EnableUnits;
    bool Enable = false;

    void Serialize(lockstep::BitStream& s) override { s.Serialize(Enable); }
};

// Start a match whose start is held.
struct CommandStartMatch final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::StartMatch;

    void Serialize(lockstep::BitStream&) override {}
};

// Show a quick-chat message of the sender; the number is passed on unchanged.
struct CommandChatMessage final : lockstep::Command {
    static constexpr CommandKind kKind = CommandKind::ChatMessage;
    std::int32_t messageID = 0;

    void Serialize(lockstep::BitStream& s) override { s.Serialize(messageID); }
};

}  // namespace ombrel::sim
